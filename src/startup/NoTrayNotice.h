#pragma once

// On a desktop without a tray (GNOME without its tray extension) the program has no icon, so
// the user is told once, in a desktop notification, how to reach it: when no tray has
// appeared some seconds after the start. A tray on its way is waited for a while longer, and a
// tray that comes after the notice takes it back, so the notice never stands beside the icon.
// Without a notification service the line on standard error at the start has to do.

#include <QElapsedTimer>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

class QTimer;

class NoTrayNotice : public QObject {
    Q_OBJECT
public:
    // What the notice needs of the desktop.
    struct Desktop {
        // A tray shows the program's icon.
        std::function<bool()> trayShown;
        // A tray is starting: the icon is about to show.
        std::function<bool()> trayOnItsWay;
        // Sends the notice; `shown` gets the number the notification service gave it, and
        // `failed` runs when no service takes it.
        std::function<void(const QString& summary, const QString& body,
                           std::function<void(unsigned id)> shown, std::function<void()> failed)>
            notify;
        // Takes back the notice the service numbered `id`.
        std::function<void(unsigned id)> close;
    };

    // Milliseconds from the start, and between looks at the tray.
    struct Times {
        // The notice is due when no tray shows the icon by then,
        int dueMs = 10000;
        // or, with a tray on its way, when none shows it by then.
        int latestMs = 30000;
        // How often the tray is looked at while the notice waits or stands.
        int lookEveryMs = 1000;
        // How long after sending it a tray that comes still takes it back.
        int standsMs = 300000;
    };

    explicit NoTrayNotice(Desktop desktop, QObject* parent = nullptr);
    NoTrayNotice(Desktop desktop, Times times, QObject* parent = nullptr);

    // The program's desktop: its tray icon and the session's notification service.
    static Desktop ProgramDesktop(std::function<bool()> trayShown);

private:
    void Look();
    void Send();
    void TakeBack();

    Desktop desktop_;
    Times times_;
    QTimer* look_ = nullptr;
    QElapsedTimer sinceStart_;
    QElapsedTimer sinceSent_;
    bool sent_ = false;
    bool takenBack_ = false;
    std::optional<unsigned> id_;
};
