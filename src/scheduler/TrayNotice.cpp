/*
 * A set holds the kinds of work now failing, and membership in it decides whether a report is
 * shown.
 */
#include "TrayNotice.h"

#include "TrayIcon.h"

TrayNotice::TrayNotice(zelk::platform::TrayIcon* tray, QObject* parent)
    : QObject(parent), tray_(tray) {}

void TrayNotice::Report(FailureKind kind, const QString& text) {
    // insert gives false for a kind already in the set.
    if (!failing_.insert(kind).second)
        return;
    tray_->ShowMessage(QStringLiteral("zelkTask"), text);
    ++timesTold_;
    lastTold_ = text;
}

void TrayNotice::Succeeded(FailureKind kind) {
    failing_.erase(kind);
}
