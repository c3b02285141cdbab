#pragma once

#include <string>

namespace zelk::platform {

// The per-user folder for application settings: $XDG_CONFIG_HOME when it is an absolute
// path, else ~/.config. Returned without a trailing separator; empty when neither is known.
std::string UserConfigFolder();

// The first place of this user's own for the one-copy lock and the running copy's channel (see
// UserLockPlaces for all of them, with why one cannot be used). It is the same whatever the
// environment or the session says, so every start of this user meets the same lock: on
// Windows in the user's local application data; elsewhere zelktask in the
// user's state folder under the home that the password database names (not $HOME),
// <home>/.local/state/zelktask, made for this user alone when missing. Only a folder, not a
// link, that this user owns and that nobody else can enter or write is used; empty when there
// is none.
std::string UserLockFolder();

// The same folder under the given home.
std::string UserLockFolder(const std::string& home);

} // namespace zelk::platform
