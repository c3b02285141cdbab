// The file watch tick on real files: what it launches, what it stores and when it leaves the
// configuration file alone, also when other writers or a file that cannot be written get in
// its way.

#include "FileWatchMonitor.h"
#include "FallingShortWatcher.h"
#include "FileWatchFiles.h"

#include "DiskFailures.h"
#include "RecordingLauncher.h"

#include <QCoreApplication>
#include <QSignalSpy>
#include <QTimer>

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using ::testing::ElementsAre;
using ::testing::IsEmpty;

namespace {

// Runs whole ticks of the monitor against a real configuration file and real watched files in a
// private folder, with a launcher that records instead of starting anything. A test writes
// entries, moves write times, runs ticks and then compares what was launched, shown and reported
// with what the configuration file holds. The fixture's callbacks append to plain members that are
// never cleared, so expected lists cover every tick of a test so far. Work done in the middle of a
// tick goes through the launcher's onOpen hook or the event loop.
std::string Entry(const std::string& watched, std::int32_t stamp, const std::string& action) {
    return FormatFileWatchEntry(watched, stamp, action);
}

// FileWatchFiles is a base rather than a member, so the folder exists before any member is built
// and is removed after the monitor is gone.
class FileWatchMonitorTest : public ::testing::Test, public FileWatchFiles {
protected:
    // The default argument gives the ordinary watch on the configuration file; a derived fixture
    // can pass its own. The callbacks capture this and read the members when they are called, so a
    // test may change enabled_ even during a tick.
    explicit FileWatchMonitorTest(
        std::unique_ptr<ConfigFileWatch> configWatch = std::make_unique<ConfigFileWatch>())
        : monitor_(
              {.schedulerEnabled = [this] { return enabled_; },
               .configFile =
                   [this] {
                       // Counted so that a test can tell a tick that never looked for the file
                       // from one that looked and found nothing to do.
                       ++configAsked_;
                       return Config();
                   },
               .showTrayPicture = [this](TrayPicture picture) { pictures_.push_back(picture); },
               .report = [this](FailureKind, const QString& text) { reports_.push_back(text); }},
              launcher_, nullptr, std::move(configWatch)) {}

    // One whole tick, from its start to its end.
    void RunTick() {
        // The spy has to exist before Tick is called, because a tick may end inside that call.
        QSignalSpy finished(&monitor_, &FileWatchMonitor::TickFinished);
        monitor_.Tick();
        // The count is tested first: wait only returns true for a signal that arrives after it
        // starts, so a tick that had already ended would cost ten seconds and then fail. The wait
        // runs the event loop, which lets a paused tick go on.
        ASSERT_TRUE(finished.count() == 1 || finished.wait(10000)) << "the tick did not end";
        // A fatal assertion here leaves RunTick but not the test that called it, so later
        // expectations may fail as well; the first failure is the one to read.
        ASSERT_EQ(finished.count(), 1);
        ASSERT_FALSE(monitor_.TickUnderWay());
    }

    // An action file that exists (the launcher only records it).
    std::string Action(const std::string& name) const { return Watched(name, kFirstWrite); }

    // The scheduler switch as the monitor sees it, asked for through the callback and not copied
    // at construction.
    bool enabled_ = true;
    int configAsked_ = 0;
    // Pictures in the order shown, repeats included, so one extra or missing update makes a
    // comparison fail.
    std::vector<TrayPicture> pictures_;
    std::vector<QString> reports_;
    RecordingLauncher launcher_;
    // Declared last, so it is built after the launcher it is given and destroyed before the
    // launcher and the lists its callbacks write to.
    FileWatchMonitor monitor_;
};

struct UnchangedCase {
    // Also becomes the last part of the generated test name, so it must be unique and made of
    // letters and digits.
    const char* name;
    // The stored stamp's text for the watched file's stamp.
    std::string (*stampText)(std::int32_t stamp);
    // When false, the test deletes the watched file before the first tick.
    bool watchedExists;
};

// Found by GoogleTest through the argument's type; without it a failure would print the bytes of
// the struct.
void PrintTo(const UnchangedCase& param, std::ostream* out) {
    *out << param.name;
}

// The fixture already derives from Test, so the parameter comes in through WithParamInterface
// rather than TestWithParam, which would bring in a second Test base.
class UnchangedEntryTest : public FileWatchMonitorTest,
                           public ::testing::WithParamInterface<UnchangedCase> {};

TEST_P(UnchangedEntryTest, LaunchesNothingAndLeavesTheFileAlone) {
    const std::string watched = Watched("watched", kFirstWrite);
    // Taken before the file may be deleted, since the cases build their text from the stamp of the
    // file while it existed.
    const std::int32_t stamp = StampOf(watched);
    if (!GetParam().watchedExists)
        std::filesystem::remove(watched);
    const std::string entry =
        FormatFileWatchEntry(watched, GetParam().stampText(stamp), Action("action.sh")) +
        "kept|as|it|is";
    // The tail on the first entry would be dropped if the entry were formatted anew, and the
    // second entry has too few fields to be watched. Both must come through untouched and without
    // a report.
    WriteConfig({entry, "two|fields"});
    const std::string before = ConfigBytes();
    // Bytes alone would miss a rewrite with the same content; the identity also shows a replaced
    // file or a new write time.
    const FileIdentity identity = IdentityOf(Config());

    RunTick();
    RunTick();

    EXPECT_THAT(launcher_.opened, IsEmpty());
    EXPECT_EQ(IdentityOf(Config()), identity) << "the file was rewritten";
    EXPECT_EQ(ConfigBytes(), before);
    // One picture for each of the two ticks, and no Run because nothing was launched.
    EXPECT_THAT(pictures_, ElementsAre(TrayPicture::On, TrayPicture::On));
    EXPECT_THAT(reports_, IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(
    Stamps, UnchangedEntryTest,
    ::testing::Values(
        UnchangedCase{"SameStamp", [](std::int32_t stamp) { return std::to_string(stamp); }, true},
        UnchangedCase{"LeadingZeros",
                      [](std::int32_t stamp) { return "000" + std::to_string(stamp); }, true},
        UnchangedCase{"Hexadecimal",
                      [](std::int32_t stamp) {
                          // Room for the dollar sign, up to eight hexadecimal digits and the
                          // closing zero, ten characters in all. A stamp of 255 would become $FF.
                          char text[16];
                          std::snprintf(text, sizeof text, "$%X", static_cast<unsigned>(stamp));
                          return std::string(text);
                      },
                      true},
        // A watched file that is gone keeps its stamp, changed or not.
        UnchangedCase{"WatchedFileGone",
                      [](std::int32_t stamp) { return std::to_string(stamp - 2); }, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(FileWatchMonitorTest, FileThatAppearsRunsItsActionOnceAndStoresItsStamp) {
    const std::string watched = Path("appears.csv");
    const std::string action = Action("import.sh");
    // A stored -1 matches a file that is not there, so the first tick sees no change. Once the
    // file exists its stamp differs and the action runs; the third tick finds the new stamp stored
    // and stays quiet.
    WriteConfig({Entry(watched, -1, action)});
    RunTick();
    EXPECT_THAT(launcher_.opened, IsEmpty());

    Watched("appears.csv", Minutes(1));
    RunTick();
    RunTick();

    EXPECT_THAT(launcher_.opened, ElementsAre(action));
    EXPECT_THAT(StoredEntries(), ElementsAre(Entry(watched, StampOf(watched), action)));
}

// A change means a different stamp, not a later one: going from minute 10 to 20 runs the action,
// and going back from 20 to 5 runs it again.
TEST_F(FileWatchMonitorTest, ChangedFileRunsOncePerChangeAlsoForAnOlderCopy) {
    const std::string watched = Watched("watched", Minutes(10));
    const std::string action = Action("action.sh");
    WriteConfig({Entry(watched, StampOf(watched), action)});

    SetWriteTime(watched, Minutes(20));
    RunTick();
    RunTick();
    EXPECT_EQ(launcher_.opened.size(), 1u);

    // An older copy put back is a change too.
    SetWriteTime(watched, Minutes(5));
    RunTick();
    EXPECT_EQ(launcher_.opened.size(), 2u);
    EXPECT_THAT(StoredEntries(), ElementsAre(Entry(watched, StampOf(watched), action)));
}

TEST_F(FileWatchMonitorTest, TwoEntriesOnOneFileBothRun) {
    const std::string watched = Watched("watched", Minutes(10));
    const std::string first = Action("first.sh");
    const std::string second = Action("second.sh");
    // Read before the write time moves, because StampOf looks at the file at the moment of the
    // call.
    const std::int32_t old = StampOf(watched);
    WriteConfig({Entry(watched, old, first), Entry(watched, old, second)});

    SetWriteTime(watched, Minutes(11));
    RunTick();

    // Each entry carries its own stamp, so acting on the first does not use the change up for the
    // second. Launches follow the order of the list.
    EXPECT_THAT(launcher_.opened, ElementsAre(first, second));
    EXPECT_THAT(StoredEntries(), ElementsAre(Entry(watched, StampOf(watched), first),
                                             Entry(watched, StampOf(watched), second)));
}

TEST_F(FileWatchMonitorTest, RewrittenEntryLosesItsExtraFieldsAndOthersStayAsTheyAre) {
    const std::string watched = Watched("watched", Minutes(10));
    const std::string action = Action("action.sh");
    const std::string unchanged = Watched("unchanged", Minutes(10));
    const std::string keep = Entry(unchanged, StampOf(unchanged), action) + "note|more|x";
    // The empty entry and the one with two fields hold their places, so storing the third must
    // neither drop them nor shift the rest. Only the changed entry is formatted anew; the last one
    // keeps its extra fields because its stamp still fits.
    WriteConfig({"", "a|b", Entry(watched, StampOf(watched), action) + "note|more|x", keep});

    SetWriteTime(watched, Minutes(12));
    RunTick();

    EXPECT_THAT(StoredEntries(),
                ElementsAre("", "a|b", Entry(watched, StampOf(watched), action), keep));
}

TEST_F(FileWatchMonitorTest, LaunchShowsTheRunningPictureThenOnThenTheSwitch) {
    const std::string watched = Watched("watched", Minutes(10));
    // The stored -5 is not the file's stamp, so the very first tick finds a change without the
    // write time being moved.
    WriteConfig({Entry(watched, -5, Action("action.sh"))});
    std::vector<TrayPicture> duringLaunch;
    launcher_.onOpen = [&](const std::string&) {
        duringLaunch = pictures_;
        // Switching off meanwhile does not stop the tick; its end shows the switch.
        enabled_ = false;
    };

    RunTick();

    // The copy was taken inside the launch, which proves that Run is shown before the launcher is
    // called and not after it returns.
    EXPECT_THAT(duringLaunch, ElementsAre(TrayPicture::Run));
    EXPECT_THAT(pictures_, ElementsAre(TrayPicture::Run, TrayPicture::On, TrayPicture::Off));
}

TEST_F(FileWatchMonitorTest, MissingActionLaunchesNothingButUsesTheChangeUp) {
    const std::string watched = Watched("watched", Minutes(10));
    const std::string action = Path("not-there.sh");
    WriteConfig({Entry(watched, -5, action), Entry(watched, -5, "")});

    RunTick();
    // Any content will do; the action merely has to exist now. If the first tick had left the
    // change pending, the second would launch it.
    std::filesystem::copy_file(Path("watched"), action);
    RunTick();

    EXPECT_THAT(launcher_.opened, IsEmpty());
    EXPECT_THAT(pictures_, ElementsAre(TrayPicture::On, TrayPicture::On));
    EXPECT_THAT(StoredEntries(), ElementsAre(Entry(watched, StampOf(watched), action),
                                             Entry(watched, StampOf(watched), "")));
}

TEST_F(FileWatchMonitorTest, LaunchThatFailsIsToldAndTheChangeIsUsedUp) {
    const std::string watched = Watched("watched", Minutes(10));
    const std::string action = Action("action.sh");
    WriteConfig({Entry(watched, -5, action)});
    // The launcher records the call and then fails, so opened counts attempts rather than
    // successes.
    launcher_.answer = RecordingLauncher::Answer::Throws;

    RunTick();
    RunTick();

    EXPECT_EQ(launcher_.opened.size(), 1u);
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_TRUE(reports_[0].contains(QString::fromStdString(action)));
    // The first tick shows Run, then On after the failed launch, then On at its end; the last two
    // ticks add one On each.
    EXPECT_THAT(pictures_,
                ElementsAre(TrayPicture::Run, TrayPicture::On, TrayPicture::On, TrayPicture::On));
    EXPECT_THAT(StoredEntries(), ElementsAre(Entry(watched, StampOf(watched), action)));
}

TEST_F(FileWatchMonitorTest, SwitchedOffReadsNothingWritesNothingAndShowsOff) {
    const std::string watched = Watched("watched", Minutes(10));
    WriteConfig({Entry(watched, -5, Action("action.sh"))});
    const FileIdentity identity = IdentityOf(Config());
    enabled_ = false;

    RunTick();

    // The entry is due, so a tick that went past the switch would show up here or in the launches.
    EXPECT_EQ(configAsked_, 0) << "the tick looked for the configuration file";
    EXPECT_THAT(launcher_.opened, IsEmpty());
    EXPECT_EQ(IdentityOf(Config()), identity);
    EXPECT_THAT(pictures_, ElementsAre(TrayPicture::Off));
}

TEST_F(FileWatchMonitorTest, StampThatIsNoNumberBecomesTheBaselineWithoutARun) {
    const std::string watched = Watched("watched", Minutes(10));
    const std::string action = Action("action.sh");
    const std::string gone = Path("gone");
    // Neither 12ab nor an empty text is a number, so there is nothing to compare with. The file
    // that exists gets its current stamp and the missing one gets -1, both without a launch.
    WriteConfig(
        {FormatFileWatchEntry(watched, "12ab", action), FormatFileWatchEntry(gone, "", action)});

    RunTick();
    EXPECT_THAT(launcher_.opened, IsEmpty());
    EXPECT_THAT(StoredEntries(),
                ElementsAre(Entry(watched, StampOf(watched), action), Entry(gone, -1, action)));

    // From the baseline on, changes run as usual, and the file that comes runs too.
    SetWriteTime(watched, Minutes(11));
    Watched("gone", Minutes(11));
    RunTick();
    // Two launches of the same action: one for the move from minute 10 to 11, one for the file
    // that went from -1 to a real stamp.
    EXPECT_THAT(launcher_.opened, ElementsAre(action, action));
}

TEST_F(FileWatchMonitorTest, WritesMadeDuringALaunchSurvive) {
    const std::string watched = Watched("watched", Minutes(10));
    const std::string removed = Watched("removed", Minutes(10));
    const std::string action = Action("action.sh");
    const std::string removedAction = Action("removed.sh");
    const std::string added = FormatFileWatchEntry(Path("new"), "-1", action);
    // Both entries are due when the tick starts, so the second would run if the tick kept to the
    // list it had read at first.
    WriteConfig({Entry(watched, -5, action), Entry(removed, -5, removedAction)});
    launcher_.onOpen = [&](const std::string&) {
        // The switch, the schedule editor and the file watch editor save meanwhile; the
        // editor takes the second entry out and adds a new one.
        TBigIniFile ini(Config());
        ini.WriteBool("Scheduler", "Enabled", false);
        ini.WriteNumberedList("HOURLY", {"/jobs/hourly.sh"});
        // The watched entry is saved with its old stamp, so the monitor can still find it after
        // the launch and put the new stamp in. The added entry watches a file that does not exist
        // and therefore keeps its -1.
        ini.WriteNumberedList(kFileWatchSection, {Entry(watched, -5, action), added});
        ini.UpdateFile();
    };

    RunTick();

    EXPECT_THAT(launcher_.opened, ElementsAre(action)) << "an entry removed meanwhile ran";
    TBigIniFile ini(Config());
    // The default is true, so a lost key fails this check just as an overwritten value would.
    EXPECT_FALSE(ini.ReadBool("Scheduler", "Enabled", true));
    TStringList hourly;
    ini.ReadNumberedList("HOURLY", hourly, "");
    EXPECT_THAT(hourly, ElementsAre("/jobs/hourly.sh"));
    EXPECT_THAT(StoredEntries(), ElementsAre(Entry(watched, StampOf(watched), action), added));
}

TEST_F(FileWatchMonitorTest, NoTickStartsInsideAnother) {
    const std::string watched = Watched("watched", Minutes(10));
    const std::string other = Watched("other", Minutes(10));
    const std::string action = Action("action.sh");
    WriteConfig({Entry(watched, -5, action), Entry(other, -5, action)});
    QSignalSpy finished(&monitor_, &FileWatchMonitor::TickFinished);
    launcher_.onOpen = [&](const std::string&) {
        EXPECT_TRUE(monitor_.TickUnderWay());
        // Called from inside a launch, this must do nothing: a nested tick would launch the
        // entries again or announce a second end.
        monitor_.Tick();
    };

    RunTick();
    EXPECT_EQ(finished.count(), 1);
    EXPECT_EQ(launcher_.opened.size(), 2u);
}

TEST_F(FileWatchMonitorTest, EventsAreHandledWhileTheTickPauses) {
    TStringList entries;
    for (int index = 0; index < 4; ++index)
        entries.push_back(Entry(Watched("file" + std::to_string(index), Minutes(1)),
                                StampOf(Path("file" + std::to_string(index))), ""));
    // Stamps match and actions are empty, so any chance for the timer comes from the tick's own
    // pauses and not from a launch.
    WriteConfig(entries);
    // Stays empty if the tick runs through without giving the event loop a turn, which is a
    // different failure from the timer firing after the end.
    std::optional<bool> underWayWhenHandled;
    QTimer::singleShot(0, [&] { underWayWhenHandled = monitor_.TickUnderWay(); });

    RunTick();

    ASSERT_TRUE(underWayWhenHandled.has_value());
    EXPECT_TRUE(*underWayWhenHandled) << "the event waited for the whole tick";
}

TEST_F(FileWatchMonitorTest, UnwritableFileRunsEachChangeOnceAndSaysSoOnce) {
    const std::string watched = Watched("watched", Minutes(10));
    const std::string action = Action("action.sh");
    WriteConfig({Entry(watched, -5, action)});
    const std::string before = ConfigBytes();
    SetWriteTime(watched, Minutes(11));
    {
        // Writing fails for as long as this object lives; the end of the block makes the file
        // writable again.
        const zelk::test::FullDisk full(Config());
        RunTick();
        RunTick();
        RunTick();
        // The file still holds -5, so the monitor has to remember for itself which stamp it has
        // acted on.
        EXPECT_EQ(launcher_.opened.size(), 1u) << "the action ran again for the same change";
        ASSERT_EQ(reports_.size(), 1u);
        EXPECT_TRUE(reports_[0].contains(QString::fromStdString(Config())))
            << reports_[0].toStdString();
        EXPECT_TRUE(reports_[0].contains(QString::fromStdString(zelk::test::FullDisk::Reason())))
            << reports_[0].toStdString();
        EXPECT_EQ(ConfigBytes(), before);

        // A new change while the file still cannot be written runs once more.
        SetWriteTime(watched, Minutes(12));
        RunTick();
        RunTick();
        EXPECT_EQ(launcher_.opened.size(), 2u);
        // The second change is acted on, but the failure to write is the same one and is not
        // reported again.
        EXPECT_EQ(reports_.size(), 1u);
    }
    // Once the file can be written, the stamp acted on is stored without another run.
    RunTick();
    EXPECT_EQ(launcher_.opened.size(), 2u);
    EXPECT_THAT(StoredEntries(), ElementsAre(Entry(watched, StampOf(watched), action)));
}

TEST_F(FileWatchMonitorTest, NothingIsReadWhileNothingChanged) {
    const std::string watched = Watched("watched", Minutes(10));
    WriteConfig({Entry(watched, StampOf(watched), Action("action.sh"))});
    QSignalSpy reads(&monitor_, &FileWatchMonitor::ListRead);
    RunTick();
    RunTick();
    RunTick();
    // The first tick reads the list and the next two work from what it read, though each still
    // looks at the watched file.
    EXPECT_EQ(reads.count(), 1);
    EXPECT_THAT(launcher_.opened, IsEmpty());
}

// Another writer puts in an entry of the same length, in place, with the write time the file
// had: the next tick acts on it.
TEST_F(FileWatchMonitorTest, EditByAnotherWriterIsSeenAtTheNextTick) {
    const std::string watched = Watched("watched", Minutes(10));
    const std::string action = Action("action.sh");
    // Flipping the last bit turns 1000 into 1001 and 1001 into 1000, so a positive stamp keeps its
    // number of digits.
    const std::int32_t stamp = StampOf(watched);
    WriteConfig({Entry(watched, stamp, action)});
    RunTick();
    const auto written = WriteTimeOf(Config());
    const std::size_t size = ConfigBytes().size();

    // The stamp with its last bit flipped: as long, but no longer the file's.
    zelk::test::writeBytes(Config(), ConfigText({Entry(watched, stamp ^ 1, action)}));
    // With size and write time both as before, neither can give the edit away; the monitor has to
    // learn of it in another way.
    SetWriteTime(Config(), written);
    ASSERT_EQ(ConfigBytes().size(), size);
    // What the event loop does in the six seconds before the next tick.
    QCoreApplication::processEvents();
    RunTick();

    EXPECT_THAT(launcher_.opened, ElementsAre(action));
}

TEST_F(FileWatchMonitorTest, EmptyListWantsNoTicksUntilTheFileChanges) {
    const std::string watched = Watched("watched", Minutes(10));
    const std::string action = Action("action.sh");
    WriteConfig({});
    QSignalSpy wanted(&monitor_, &FileWatchMonitor::TicksWanted);
    RunTick();
    ASSERT_EQ(wanted.count(), 1);
    EXPECT_FALSE(wanted.at(0).at(0).toBool());
    // Here the wait is meant to run out: a signal within 300 milliseconds is the failure.
    EXPECT_FALSE(wanted.wait(300)) << "asked for ticks with nothing changed";

    WriteConfig({Entry(watched, -1, action)});
    // The signal has to come from the changed file alone, as no tick runs in between. The count is
    // checked first in case it has already arrived.
    ASSERT_TRUE(wanted.count() > 1 || wanted.wait(5000));
    EXPECT_TRUE(wanted.last().at(0).toBool());
    RunTick();
    EXPECT_TRUE(wanted.last().at(0).toBool());
    EXPECT_EQ(launcher_.opened.size(), 1u);
}

// The system's watch limit is used up: no watch on the configuration file can be set up.
class WithoutWatchesMonitorTest : public FileWatchMonitorTest {
protected:
    // Replaces the base fixture's default watch with one whose watcher fails at everything, so a
    // change must be noticed without the system's help. The 20 milliseconds keep that well within
    // the test's five-second wait.
    WithoutWatchesMonitorTest()
        : FileWatchMonitorTest(std::make_unique<ConfigFileWatch>(
              std::make_unique<FallingShortWatcher>(FallingShortWatcher::Everything),
              std::chrono::milliseconds(20))) {}
};

TEST_F(WithoutWatchesMonitorTest, EntryAddedToAnEmptyListIsSeenAndRuns) {
    const std::string watched = Watched("watched", Minutes(10));
    const std::string action = Action("action.sh");
    WriteConfig({});
    QSignalSpy wanted(&monitor_, &FileWatchMonitor::TicksWanted);
    RunTick();
    ASSERT_EQ(wanted.count(), 1);
    // Fatal, because the rest of the test means something only if the monitor has first stopped
    // asking for ticks.
    ASSERT_FALSE(wanted.at(0).at(0).toBool());

    WriteConfig({Entry(watched, -1, action)});
    ASSERT_TRUE(wanted.count() > 1 || wanted.wait(5000)) << "the new entry went unseen";
    EXPECT_TRUE(wanted.last().at(0).toBool());
    RunTick();
    EXPECT_THAT(launcher_.opened, ElementsAre(action));
}

TEST_F(FileWatchMonitorTest, UnreadableFileIsToldOnceAndLaunchesNothing) {
    // Lives until the end of the test, so both ticks meet the same failure and the second must not
    // repeat the report.
    const zelk::test::UnreadableFile unreadable(Config());
    RunTick();
    RunTick();
    EXPECT_THAT(launcher_.opened, IsEmpty());
    ASSERT_EQ(reports_.size(), 1u);
    EXPECT_TRUE(reports_[0].contains(QString::fromStdString(Config())));
    EXPECT_TRUE(reports_[0].contains(QString::fromStdString(zelk::test::UnreadableFile::Reason())));
    // The picture follows the switch, which is on, and not the failure to read.
    EXPECT_THAT(pictures_, ElementsAre(TrayPicture::On, TrayPicture::On));
}

} // namespace
