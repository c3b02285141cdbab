/*
 * Redirects the settings folder by setting XDG_CONFIG_HOME through a guard kept in State.
 */
#include "UserSettingsFolder.h"

#include "EnvGuard.h"

namespace zelk::test {

struct UserSettingsFolder::State {
    EnvGuard environment;
};

UserSettingsFolder::UserSettingsFolder(const std::string& folder)
    : state_(std::make_unique<State>()) {
    Set(folder);
}

// Defined here because unique_ptr needs the complete State to delete it.
UserSettingsFolder::~UserSettingsFolder() = default;

void UserSettingsFolder::Set(const std::string& folder) {
    state_->environment.set("XDG_CONFIG_HOME", folder);
}

} // namespace zelk::test
