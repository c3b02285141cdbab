#include "ConfigLocation.h"

#include "FileSystem.h"
#include "ShellFolders.h"

#include <filesystem>

namespace {

constexpr char kConfigName[] = "Zelk.cfg";
constexpr char kConfigFolderName[] = "Zelk";

} // namespace

std::string AddBackslash(const std::string& path) {
    if (path.empty() || path.back() == zelk::platform::kPathSeparator)
        return path;
    return path + zelk::platform::kPathSeparator;
}

std::string GetShellFolder(const std::string& valueName) {
    const std::string folder = valueName == "AppData" ? zelk::platform::UserConfigFolder() : "";
    return folder + zelk::platform::kPathSeparator;
}

std::string LocateConfigFile(const std::string& programFile) {
    // Without a known program folder there is no "beside the program": a bare file name would
    // silently pick up a Zelk.cfg from whatever the current folder happens to be.
    const std::string programFolder =
        zelk::platform::Utf8FromPath(zelk::platform::PathFromUtf8(programFile).parent_path());
    if (!programFolder.empty()) {
        const std::string beside = AddBackslash(programFolder) + kConfigName;
        if (zelk::platform::FileExists(beside))
            return beside;
    }
    return AddBackslash(GetShellFolder("AppData")) + kConfigFolderName +
           zelk::platform::kPathSeparator + kConfigName;
}
