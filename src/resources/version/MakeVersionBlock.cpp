// Build step: writes the program's version block from the values the build keeps.
//   make_version_block OUTPUT FILE-VERSION PRODUCT-VERSION LANGUAGE CODE-PAGE [NAME=VALUE]...
// Versions are four dotted numbers; language and code page four hexadecimal digits each; the
// strings go into the string table in the order given.

#include "VersionBlockWriter.h"

#include <charconv>
#include <cstdio>
#include <exception>
#include <fstream>
#include <string>
#include <string_view>

namespace {

// The parser alone would accept one to four digits or leading zeros beyond them, so the size check
// insists on four: "0409" gives 0x0409, while "409" and "00409" are refused. "0x09" stops at the
// x, short of the end, and is refused too.
bool ParseHexWord(std::string_view text, std::uint16_t& word) {
    const char* const end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data(), end, word, 16);
    return error == std::errc() && next == end && text.size() == 4;
}

// Gives the exit code for a wrong command line, 2, which keeps it apart from the 1 of a block that
// could not be built or written.
int Usage(const char* message) {
    std::fprintf(stderr,
                 "make_version_block: %s\nusage: make_version_block OUTPUT FILE-VERSION "
                 "PRODUCT-VERSION LANGUAGE CODE-PAGE [NAME=VALUE]...\n",
                 message);
    return 2;
}

} // namespace

int main(int argc, char** argv) {
    using namespace zelk::version;
    // The program's own name counts as well, so five required arguments make six.
    if (argc < 6)
        return Usage("too few arguments");
    VersionValues values;
    const auto fileVersion = ParseVersion(argv[2]);
    const auto productVersion = ParseVersion(argv[3]);
    if (!fileVersion || !productVersion)
        return Usage("a version is not four numbers of 0 to 65535 joined by points");
    values.fileVersion = *fileVersion;
    values.productVersion = *productVersion;
    if (!ParseHexWord(argv[4], values.language) || !ParseHexWord(argv[5], values.codePage))
        return Usage("language and code page are four hexadecimal digits each");
    for (int index = 6; index < argc; ++index) {
        const std::string_view pair = argv[index];
        // The first equals sign divides the pair: "A=B=C" is the name A with the value "B=C". An
        // empty value is accepted, an empty name is not.
        const std::size_t equals = pair.find('=');
        if (equals == std::string_view::npos || equals == 0)
            return Usage("a string is not NAME=VALUE");
        values.strings.emplace_back(pair.substr(0, equals), pair.substr(equals + 1));
    }

    try {
        // The block is complete before the output is opened, so an entry that is too long throws
        // while an existing output file is still untouched.
        const std::vector<std::byte> block = WriteBlock(StandardBlock(values));
        std::ofstream out(argv[1], std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(block.data()),
                  static_cast<std::streamsize>(block.size()));
        // Closing flushes what is still buffered, so the check below also sees a write that fails
        // only at the end.
        out.close();
        if (!out) {
            std::fprintf(stderr, "make_version_block: cannot write %s\n", argv[1]);
            return 1;
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "make_version_block: %s\n", error.what());
        return 1;
    }
    return 0;
}
