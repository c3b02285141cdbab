#include "DesktopSession.h"

#include <cstdlib>

namespace zelk::platform {

namespace {

bool IsSet(const char* name) {
    const char* value = std::getenv(name);
    return value != nullptr && *value != '\0';
}

} // namespace

// An explicit Qt platform (offscreen, say) needs no display server.
bool HasDesktopSession() {
    return IsSet("QT_QPA_PLATFORM") || IsSet("DISPLAY") || IsSet("WAYLAND_DISPLAY");
}

} // namespace zelk::platform
