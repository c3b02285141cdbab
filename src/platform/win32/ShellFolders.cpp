#include "ShellFolders.h"

#include "FileSystem.h"
#include "LockPlace.h"
#include "WideText.h"

#include <system_error>
#include <vector>

#include <windows.h>

#include <knownfolders.h>
#include <shlobj.h>

namespace zelk::platform {

namespace {

constexpr wchar_t kShellFoldersKey[] =
    L"software\\microsoft\\windows\\currentversion\\explorer\\Shell Folders";
constexpr wchar_t kRuntimeFolderName[] = L"zelkTask";

std::wstring withoutTrailingSeparators(std::wstring path) {
    while (path.size() > 1 && (path.back() == L'\\' || path.back() == L'/'))
        path.pop_back();
    return path;
}

// The text of a string value of the per-user key; empty when the key or the value is missing.
std::wstring shellFolderValue(const wchar_t* name) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CURRENT_USER, kShellFoldersKey, 0, KEY_QUERY_VALUE, &key) !=
        ERROR_SUCCESS)
        return {};
    std::wstring text;
    DWORD type = 0;
    DWORD bytes = 0;
    if (::RegQueryValueExW(key, name, nullptr, &type, nullptr, &bytes) == ERROR_SUCCESS &&
        (type == REG_SZ || type == REG_EXPAND_SZ)) {
        std::vector<wchar_t> value(bytes / sizeof(wchar_t) + 1, L'\0');
        bytes = static_cast<DWORD>(value.size() * sizeof(wchar_t));
        if (::RegQueryValueExW(key, name, nullptr, &type, reinterpret_cast<BYTE*>(value.data()),
                               &bytes) == ERROR_SUCCESS)
            text = value.data();
    }
    ::RegCloseKey(key);
    return text;
}

std::wstring knownFolder(const KNOWNFOLDERID& id) {
    wchar_t* path = nullptr;
    std::wstring folder;
    if (SUCCEEDED(::SHGetKnownFolderPath(id, KF_FLAG_DEFAULT, nullptr, &path)))
        folder = path;
    ::CoTaskMemFree(path);
    return folder;
}

} // namespace

// The value the shell keeps under "AppData" names the user's roaming application-data folder;
// when it is missing, the system is asked for that folder directly.
std::string UserConfigFolder() {
    std::wstring folder = shellFolderValue(L"AppData");
    if (folder.empty())
        folder = knownFolder(FOLDERID_RoamingAppData);
    return Narrow(withoutTrailingSeparators(folder));
}

// A folder in the user's local application data: in the user's own profile, which no other
// user may write to, and never carried to another machine.
LockPlace localLockPlace() {
    const std::wstring local = knownFolder(FOLDERID_LocalAppData);
    if (local.empty())
        return {"%LOCALAPPDATA%", LockPlace::Reason::Missing};
    LockPlace place{Narrow(withoutTrailingSeparators(local)) + kPathSeparator +
                    Narrow(kRuntimeFolderName)};
    std::error_code error;
    if (!EnsureFolder(place.folder, error)) {
        place.reason = LockPlace::Reason::Other;
        place.detail = error.message();
    }
    return place;
}

std::string UserLockFolder() {
    const LockPlace place = localLockPlace();
    return place.Usable() ? place.folder : std::string();
}

std::vector<LockPlace> UserLockPlaces() {
    return {localLockPlace()};
}

} // namespace zelk::platform
