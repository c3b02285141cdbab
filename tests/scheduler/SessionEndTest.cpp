// The desktop ends the program: a termination signal or the session manager's quit runs the
// Exit path once, and the event loop ends only after it; once the shut-down has begun,
// further requests change nothing.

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

// Sits behind the session-end filter and notes, for every Quit that gets past it to the
// application, whether the shut-down had stored the marks by then.
class QuitProbe : public QObject {
public:
    explicit QuitProbe(std::function<bool()> marksStored) : marksStored_(std::move(marksStored)) {
        QCoreApplication::instance()->installEventFilter(this);
    }
    ~QuitProbe() override { QCoreApplication::instance()->removeEventFilter(this); }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == QCoreApplication::instance() && event->type() == QEvent::Quit)
            seen.append(marksStored_());
        return false;
    }

    QList<bool> seen;

private:
    std::function<bool()> marksStored_;
};

class SessionEndTest : public MainWindowFixture {
protected:
    void SetUp() override {
        MainWindowFixture::SetUp();
        WriteConfig("[Scheduler]\r\nEnabled=1\r\n\r\n" + Section("SHUTDOWN", {Task("shutdown")}));
        form_ = Start();
        // Event filters run newest first: the probe, made before, sees what the session end
        // lets through.
        probe_ = std::make_unique<QuitProbe>([this] { return MarksStored(); });
        sessionEnd_ = std::make_unique<SessionEnd>(*form_, signals_,
                                                   [this] { form_->actApplicationExitExecute(); });
    }

    // Runs the event loop and makes the request from inside it. The loop's exit code, or 2
    // when it was still running after 30 seconds.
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

    void ExpectOneShutDownBeforeTheLoopEnded() const {
        EXPECT_TRUE(MarksStored()) << ReadConfig().toStdString();
        EXPECT_EQ(LaunchedTasksSettled(1), QStringList({"shutdown"}));
        EXPECT_FALSE(probe_->seen.isEmpty()) << "no quit reached the application";
        EXPECT_FALSE(probe_->seen.contains(false)) << "a quit reached the application before "
                                                      "the shut-down had stored the marks";
    }

    zelk::platform::TerminationSignals signals_;
    std::unique_ptr<TfrmMain> form_;
    std::unique_ptr<QuitProbe> probe_;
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
    ExpectOneShutDownBeforeTheLoopEnded();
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

TEST_F(SessionEndTest, SessionManagerQuitRunsTheShutDownOnceBeforeTheLoopEnds) {
    EXPECT_EQ(RunLoopWith([] {
                  SessionManagerQuit();
                  SessionManagerQuit();
              }),
              0);
    ExpectOneShutDownBeforeTheLoopEnded();
}

TEST_F(SessionEndTest, RequestsAfterExitChangeNothing) {
    EXPECT_EQ(RunLoopWith([this] { form_->actApplicationExit->trigger(); }), 0);
    const QByteArray stored = ReadConfig();

    std::raise(SIGTERM);
    SessionManagerQuit();
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();

    ExpectOneShutDownBeforeTheLoopEnded();
    EXPECT_EQ(ReadConfig(), stored);
}

} // namespace
