#pragma once

// On a desktop without a tray (GNOME without its tray extension) the program has no icon, so
// the user is told once, in a desktop notification, how to reach it: when no tray has
// appeared some seconds after the start. Without a notification service the line on standard
// error at the start has to do.

#include <QObject>

#include <functional>

class NoTrayNotice : public QObject {
    Q_OBJECT
public:
    static constexpr int kDelayMs = 10000;

    // `trayShown` tells whether a tray shows the program's icon.
    explicit NoTrayNotice(std::function<bool()> trayShown, QObject* parent = nullptr);
};
