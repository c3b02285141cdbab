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
    QCoreApplication::instance()->installEventFilter(this);
    connect(&terminationSignals, &zelk::platform::TerminationSignals::Received, this,
            &SessionEnd::RequestExit);
    terminationSignals.Deliver();
}

SessionEnd::~SessionEnd() {
    QCoreApplication::instance()->removeEventFilter(this);
    window_.removeEventFilter(this);
}

bool SessionEnd::eventFilter(QObject* watched, QEvent* event) {
    // The main window is closed only by the shut-down; it is never on screen to be closed
    // any other way.
    if (watched == &window_ && event->type() == QEvent::Close)
        shuttingDown_ = true;
    // On the session manager's "die" the application object is sent a Quit, which would end
    // the event loop without closing the hidden window. The shut-down's own quit comes after
    // the window was closed and passes.
    if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit &&
        !shuttingDown_) {
        QMetaObject::invokeMethod(this, &SessionEnd::RequestExit, Qt::QueuedConnection);
        return true;
    }
    return false;
}

void SessionEnd::RequestExit() {
    if (shuttingDown_)
        return;
    exit_();
}
