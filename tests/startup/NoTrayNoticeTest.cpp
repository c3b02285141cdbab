// The notice of a program without a tray icon: sent when no tray shows the icon by its time,
// held back while a tray is on its way, and taken back when the tray comes after it. A fake
// desktop stands in for the tray and the notification service; the times are short.

#include "NoTrayNotice.h"

#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kGenerousMs = 5000;

const NoTrayNotice::Times kTimes{
    .dueMs = 100, .latestMs = 600, .lookEveryMs = 20, .standsMs = 2000};

// The tray and the notification service as the notice sees them.
struct FakeDesktop {
    bool trayShown = false;
    bool trayOnItsWay = false;
    // Whether the service answers Notify at once; otherwise `Answer` does.
    bool answersAtOnce = true;
    bool serviceThere = true;
    unsigned nextId = 7;
    std::vector<QString> sent;
    std::vector<unsigned> closed;
    std::function<void()> pendingAnswer;

    NoTrayNotice::Desktop Desktop() {
        return {
            .trayShown = [this] { return trayShown; },
            .trayOnItsWay = [this] { return trayOnItsWay; },
            .notify =
                [this](const QString& summary, const QString&, std::function<void(unsigned)> shown,
                       std::function<void()> failed) {
                    sent.push_back(summary);
                    if (!serviceThere)
                        failed();
                    else if (answersAtOnce)
                        shown(nextId);
                    else
                        pendingAnswer = [shown, id = nextId] { shown(id); };
                },
            .close = [this](unsigned id) { closed.push_back(id); },
        };
    }
};

bool WaitFor(const std::function<bool()>& condition) {
    return QTest::qWaitFor(condition, kGenerousMs);
}

struct BeforeCase {
    const char* name;
    bool trayAtStart;
    bool onItsWay;
    // When the tray comes, in milliseconds from the start; -1 never.
    int trayComesMs;
    bool noticeSent;
};

void PrintTo(const BeforeCase& with, std::ostream* out) {
    *out << with.name;
}

class NoTrayNoticeBefore : public ::testing::TestWithParam<BeforeCase> {};

// Whether the notice is sent, looked at once the latest time it may wait for a tray is past.
TEST_P(NoTrayNoticeBefore, TheNoticeIsSentOnlyWhenNoTrayShowsOrIsOnItsWay) {
    const BeforeCase& with = GetParam();
    FakeDesktop desktop;
    desktop.trayShown = with.trayAtStart;
    desktop.trayOnItsWay = with.onItsWay;
    NoTrayNotice notice(desktop.Desktop(), kTimes);
    if (with.trayComesMs >= 0) {
        QTest::qWait(with.trayComesMs);
        desktop.trayShown = true;
    }
    QTest::qWait(kTimes.latestMs + 200 - std::max(with.trayComesMs, 0));
    EXPECT_EQ(desktop.sent.size(), with.noticeSent ? 1U : 0U);
    if (with.noticeSent) {
        EXPECT_EQ(desktop.sent[0], "zelkTask runs without a tray icon");
    }
}

INSTANTIATE_TEST_SUITE_P(Trays, NoTrayNoticeBefore,
                         ::testing::Values(BeforeCase{"TrayFromTheStart", true, false, -1, false},
                                           BeforeCase{"NoTrayAtAll", false, false, -1, true},
                                           BeforeCase{"TrayOnItsWayComes", false, true, 300, false},
                                           BeforeCase{"TrayOnItsWayNeverShows", false, true, -1,
                                                      true}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(NoTrayNotice, ATrayThatComesAfterTheNoticeTakesItBack) {
    FakeDesktop desktop;
    NoTrayNotice notice(desktop.Desktop(), kTimes);
    ASSERT_TRUE(WaitFor([&] { return !desktop.sent.empty(); }));
    QTest::qWait(5 * kTimes.lookEveryMs);
    EXPECT_TRUE(desktop.closed.empty()) << "taken back with no tray there";

    desktop.trayShown = true;
    ASSERT_TRUE(WaitFor([&] { return !desktop.closed.empty(); }));
    EXPECT_EQ(desktop.closed, std::vector<unsigned>{7});
    QTest::qWait(5 * kTimes.lookEveryMs);
    EXPECT_EQ(desktop.closed.size(), 1U) << "taken back more than once";
    EXPECT_EQ(desktop.sent.size(), 1U);
}

// The tray comes while the service has not yet numbered the notice: it is taken back once the
// number is known.
TEST(NoTrayNotice, ANoticeNumberedAfterTheTrayCameIsTakenBackThen) {
    FakeDesktop desktop;
    desktop.answersAtOnce = false;
    NoTrayNotice notice(desktop.Desktop(), kTimes);
    ASSERT_TRUE(WaitFor([&] { return !desktop.sent.empty(); }));
    desktop.trayShown = true;
    QTest::qWait(5 * kTimes.lookEveryMs);
    EXPECT_TRUE(desktop.closed.empty());
    desktop.pendingAnswer();
    EXPECT_EQ(desktop.closed, std::vector<unsigned>{7});
}

// Looking stops: a tray that comes long after the notice, or after no service took it, leaves
// nothing to take back.
TEST(NoTrayNotice, NothingIsTakenBackOnceTheNoticeHadItsTimeOrNoServiceTookIt) {
    for (const bool serviceThere : {true, false}) {
        FakeDesktop desktop;
        desktop.serviceThere = serviceThere;
        NoTrayNotice::Times times = kTimes;
        times.standsMs = 100;
        NoTrayNotice notice(desktop.Desktop(), times);
        ASSERT_TRUE(WaitFor([&] { return !desktop.sent.empty(); }));
        QTest::qWait(times.standsMs + 200);
        desktop.trayShown = true;
        QTest::qWait(10 * times.lookEveryMs);
        EXPECT_TRUE(desktop.closed.empty()) << "service there: " << serviceThere;
    }
}

} // namespace
