#include "TrayWait.h"

namespace zelk::platform {

// Windows always has its tray.
void WhenTrayMayBeAsked(QObject* /*context*/, std::function<void()> ready) {
    ready();
}

} // namespace zelk::platform
