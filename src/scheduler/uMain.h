#pragma once

// The tray window: the program's one long-lived object. It is never in view; it owns the tray
// icon with its menu, the on/off switch, the event clock and the runner of schedule events,
// and it keeps the path of the configuration file for everything else.

#include "EventClock.h"
#include "TrayPictures.h"

#include <QIcon>
#include <QList>
#include <QString>
#include <QWidget>

#include <exception>
#include <functional>
#include <string>

class QAction;
class QCloseEvent;
class QMenu;
class QShowEvent;
class TBigIniFile;
class TrayNotice;

namespace zelk::platform {
class TrayIcon;
}

class TfrmMain : public QWidget {
    Q_OBJECT
public:
    // Starts the program: finds the configuration, reads the switch and the stored marks,
    // shows the tray icon, starts the clock and runs the STARTUP tasks.
    explicit TfrmMain(EventClock::ClockFunction clock = SystemLocalTime, QWidget* parent = nullptr);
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
    EventClock* eventClock = nullptr;

    TrayPicture CurrentTrayPicture() const { return trayPicture_; }

    void actToggleEnableExecute();
    void actApplicationExitExecute();
    void sysTrayClick();

signals:
    void TrayPictureChanged(TrayPicture picture);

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

    void ShowTrayPicture(TrayPicture picture);
    void ShowSwitchPicture();
    void SetImageIndex(QAction* action, int index);
    void SaveSettings(const std::function<void(TBigIniFile&)>& write);
    void ReportReadFailure(const std::exception& error);

    EventClock::ClockFunction clock_;
    TrayPicture trayPicture_ = TrayPicture::Off;
    TrayNotice* notice_ = nullptr;
};

// The program's one window, set by the main program.
extern TfrmMain* frmMain;
