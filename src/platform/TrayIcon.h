#pragma once

// The notification-area icon. Reports every left-button press as a click, the second press of
// a double click included, and then DoubleClick: a double click flips the switch twice, which
// leaves it as it was, and opens the schedule editor. A middle click is a click as well.
// Qt's tray icon is made only once the tray may be asked for (see TrayWait.h); what is set
// before then is kept and handed to it when it is made.

#include <QIcon>
#include <QObject>
#include <QPointer>
#include <QString>

class QMenu;
class QSystemTrayIcon;

namespace zelk::platform {

class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    // True while a tray is there to show the icon; false as long as the tray may not be asked.
    bool TrayAvailable() const;
    void SetIcon(const QIcon& icon);
    QIcon Icon() const;
    void SetHint(const QString& hint);
    void SetPopupMenu(QMenu* menu);
    void Show();
    void Hide();
    // A balloon message from the icon (used to report a failure the user must know about).
    void ShowMessage(const QString& title, const QString& text);

    // The wrapped icon, for tests that emit its activated signal; null until it is made.
    QSystemTrayIcon* Native() const { return icon_; }

signals:
    void Click();
    void DoubleClick();

private:
    void MakeIcon();
    void SetShown(bool shown);

    QSystemTrayIcon* icon_ = nullptr;
    QIcon picture_;
    QString hint_;
    QPointer<QMenu> menu_;
    bool shown_ = false;
};

} // namespace zelk::platform
