#pragma once

// Points the program's per-user settings folder at a folder of the test's while this object
// lives, and puts back what was there. On Linux that is $XDG_CONFIG_HOME; on Windows the
// shell's "AppData" value, in a private key that this process sees in place of the user's own
// registry key, so suites running side by side do not meet.

#include <memory>
#include <string>

namespace zelk::test {

class UserSettingsFolder {
public:
    explicit UserSettingsFolder(const std::string& folder);
    ~UserSettingsFolder();
    UserSettingsFolder(const UserSettingsFolder&) = delete;
    UserSettingsFolder& operator=(const UserSettingsFolder&) = delete;

    // Moves it to another folder.
    void Set(const std::string& folder);

private:
    struct State;
    std::unique_ptr<State> state_;
};

} // namespace zelk::test
