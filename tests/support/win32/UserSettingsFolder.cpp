#include "UserSettingsFolder.h"

#include "WideText.h"

#include <windows.h>

#include <string>
#include <system_error>

namespace zelk::test {

namespace {

constexpr wchar_t kShellFoldersKey[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

void Check(LSTATUS status, const char* what) {
    if (status != ERROR_SUCCESS)
        throw std::system_error(static_cast<int>(status), std::system_category(), what);
}

// The key and any missing parents, all volatile: a volatile key can have no lasting children.
HKEY CreateVolatileKey(HKEY parent, const std::wstring& path) {
    HKEY key = nullptr;
    Check(::RegCreateKeyExW(parent, path.c_str(), 0, nullptr, REG_OPTION_VOLATILE, KEY_ALL_ACCESS,
                            nullptr, &key, nullptr),
          "cannot create a registry key for the test");
    return key;
}

} // namespace

// HKEY_CURRENT_USER of this process is a key of its own under the user's real one, made
// volatile so that nothing of it outlives the session, and removed at the end.
struct UserSettingsFolder::State {
    std::wstring ownPath = L"Software\\zelkTask tests\\" + std::to_wstring(::GetCurrentProcessId());
    HKEY own = nullptr;
};

UserSettingsFolder::UserSettingsFolder(const std::string& folder)
    : state_(std::make_unique<State>()) {
    state_->own = CreateVolatileKey(HKEY_CURRENT_USER, state_->ownPath);
    Check(::RegOverridePredefKey(HKEY_CURRENT_USER, state_->own),
          "cannot give the test its own user key");
    Set(folder);
}

UserSettingsFolder::~UserSettingsFolder() {
    ::RegOverridePredefKey(HKEY_CURRENT_USER, nullptr);
    ::RegCloseKey(state_->own);
    ::RegDeleteTreeW(HKEY_CURRENT_USER, state_->ownPath.c_str());
}

void UserSettingsFolder::Set(const std::string& folder) {
    const HKEY shellFolders = CreateVolatileKey(state_->own, kShellFoldersKey);
    const std::wstring value = zelk::platform::Widen(folder);
    const LSTATUS status = ::RegSetValueExW(
        shellFolders, L"AppData", 0, REG_SZ, reinterpret_cast<const BYTE*>(value.c_str()),
        static_cast<DWORD>((value.size() + 1) * sizeof(wchar_t)));
    ::RegCloseKey(shellFolders);
    Check(status, "cannot set the test's AppData folder");
}

} // namespace zelk::test
