#include "TrayNotice.h"

#include "TrayIcon.h"

TrayNotice::TrayNotice(zelk::platform::TrayIcon* tray, QObject* parent)
    : QObject(parent), tray_(tray) {}

void TrayNotice::Report(const QString& text) {
    if (toldSinceSuccess_.contains(text))
        return;
    toldSinceSuccess_.insert(text);
    tray_->ShowMessage(QStringLiteral("zelkTask"), text);
    ++timesTold_;
    lastTold_ = text;
}

void TrayNotice::Reset() {
    toldSinceSuccess_.clear();
}
