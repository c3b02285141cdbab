#include "DesktopNotification.h"

namespace zelk::platform {

// Windows has no notification service apart from the tray, which is always there; the caller
// tells the user its own way.
void ShowDesktopNotification(const QString& /*summary*/, const QString& /*body*/,
                             std::function<void()> failed,
                             std::function<void(unsigned id)> /*shown*/) {
    if (failed)
        failed();
}

void CloseDesktopNotification(unsigned /*id*/) {}

} // namespace zelk::platform
