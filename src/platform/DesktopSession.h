#pragma once

namespace zelk::platform {

// True when a graphical session is there for the program to show itself in. Qt aborts with a
// core dump when it finds no display, so the program asks first and explains instead.
bool HasDesktopSession();

} // namespace zelk::platform
