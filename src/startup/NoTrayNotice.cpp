#include "NoTrayNotice.h"

#include "DesktopNotification.h"

#include <QTimer>

#include <cstdio>
#include <utility>

NoTrayNotice::NoTrayNotice(std::function<bool()> trayShown, QObject* parent) : QObject(parent) {
    QTimer::singleShot(kDelayMs, this, [trayShown = std::move(trayShown)] {
        if (trayShown())
            return;
        zelk::platform::ShowDesktopNotification(
            tr("zelkTask runs without a tray icon"),
            tr("Open zelkTask from the applications menu to edit the schedule. A right click on "
               "its entry there offers File Watch, Toggle Tasks and Exit."),
            [] {
                std::fputs("zelkTask: no notification service either; start zelkTask again (from "
                           "the applications menu) to open its schedule editor.\n",
                           stderr);
            });
    });
}
