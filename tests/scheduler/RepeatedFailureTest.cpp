// A failure that repeats is told once in the tray until the same kind of work succeeds again,
// whichever part of the program meets it: a success of other work does not bring it back.

#include "DiskFailures.h"
#include "FileWatchMonitor.h"
#include "MainWindowFixture.h"

#include <QSignalSpy>

#include <optional>

namespace {

using RepeatedFailureTest = MainWindowFixture;

TEST_F(RepeatedFailureTest, AFailedSaveIsToldOnceAlthoughReadsSucceedInBetween) {
    // The switch is not stored yet, so each toggle has something to write.
    WriteConfig(Section("DAILY", {}));
    auto form = Start();
    ASSERT_EQ(Notice(*form).TimesTold(), 0);
    {
        const zelk::test::FullDisk full(ConfigPath().toStdString());
        for (int round = 0; round < 3; ++round) {
            form->actToggleEnable->trigger();
            // A timed event reads the file without trouble (while the switch is on).
            TfrmMainTestAccess::RunEvent(*form, "FIVE");
        }
    }
    EXPECT_EQ(Notice(*form).TimesTold(), 1) << Notice(*form).LastTold().toStdString();
    EXPECT_TRUE(Notice(*form).LastTold().startsWith("Could not save"))
        << Notice(*form).LastTold().toStdString();

    // A save that succeeds ends the run: the next failure is news.
    form->actToggleEnable->trigger();
    {
        const zelk::test::FullDisk full(ConfigPath().toStdString());
        form->actToggleEnable->trigger();
    }
    EXPECT_EQ(Notice(*form).TimesTold(), 2);
}

TEST_F(RepeatedFailureTest, AnUnreadableFileIsToldOnceByTheEventsAndTheFileWatchTogether) {
    std::optional<zelk::test::UnreadableFile> unreadable;
    unreadable.emplace(ConfigPath().toStdString());
    auto form = Start();
    ASSERT_EQ(Notice(*form).TimesTold(), 1);
    auto* monitor = form->findChild<FileWatchMonitor*>("fileWatchMonitor");
    ASSERT_NE(monitor, nullptr);
    for (int round = 0; round < 2; ++round) {
        QSignalSpy finished(monitor, &FileWatchMonitor::TickFinished);
        form->tmrFileWatcherTimer();
        ASSERT_TRUE(finished.count() == 1 || finished.wait(10000));
        TfrmMainTestAccess::RunEvent(*form, "FIVE");
    }
    EXPECT_EQ(Notice(*form).TimesTold(), 1) << Notice(*form).LastTold().toStdString();

    // Once the file reads again, a new failure to read it is told again.
    unreadable.reset();
    ASSERT_TRUE(QFile::remove(ConfigPath()));
    WriteConfig("[Scheduler]\r\nEnabled=1\r\n\r\n");
    TfrmMainTestAccess::RunEvent(*form, "FIVE");
    ASSERT_TRUE(QFile::remove(ConfigPath()));
    unreadable.emplace(ConfigPath().toStdString());
    TfrmMainTestAccess::RunEvent(*form, "FIVE");
    EXPECT_EQ(Notice(*form).TimesTold(), 2);
}

} // namespace
