#pragma once

// Ends the program through its own Exit when the desktop ends it: a termination signal
// (SIGTERM at logout or shut-down, SIGINT, SIGHUP) or the session manager's request to quit.
// Either runs the same shut-down as the menu's Exit, which stores the marks and the switch,
// runs SHUTDOWN and ends the program. Exit runs the shut-down once, so a further request
// while it is under way, or after it, changes nothing.

#include <QObject>

#include <functional>

namespace zelk::platform {
class TerminationSignals;
}

class SessionEnd : public QObject {
    Q_OBJECT
public:
    // exit: the program's Exit command. Signals caught by `terminationSignals` before now are
    // acted on at the next turn of the event loop.
    SessionEnd(zelk::platform::TerminationSignals& terminationSignals, std::function<void()> exit,
               QObject* parent = nullptr);

private:
    std::function<void()> exit_;
};
