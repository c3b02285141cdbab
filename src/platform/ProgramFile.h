#pragma once

#include <string>

namespace zelk::platform {

// Full path of the running program's own file; empty when it cannot be found.
std::string ProgramFilePath();

} // namespace zelk::platform
