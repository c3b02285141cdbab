#pragma once

// Ends the program through its own Exit when the desktop ends it: a termination signal
// (SIGTERM at logout or shut-down, SIGINT, SIGHUP) or the session manager's request to quit.
// Either runs the same shut-down as the menu's Exit, which stores the marks and the switch
// and runs SHUTDOWN. Once the shut-down has begun, by whatever means, further requests change
// nothing.

#include <QObject>

#include <functional>

class QWidget;

namespace zelk::platform {
class TerminationSignals;
}

class SessionEnd : public QObject {
    Q_OBJECT
public:
    // window: the program's main window, whose close begins the shut-down; exit: the program's
    // Exit command. Signals caught by `terminationSignals` before now are acted on at the next
    // turn of the event loop.
    SessionEnd(QWidget& window, zelk::platform::TerminationSignals& terminationSignals,
               std::function<void()> exit, QObject* parent = nullptr);
    ~SessionEnd() override;

    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void RequestExit();

    QWidget& window_;
    std::function<void()> exit_;
    bool shuttingDown_ = false;
};
