// The tray window: start-up, the switch, the tray menu, shut-down, and saves that fail.

#include "DiskFailures.h"
#include "MainWindowFixture.h"
#include "ModalAnswer.h"
#include "PanelContrast.h"

#include <QApplication>
#include <QCoreApplication>
#include <QImage>
#include <QMenu>
#include <QRegularExpression>
#include <QSystemTrayIcon>
#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace {

using MainWindowTest = MainWindowFixture;

// Doubles as a file to start from and as the expected result. ReadConfig() is compared byte for
// byte, so the CRLF line ends and the closing blank line count, and Section() text can be appended
// directly after it.
const QByteArray kSchedulerOn = "[Scheduler]\r\nEnabled=1\r\n\r\n";

// Runs the program's Exit inside a real event loop and tells whether it ended that loop.
bool EventLoopEnds() {
    // Without the watchdog a quit that never comes would hang the suite. It ends the loop with
    // code 2 after 30 seconds, so the result is false; an ordinary quit ends it with 0. Being
    // local, the timer dies on return and cannot cut short a later loop.
    QTimer watchdog;
    watchdog.setSingleShot(true);
    QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(2); });
    watchdog.start(30000);
    return QCoreApplication::exec() == 0;
}

bool ExitEndsEventLoop(TfrmMain& form) {
    // A zero timer fires only once events are handled, so Exit is triggered from inside the loop
    // that EventLoopEnds() starts next. With the form as context, the call is dropped if the form
    // is gone by then.
    QTimer::singleShot(0, &form, [&form] { form.actApplicationExit->trigger(); });
    return EventLoopEnds();
}

// The hint names only the gestures its tray sends: a StatusNotifierItem tray sends no double
// click, so there the hint points to the menu. The test's tray (offscreen, no session bus) is
// of the classic kind.
TEST_F(MainWindowTest, TheHintNamesTheGesturesOfItsKindOfTray) {
    auto form = Start();
    ASSERT_EQ(form->sysTray->Kind(), zelk::platform::TrayKind::Classic);
    const QString classic = "Click: tasks on or off. Double click: schedule editor.";
    EXPECT_EQ(form->sysTray->Native()->toolTip(), classic);
    // Emitting the signal by hand changes the hint while the real tray stays classic. The second
    // emit below checks that the hint can also change back.
    emit form->sysTray->KindKnown(zelk::platform::TrayKind::StatusNotifierItem);
    EXPECT_EQ(form->sysTray->Native()->toolTip(),
              "Click: tasks on or off. Schedule editor: \"Task Scheduler\" in the menu.");
    emit form->sysTray->KindKnown(zelk::platform::TrayKind::Classic);
    EXPECT_EQ(form->sysTray->Native()->toolTip(), classic);
}

TEST_F(MainWindowTest, FirstRunStartsOnThenSavesTheSwitchAndAtExitTheMarks) {
    auto form = Start();
    EXPECT_EQ(QString::fromStdString(form->ConfigFile), ConfigPath());
    ExpectSwitchShown(*form, true);
    EXPECT_FALSE(QFile::exists(ConfigPath())) << "start-up must not write";

    form->actToggleEnable->trigger();
    ExpectSwitchShown(*form, false);
    // Toggling writes the switch alone. The month, week and year marks are added to the file only
    // at exit.
    EXPECT_EQ(ReadConfig(), QByteArray("[Scheduler]\r\nEnabled=0\r\n\r\n"));

    QElapsedTimer closing;
    closing.start();
    form->actApplicationExit->trigger();
    // The shut-down runs within trigger() and takes at least a second, so the file read next is
    // already the final one.
    EXPECT_GE(closing.elapsed(), 1000);
    // The marks come from the fixed clock: 13 March 2024 gives month 3 and ISO week 11. Keys the
    // file lacks are added after the existing Enabled line.
    EXPECT_EQ(ReadConfig(), QByteArray("[Scheduler]\r\nEnabled=0\r\nLastMonth=3\r\nLastWeek=11\r\n"
                                       "LastYear=2024\r\n\r\n"));
    EXPECT_EQ(Notice(*form).TimesTold(), 0);
}

TEST_F(MainWindowTest, WindowIsAHiddenToolWindowHostingTheTrayAndItsMenu) {
    auto form = Start();
    EXPECT_EQ(form->objectName(), "frmMain");
    EXPECT_EQ(form->windowTitle(), "zelkTask");
    EXPECT_EQ(form->minimumSize(), QSize(396, 102));
    EXPECT_EQ(form->maximumSize(), QSize(396, 102));
    EXPECT_TRUE(form->windowFlags().testFlag(Qt::Tool));
    EXPECT_FALSE(form->isVisible());

    form->show();
    QElapsedTimer waited;
    waited.start();
    // If the window is still visible after show(), events must be handled before it can hide. The
    // wait handles them in slices of up to 50 ms and gives up after five seconds, leaving the
    // check below to fail.
    while (form->isVisible() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_FALSE(form->isVisible()) << "FormShow must hide the window again";

    // The hint tells what the gestures do: a click flips the switch, a double click opens the
    // schedule editor.
    EXPECT_EQ(form->sysTray->Native()->toolTip(),
              "Click: tasks on or off. Double click: schedule editor.");
    EXPECT_EQ(form->sysTray->Native()->contextMenu(), form->PopupMenu1);
    QStringList items;
    for (const QAction* item : form->PopupMenu1->actions())
        items.append(item->objectName());
    EXPECT_EQ(items, QStringList({"actToggleEnable", "N3", "actHelpAboutZelkTask",
                                  "actApplicationAbout", "N2", "actApplicationFileWatch",
                                  "actApplicationSettings", "N1", "actApplicationExit"}));
    for (const int separator : {1, 4, 7})
        EXPECT_TRUE(form->PopupMenu1->actions().at(separator)->isSeparator());
    // One pair for each menu position, with the picture given as an index into ilSimpleTask_22px.
    // Separators carry -1, which skips the icon check. Toggle Tasks expects picture 8 because the
    // switch starts on; switched off it shows 7.
    const QList<std::pair<QString, int>> captionsAndPictures = {
        {"Toggle Tasks", 8},     {"", -1}, {"About zelkTask", 4},
        {"About Zelk Range", 6}, {"", -1}, {"File Watch", 3},
        {"Task Scheduler", 5},   {"", -1}, {"Exit", 0}};
    for (int index = 0; index < captionsAndPictures.size(); ++index) {
        const auto& [caption, picture] = captionsAndPictures[index];
        const QAction* item = form->PopupMenu1->actions().at(index);
        EXPECT_EQ(item->text(), caption) << "menu item " << index;
        if (picture >= 0) {
            // Copies of a QIcon share their cache key, so equal keys prove that the item uses this
            // very list entry and not merely one that looks like it.
            EXPECT_EQ(item->icon().cacheKey(), form->ilSimpleTask_22px.at(picture).cacheKey())
                << "menu item " << index;
        }
    }

    QAction* toggleItem = form->actToggleEnable;
    EXPECT_TRUE(toggleItem->isChecked());

    toggleItem->trigger();
    ExpectSwitchShown(*form, false);
    EXPECT_FALSE(toggleItem->isChecked());
    EXPECT_EQ(toggleItem->icon().cacheKey(), form->ilSimpleTask_22px.at(7).cacheKey());
    EXPECT_EQ(ReadConfig(), QByteArray("[Scheduler]\r\nEnabled=0\r\n\r\n"));
}

// Greys of a picture drawn at 16 px over a mid-grey panel.
QImage GreyAt16(const QIcon& icon) {
    // Turning the picture to grey drops the hue, so two pictures that differ only in colour but
    // are equally bright count as alike.
    return panel_contrast::OverPanel(icon, 16, QColor(128, 128, 128))
        .convertToFormat(QImage::Format_Grayscale8);
}

TEST_F(MainWindowTest, PicturesAreCompiledInAndTheTrayPicturesDifferInGreyAtSixteenPixels) {
    auto form = Start();
    // An empty icon leaves the bare panel, which is the baseline for telling that a tray picture
    // draws anything at all.
    const QImage blank = GreyAt16(QIcon());
    const QList<QImage> tray = {GreyAt16(form->imgOn), GreyAt16(form->imgOff),
                                GreyAt16(form->imgRun)};
    for (int i = 0; i < tray.size(); ++i) {
        EXPECT_GT(panel_contrast::MeanGreyDistance(tray[i], blank), 20)
            << "tray picture " << i << " is empty";
        for (int j = i + 1; j < tray.size(); ++j)
            EXPECT_GT(panel_contrast::MeanGreyDistance(tray[i], tray[j]), 20)
                << "tray pictures " << i << " and " << j << " look alike in grey";
    }

    ASSERT_EQ(form->ilSimpleTask_22px.size(), 10);
    QList<QImage> menu;
    for (const QIcon& icon : form->ilSimpleTask_22px) {
        const QImage image = icon.pixmap(22, 22).toImage();
        // QIcon::pixmap() may return less than the size asked for but does not scale a small
        // picture up, so this fails for a picture that is missing or smaller than 22 px.
        EXPECT_EQ(image.size(), QSize(22, 22));
        menu.append(image);
    }
    // Starting j after i compares each pair once, 45 pairs for ten pictures.
    for (int i = 0; i < menu.size(); ++i)
        for (int j = i + 1; j < menu.size(); ++j)
            EXPECT_NE(menu[i], menu[j]) << "menu pictures " << i << " and " << j;
}

TEST_F(MainWindowTest, SwitchedOffInTheFileStartsOffWithoutStartupTasks) {
    // The STARTUP entry names a script that does not exist. That is enough, as the recording
    // launcher would only note its path.
    WriteConfig("[Scheduler]\r\nEnabled=0\r\n\r\n" + Section("STARTUP", {TaskEntry("startup")}));
    auto form = StartRecording();
    ExpectSwitchShown(*form, false);
    // The file holds no marks, so these values come from the fixed date.
    EXPECT_EQ(form->eventClock->LastWeek(), 11);
    EXPECT_EQ(form->eventClock->LastMonth(), 3);
    EXPECT_EQ(form->eventClock->LastYear(), 2024);
    EXPECT_TRUE(launcher.opened.empty());
}

TEST_F(MainWindowTest, DoubleClickFlipsTheSwitchTwiceWithTwoSaves) {
    auto form = Start();
    QByteArray savedBeforeSecondFlip;
    // The picture turns On only at the second flip. Reading the file at that moment catches what
    // the first flip saved, before the second save replaces it; the final file alone could not
    // show that there were two saves.
    QObject::connect(form.get(), &TfrmMain::TrayPictureChanged, [&](TrayPicture picture) {
        if (picture == TrayPicture::On)
            savedBeforeSecondFlip = ReadConfig();
    });

    // A double click is played as a Trigger followed by a DoubleClick. Each flips the switch, so
    // it goes from on to off and back to on.
    emit form->sysTray->Native()->activated(QSystemTrayIcon::Trigger);
    // The double click also opens the schedule editor, which is closed at once here.
    WhenModalOpens([](QWidget* editor) { editor->close(); });
    // The answer to the modal editor has to be arranged before this emit, which does not return
    // until the editor is closed.
    emit form->sysTray->Native()->activated(QSystemTrayIcon::DoubleClick);

    ExpectSwitchShown(*form, true);
    EXPECT_EQ(savedBeforeSecondFlip, QByteArray("[Scheduler]\r\nEnabled=0\r\n\r\n"));
    EXPECT_EQ(ReadConfig(), kSchedulerOn);
}

TEST_F(MainWindowTest, ExitStoresTheMarksTheClockHasMovedTo) {
    // Each mark is older than the fixed clock, so a changed value at exit can only come from the
    // tick below: month 2 to 3, week 9 to 11, year 2023 to 2024.
    WriteConfig("[Scheduler]\r\nLastMonth=2\r\nLastWeek=9\r\nLastYear=2023\r\nEnabled=1\r\n\r\n");
    auto form = Start();
    // The alarm of the fixed clock never rings, so the tick is called by hand.
    form->eventClock->tmrTimeTimer();
    form->actApplicationExit->trigger();
    // Keys already in the file keep their places, so Enabled stays last here, unlike after a first
    // run, where the marks follow it.
    EXPECT_EQ(ReadConfig(), QByteArray("[Scheduler]\r\nLastMonth=3\r\nLastWeek=11\r\n"
                                       "LastYear=2024\r\nEnabled=1\r\n\r\n"));
}

TEST_F(MainWindowTest, ExitRunsShutdownTasksOnlyWhileSwitchedOn) {
    for (const bool on : {true, false}) {
        SCOPED_TRACE(on ? "switched on" : "switched off");
        // The launcher belongs to the fixture and outlives each round's window, so the launches of
        // the first round would otherwise be counted in the second.
        launcher.opened.clear();
        WriteConfig(QByteArray("[Scheduler]\r\nEnabled=") + (on ? "1" : "0") + "\r\n\r\n" +
                    Section("SHUTDOWN", {TaskEntry("shutdown")}));
        auto form = StartRecording();
        QElapsedTimer closing;
        closing.start();
        EXPECT_TRUE(ExitEndsEventLoop(*form));
        EXPECT_GE(closing.elapsed(), 1000);
        EXPECT_EQ(launcher.opened, on ? TaskPaths({"shutdown"}) : std::vector<std::string>{});
        // The marks are stored in both rounds: switching off stops the SHUTDOWN tasks, not the
        // save at exit.
        EXPECT_TRUE(ReadConfig().contains("LastMonth=3\r\nLastWeek=11\r\nLastYear=2024\r\n"));
    }
}

// STARTUP runs before the event loop, handling events between launches, so Exit can be
// chosen while its list is under way. The shut-down then runs once, no STARTUP task is started
// after it, and the quit, asked for before the loop ran, ends the loop as soon as it runs.
TEST_F(MainWindowTest, ExitDuringStartupShutsDownOnceAndEndsTheProgram) {
    // Fifty tasks leave forty still waiting when Exit arrives, so any launch after the shut-down
    // would show in the record.
    QStringList startup;
    for (int task = 1; task <= 50; ++task)
        startup.append(Path("my tasks/startup %1.sh").arg(task));
    WriteConfig(kSchedulerOn + Section("STARTUP", startup) +
                Section("SHUTDOWN", {Path("my tasks/shutdown.sh")}));
    constexpr std::size_t kExitAfter = 10;
    // The hook has to be set before StartRecording(), because the STARTUP tasks are launched while
    // the window is being constructed.
    launcher.onOpen = [this](const std::string&) {
        // The record already includes the launch being reported, so this passes at the tenth task.
        // Testing for equality asks for Exit once; later launches, SHUTDOWN among them, do not ask
        // again.
        if (launcher.opened.size() != kExitAfter)
            return;
        // Chosen from the menu, Exit arrives as an event handled between two launches.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [] {
                // The constructor has not returned yet, so the test's form pointer is still empty
                // and the window has to be looked up among the top-level widgets.
                for (QWidget* widget : QApplication::topLevelWidgets()) {
                    if (auto* form = qobject_cast<TfrmMain*>(widget))
                        form->actApplicationExit->trigger();
                }
            },
            Qt::QueuedConnection);
    };

    auto form = StartRecording();

    // Eleven launches are expected: startup 1 to startup 10, then shutdown.
    std::vector<std::string> expected;
    for (std::size_t task = 0; task < kExitAfter; ++task)
        expected.push_back(startup.at(static_cast<int>(task)).toStdString());
    expected.push_back(Path("my tasks/shutdown.sh").toStdString());
    EXPECT_EQ(launcher.opened, expected);
    EXPECT_TRUE(ReadConfig().contains("LastMonth=3\r\nLastWeek=11\r\nLastYear=2024\r\n"));
    EXPECT_TRUE(EventLoopEnds()) << "the program stayed after its own shut-down";
    form->actApplicationExit->trigger();
    EXPECT_EQ(launcher.opened, expected) << "a second Exit ran SHUTDOWN again";
}

TEST_F(MainWindowTest, FirstSaveCreatesTheMissingPerUserFolder) {
    // Neither fresh nor the config folder in it exists, so the first save has to create the whole
    // path down to the Zelk folder.
    SetConfigHome(Path("fresh/config"));
    auto form = Start();
    EXPECT_FALSE(QDir(Path("fresh")).exists()) << "start-up must create no folder";

    form->actToggleEnable->trigger();
    EXPECT_EQ(ReadConfig(), QByteArray("[Scheduler]\r\nEnabled=0\r\n\r\n"));
    EXPECT_EQ(Notice(*form).TimesTold(), 0);
}

// A save that cannot succeed, whatever is written.
struct BlockedSave {
    const char* name;
    // Called with the path of the settings folder after the test has removed that folder, so the
    // obstacle can be put in its place or inside it.
    std::function<void(const QString& folder)> block;
};

// GoogleTest finds this overload by the parameter's type and shows the readable name in its
// messages instead of raw bytes.
void PrintTo(const BlockedSave& param, std::ostream* out) {
    *out << param.name;
}

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SaveFailureTest : public MainWindowFixture,
                        public ::testing::WithParamInterface<BlockedSave> {};

TEST_P(SaveFailureTest, ToggleKeepsItsStateTellsOnceAndExitStillEnds) {
    ASSERT_TRUE(QDir(ConfigFolder()).removeRecursively());
    GetParam().block(ConfigFolder());
    auto form = Start();
    ExpectSwitchShown(*form, true);
    // Start-up may itself report the obstacle when it reads the settings, depending on the kind of
    // obstacle, so later notices are counted from here.
    const int toldAtStart = Notice(*form).TimesTold();

    // The switch starts on, so three toggles give off, on, off. Each changes the switch although
    // its save fails, and the three failures together add one notice.
    for (const bool on : {false, true, false}) {
        form->actToggleEnable->trigger();
        ExpectSwitchShown(*form, on);
    }
    EXPECT_EQ(Notice(*form).TimesTold(), toldAtStart + 1) << "the same failure is told once";
    const QString told = Notice(*form).LastTold();
    EXPECT_TRUE(told.contains(ConfigPath())) << told.toStdString();
    // The message must end with a reason in brackets that starts with a word character, followed
    // by a full stop, so an empty pair of brackets fails.
    EXPECT_TRUE(told.contains(QRegularExpression(R"(\(\w[^)]*\)\.$)"))) << told.toStdString();

    EXPECT_TRUE(ExitEndsEventLoop(*form));
    EXPECT_EQ(Notice(*form).TimesTold(), toldAtStart + 1);
}

INSTANTIATE_TEST_SUITE_P(
    MainWindow, SaveFailureTest,
    ::testing::Values(BlockedSave{"FileWhereTheFolderBelongs",
                                  [](const QString& folder) {
                                      // Opening for writing creates an empty file under the
                                      // folder's name, so the folder cannot be created there.
                                      QFile file(folder);
                                      ASSERT_TRUE(file.open(QIODevice::WriteOnly));
                                  }},
                      BlockedSave{"FolderWhereTheFileBelongs",
                                  [](const QString& folder) {
                                      // A directory named Zelk.cfg takes the place of the file, so
                                      // the folder exists but the file cannot be opened for
                                      // writing.
                                      ASSERT_TRUE(QDir().mkpath(folder + "/Zelk.cfg"));
                                  }}),
    [](const ::testing::TestParamInfo<BlockedSave>& info) { return info.param.name; });

TEST_F(MainWindowTest, ExitOnAFullDiskKeepsTheFileRunsShutdownAndEnds) {
    // Task() writes a real script and Start() uses no recording launcher, so this shut-down
    // launches for real.
    const QByteArray stored = kSchedulerOn + Section("SHUTDOWN", {Task("shutdown")});
    WriteConfig(stored);
    auto form = Start();
    {
        // The full disk is limited to this block, so it covers the exit but not the checks after
        // it.
        const zelk::test::FullDisk full(ConfigPath().toStdString());
        EXPECT_TRUE(ExitEndsEventLoop(*form));
    }
    // The script runs in a process of its own and may leave its mark after the loop has ended,
    // hence the waiting read.
    EXPECT_EQ(LaunchedTasks(1), QStringList{"shutdown"});
    EXPECT_EQ(ReadConfig(), stored);
    // Hidden entries are listed too, so a partly written temporary file left by the failed save
    // would be seen.
    EXPECT_EQ(
        QDir(ConfigFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{"Zelk.cfg"});
    EXPECT_EQ(Notice(*form).TimesTold(), 1);
    EXPECT_TRUE(
        Notice(*form).LastTold().contains(QString::fromStdString(zelk::test::FullDisk::Reason())));
}

TEST_F(MainWindowTest, UnreadableFileStartsOnDefaultsAndIsNeverOverwritten) {
    // Set up before Start(), so that the very first read of the settings fails.
    const zelk::test::UnreadableFile unreadable(ConfigPath().toStdString());
    const QString reason = QString::fromStdString(zelk::test::UnreadableFile::Reason());

    auto form = Start();
    ExpectSwitchShown(*form, true);
    EXPECT_EQ(form->eventClock->LastWeek(), 11);
    EXPECT_EQ(Notice(*form).TimesTold(), 1) << "told once, although STARTUP could not read it";
    EXPECT_TRUE(Notice(*form).LastTold().contains(ConfigPath()));
    EXPECT_TRUE(Notice(*form).LastTold().contains(reason));

    form->actToggleEnable->trigger();
    ExpectSwitchShown(*form, false);
    form->actToggleEnable->trigger();
    ExpectSwitchShown(*form, true);
    // With the switch on, the event has to read the file and fails again. That failure was told at
    // start-up, so it adds no notice.
    TfrmMainTestAccess::RunEvent(*form, "FIVE");
    EXPECT_EQ(form->CurrentTrayPicture(), TrayPicture::On);
    // Reading and saving count as separate kinds of failure: one notice from start-up and one for
    // both failed toggles together. The save tried at exit below adds none.
    EXPECT_EQ(Notice(*form).TimesTold(), 2) << "one more for the failed saves";
    EXPECT_TRUE(Notice(*form).LastTold().contains(reason));

    form->actApplicationExit->trigger();
    EXPECT_EQ(Notice(*form).TimesTold(), 2);
    EXPECT_TRUE(unreadable.Untouched());
    EXPECT_EQ(
        QDir(ConfigFolder()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
        QStringList{"Zelk.cfg"});
}

} // namespace
