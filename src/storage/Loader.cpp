#include "Loader.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <memory>
#include <system_error>

#include "LineReader.h"
#include "SectionList.h"

namespace zelk::storage {

namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The old end-of-file mark of text files, alone on a line.
constexpr std::string_view kEndOfFileMark = "\x1A";

// Some editors start a UTF-8 file with a byte-order mark; it is not part of the first line.
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// Lines of a big section are gathered in room sized by what is left of the file, so the
// buffer is never copied to grow; the room costs address space, not memory, until used.
constexpr std::size_t kShortestLikelyLine = 32;

class SectionBuilder {
public:
    SectionBuilder(TSectionList& sections, const LoaderOptions& options, const LineReader& reader,
                   std::uint64_t fileSize)
        : sections_(sections), options_(options), reader_(reader), fileSize_(fileSize) {}

    void feed(std::string_view line) {
        if (line == kEndOfFileMark || (options_.stripComments && line.starts_with(';')))
            return;
        if (line.empty())
            return;
        if (line.size() >= 2 && line.front() == '[' && line.back() == ']') {
            finishSection();
            current_ = sections_.Add(std::string(line.substr(1, line.size() - 2)));
            if (!reserved_) {
                const auto left = fileSize_ > reader_.offset() ? fileSize_ - reader_.offset() : 0;
                gathered_.reserve(left, left / kShortestLikelyLine);
                reserved_ = true;
            }
            return;
        }
        if (current_ < 0)
            return;
        if (!options_.touchesKeyLines()) {
            gathered_.append(line);
            return;
        }
        scratch_.assign(line);
        if (normaliseLine(scratch_, options_))
            gathered_.append(scratch_);
    }

    void finishSection() {
        if (current_ >= 0 && sections_.Lines(current_).takeLoaded(gathered_))
            reserved_ = false;
        current_ = -1;
    }

private:
    TSectionList& sections_;
    const LoaderOptions& options_;
    const LineReader& reader_;
    std::uint64_t fileSize_;
    std::int32_t current_ = -1;
    LineList gathered_;
    bool reserved_ = false;
    std::string scratch_;
};

} // namespace

bool loadDocument(const std::string& path, const LoaderOptions& options, std::int32_t bufferSize,
                  TSectionList& sections) {
    namespace fs = std::filesystem;
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    // Folders are not files here, as everywhere in the program.
    if (status.type() == fs::file_type::not_found || status.type() == fs::file_type::directory)
        return false;
    if (error)
        throw std::system_error(error, "cannot examine '" + path + "'");

    const std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (!file)
        throw std::system_error(errno, std::generic_category(), "cannot open '" + path + "'");
    LineReader reader(file.get(), bufferSize, path);
    const auto fileSize = fs::file_size(path, error);
    SectionBuilder builder(sections, options, reader, error ? 0 : fileSize);
    std::string_view line;
    try {
        if (reader.next(line)) {
            if (line.starts_with(kByteOrderMark))
                line.remove_prefix(kByteOrderMark.size());
            builder.feed(line);
        }
        while (reader.next(line))
            builder.feed(line);
    } catch (...) {
        // What was read so far stays in the document.
        builder.finishSection();
        throw;
    }
    builder.finishSection();
    return true;
}

} // namespace zelk::storage
