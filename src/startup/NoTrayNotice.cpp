#include "NoTrayNotice.h"

#include "DesktopNotification.h"

#include <QSystemTrayIcon>
#include <QTimer>

#include <cstdio>

NoTrayNotice::NoTrayNotice(QObject* parent) : QObject(parent) {
    QTimer::singleShot(kDelayMs, this, [] {
        if (QSystemTrayIcon::isSystemTrayAvailable())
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
