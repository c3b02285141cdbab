#pragma once

#include <string>

namespace zelk::platform {

// The per-user folder for application settings: $XDG_CONFIG_HOME when it is an absolute
// path, else ~/.config. Returned without a trailing separator; empty when neither is known.
std::string UserConfigFolder();

// The per-user folder for files that live only while the user is logged in (locks):
// $XDG_RUNTIME_DIR when it is an absolute path, else a folder of this user's own, readable by
// nobody else, under $TMPDIR or /tmp (made when missing). Returned without a trailing
// separator; empty when no such folder can be had.
std::string UserRuntimeFolder();

} // namespace zelk::platform
