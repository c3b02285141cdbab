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

#include <optional>

class QMenu;
class QSystemTrayIcon;

namespace zelk::platform {

// The protocol of the tray that carries the icon: an XEmbed tray (X11) and the Windows tray
// send clicks and double clicks; a StatusNotifierItem tray sends no double click.
enum class TrayKind { Classic, StatusNotifierItem };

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

    // The protocol of the tray, known once the icon is made and shown.
    std::optional<TrayKind> Kind() const { return kind_; }

    // The wrapped icon, for tests that emit its activated signal; null until it is made.
    QSystemTrayIcon* Native() const { return icon_; }

signals:
    void Click();
    void DoubleClick();
    // Once, when the icon is first shown: which kind of tray it went to.
    void KindKnown(zelk::platform::TrayKind kind);

private:
    void MakeIcon();
    void SetShown(bool shown);
    void LearnKind();

    QSystemTrayIcon* icon_ = nullptr;
    QIcon picture_;
    QString hint_;
    QPointer<QMenu> menu_;
    bool shown_ = false;
    std::optional<TrayKind> kind_;
};

} // namespace zelk::platform
