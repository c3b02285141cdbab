#pragma once

#include <string>

namespace zelk::platform {

// The per-user folder for application settings: $XDG_CONFIG_HOME when it is an absolute
// path, else ~/.config. Returned without a trailing separator; empty when neither is known.
std::string UserConfigFolder();

// The folder of this user's own for the one-copy lock and the running copy's channel. It is
// the same whatever the environment says, so two starts in different environments meet:
// /run/user/<uid> when the login manager made it for this user, else zelktask-<uid> under /tmp
// (made when missing). Only a folder, not a link, that this user owns and that nobody else can
// enter or write is used; empty when there is none.
std::string UserLockFolder();

// The same choice among the given places: sessionFolders holds a folder per user id,
// temporaryFolder is shared by everybody.
std::string UserLockFolder(const std::string& sessionFolders, const std::string& temporaryFolder);

} // namespace zelk::platform
