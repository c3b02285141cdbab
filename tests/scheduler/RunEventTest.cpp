// The event runner: which tasks of an event are launched, in what order, and what the tray
// shows meanwhile.

#include "MainWindowFixture.h"

#include <QTimer>

#include <functional>

namespace {

using RunEventTest = MainWindowFixture;

const QByteArray kSchedulerOn = "[Scheduler]\r\nEnabled=1\r\n\r\n";

// Records every picture the tray shows from now on.
class PictureLog {
public:
    explicit PictureLog(TfrmMain& form) {
        QObject::connect(&form, &TfrmMain::TrayPictureChanged, &receiver_,
                         [this](TrayPicture picture) { shown.push_back(picture); });
    }
    std::vector<TrayPicture> shown;

private:
    QObject receiver_;
};

struct RunCase {
    const char* name;
    std::function<QByteArray(const RunEventTest&)> config;
    std::vector<TrayPicture> pictures;
    QStringList launched;
};

void PrintTo(const RunCase& param, std::ostream* out) {
    *out << param.name;
}

class RunEventPictureTest : public MainWindowFixture,
                            public ::testing::WithParamInterface<RunCase> {};

TEST_P(RunEventPictureTest, ShowsRunOnlyWhileLaunchingAndEndsOnTheSwitch) {
    WriteConfig(GetParam().config(*this));
    auto form = Start();
    PictureLog log(*form);
    TfrmMainTestAccess::RunEvent(*form, "FIVE");
    EXPECT_EQ(log.shown, GetParam().pictures);
    EXPECT_EQ(LaunchedTasksSettled(GetParam().launched.size()), GetParam().launched);
    EXPECT_EQ(Notice(*form).TimesTold(), 0);
}

using enum TrayPicture;

INSTANTIATE_TEST_SUITE_P(
    MainWindow, RunEventPictureTest,
    ::testing::Values(RunCase{"OneTask",
                              [](const RunEventTest& test) {
                                  return kSchedulerOn + Section("FIVE", {test.Task("five")});
                              },
                              {Run, On, On},
                              {"five"}},
                      RunCase{"SectionMissing",
                              [](const RunEventTest& test) {
                                  return kSchedulerOn + Section("TEN", {test.Task("ten")});
                              },
                              {On},
                              {}},
                      RunCase{"CountZero",
                              [](const RunEventTest& test) {
                                  return kSchedulerOn +
                                         "[FIVE]\r\nCount=0\r\n1=" + test.Task("five").toUtf8() +
                                         "\r\n\r\n";
                              },
                              {On},
                              {}},
                      RunCase{"SwitchedOff",
                              [](const RunEventTest& test) {
                                  return "[Scheduler]\r\nEnabled=0\r\n\r\n" +
                                         Section("FIVE", {test.Task("five")});
                              },
                              {Off},
                              {}}),
    [](const ::testing::TestParamInfo<RunCase>& info) { return info.param.name; });

TEST_F(RunEventTest, StartupTasksRunInKeyOrder) {
    WriteConfig(kSchedulerOn + Section("STARTUP", {Task("first"), Task("second"), Task("third")}));
    auto form = Start();
    EXPECT_EQ(LaunchedTasks(3), QStringList({"first", "second", "third"}));
    EXPECT_EQ(form->CurrentTrayPicture(), TrayPicture::On);
}

TEST_F(RunEventTest, MissingTaskIsSkippedAndTheNextRuns) {
    WriteConfig(kSchedulerOn +
                Section("FIVE", {Task("before"), Path("my tasks/missing.sh"), Task("after")}));
    auto form = Start();
    TfrmMainTestAccess::RunEvent(*form, "FIVE");
    EXPECT_EQ(LaunchedTasksSettled(2), QStringList({"before", "after"}));
}

TEST_F(RunEventTest, CountLimitsTheListAndAMissingKeyLaunchesNothing) {
    WriteConfig(kSchedulerOn + "[FIVE]\r\nCount=2\r\n1=" + Task("first").toUtf8() +
                "\r\n3=" + Task("third").toUtf8() + "\r\n\r\n");
    auto form = Start();
    TfrmMainTestAccess::RunEvent(*form, "FIVE");
    EXPECT_EQ(LaunchedTasksSettled(1), QStringList({"first"}));
}

TEST_F(RunEventTest, SwitchingOffDuringLaunchesFinishesTheListAndEndsOff) {
    WriteConfig(kSchedulerOn + Section("FIVE", {Task("first"), Task("second"), Task("third")}));
    auto form = Start();
    PictureLog log(*form);
    // Runs in the first round of message processing inside the runner.
    QTimer::singleShot(0, form.get(), [&form] { form->actToggleEnable->trigger(); });
    TfrmMainTestAccess::RunEvent(*form, "FIVE");

    EXPECT_EQ(log.shown, std::vector<TrayPicture>({TrayPicture::Run, TrayPicture::Off,
                                                   TrayPicture::On, TrayPicture::Off}));
    ExpectSwitchShown(*form, false);
    EXPECT_EQ(LaunchedTasks(3), QStringList({"first", "second", "third"}));
}

TEST_F(RunEventTest, EachRunReadsTheFileAfresh) {
    WriteConfig(kSchedulerOn + Section("FIVE", {Task("old")}));
    auto form = Start();
    WriteConfig(kSchedulerOn + Section("FIVE", {Task("new")}));
    TfrmMainTestAccess::RunEvent(*form, "FIVE");
    EXPECT_EQ(LaunchedTasksSettled(1), QStringList({"new"}));
}

} // namespace
