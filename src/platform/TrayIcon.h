#pragma once

// The notification-area icon. Reports every left-button press as a click, the second press of
// a double click included, and then DoubleClick: a double click flips the switch twice, which
// leaves it as it was, and opens the schedule editor. A middle click is a click as well.

#include <QIcon>
#include <QObject>
#include <QString>

class QMenu;
class QSystemTrayIcon;

namespace zelk::platform {

class TrayIcon : public QObject {
    Q_OBJECT
public:
    explicit TrayIcon(QObject* parent = nullptr);
    ~TrayIcon() override;

    void SetIcon(const QIcon& icon);
    QIcon Icon() const;
    void SetHint(const QString& hint);
    void SetPopupMenu(QMenu* menu);
    void Show();
    void Hide();
    // A balloon message from the icon (used to report a failure the user must know about).
    void ShowMessage(const QString& title, const QString& text);

    // The wrapped icon, for tests that emit its activated signal.
    QSystemTrayIcon* Native() const { return icon_; }

signals:
    void Click();
    void DoubleClick();

private:
    QSystemTrayIcon* icon_;
};

} // namespace zelk::platform
