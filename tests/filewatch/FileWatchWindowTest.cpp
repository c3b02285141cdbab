// The file watch in the tray window: its timer runs the tick with the window's launcher and
// tray pictures, the clock's minute has the watch look at the way to the configuration file
// again, and the menu's "File Watch" opens one editor at a time.

#include "FileWatchEntry.h"
#include "FileWatchFiles.h"
#include "FileWatchMonitor.h"
#include "MainWindowFixture.h"
#include "uDLGFileWatch.h"

#include "ModalAnswer.h"

#include <QDialogButtonBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTimer>
#include <QTreeWidget>

#include <gmock/gmock.h>

using ::testing::ElementsAre;

namespace {

using FileWatchWindowTest = MainWindowFixture;

// Checks the timer by its properties and calls its handler directly, so the test need not wait six
// seconds for a tick.
TEST_F(FileWatchWindowTest, TimerTicksEverySixSecondsWithTheWindowsLauncherAndPictures) {
    const QString watched = Path("watched.csv");
    QFile(watched).open(QIODevice::WriteOnly);
    const QString action = Task("import");
    // The file's real stamp is not -1, so the tick takes the file as changed and runs the action.
    WriteConfig("[Scheduler]\r\nEnabled=1\r\n\r\n" +
                Section("FileWatch", {watched + "|-1|" + action + "|||||"}));
    auto form = StartRecording();
    ASSERT_NE(form->tmrFileWatcher, nullptr);
    EXPECT_EQ(form->tmrFileWatcher->objectName(), "tmrFileWatcher");
    EXPECT_EQ(form->tmrFileWatcher->interval(), 6000);
    EXPECT_TRUE(form->tmrFileWatcher->isActive());
    EXPECT_FALSE(form->tmrFileWatcher->isSingleShot());

    auto* monitor = form->findChild<FileWatchMonitor*>("fileWatchMonitor");
    ASSERT_NE(monitor, nullptr);
    // Both spies are in place before the tick, so they also catch signals sent while the handler
    // is still running.
    QSignalSpy finished(monitor, &FileWatchMonitor::TickFinished);
    QSignalSpy pictures(form.get(), &TfrmMain::TrayPictureChanged);
    form->tmrFileWatcherTimer();
    ASSERT_TRUE(finished.wait(10000));

    EXPECT_THAT(launcher.opened, ElementsAre(action.toStdString()));
    QList<TrayPicture> shown;
    for (const QList<QVariant>& signal : pictures)
        shown.append(signal.at(0).value<TrayPicture>());
    // Each signal counts, even one that repeats the picture already shown, so On is expected twice
    // after Run.
    EXPECT_THAT(shown, ElementsAre(TrayPicture::Run, TrayPicture::On, TrayPicture::On));
    // Icons have no comparison of their own. Equal cache keys mean that both are copies of the
    // same icon.
    EXPECT_EQ(form->sysTray->Icon().cacheKey(), form->imgOn.cacheKey());
    // The tick has put the file's real stamp in place of -1 and left the other fields of the entry
    // as they were.
    EXPECT_TRUE(ReadConfig().contains(
        (watched + "|" + QString::number(zelk::platform::FileAgeStamp(watched.toStdString())) +
         "|" + action + "|||||")
            .toUtf8()));
}

// The configuration starts without a FileWatch section, so the first tick stops the timer. Later
// only the file is written, and the window must notice that by itself.
TEST_F(FileWatchWindowTest, EmptyWatchListStopsTheTimerUntilAnEditGivesItEntries) {
    const QString watched = Path("watched.csv");
    QFile(watched).open(QIODevice::WriteOnly);
    const QString action = Task("import");
    WriteConfig("[Scheduler]\r\nEnabled=1\r\n\r\n");
    auto form = StartRecording();
    auto* monitor = form->findChild<FileWatchMonitor*>("fileWatchMonitor");
    ASSERT_NE(monitor, nullptr);
    QSignalSpy finished(monitor, &FileWatchMonitor::TickFinished);
    form->tmrFileWatcherTimer();
    // With nothing to watch, the tick may finish inside the call above. The wait sees only later
    // signals, so the count is looked at first.
    ASSERT_TRUE(finished.count() == 1 || finished.wait(10000));
    EXPECT_FALSE(form->tmrFileWatcher->isActive());

    WriteConfig("[Scheduler]\r\nEnabled=1\r\n\r\n" +
                Section("FileWatch", {watched + "|-1|" + action + "|||||"}));
    QElapsedTimer waited;
    waited.start();
    // The restart arrives through the event loop, so events are handled until the timer runs or 5
    // seconds have passed. The check after the loop tells which of the two ended it.
    while (!form->tmrFileWatcher->isActive() && waited.elapsed() < 5000)
        QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents, 50);
    EXPECT_TRUE(form->tmrFileWatcher->isActive());
    form->tmrFileWatcherTimer();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_THAT(launcher.opened, ElementsAre(action.toStdString()));
    EXPECT_TRUE(form->tmrFileWatcher->isActive());
}

// The watches on the configuration file stay on the folders they were put on: renamed, with a
// new one in its place, the new file is found when the clock wakes for its minute.
TEST_F(FileWatchWindowTest, FolderOnTheWayReplacedIsSeenAtTheClocksMinuteWithTheTimerStopped) {
    const QString watched = Path("watched.csv");
    QFile(watched).open(QIODevice::WriteOnly);
    const QString action = Task("import");
    WriteConfig("[Scheduler]\r\nEnabled=1\r\n\r\n");
    FakeWallClockAlarm* alarm = nullptr;
    // The window owns the alarm it asks for. The test keeps a plain pointer to ring it, good only
    // while the form lives.
    const WallClock clock{.now = FixedNow, .newAlarm = [&alarm] {
                              auto made = std::make_unique<FakeWallClockAlarm>();
                              alarm = made.get();
                              return made;
                          }};
    auto form = std::make_unique<TfrmMain>(clock, launcher);
    ASSERT_NE(alarm, nullptr);
    auto* monitor = form->findChild<FileWatchMonitor*>("fileWatchMonitor");
    ASSERT_NE(monitor, nullptr);
    QSignalSpy finished(monitor, &FileWatchMonitor::TickFinished);
    form->tmrFileWatcherTimer();
    ASSERT_TRUE(finished.count() == 1 || finished.wait(10000));
    // Were the timer still running here, the check after the ring would prove nothing.
    ASSERT_FALSE(form->tmrFileWatcher->isActive());

    // The old folder must be moved away first to free its path. Whatever watched it now follows
    // config.old and hears nothing of the new file.
    ASSERT_TRUE(QDir().rename(Path("config"), Path("config.old")));
    ASSERT_TRUE(QDir().mkpath(ConfigFolder()));
    WriteConfig("[Scheduler]\r\nEnabled=1\r\n\r\n" +
                Section("FileWatch", {watched + "|-1|" + action + "|||||"}));
    // No events are handled between the ring and the check, so the look at the path must happen
    // within the ring itself.
    alarm->Ring();
    EXPECT_TRUE(form->tmrFileWatcher->isActive()) << "the new configuration file went unseen";
    form->tmrFileWatcherTimer();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_THAT(launcher.opened, ElementsAre(action.toStdString()));
}

TEST_F(FileWatchWindowTest, FileWatchCommandOpensOneEditorAtATime) {
    WriteConfig("[FileWatch]\r\nCount=1\r\n1=/data/in.csv|7|/jobs/import.sh|||||\r\n\r\n");
    auto form = StartRecording();
    int editors = 0;
    int rows = 0;
    // Set up before the command is triggered, because the trigger returns only when the editor has
    // closed. The lambda fills `rows` and `editors` while it is open.
    WhenModalOpens([&](QWidget* modal) {
        auto* editor = qobject_cast<TfrmDLGFileWatch*>(modal);
        ASSERT_NE(editor, nullptr);
        rows = editor->lvFileWatch->topLevelItemCount();
        // The command is given a second time with the editor still open. The count taken next must
        // stay at 1.
        form->actApplicationFileWatch->trigger();
        editors = form->findChildren<TfrmDLGFileWatch*>().size();
        // Its Try button runs through the window's launcher.
        editor->lvFileWatch->topLevelItem(0)->setSelected(true);
        editor->ToolButton10Click();
        // Closes the editor and so ends its event loop. Without this the outer trigger would not
        // return.
        editor->ButtonPanel1->button(QDialogButtonBox::Cancel)->click();
    });
    form->actApplicationFileWatch->trigger();

    EXPECT_EQ(rows, 1);
    EXPECT_EQ(editors, 1);
    EXPECT_THAT(launcher.opened, ElementsAre("/jobs/import.sh"));
    // The closed editor must be destroyed too, not just hidden, or each use of the command would
    // leave one more child on the window.
    EXPECT_TRUE(form->findChildren<TfrmDLGFileWatch*>().isEmpty());
}

} // namespace
