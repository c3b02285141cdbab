#include "SessionEnd.h"

#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#include <utility>

SessionEnd::SessionEnd(QWidget& window, zelk::platform::TerminationSignals& terminationSignals,
                       std::function<void()> exit, QObject* parent)
    : QObject(parent), window_(window), exit_(std::move(exit)) {
    window_.installEventFilter(this);
    connect(&terminationSignals, &zelk::platform::TerminationSignals::Received, this,
            &SessionEnd::RequestExit);
    // The session manager's "die" sends the application a Quit, which ends the event loop
    // without closing the hidden window; the shut-down then runs once the loop is over.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            &SessionEnd::RequestExit);
    terminationSignals.Deliver();
}

SessionEnd::~SessionEnd() {
    window_.removeEventFilter(this);
}

bool SessionEnd::eventFilter(QObject* watched, QEvent* event) {
    // The main window is closed only by the shut-down; it is never on screen to be closed
    // any other way.
    if (watched == &window_ && event->type() == QEvent::Close)
        shuttingDown_ = true;
    return false;
}

void SessionEnd::RequestExit() {
    if (shuttingDown_)
        return;
    exit_();
}
