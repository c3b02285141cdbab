/*
 * Waits for a tray icon, sends one desktop notification if none comes in time, and withdraws it if
 * a tray turns up soon after. A single timer drives this: Look either starts it again or lets the
 * watch end. The notification's id arrives through a callback, possibly after the tray, so id_ and
 * takenBack_ together make sure the notice is closed in either order.
 */
#include "NoTrayNotice.h"

#include "DesktopNotification.h"
#include "TrayWait.h"

#include <QPointer>
#include <QTimer>

#include <cstdio>
#include <utility>

NoTrayNotice::NoTrayNotice(Desktop desktop, QObject* parent)
    : NoTrayNotice(std::move(desktop), Times{}, parent) {}

NoTrayNotice::NoTrayNotice(Desktop desktop, Times times, QObject* parent)
    : QObject(parent), desktop_(std::move(desktop)), times_(times), look_(new QTimer(this)) {
    // Runs from construction, so latestMs includes the first wait of dueMs.
    sinceStart_.start();
    // Single shot, so a path through Look that does not start the timer again ends the watch for
    // good.
    look_->setSingleShot(true);
    connect(look_, &QTimer::timeout, this, &NoTrayNotice::Look);
    look_->start(times_.dueMs);
}

NoTrayNotice::Desktop NoTrayNotice::ProgramDesktop(std::function<bool()> trayShown) {
    return {
        .trayShown = std::move(trayShown),
        .trayOnItsWay = zelk::platform::TrayOnItsWay,
        .notify =
            [](const QString& summary, const QString& body, std::function<void(unsigned)> shown,
               std::function<void()> failed) {
                // The platform's function takes the failure callback before the shown one, the
                // reverse of the order in notify.
                zelk::platform::ShowDesktopNotification(summary, body, std::move(failed),
                                                        std::move(shown));
            },
        .close = zelk::platform::CloseDesktopNotification,
    };
}

// Before the notice: sends it, or looks again while a tray is on its way. After it: takes it
// back when a tray has come, as long as it may still stand.
void NoTrayNotice::Look() {
    if (sent_) {
        if (desktop_.trayShown())
            TakeBack();
        else if (sinceSent_.elapsed() < times_.standsMs)
            look_->start(times_.lookEveryMs);
        return;
    }
    // A tray that came in time ends the watch with nothing sent.
    if (desktop_.trayShown())
        return;
    // A tray on its way only delays the notice: once latestMs has passed it is sent even if the
    // tray is still expected.
    if (sinceStart_.elapsed() < times_.latestMs && desktop_.trayOnItsWay()) {
        look_->start(times_.lookEveryMs);
        return;
    }
    Send();
}

void NoTrayNotice::Send() {
    // The state is set and the timer started before notify is called. Should the failure callback
    // run inside that call, its stop must come after this start, or the looks would go on with no
    // notice to take back.
    sent_ = true;
    sinceSent_.start();
    look_->start(times_.lookEveryMs);
    // The callbacks may outlive this object, so they reach it through a guarded pointer. The line
    // on standard error needs no object and is printed regardless.
    const QPointer<NoTrayNotice> self(this);
    desktop_.notify(
        tr("zelkTask runs without a tray icon"),
        tr("Open zelkTask from the applications menu to edit the schedule. A right click on "
           "its entry there offers File Watch, Toggle Tasks and Exit."),
        [self](unsigned id) {
            if (self.isNull())
                return;
            self->id_ = id;
            // The tray came while the service was still taking the notice.
            if (self->takenBack_)
                self->desktop_.close(id);
        },
        [self] {
            std::fputs("zelkTask: no notification service either; start zelkTask again (from "
                       "the applications menu) to open its schedule editor.\n",
                       stderr);
            // Nothing stands to take back.
            if (!self.isNull())
                self->look_->stop();
        });
}

// Without an id yet there is nothing to close; the flag leaves that to the shown callback, which
// closes the notice as soon as its id is known.
void NoTrayNotice::TakeBack() {
    takenBack_ = true;
    if (id_)
        desktop_.close(*id_);
}
