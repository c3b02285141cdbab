#include "SessionEnd.h"

#include "TerminationSignals.h"

#include <QCoreApplication>

#include <utility>

SessionEnd::SessionEnd(zelk::platform::TerminationSignals& terminationSignals,
                       std::function<void()> exit, QObject* parent)
    : QObject(parent), exit_(std::move(exit)) {
    connect(&terminationSignals, &zelk::platform::TerminationSignals::Received, this,
            [this] { exit_(); });
    // The session manager's "die" sends the application a Quit, which ends the event loop
    // without closing the hidden window: the shut-down then runs once the loop is over.
    connect(QCoreApplication::instance(), &QCoreApplication::aboutToQuit, this,
            [this] { exit_(); });
    terminationSignals.Deliver();
}
