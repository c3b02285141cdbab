#include "Launcher.h"

#include "DetachedProcess.h"
#include "FileSystem.h"

#include <cerrno>
#include <cstdlib>
#include <string_view>

#include <sys/stat.h>
#include <unistd.h>

namespace zelk::platform {

namespace {

constexpr std::string_view kDefaultSearchPath = "/usr/local/bin:/usr/bin:/bin";

bool isAsciiLetter(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool isAsciiDigit(char c) {
    return c >= '0' && c <= '9';
}

// A scheme of at least two characters followed by a colon ("https:", "mailto:", "file:").
// No scheme in use is a single letter, so "c:notes.txt" is taken for the file name it can be.
bool isUrl(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon < 2 || !isAsciiLetter(text.front()))
        return false;
    for (const char c : text.substr(1, colon - 1)) {
        if (!isAsciiLetter(c) && !isAsciiDigit(c) && c != '+' && c != '-' && c != '.')
            return false;
    }
    return true;
}

bool isExecutableFile(const std::string& path) {
    struct stat info {};
    return ::stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode) &&
           ::access(path.c_str(), X_OK) == 0;
}

// The path handed on never starts with "-", so no program can take it for an option, and it
// does not depend on the folder the launched program starts in.
std::string absolutePath(const std::string& path) {
    if (path.front() == kPathSeparator)
        return path;
    std::string folder(4096, '\0');
    while (::getcwd(folder.data(), folder.size()) == nullptr) {
        if (errno != ERANGE)
            return {};
        folder.resize(folder.size() * 2);
    }
    folder.resize(folder.find('\0'));
    if (folder.back() != kPathSeparator)
        folder += kPathSeparator;
    return folder + path;
}

std::string findProgram(std::string_view name) {
    const char* variable = std::getenv("PATH");
    std::string_view search = variable != nullptr ? variable : kDefaultSearchPath;
    for (;;) {
        const auto colon = search.find(':');
        std::string folder(search.substr(0, colon));
        // An empty entry is the current folder; a program found through it would be whatever
        // happens to lie there, so it is skipped.
        if (!folder.empty() && folder.front() == kPathSeparator) {
            const std::string candidate = folder + kPathSeparator + std::string(name);
            if (isExecutableFile(candidate))
                return candidate;
        }
        if (colon == std::string_view::npos)
            return {};
        search.remove_prefix(colon + 1);
    }
}

bool openWithDefaultHandler(const std::string& pathOrUrl) {
    const std::string opener = findProgram("xdg-open");
    return !opener.empty() && StartDetached(opener, {"xdg-open", pathOrUrl});
}

} // namespace

bool OpenDocument(const std::string& pathOrUrl) {
    if (pathOrUrl.empty())
        return false;
    if (isUrl(pathOrUrl))
        return openWithDefaultHandler(pathOrUrl);
    struct stat info {};
    if (::stat(pathOrUrl.c_str(), &info) != 0)
        return false;
    const std::string path = absolutePath(pathOrUrl);
    if (path.empty())
        return false;
    if (isExecutableFile(path))
        return StartDetached(path, {path});
    return openWithDefaultHandler(path);
}

} // namespace zelk::platform
