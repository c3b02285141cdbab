// libFuzzer target of the INI engine. The first byte of an input chooses the loader options
// and the text buffer size, the rest is the file. The fuzzer loads the file with them, has
// the engine write the document back, loads that with every option off and demands the same
// document; the written bytes must be the document exactly as ReadAll gives it, and a load
// through a small text buffer must see the same lines as one through the usual buffer.

#include "uBigIni.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <string_view>
#include <system_error>

namespace {

// One folder per fuzzing process, reused by every input and removed when the process ends.
class ScratchFolder {
public:
    ScratchFolder() {
        const char* tmp = std::getenv("TMPDIR");
        std::string pattern = std::string(tmp && *tmp ? tmp : "/tmp") + "/zelk-ini-fuzz.XXXXXX";
        if (!::mkdtemp(pattern.data())) {
            std::perror("mkdtemp");
            std::abort();
        }
        folder_ = pattern;
        file_ = folder_ + "/fuzz.ini";
    }
    ~ScratchFolder() {
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& file() const { return file_; }

private:
    std::string folder_;
    std::string file_;
};

const ScratchFolder& scratch() {
    static const ScratchFolder folder;
    return folder;
}

// Small sizes put line ends, and CR LF pairs, across the edges of the buffer.
constexpr std::array<std::int32_t, 8> kBufferSizes = {
    TBigIniFile::kDefaultTextBufferSize, 0, -1, 1, 2, 3, 7, 64};

struct Choice {
    bool stripComments;
    bool keyLinesOnly;
    bool trimAroundEquals;
    bool unquoteValues;
    bool trimTrailing;
    std::int32_t bufferSize;
};

Choice choiceOf(std::uint8_t byte) {
    return {.stripComments = (byte & 0x01) != 0,
            .keyLinesOnly = (byte & 0x02) != 0,
            .trimAroundEquals = (byte & 0x04) != 0,
            .unquoteValues = (byte & 0x08) != 0,
            .trimTrailing = (byte & 0x10) != 0,
            .bufferSize = kBufferSizes[byte >> 5]};
}

void writeFile(const std::string& path, std::string_view bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out.flush()) {
        std::perror("writing the fuzz input");
        std::abort();
    }
}

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

void loadWith(TBigIniFile& ini, const Choice& choice, std::int32_t bufferSize,
              const std::string& path) {
    ini.StripComments = choice.stripComments;
    ini.KeyLinesOnly = choice.keyLinesOnly;
    ini.TrimAroundEquals = choice.trimAroundEquals;
    ini.UnquoteValues = choice.unquoteValues;
    ini.TrimTrailing = choice.trimTrailing;
    ini.TextBufferSize = bufferSize;
    ini.SetFileName(path);
}

TStringList documentOf(TBigIniFile& ini) {
    TStringList lines;
    ini.ReadAll(lines);
    return lines;
}

std::string shown(std::string_view text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F && c != '\\') {
            out += c;
        } else {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\x%02X", byte);
            out += escaped;
        }
    }
    return out;
}

[[noreturn]] void fail(const char* what, const TStringList& expected, const TStringList& got) {
    std::fprintf(stderr, "%s: expected %zu lines, got %zu\n", what, expected.size(), got.size());
    for (std::size_t i = 0; i < std::max(expected.size(), got.size()); ++i) {
        const std::string a = i < expected.size() ? shown(expected[i]) : "<none>";
        const std::string b = i < got.size() ? shown(got[i]) : "<none>";
        if (a != b) {
            std::fprintf(stderr, "first difference at line %zu: expected '%s', got '%s'\n", i,
                         a.c_str(), b.c_str());
            break;
        }
    }
    std::abort();
}

void require(bool condition, const char* what) {
    if (!condition) {
        std::fprintf(stderr, "%s\n", what);
        std::abort();
    }
}

// A line the loader stored, that a later load cannot read back as the same line: an empty
// line (TrimTrailing leaves one from a line of blanks) is skipped when read again, and a line
// that has become "[" ... "]" (TrimTrailing or UnquoteValues removed what followed the "]")
// is read again as a section header. Both follow from the file format, not from a fault.
bool readsBackAsSomethingElse(std::string_view line) {
    return line.empty() || (line.size() >= 2 && line.front() == '[' && line.back() == ']');
}

bool roundTrips(TBigIniFile& ini) {
    TStringList names;
    ini.ReadSections(names);
    for (const std::string& name : names) {
        TStringList lines;
        ini.ReadSectionValues(name, lines);
        for (const std::string& line : lines) {
            if (readsBackAsSomethingElse(line))
                return false;
        }
    }
    return true;
}

// Sets Modified without changing the document: a new section gets a line and is erased
// again. Its name is made of characters that no other text folds to, and is checked to hold
// no lines; should it match a section without lines, that section goes, which leaves the
// written document the same.
void markModified(TBigIniFile& ini) {
    for (int attempt = 0;; ++attempt) {
        const std::string probe = "#" + std::to_string(attempt);
        TStringList lines;
        ini.ReadSectionValues(probe, lines);
        if (!lines.empty())
            continue;
        ini.WriteString(probe, "k", "v");
        ini.EraseSection(probe);
        return;
    }
}

// The lines of a written file, for showing where it differs.
TStringList linesOf(const std::string& bytes) {
    TStringList lines;
    std::size_t start = 0;
    for (std::size_t end; (end = bytes.find("\r\n", start)) != std::string::npos; start = end + 2)
        lines.push_back(bytes.substr(start, end - start));
    if (start < bytes.size())
        lines.push_back(bytes.substr(start));
    return lines;
}

std::string fileForm(const TStringList& document) {
    std::string bytes;
    for (const std::string& line : document)
        bytes.append(line).append("\r\n");
    return bytes;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    const Choice choice = choiceOf(data[0]);
    const std::string& path = scratch().file();
    writeFile(path, std::string_view(reinterpret_cast<const char*>(data + 1), size - 1));

    TBigIniFile ini("");
    loadWith(ini, choice, choice.bufferSize, path);
    require(!ini.Modified(), "Modified is set right after SetFileName");
    const TStringList loaded = documentOf(ini);

    if (choice.bufferSize != TBigIniFile::kDefaultTextBufferSize) {
        TBigIniFile usual("");
        loadWith(usual, choice, TBigIniFile::kDefaultTextBufferSize, path);
        const TStringList usualDocument = documentOf(usual);
        if (usualDocument != loaded)
            fail("a small text buffer changed the loaded document", usualDocument, loaded);
    }

    const bool comparable = roundTrips(ini);
    markModified(ini);
    require(ini.Modified(), "Modified is not set after a line was added and its section erased");
    if (documentOf(ini) != loaded)
        fail("adding and erasing a section changed the document", loaded, documentOf(ini));
    ini.UpdateFile();
    require(!ini.Modified(), "Modified is still set after UpdateFile");
    const std::string written = readFile(path);
    if (written != fileForm(loaded))
        fail("the written file is not the document as ReadAll gives it", loaded, linesOf(written));

    if (!comparable)
        return 0;
    TBigIniFile reloaded(path);
    const TStringList again = documentOf(reloaded);
    if (again != loaded)
        fail("the written document reads back differently", loaded, again);
    return 0;
}
