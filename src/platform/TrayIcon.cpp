#include "TrayIcon.h"

#include <QMenu>
#include <QSystemTrayIcon>

namespace zelk::platform {

TrayIcon::TrayIcon(QObject* parent) : QObject(parent), icon_(new QSystemTrayIcon(this)) {
    connect(icon_, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                switch (reason) {
                // A middle click flips the switch too: trays that open the menu on a left click
                // (GNOME's AppIndicator extension) send no double click, and the middle button
                // is where StatusNotifierItem hosts send the secondary activation.
                case QSystemTrayIcon::Trigger:
                case QSystemTrayIcon::MiddleClick:
                    emit Click();
                    break;
                // Qt reports the second press of a double click as DoubleClick alone; it is a
                // press like the first, so it flips the switch back before the editor opens.
                case QSystemTrayIcon::DoubleClick:
                    emit Click();
                    emit DoubleClick();
                    break;
                // The right button opens the menu by itself.
                case QSystemTrayIcon::Context:
                case QSystemTrayIcon::Unknown:
                    break;
                }
            });
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::SetIcon(const QIcon& icon) {
    // Every event run and every file watch tick puts the switch's picture back, mostly the one
    // already shown; handing it over again would have the tray host draw it anew each time.
    if (icon.cacheKey() == icon_->icon().cacheKey())
        return;
    icon_->setIcon(icon);
}

QIcon TrayIcon::Icon() const {
    return icon_->icon();
}

void TrayIcon::SetHint(const QString& hint) {
    icon_->setToolTip(hint);
}

void TrayIcon::SetPopupMenu(QMenu* menu) {
    icon_->setContextMenu(menu);
}

void TrayIcon::Show() {
    icon_->show();
}

void TrayIcon::Hide() {
    icon_->hide();
}

void TrayIcon::ShowMessage(const QString& title, const QString& text) {
    icon_->showMessage(title, text, QSystemTrayIcon::Information);
}

} // namespace zelk::platform
