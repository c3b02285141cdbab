// libFuzzer target of the version resource reader. Each input is taken three ways:
// - as a version block: every path of interest is walked, and what is found must lie inside
//   the input;
// - as an ELF file in memory: the section search may read only inside it, and a section it
//   reports must lie inside it;
// - as the contents of the version section of a program file written to disk: the three
//   version calls read it, and every address they answer must lie inside their buffer, with a
//   string's zero before the buffer ends.
// The sanitizers report any read or write outside a buffer.

#include "ElfImage.h"
#include "ElfSection.h"
#include "VersionBlock.h"
#include "VersionResource.h"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <span>
#include <string>
#include <string_view>
#include <system_error>
#include <vector>

namespace {

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

// One folder per fuzzing process, reused by every input and removed when the process ends.
class ScratchFile {
public:
    ScratchFile() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zelk-version-fuzz.XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        folder_ = pattern;
        file_ = folder_ + "/program";
    }
    ~ScratchFile() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ScratchFile(const ScratchFile&) = delete;
    ScratchFile& operator=(const ScratchFile&) = delete;

    const std::string& path() const { return file_; }

private:
    std::string folder_;
    std::string file_;
};

const ScratchFile& scratch() {
    static const ScratchFile file;
    return file;
}

const char* const kPaths[] = {
    "\\",
    "\\VarFileInfo\\Translation",
    "\\StringFileInfo\\040904E4\\ProductVersion",
    "\\StringFileInfo\\040904E4\\FileDescription",
    "\\StringFileInfo\\040904E4\\Comments",
    "\\StringFileInfo\\040904E4\\LegalTrademarks",
    "\\StringFileInfo\\040904E4",
    "\\StringFileInfo",
    "\\VarFileInfo",
    "\\A\\B\\C\\D",
};

void WalkAsBlock(std::span<const std::byte> block) {
    require(zelk::platform::VersionBlockLength(block) <= block.size(), "block longer than input");
    for (const char* path : kPaths) {
        const auto item = zelk::platform::FindVersionItem(block, path);
        if (!item)
            continue;
        require(item->valueOffset <= block.size() &&
                    item->valueBytes <= block.size() - item->valueOffset,
                "a value outside the block");
        if (item->isText)
            static_cast<void>(
                zelk::platform::Utf16ToUtf8(block.subspan(item->valueOffset, item->valueBytes)));
    }
}

void SearchAsElfFile(std::string_view image) {
    const zelk::platform::ReadFileBytes read = [image](std::uint64_t offset, std::size_t length,
                                                       void* out) {
        require(offset <= image.size() && length <= image.size() - offset,
                "the section search read outside the file");
        std::memcpy(out, image.data() + offset, length);
        return true;
    };
    const auto range = zelk::platform::FindElfSection(read, image.size(), ".zelk_version");
    if (range) {
        require(range->offset <= image.size() && range->size <= image.size() - range->offset,
                "a section outside the file");
        WalkAsBlock(std::as_bytes(std::span(image.data() + range->offset, range->size)));
    }
}

void ReadFromProgramFile(std::string_view block) {
    {
        const std::string program = zelk::test::MakeElf64(
            {{".text", "code"}, {zelk::platform::kVersionSectionName, std::string(block)}});
        std::ofstream out(scratch().path(), std::ios::binary | std::ios::trunc);
        out.write(program.data(), static_cast<std::streamsize>(program.size()));
        require(static_cast<bool>(out.flush()), "writing the program file");
    }
    const char* file = scratch().path().c_str();
    const std::uint32_t size = zelk::platform::GetFileVersionInfoSizeA(file, nullptr);
    if (size == 0)
        return;
    std::vector<std::byte> buffer(size);
    require(zelk::platform::GetFileVersionInfoA(file, 0, size, buffer.data()),
            "the block was there for its size but could not be copied");
    const std::byte* const end = buffer.data() + buffer.size();
    for (const char* path : kPaths) {
        void* item = nullptr;
        std::uint32_t length = 0;
        if (!zelk::platform::VerQueryValueA(buffer.data(), path, &item, &length))
            continue;
        const auto* at = static_cast<const std::byte*>(item);
        require(at >= buffer.data() && at <= end && length <= static_cast<std::size_t>(end - at),
                "an answer outside the buffer");
        // The block copied into the buffer says whether the answer is text.
        const auto entry = zelk::platform::FindVersionItem(
            std::span<const std::byte>(buffer.data(), zelk::platform::VersionBlockLength(buffer)),
            path);
        require(entry.has_value(), "an answer for a path the block does not hold");
        if (entry->isText)
            require(length >= 1 && ::strnlen(static_cast<const char*>(item), length) == length - 1,
                    "a string's length disagrees with its zero");
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    WalkAsBlock(std::as_bytes(std::span(data, size)));
    SearchAsElfFile(input);
    ReadFromProgramFile(input);
    return 0;
}
