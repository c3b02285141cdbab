#include "TrayWait.h"

namespace zelk::platform {

// Windows always has its tray.
void WhenTrayMayBeAsked(QObject* /*context*/, std::function<void()> ready) {
    ready();
}

bool TrayOnItsWay() {
    return false;
}

// The Windows tray sends clicks and double clicks alike.
bool IconIsStatusNotifierItem() {
    return false;
}

} // namespace zelk::platform
