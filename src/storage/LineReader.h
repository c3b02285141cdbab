#pragma once

// Cuts an open file into lines while reading it in big blocks. A line ends at LF, CR LF or a
// lone CR; the terminator is dropped and the bytes are passed on unconverted. A CR LF pair
// split between two blocks still counts as one line end.

#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <string_view>

namespace zelk::storage {

class LineReader {
public:
    // Reads through a buffer of bufferSize bytes, or a default buffer when bufferSize <= 0.
    // path names the file in error messages.
    LineReader(std::FILE* file, std::int32_t bufferSize, std::string path);

    // The next line, valid until the next call; false at the end of the file. Throws
    // std::system_error when reading fails.
    bool next(std::string_view& line);

    // Bytes of the file taken up by the lines handed out so far (roughly, at block ends).
    std::uint64_t offset() const { return blocksRead_ - (end_ - position_); }

private:
    void fill();
    std::size_t findLineEnd();

    std::FILE* file_;
    std::string path_;
    std::size_t capacity_;
    std::unique_ptr<char[]> buffer_;
    std::size_t position_ = 0;
    std::size_t end_ = 0;
    // Where the next LF and CR lie in the buffer (end_ when none); found once per block
    // rather than once per line, so lines of one kind of end cost no rescans for the other.
    std::size_t nextLf_ = 0;
    std::size_t nextCr_ = 0;
    std::uint64_t blocksRead_ = 0;
    bool atEnd_ = false;
    bool crEndedBlock_ = false;
    // A line that runs over the end of a block is gathered here.
    std::string carried_;
    bool carriedHandedOut_ = false;
};

} // namespace zelk::storage
