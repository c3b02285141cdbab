#include "DesktopSession.h"

#include <windows.h>

namespace zelk::platform {

// A service or a scheduled job without a logged-on user runs in a window station no one sees.
bool HasDesktopSession() {
    USEROBJECTFLAGS flags{};
    return ::GetUserObjectInformationW(::GetProcessWindowStation(), UOI_FLAGS, &flags, sizeof flags,
                                       nullptr) &&
           (flags.dwFlags & WSF_VISIBLE) != 0;
}

} // namespace zelk::platform
