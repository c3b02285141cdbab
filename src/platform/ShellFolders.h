#pragma once

#include <string>

namespace zelk::platform {

// The per-user folder for application settings: $XDG_CONFIG_HOME when it is an absolute
// path, else ~/.config. Returned without a trailing separator; empty when neither is known.
std::string UserConfigFolder();

} // namespace zelk::platform
