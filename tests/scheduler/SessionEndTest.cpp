// The desktop ends the program: a termination signal or the session manager's quit runs the
// Exit path once before the event loop returns; once the shut-down has begun, further
// requests change nothing.

#include "SessionEnd.h"
#include "MainWindowFixture.h"
#include "TerminationSignals.h"

#include <QCoreApplication>
#include <QEvent>
#include <QTimer>

#include <csignal>
#include <functional>
#include <memory>

namespace {

const QByteArray kMarksOfFixedNow = "LastMonth=3\r\nLastWeek=11\r\nLastYear=2024\r\n";

class SessionEndTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        WriteConfig("[Scheduler]\r\nEnabled=1\r\n\r\n" +
                    Section("SHUTDOWN", {TaskEntry("shutdown")}));
        form_ = StartRecording();
        sessionEnd_ =
            std::make_unique<SessionEnd>(signals_, [this] { form_->actApplicationExitExecute(); });
    }

    // Runs the event loop and makes the request from inside it. The loop's exit code, or 2
    // when it was still running after 30 seconds; the shut-down has run by the time it returns.
    static int RunLoopWith(const std::function<void()>& request) {
        QTimer::singleShot(0, request);
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { QCoreApplication::exit(2); });
        watchdog.start(30000);
        return QCoreApplication::exec();
    }

    // What Qt does when the session manager tells the program to die.
    static void SessionManagerQuit() {
        QEvent quit(QEvent::Quit);
        QCoreApplication::sendEvent(QCoreApplication::instance(), &quit);
    }

    bool MarksStored() const { return ReadConfig().contains(kMarksOfFixedNow); }

    void ExpectOneShutDown() const {
        EXPECT_TRUE(MarksStored()) << ReadConfig().toStdString();
        EXPECT_EQ(launcher.opened, TaskPaths({"shutdown"}));
    }

    zelk::platform::TerminationSignals signals_;
    std::unique_ptr<TfrmMain> form_;
    std::unique_ptr<SessionEnd> sessionEnd_;
};

class SessionEndSignalTest : public SessionEndTest, public ::testing::WithParamInterface<int> {};

TEST_P(SessionEndSignalTest, SignalRunsTheShutDownOnceAndEndsWithCodeZero) {
    const int signal = GetParam();
    // The second one arrives while the first is being handled.
    EXPECT_EQ(RunLoopWith([signal] {
                  std::raise(signal);
                  std::raise(signal);
              }),
              0);
    ExpectOneShutDown();
}

INSTANTIATE_TEST_SUITE_P(Signals, SessionEndSignalTest, ::testing::Values(SIGTERM, SIGINT, SIGHUP),
                         [](const ::testing::TestParamInfo<int>& info) {
                             switch (info.param) {
                             case SIGTERM:
                                 return "SIGTERM";
                             case SIGINT:
                                 return "SIGINT";
                             default:
                                 return "SIGHUP";
                             }
                         });

TEST_F(SessionEndTest, SessionManagerQuitRunsTheShutDownOnce) {
    EXPECT_EQ(RunLoopWith([] {
                  SessionManagerQuit();
                  SessionManagerQuit();
              }),
              0);
    ExpectOneShutDown();
}

TEST_F(SessionEndTest, RequestsAfterExitChangeNothing) {
    EXPECT_EQ(RunLoopWith([this] { form_->actApplicationExit->trigger(); }), 0);
    const QByteArray stored = ReadConfig();

    // The signal is read in the second loop, which the session manager's quit ends.
    std::raise(SIGTERM);
    EXPECT_EQ(RunLoopWith(SessionManagerQuit), 0);
    ExpectOneShutDown();
    EXPECT_EQ(ReadConfig(), stored);
}

} // namespace
