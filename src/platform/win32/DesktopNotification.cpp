#include "DesktopNotification.h"

namespace zelk::platform {

// Windows has no notification service apart from the tray, which is always there; the caller
// tells the user its own way.
void ShowDesktopNotification(const QString& /*summary*/, const QString& /*body*/,
                             std::function<void()> failed) {
    if (failed)
        failed();
}

} // namespace zelk::platform
