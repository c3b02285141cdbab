#pragma once

// Tells the user about a failure in a balloon from the tray icon. The program runs unattended,
// so a failure tends to repeat (every toggle on a full disk, every timed event on an unreadable
// file): each distinct message is told once until something succeeds again.

#include <QObject>
#include <QSet>
#include <QString>

namespace zelk::platform {
class TrayIcon;
}

class TrayNotice : public QObject {
    Q_OBJECT
public:
    explicit TrayNotice(zelk::platform::TrayIcon* tray, QObject* parent = nullptr);

    void Report(const QString& text);
    // A success: a failure after it is news again.
    void Reset();

    // How many messages were told since the program started, and the last of them.
    int TimesTold() const { return timesTold_; }
    QString LastTold() const { return lastTold_; }

private:
    zelk::platform::TrayIcon* tray_;
    QSet<QString> toldSinceSuccess_;
    int timesTold_ = 0;
    QString lastTold_;
};
