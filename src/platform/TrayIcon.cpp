#include "TrayIcon.h"

#include "DesktopNotification.h"
#include "TrayWait.h"

#include <QMenu>
#include <QSystemTrayIcon>

#include <cstdio>

namespace zelk::platform {

TrayIcon::TrayIcon(QObject* parent) : QObject(parent) {
    WhenTrayMayBeAsked(this, [this] { MakeIcon(); });
}

TrayIcon::~TrayIcon() = default;

void TrayIcon::MakeIcon() {
    icon_ = new QSystemTrayIcon(this);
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
    icon_->setIcon(picture_);
    icon_->setToolTip(hint_);
    icon_->setContextMenu(menu_);
    icon_->setVisible(shown_);
    LearnKind();
}

// Qt chooses the protocol as it makes the icon and puts a StatusNotifierItem on the bus as it
// is first shown.
void TrayIcon::LearnKind() {
    if (kind_ || icon_ == nullptr || !shown_)
        return;
    kind_ = IconIsStatusNotifierItem() ? TrayKind::StatusNotifierItem : TrayKind::Classic;
    emit KindKnown(*kind_);
}

bool TrayIcon::TrayAvailable() const {
    return icon_ != nullptr && QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::SetIcon(const QIcon& icon) {
    // Every event run and every file watch tick puts the switch's picture back, mostly the one
    // already shown; handing it over again would have the tray host draw it anew each time.
    if (icon.cacheKey() == picture_.cacheKey())
        return;
    picture_ = icon;
    if (icon_ != nullptr)
        icon_->setIcon(icon);
}

QIcon TrayIcon::Icon() const {
    return picture_;
}

void TrayIcon::SetHint(const QString& hint) {
    hint_ = hint;
    if (icon_ != nullptr)
        icon_->setToolTip(hint);
}

void TrayIcon::SetPopupMenu(QMenu* menu) {
    menu_ = menu;
    if (icon_ != nullptr)
        icon_->setContextMenu(menu);
}

void TrayIcon::Show() {
    SetShown(true);
}

void TrayIcon::Hide() {
    SetShown(false);
}

void TrayIcon::SetShown(bool shown) {
    shown_ = shown;
    if (icon_ != nullptr)
        icon_->setVisible(shown);
    LearnKind();
}

void TrayIcon::ShowMessage(const QString& title, const QString& text) {
    if (icon_ != nullptr) {
        icon_->showMessage(title, text, QSystemTrayIcon::Information);
        return;
    }
    // No icon yet to show it from: the desktop's notification service takes it.
    ShowDesktopNotification(title, text,
                            [text] { std::fprintf(stderr, "zelkTask: %s\n", qPrintable(text)); });
}

} // namespace zelk::platform
