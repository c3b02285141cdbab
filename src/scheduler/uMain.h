#pragma once

// The tray window: the program's one long-lived object. It is never in view; it owns the tray
// icon with its menu, the on/off switch, the event clock and the runner of schedule events,
// and it keeps the path of the configuration file for everything else.

#include "EventClock.h"
#include "ShellLauncher.h"
#include "TrayPictures.h"

#include <QDialog>
#include <QIcon>
#include <QList>
#include <QPointer>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <memory>
#include <string>

class FileWatchMonitor;
class QAction;
class QCloseEvent;
class QMenu;
class QShowEvent;
class QTimer;
class ShellLauncher;
class TBigIniFile;
class TrayNotice;

namespace zelk::platform {
class TrayIcon;
enum class TrayKind;
} // namespace zelk::platform

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    // Starts the program: finds the configuration, reads the switch and the stored marks,
    // shows the tray icon, starts the clock and runs the STARTUP tasks.
    // Everything the program launches goes through the launcher.
    explicit TfrmMain(const WallClock& clock = SystemWallClock(),
                      ShellLauncher& launcher = DesktopShell(), QWidget* parent = nullptr);
    ~TfrmMain() override;

    // Fixed at start-up.
    std::string ConfigFile;
    bool SchedulerEnabled = true;

    QIcon imgOn;
    QIcon imgOff;
    QIcon imgRun;
    QList<QIcon> ilSimpleTask_22px;

    zelk::platform::TrayIcon* sysTray = nullptr;
    QMenu* PopupMenu1 = nullptr;
    QAction* actToggleEnable = nullptr;
    QAction* actApplicationExit = nullptr;
    QAction* actApplicationSettings = nullptr;
    QAction* actApplicationFileWatch = nullptr;
    QAction* actApplicationAbout = nullptr;
    QAction* actHelpAboutZelkTask = nullptr;
    EventClock* eventClock = nullptr;
    QTimer* tmrFileWatcher = nullptr;

    TrayPicture CurrentTrayPicture() const { return trayPicture_; }
    // True from the moment Exit begins.
    bool ShuttingDown() const { return shutDown_; }

    void actToggleEnableExecute();
    void actApplicationExitExecute();
    void actApplicationSettingsExecute();
    void actApplicationFileWatchExecute();
    void actApplicationAboutExecute();
    void actHelpAboutZelkTaskExecute();
    void sysTrayClick();
    void sysTrayDblClick();
    void tmrFileWatcherTimer();

signals:
    void TrayPictureChanged(TrayPicture picture);
    // Exit has begun: the shut-down follows at once, and nothing more is asked of the program.
    void ShutDownBegun();

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    friend class TfrmMainTestAccess;

    void CreateComponents();
    void FormCreate();
    void FormShow();
    void FormClose();
    void RunEvent(const QString& event);
    // True once the program has shut down, for every event but SHUTDOWN itself.
    bool StoppedByShutDown(const QString& event) const;

    void ShowTrayPicture(TrayPicture picture);
    void ShowSwitchPicture();
    // The icon's hint names the gestures that its kind of tray sends.
    static QString TrayHint(zelk::platform::TrayKind kind);
    QAction* CreateAction(const QString& name, const QString& caption, int imageIndex,
                          void (TfrmMain::*execute)());
    void SetImageIndex(QAction* action, int index);
    // Shows a dialog modally and frees it afterwards; while it is open, asking for it again
    // raises it, so two copies never work on one file.
    void ShowDialog(QPointer<QDialog>& open,
                    const std::function<std::unique_ptr<QDialog>()>& create);
    void SaveSettings(const std::function<void(TBigIniFile&)>& write);
    void ReportReadFailure(const std::exception& error);

    WallClock clock_;
    ShellLauncher& launcher_;
    QPointer<QDialog> openSettings_;
    QPointer<QDialog> openFileWatch_;
    QPointer<QDialog> openAbout_;
    QPointer<QDialog> openAboutZelkTask_;
    bool startingUp_ = false;
    bool shutDown_ = false;
    TrayPicture trayPicture_ = TrayPicture::Off;
    TrayNotice* notice_ = nullptr;
    FileWatchMonitor* fileWatchMonitor_ = nullptr;
};

// The program's one window, set by the main program.
extern TfrmMain* frmMain;
