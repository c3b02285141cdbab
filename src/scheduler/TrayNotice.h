#pragma once

// Tells the user about a failure in a balloon from the tray icon. The program runs unattended,
// so a failure tends to repeat (every toggle on a full disk, every timed event and every file
// watch round on an unreadable file): only the first failure of a run is told, and the run
// lasts until the same kind of work succeeds. Other work succeeding meanwhile does not end it.

#include "FailureKind.h"

#include <QObject>
#include <QString>

#include <set>

namespace zelk::platform {
class TrayIcon;
}

class TrayNotice : public QObject {
    Q_OBJECT
public:
    explicit TrayNotice(zelk::platform::TrayIcon* tray, QObject* parent = nullptr);

    void Report(FailureKind kind, const QString& text);
    // A success: a failure of this kind after it is news again.
    void Succeeded(FailureKind kind);

    // How many messages were told since the program started, and the last of them.
    int TimesTold() const { return timesTold_; }
    QString LastTold() const { return lastTold_; }

private:
    zelk::platform::TrayIcon* tray_;
    std::set<FailureKind> failing_;
    int timesTold_ = 0;
    QString lastTold_;
};
