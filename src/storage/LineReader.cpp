/*
 * Hands out lines as views, pointing into the block buffer when a line ends within its block and
 * into carried_ when it runs past the block's end. next drives the work: it calls fill once the
 * block is used up, asks findLineEnd for the nearer terminator and steps past it. Either storage
 * may change on the following call, so a caller must copy what it wants to keep. The file is not
 * closed here.
 */
#include "LineReader.h"

#include <cerrno>
#include <cstring>
#include <system_error>

namespace zelk::storage {

namespace {

constexpr std::size_t kDefaultBufferSize = 64 * 1024;

std::size_t findByte(const char* buffer, std::size_t from, std::size_t end, char byte) {
    const void* hit = std::memchr(buffer + from, byte, end - from);
    return hit == nullptr ? end : static_cast<std::size_t>(static_cast<const char*>(hit) - buffer);
}

} // namespace

// Nothing may have been read from file yet, since setvbuf has to come before other operations on a
// stream.
LineReader::LineReader(std::FILE* file, std::int32_t bufferSize, std::string path)
    : file_(file), path_(std::move(path)),
      capacity_(bufferSize > 0 ? static_cast<std::size_t>(bufferSize) : kDefaultBufferSize),
      buffer_(std::make_unique_for_overwrite<char[]>(capacity_)) {
    // The block buffer above is the only buffer: reads go straight into it.
    std::setvbuf(file_, nullptr, _IONBF, 0);
}

void LineReader::fill() {
    // Cleared so that a stale code is not reported; a failure that sets none becomes EIO.
    errno = 0;
    const std::size_t got = std::fread(buffer_.get(), 1, capacity_, file_);
    if (got == 0) {
        if (std::ferror(file_))
            throw std::system_error(errno != 0 ? errno : EIO, std::generic_category(),
                                    "cannot read '" + path_ + "'");
        atEnd_ = true;
        return;
    }
    blocksRead_ += got;
    position_ = 0;
    end_ = got;
    nextLf_ = findByte(buffer_.get(), 0, end_, '\n');
    nextCr_ = findByte(buffer_.get(), 0, end_, '\r');
    // The LF of a split pair would otherwise show up as an empty line: the blocks "ab\r" and
    // "\ncd" give "ab" and "cd".
    if (crEndedBlock_) {
        crEndedBlock_ = false;
        if (buffer_[0] == '\n')
            position_ = 1;
    }
}

std::size_t LineReader::findLineEnd() {
    // A cached hit stays good until position_ passes it.
    if (nextLf_ < position_)
        nextLf_ = findByte(buffer_.get(), position_, end_, '\n');
    if (nextCr_ < position_)
        nextCr_ = findByte(buffer_.get(), position_, end_, '\r');
    return nextLf_ < nextCr_ ? nextLf_ : nextCr_;
}

bool LineReader::next(std::string_view& line) {
    if (carriedHandedOut_) {
        // The previous view pointed into carried_, so it can be emptied only now.
        carried_.clear();
        carriedHandedOut_ = false;
    }
    for (;;) {
        if (position_ == end_) {
            if (atEnd_) {
                // Text after the last terminator is still a line, while a file that ends in a
                // terminator yields no extra empty one.
                if (carried_.empty())
                    return false;
                line = carried_;
                carriedHandedOut_ = true;
                return true;
            }
            fill();
            continue;
        }
        const std::size_t lineEnd = findLineEnd();
        const char* start = buffer_.get() + position_;
        if (lineEnd == end_) {
            carried_.append(start, end_ - position_);
            position_ = end_;
            continue;
        }
        const std::string_view piece(start, lineEnd - position_);
        position_ = lineEnd + 1;
        if (buffer_[lineEnd] == '\r') {
            if (position_ == end_)
                crEndedBlock_ = true;
            else if (buffer_[position_] == '\n')
                ++position_;
        }
        if (carried_.empty()) {
            line = piece;
        } else {
            carried_.append(piece);
            line = carried_;
            carriedHandedOut_ = true;
        }
        return true;
    }
}

} // namespace zelk::storage
