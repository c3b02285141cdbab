/*
 * Tests a peer's writing on a scratch copy: load, change one value, save, unload, then compare the
 * bytes on disk with the expected text. A difference or an exception from the peer becomes a
 * failed verdict with a description, while a failure to make the copy goes to the caller.
 */
#include "SaveCheck.h"

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>

namespace zelk::bench {

namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

std::string lineAt(const std::string& text, std::size_t offset) {
    offset = std::min(offset, text.size());
    // The search starts one before the offset, so an offset on a newline belongs to the line it
    // ends: in "a\nbc\nd", offset 4 finds the newline at 1 and yields "bc".
    const std::size_t start = text.rfind('\n', offset == 0 ? 0 : offset - 1);
    const std::size_t from = start == std::string::npos || offset == 0 ? 0 : start + 1;
    std::string line = text.substr(from, text.find('\n', from) - from);
    if (!line.empty() && line.back() == '\r')
        line.pop_back();
    return line.size() <= 50 ? line : line.substr(0, 47) + "...";
}

} // namespace

SaveVerdict compareSaved(const std::string& expected, const std::string& saved) {
    if (saved == expected)
        return {true, ""};
    std::ostringstream out;
    out << saved.size() << " bytes for " << expected.size();
    std::string wanted = expected;
    std::string got = saved;
    if (expected.find("\r\n") != std::string::npos && saved.find("\r\n") == std::string::npos) {
        out << ", LF line ends";
        // Without carriage returns the reported difference is one of content, not the first line
        // end. The verdict stays a failure even when nothing else differs.
        std::erase(wanted, '\r');
        std::erase(got, '\r');
        if (wanted == got)
            return {false, out.str() + ", otherwise identical"};
    }
    // If one text is a prefix of the other, this stops at the end of the shorter.
    const auto mismatch = std::mismatch(wanted.begin(), wanted.end(), got.begin(), got.end());
    const auto offset = static_cast<std::size_t>(mismatch.first - wanted.begin());
    const auto line = std::count(wanted.begin(), mismatch.first, '\n') + 1;
    out << "; first difference in line " << line << ": expected '" << lineAt(wanted, offset)
        << "', got '" << lineAt(got, offset) << "'";
    return {false, out.str()};
}

SaveVerdict checkSave(IniPeer& peer, const CorpusFile& file) {
    const std::string copy = file.path + "." + peer.id() + ".saved";
    std::filesystem::copy_file(file.path, copy, std::filesystem::copy_options::overwrite_existing);
    SaveVerdict verdict;
    try {
        peer.prepare(file.corpus);
        peer.load(copy);
        peer.setAndSave(file.corpus.changedValue);
        peer.unload();
        verdict = compareSaved(file.corpus.textAfterChange(), readFile(copy));
    } catch (const std::exception& error) {
        // The throw may have come while the file was still loaded.
        peer.unload();
        verdict = {false, std::string("save failed: ") + error.what()};
    }
    std::filesystem::remove(copy);
    return verdict;
}

} // namespace zelk::bench
