#include "uMain.h"

#include "ConfigLocation.h"
#include "FileErrorBox.h"
#include "FileSystem.h"
#include "FileWatchEditing.h"
#include "FileWatchMonitor.h"
#include "ProgramFile.h"
#include "TrayIcon.h"
#include "TrayNotice.h"
#include "uAbout.h"
#include "uBigIni.h"
#include "uDLGAbout.h"
#include "uDLGSettings.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QMenu>
#include <QScopeGuard>
#include <QTimer>

#include <chrono>
#include <filesystem>
#include <thread>
#include <utility>

TfrmMain* frmMain = nullptr;

namespace {

constexpr char kSchedulerSection[] = "Scheduler";
const QString kShutdownEvent = QStringLiteral("SHUTDOWN");
constexpr int kImageExit = 0;
constexpr int kImageFileWatch = 3;
constexpr int kImageAboutZelkTask = 4;
constexpr int kImageSettings = 5;
constexpr int kImageAboutRange = 6;
constexpr int kImageToggleOff = 7;
constexpr int kImageToggleOn = 8;
constexpr char kImageIndexProperty[] = "ImageIndex";

} // namespace

TfrmMain::TfrmMain(const WallClock& clock, ShellLauncher& launcher, QWidget* parent)
    : QWidget(parent,
              Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      clock_(clock), launcher_(launcher) {
    startingUp_ = true;
    CreateComponents();
    FormCreate();
    startingUp_ = false;
    // Exit chosen while STARTUP was under way has shut the program down already, but the
    // event loop that the quit ends has not started yet: the quit waits for it.
    if (shutDown_)
        QMetaObject::invokeMethod(QCoreApplication::instance(), &QCoreApplication::quit,
                                  Qt::QueuedConnection);
}

TfrmMain::~TfrmMain() = default;

void TfrmMain::CreateComponents() {
    setObjectName(QStringLiteral("frmMain"));
    setWindowTitle(QStringLiteral("zelkTask"));
    setFixedSize(396, 102);

    imgOn = LoadTrayPicture(TrayPicture::On);
    imgOff = LoadTrayPicture(TrayPicture::Off);
    imgRun = LoadTrayPicture(TrayPicture::Run);
    ilSimpleTask_22px = LoadMenuPictures();

    actToggleEnable = CreateAction(QStringLiteral("actToggleEnable"), tr("Toggle Tasks"),
                                   kImageToggleOff, &TfrmMain::actToggleEnableExecute);
    actToggleEnable->setCheckable(true);
    actHelpAboutZelkTask =
        CreateAction(QStringLiteral("actHelpAboutZelkTask"), tr("About zelkTask"),
                     kImageAboutZelkTask, &TfrmMain::actHelpAboutZelkTaskExecute);
    actApplicationAbout =
        CreateAction(QStringLiteral("actApplicationAbout"), tr("About Zelk Range"),
                     kImageAboutRange, &TfrmMain::actApplicationAboutExecute);
    actApplicationFileWatch =
        CreateAction(QStringLiteral("actApplicationFileWatch"), tr("File Watch"), kImageFileWatch,
                     &TfrmMain::actApplicationFileWatchExecute);
    actApplicationSettings =
        CreateAction(QStringLiteral("actApplicationSettings"), tr("Task Scheduler"), kImageSettings,
                     &TfrmMain::actApplicationSettingsExecute);
    actApplicationExit = CreateAction(QStringLiteral("actApplicationExit"), tr("Exit"), kImageExit,
                                      &TfrmMain::actApplicationExitExecute);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    PopupMenu1->setAccessibleName(tr("zelkTask menu"));
    PopupMenu1->addAction(actToggleEnable);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N3"));
    PopupMenu1->addAction(actHelpAboutZelkTask);
    PopupMenu1->addAction(actApplicationAbout);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N2"));
    PopupMenu1->addAction(actApplicationFileWatch);
    PopupMenu1->addAction(actApplicationSettings);
    PopupMenu1->addSeparator()->setObjectName(QStringLiteral("N1"));
    PopupMenu1->addAction(actApplicationExit);
    // A command chosen closes the menu also when a screen reader pressed it, which does not
    // go through the menu's own mouse and key handling.
    connect(PopupMenu1, &QMenu::triggered, PopupMenu1, &QMenu::hide);

    sysTray = new zelk::platform::TrayIcon(this);
    sysTray->setObjectName(QStringLiteral("sysTray"));
    sysTray->SetHint(TrayHint(zelk::platform::TrayKind::Classic));
    connect(sysTray, &zelk::platform::TrayIcon::KindKnown, this,
            [this](zelk::platform::TrayKind kind) { sysTray->SetHint(TrayHint(kind)); });
    sysTray->SetPopupMenu(PopupMenu1);
    connect(sysTray, &zelk::platform::TrayIcon::Click, this, &TfrmMain::sysTrayClick);
    connect(sysTray, &zelk::platform::TrayIcon::DoubleClick, this, &TfrmMain::sysTrayDblClick);
    // In the tray from the start, so a problem found while starting can be told from there;
    // start-up puts the picture of the switch in place of this one.
    sysTray->SetIcon(imgOff);
    sysTray->Show();

    notice_ = new TrayNotice(sysTray, this);
    notice_->setObjectName(QStringLiteral("trayNotice"));

    fileWatchMonitor_ = new FileWatchMonitor(
        {.schedulerEnabled = [this] { return SchedulerEnabled; },
         .configFile = [this] { return ConfigFile; },
         .showTrayPicture = [this](TrayPicture picture) { ShowTrayPicture(picture); },
         .report = [this](FailureKind kind, const QString& text) { notice_->Report(kind, text); },
         .succeeded = [this](FailureKind kind) { notice_->Succeeded(kind); }},
        launcher_, this);
    fileWatchMonitor_->setObjectName(QStringLiteral("fileWatchMonitor"));
    tmrFileWatcher = new QTimer(this);
    tmrFileWatcher->setObjectName(QStringLiteral("tmrFileWatcher"));
    tmrFileWatcher->setInterval(6000);
    connect(tmrFileWatcher, &QTimer::timeout, this, &TfrmMain::tmrFileWatcherTimer);
    // Stopped while the watch list is empty; a change of the configuration file starts it.
    connect(fileWatchMonitor_, &FileWatchMonitor::TicksWanted, this, [this](bool wanted) {
        if (!wanted)
            tmrFileWatcher->stop();
        else if (!tmrFileWatcher->isActive())
            tmrFileWatcher->start();
    });
    tmrFileWatcher->start();
}

void TfrmMain::FormCreate() {
    ConfigFile = LocateConfigFile(zelk::platform::ProgramFilePath());

    eventClock = new EventClock(
        clock_, [this] { return SchedulerEnabled; },
        [this](const QString& event) { RunEvent(event); }, this);
    eventClock->setObjectName(QStringLiteral("eventClock"));
    // The watch on the configuration file can miss a folder on the way renamed and replaced;
    // the clock's minute wake-up is when it follows the way again.
    connect(eventClock, &EventClock::Woke, fileWatchMonitor_, &FileWatchMonitor::LookAgain);

    SchedulerEnabled = true;

    int lastWeek = 0;
    int lastMonth = 0;
    int lastYear = 0;
    try {
        TBigIniFile ini(ConfigFile);
        lastWeek = ini.ReadInteger(kSchedulerSection, "LastWeek", clock_.now().date().weekNumber());
        lastMonth = ini.ReadInteger(kSchedulerSection, "LastMonth", clock_.now().date().month());
        lastYear = ini.ReadInteger(kSchedulerSection, "LastYear", clock_.now().date().year());
        SchedulerEnabled = ini.ReadBool(kSchedulerSection, "Enabled", true);
    } catch (const std::exception& error) {
        // A file that is there but cannot be read is left alone: the program runs on its
        // defaults, and every later save fails to load it too, so nothing overwrites it.
        lastWeek = clock_.now().date().weekNumber();
        lastMonth = clock_.now().date().month();
        lastYear = clock_.now().date().year();
        SchedulerEnabled = true;
        ReportReadFailure(error);
    }
    eventClock->SetStoredMarks(lastWeek, lastMonth, lastYear);

    ShowSwitchPicture();
    SetImageIndex(actToggleEnable, SchedulerEnabled ? kImageToggleOn : kImageToggleOff);
    actToggleEnable->setChecked(SchedulerEnabled);

    eventClock->Start();
    RunEvent(QStringLiteral("STARTUP"));
}

void TfrmMain::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    FormShow();
}

void TfrmMain::FormShow() {
    // Hiding from inside the show event would be undone by the platform's own show that
    // follows it, so the window is hidden as soon as the show has finished.
    QTimer::singleShot(0, this, &QWidget::hide);
}

void TfrmMain::closeEvent(QCloseEvent* event) {
    event->accept();
    // Launches handle events in between, so Exit can be chosen again while SHUTDOWN is under
    // way or the program is about to end; the shut-down runs once.
    if (shutDown_)
        return;
    shutDown_ = true;
    emit ShutDownBegun();
    FormClose();
    // The event loop ignores a quit asked for before it runs; the constructor passes it on.
    if (!startingUp_)
        QCoreApplication::quit();
}

void TfrmMain::FormClose() {
    SaveSettings([this](TBigIniFile& ini) {
        ini.WriteInteger(kSchedulerSection, "LastMonth", eventClock->LastMonth());
        ini.WriteInteger(kSchedulerSection, "LastWeek", eventClock->LastWeek());
        ini.WriteInteger(kSchedulerSection, "LastYear", eventClock->LastYear());
        ini.WriteBool(kSchedulerSection, "Enabled", SchedulerEnabled);
    });
    RunEvent(kShutdownEvent);
    // Gives the SHUTDOWN tasks a moment to start before the program is gone.
    std::this_thread::sleep_for(std::chrono::milliseconds(1000));
}

void TfrmMain::actToggleEnableExecute() {
    SchedulerEnabled = !SchedulerEnabled;
    actToggleEnable->setChecked(SchedulerEnabled);
    ShowSwitchPicture();
    SetImageIndex(actToggleEnable, SchedulerEnabled ? kImageToggleOn : kImageToggleOff);
    SaveSettings([this](TBigIniFile& ini) {
        ini.WriteBool(kSchedulerSection, "Enabled", SchedulerEnabled);
    });
    if (SchedulerEnabled)
        eventClock->SwitchedOn();
}

void TfrmMain::actApplicationExitExecute() {
    close();
}

QString TfrmMain::TrayHint(zelk::platform::TrayKind kind) {
    if (kind == zelk::platform::TrayKind::StatusNotifierItem)
        return tr("Click: tasks on or off. Schedule editor: \"Task Scheduler\" in the menu.");
    return tr("Click: tasks on or off. Double click: schedule editor.");
}

void TfrmMain::sysTrayClick() {
    actToggleEnableExecute();
}

void TfrmMain::sysTrayDblClick() {
    actApplicationSettingsExecute();
}

void TfrmMain::actApplicationSettingsExecute() {
    ShowDialog(openSettings_,
               [this] { return std::make_unique<TfrmDLGSettings>(ConfigFile, launcher_, this); });
}

void TfrmMain::actApplicationFileWatchExecute() {
    EditFileWatch(this, ConfigFile, launcher_, openFileWatch_);
}

void TfrmMain::actApplicationAboutExecute() {
    ShowDialog(openAbout_, [this] { return std::make_unique<TfrmDLGAbout>(launcher_, this); });
}

void TfrmMain::actHelpAboutZelkTaskExecute() {
    ShowDialog(openAboutZelkTask_, [this] { return std::make_unique<TfrmAbout>(launcher_, this); });
}

void TfrmMain::tmrFileWatcherTimer() {
    fileWatchMonitor_->Tick();
}

void TfrmMain::ShowDialog(QPointer<QDialog>& open,
                          const std::function<std::unique_ptr<QDialog>()>& create) {
    if (open) {
        open->raise();
        open->activateWindow();
        return;
    }
    try {
        const std::unique_ptr<QDialog> dialog = create();
        notice_->Succeeded(FailureKind::ShowWindow);
        open = dialog.get();
        // Modal to this window and the dialogs it owns, not to the whole program: an XEmbed
        // tray icon is a window of the program too, and it must take clicks while one is open.
        dialog->setWindowModality(Qt::WindowModal);
        dialog->exec();
    } catch (const std::exception& error) {
        notice_->Report(FailureKind::ShowWindow,
                        tr("Could not show the window (%1).").arg(ErrorReason(error)));
    }
}

void TfrmMain::RunEvent(const QString& event) {
    const auto showSwitchPicture = qScopeGuard([this] { ShowSwitchPicture(); });
    if (!SchedulerEnabled || StoppedByShutDown(event))
        return;

    TStringList tasks;
    try {
        TBigIniFile ini(ConfigFile);
        ini.ReadNumberedList(event.toStdString(), tasks, "");
        notice_->Succeeded(FailureKind::ReadSettings);
    } catch (const std::exception& error) {
        ReportReadFailure(error);
        return;
    }

    if (tasks.empty())
        return;
    try {
        ShowTrayPicture(TrayPicture::Run);
        QCoreApplication::processEvents();
        // The list is this run's own copy and its length is fixed now: switching off or
        // editing the schedule while it is under way does not cut it short. Exit does: once
        // SHUTDOWN has run, nothing else is started.
        const std::size_t count = tasks.size();
        for (std::size_t index = 0; index < count && !StoppedByShutDown(event); ++index) {
            launcher_.OpenWithShell(tasks[index]);
            QCoreApplication::processEvents();
        }
        ShowTrayPicture(TrayPicture::On);
        QCoreApplication::processEvents();
        notice_->Succeeded(FailureKind::RunFiles);
    } catch (const std::exception& error) {
        notice_->Report(FailureKind::RunFiles,
                        tr("Could not run the %1 tasks (%2).").arg(event, ErrorReason(error)));
    }
}

bool TfrmMain::StoppedByShutDown(const QString& event) const {
    return shutDown_ && event != kShutdownEvent;
}

void TfrmMain::ShowTrayPicture(TrayPicture picture) {
    switch (picture) {
    case TrayPicture::On:
        sysTray->SetIcon(imgOn);
        break;
    case TrayPicture::Off:
        sysTray->SetIcon(imgOff);
        break;
    case TrayPicture::Run:
        sysTray->SetIcon(imgRun);
        break;
    }
    trayPicture_ = picture;
    emit TrayPictureChanged(picture);
}

void TfrmMain::ShowSwitchPicture() {
    ShowTrayPicture(SchedulerEnabled ? TrayPicture::On : TrayPicture::Off);
}

QAction* TfrmMain::CreateAction(const QString& name, const QString& caption, int imageIndex,
                                void (TfrmMain::*execute)()) {
    auto* action = new QAction(caption, this);
    action->setObjectName(name);
    SetImageIndex(action, imageIndex);
    connect(action, &QAction::triggered, this, execute);
    return action;
}

void TfrmMain::SetImageIndex(QAction* action, int index) {
    action->setProperty(kImageIndexProperty, index);
    action->setIcon(ilSimpleTask_22px.value(index));
}

void TfrmMain::SaveSettings(const std::function<void(TBigIniFile&)>& write) {
    try {
        // The per-user folder does not exist before the first save.
        zelk::platform::EnsureFolderOf(ConfigFile);
        TBigIniFile ini(ConfigFile);
        write(ini);
        ini.UpdateFile();
        notice_->Succeeded(FailureKind::SaveSettings);
    } catch (const std::exception& error) {
        notice_->Report(FailureKind::SaveSettings,
                        tr("Could not save %1 (%2).")
                            .arg(QString::fromStdString(ConfigFile), ErrorReason(error)));
    }
}

void TfrmMain::ReportReadFailure(const std::exception& error) {
    notice_->Report(FailureKind::ReadSettings,
                    tr("Could not read %1 (%2). zelkTask leaves the file alone and goes on "
                       "with its default settings.")
                        .arg(QString::fromStdString(ConfigFile), ErrorReason(error)));
}
