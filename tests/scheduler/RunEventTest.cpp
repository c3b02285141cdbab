// The event runner: which tasks of an event are launched, in what order, and what the tray
// shows meanwhile.

#include "MainWindowFixture.h"

#include <QTimer>

#include <functional>
#include <string>
#include <vector>

namespace {

using RunEventTest = MainWindowFixture;

// Ends in a blank line, so a case can append its next section directly.
const QByteArray kSchedulerOn = "[Scheduler]\r\nEnabled=1\r\n\r\n";

// Records every picture the tray shows from now on.
class PictureLog {
public:
    // The connection starts here, so pictures shown while the form was being started are not in
    // the log. receiver_ is the context object: once it is destroyed, Qt drops the connection and
    // the lambda can no longer reach this log.
    explicit PictureLog(TfrmMain& form) {
        QObject::connect(&form, &TfrmMain::TrayPictureChanged, &receiver_,
                         [this](TrayPicture picture) { shown.push_back(picture); });
    }
    std::vector<TrayPicture> shown;

private:
    // Declared after shown and therefore destroyed before it, so the connection is gone before the
    // vector is. As a QObject member it also keeps the log from being copied, which would leave
    // the captured this pointing at the wrong object.
    QObject receiver_;
};

struct RunCase {
    const char* name;
    // A function rather than finished bytes, because the task entries come from the fixture, which
    // does not exist yet when the parameters are registered.
    std::function<QByteArray(const RunEventTest&)> config;
    // Every signal in order, repeats included: a run that launches something gives Run, On, On,
    // whether it has one task or two.
    std::vector<TrayPicture> pictures;
    QStringList launched;
};

void PrintTo(const RunCase& param, std::ostream* out) {
    *out << param.name;
}

class RunEventPictureTest : public MainWindowFixture,
                            public ::testing::WithParamInterface<RunCase> {};

// Checks two views of the same run: the log holds the changes the form signals, while
// duringLaunches samples the current picture inside each launch. For TwoTasks the log has a single
// Run, but the samples are Run, Run.
TEST_P(RunEventPictureTest, ShowsRunOnlyWhileLaunchingAndEndsOnTheSwitch) {
    WriteConfig(GetParam().config(*this));
    auto form = StartRecording();
    // Forgets whatever the start itself opened, so that only the entries of FIVE are compared.
    launcher.opened.clear();
    std::vector<TrayPicture> duringLaunches;
    launcher.onOpen = [&](const std::string&) {
        duringLaunches.push_back(form->CurrentTrayPicture());
    };
    PictureLog log(*form);
    TfrmMainTestAccess::RunEvent(*form, "FIVE");
    EXPECT_EQ(log.shown, GetParam().pictures);
    EXPECT_EQ(launcher.opened, TaskPaths(GetParam().launched));
    // One Run is expected for each launched task; with nothing launched both vectors must be
    // empty.
    EXPECT_EQ(duringLaunches,
              std::vector<TrayPicture>(GetParam().launched.size(), TrayPicture::Run));
    EXPECT_EQ(Notice(*form).TimesTold(), 0);
}

using enum TrayPicture;

INSTANTIATE_TEST_SUITE_P(
    MainWindow, RunEventPictureTest,
    ::testing::Values(
        RunCase{"OneTask",
                [](const RunEventTest& test) {
                    return kSchedulerOn + Section("FIVE", {test.TaskEntry("five")});
                },
                {Run, On, On},
                {"five"}},
        RunCase{
            "TwoTasks",
            [](const RunEventTest& test) {
                return kSchedulerOn + Section("FIVE", {test.TaskEntry("a"), test.TaskEntry("b")});
            },
            {Run, On, On},
            {"a", "b"}},
        RunCase{"SectionMissing",
                [](const RunEventTest& test) {
                    return kSchedulerOn + Section("TEN", {test.TaskEntry("ten")});
                },
                {On},
                {}},
        RunCase{"CountZero",
                [](const RunEventTest& test) {
                    // Written by hand so that Count contradicts the keys: entry 1 exists, yet
                    // Count=0 means nothing is launched and Run is never shown.
                    return kSchedulerOn +
                           "[FIVE]\r\nCount=0\r\n1=" + test.TaskEntry("five").toUtf8() + "\r\n\r\n";
                },
                {On},
                {}},
        RunCase{"SwitchedOff",
                [](const RunEventTest& test) {
                    // The section is complete here, so only the switch keeps the task from
                    // launching; the run still signals one picture, Off.
                    return "[Scheduler]\r\nEnabled=0\r\n\r\n" +
                           Section("FIVE", {test.TaskEntry("five")});
                },
                {Off},
                {}}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return info.param.name; });

// Real launches: the scripts report their own start, in key order.
TEST_F(RunEventTest, StartupTasksRunInKeyOrder) {
    // No RunEvent call follows: starting the form is enough to run STARTUP.
    WriteConfig(kSchedulerOn + Section("STARTUP", {Task("first"), Task("second"), Task("third")}));
    auto form = Start();
    EXPECT_EQ(LaunchedTasks(3), QStringList({"first", "second", "third"}));
    EXPECT_EQ(form->CurrentTrayPicture(), TrayPicture::On);
}

// The runner hands on every entry, a missing file's too; the launcher opens nothing for it
// and the next entry follows.
TEST_F(RunEventTest, MissingTaskIsHandedOnAndTheNextFollows) {
    WriteConfig(kSchedulerOn +
                Section("FIVE", {TaskEntry("before"), TaskEntry("missing"), TaskEntry("after")}));
    auto form = StartRecording();
    TfrmMainTestAccess::RunEvent(*form, "FIVE");
    EXPECT_EQ(launcher.opened, TaskPaths({"before", "missing", "after"}));
}

// Keys above Count are never read; a key missing below it stands as an empty entry, which
// opens nothing.
TEST_F(RunEventTest, CountLimitsTheListAndAMissingKeyIsAnEmptyEntry) {
    WriteConfig(kSchedulerOn + "[FIVE]\r\nCount=2\r\n2=" + TaskEntry("second").toUtf8() +
                "\r\n3=" + TaskEntry("third").toUtf8() + "\r\n\r\n");
    auto form = StartRecording();
    TfrmMainTestAccess::RunEvent(*form, "FIVE");
    EXPECT_EQ(launcher.opened, (std::vector<std::string>{"", TaskPath("second")}));
}

// An undisturbed run signals Run, On, On. Here the toggle inside the first launch adds an Off
// after Run; the On that follows comes although the switch is already off, and just the last
// picture follows the switch.
TEST_F(RunEventTest, SwitchingOffDuringLaunchesFinishesTheListAndEndsOff) {
    WriteConfig(kSchedulerOn +
                Section("FIVE", {TaskEntry("first"), TaskEntry("second"), TaskEntry("third")}));
    auto form = StartRecording();
    PictureLog log(*form);
    launcher.onOpen = [&form](const std::string& text) {
        // Toggles during the first launch alone; without this condition each of the three launches
        // would flip the switch again.
        if (text.ends_with("first.sh"))
            form->actToggleEnable->trigger();
    };
    TfrmMainTestAccess::RunEvent(*form, "FIVE");

    EXPECT_EQ(log.shown, std::vector<TrayPicture>({TrayPicture::Run, TrayPicture::Off,
                                                   TrayPicture::On, TrayPicture::Off}));
    ExpectSwitchShown(*form, false);
    EXPECT_EQ(launcher.opened, TaskPaths({"first", "second", "third"}));
}

TEST_F(RunEventTest, EachRunReadsTheFileAfresh) {
    WriteConfig(kSchedulerOn + Section("FIVE", {TaskEntry("old")}));
    auto form = StartRecording();
    // Replaces the file after the form has started, so a list remembered from the start would show
    // up as "old".
    WriteConfig(kSchedulerOn + Section("FIVE", {TaskEntry("new")}));
    TfrmMainTestAccess::RunEvent(*form, "FIVE");
    EXPECT_EQ(launcher.opened, TaskPaths({"new"}));
}

} // namespace
