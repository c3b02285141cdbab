// Where the configuration lives on Windows: the "AppData" value of the per-user Shell Folders
// key, else the roaming application-data folder the system knows; and the folder for locks.

#include "ShellFolders.h"

#include "Win32Files.h"

#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include <knownfolders.h>
#include <shlobj.h>

using namespace zelk::test;
using zelk::platform::UserConfigFolder;
using zelk::platform::UserRuntimeFolder;

namespace {

// The tests change the real registry value of the current user and look at what UserConfigFolder
// makes of it. AppDataValue guards that value: it saves the old one when built, lets a test set or
// remove it, and restores it when the test ends, also after a failed assertion. The guard must
// therefore exist before the first change.
constexpr wchar_t kShellFolders[] =
    L"Software\\Microsoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders";

// Changes the value "AppData" of the per-user key for one test and puts back what was there.
class AppDataValue {
public:
    AppDataValue() {
        EXPECT_EQ(::RegCreateKeyExW(HKEY_CURRENT_USER, kShellFolders, 0, nullptr, 0,
                                    KEY_QUERY_VALUE | KEY_SET_VALUE, nullptr, &key_, nullptr),
                  ERROR_SUCCESS);
        DWORD type = 0;
        DWORD bytes = 0;
        // The first query passes no buffer and learns the type and size; the second fetches the
        // bytes. A value that does not exist leaves saved_ empty.
        if (::RegQueryValueExW(key_, L"AppData", nullptr, &type, nullptr, &bytes) ==
            ERROR_SUCCESS) {
            std::vector<BYTE> value(bytes);
            ::RegQueryValueExW(key_, L"AppData", nullptr, &type, value.data(), &bytes);
            saved_.emplace(type, std::move(value));
        }
    }
    ~AppDataValue() {
        // The old value goes back with its own type and bytes. If there was none, the one a test
        // may have set is deleted.
        if (saved_)
            ::RegSetValueExW(key_, L"AppData", 0, saved_->first, saved_->second.data(),
                             static_cast<DWORD>(saved_->second.size()));
        else
            ::RegDeleteValueW(key_, L"AppData");
        ::RegCloseKey(key_);
    }
    // A copy would restore the value and close the key a second time.
    AppDataValue(const AppDataValue&) = delete;
    AppDataValue& operator=(const AppDataValue&) = delete;

    bool existed() const { return saved_.has_value(); }

    void set(const std::wstring& folder) {
        // The size is in bytes and includes the closing null: "C:\Somewhere\Else" has 17
        // characters, so 18 * 2 = 36 bytes are written.
        ASSERT_EQ(::RegSetValueExW(key_, L"AppData", 0, REG_SZ,
                                   reinterpret_cast<const BYTE*>(folder.c_str()),
                                   static_cast<DWORD>((folder.size() + 1) * sizeof(wchar_t))),
                  ERROR_SUCCESS);
    }
    // Deleting a value that is not there is an error, so a test that calls this sets the value
    // first.
    void remove() { ASSERT_EQ(::RegDeleteValueW(key_, L"AppData"), ERROR_SUCCESS); }

private:
    HKEY key_ = nullptr;
    // The registry type and the raw bytes of the value, or empty if the user had none.
    std::optional<std::pair<DWORD, std::vector<BYTE>>> saved_;
};

std::string RoamingAppData() {
    wchar_t* path = nullptr;
    std::string folder;
    // The system allocates the path, so it is copied into folder before it is freed. On failure
    // the result stays empty.
    if (SUCCEEDED(::SHGetKnownFolderPath(FOLDERID_RoamingAppData, 0, nullptr, &path)))
        folder = Utf8(std::filesystem::path(path));
    ::CoTaskMemFree(path);
    return folder;
}

TEST(UserConfigFolder, TheShellKeepsTheValue) {
    const AppDataValue value;
    EXPECT_TRUE(value.existed()) << "a fresh user profile has the value";
    EXPECT_FALSE(UserConfigFolder().empty());
}

TEST(UserConfigFolder, ReadsTheAppDataValueWithoutTrailingSeparator) {
    AppDataValue value;
    value.set(L"C:\\Profiles\\J\u00fcrgen \u00c5berg\\Roaming\\");
    // The final backslash is gone and the letters arrive as UTF-8. Nothing here creates this
    // folder, so the value is expected back whether or not the folder exists.
    EXPECT_EQ(UserConfigFolder(), "C:\\Profiles\\Jürgen Åberg\\Roaming");
}

TEST(UserConfigFolder, MissingValueFallsBackToTheKnownFolder) {
    AppDataValue value;
    value.set(L"C:\\Somewhere\\Else");
    value.remove();
    const std::string known = RoamingAppData();
    // Without this, two empty answers would pass as equal.
    ASSERT_FALSE(known.empty());
    EXPECT_EQ(UserConfigFolder(), known);
}

TEST(UserRuntimeFolder, IsAFolderOfTheUsersOwnProfile) {
    const std::string folder = UserRuntimeFolder();
    ASSERT_FALSE(folder.empty());
    EXPECT_TRUE(std::filesystem::is_directory(Path(folder)));
    // Asking again gives the same folder.
    EXPECT_EQ(UserRuntimeFolder(), folder);
}

} // namespace
