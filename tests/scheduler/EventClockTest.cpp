#include "EventClock.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

namespace {

// A wall-clock instant given as "yyyy-MM-ddThh:mm:ss.zzz"; UTC, so the machine's zone and its
// daylight-saving days never shift what the clock shows.
QDateTime at(const char* iso) {
    const QDateTime time =
        QDateTime::fromString(QString::fromLatin1(iso) + QLatin1Char('Z'), Qt::ISODateWithMs);
    EXPECT_TRUE(time.isValid()) << iso;
    return time;
}

const std::vector<std::string> kCalendarEvents = {"WEEK", "MONTH", "YEAR", "HOURLY", "DAILY"};

class EventClockTest : public ::testing::Test {
protected:
    struct Fired {
        QDateTime when;
        std::string event;
    };

    // Builds the clock with the test's time standing at start.
    void startAt(const QDateTime& start) {
        now = start;
        fired.clear();
        clock = std::make_unique<EventClock>(
            [this] {
                ++readings;
                return now;
            },
            [this] { return enabled; },
            [this](const QString& event) {
                fired.push_back({now, event.toStdString()});
                if (onEvent)
                    onEvent(event);
            });
    }

    // One tick of every timer at the current time, in a fixed order.
    void tickAll() {
        clock->tmrTimeTimer();
        clock->tmrFiveTimer();
        clock->tmrTenTimer();
        clock->tmrQuarterTimer();
        clock->tmrThirtyTimer();
    }

    // "hh:mm:ss.zzz EVENT" for each launch, keeping only the watched events (all when empty).
    std::vector<std::string> firedAs(const QString& format,
                                     const std::vector<std::string>& watched = {}) const {
        std::vector<std::string> out;
        for (const Fired& f : fired) {
            if (!watched.empty() &&
                std::find(watched.begin(), watched.end(), f.event) == watched.end())
                continue;
            out.push_back(f.when.toString(format).toStdString() + ' ' + f.event);
        }
        return out;
    }

    QDateTime now;
    bool enabled = true;
    int readings = 0;
    std::function<void(const QString&)> onEvent;
    std::vector<Fired> fired;
    std::unique_ptr<EventClock> clock;
};

struct MinuteTimer {
    const char* event;
    void (EventClock::*handler)();
    QTimer* EventClock::*timer;
    int slotsInThreeHours;
};

const std::vector<MinuteTimer> kMinuteTimers = {
    {"FIVE", &EventClock::tmrFiveTimer, &EventClock::tmrFive, 36},
    {"TEN", &EventClock::tmrTenTimer, &EventClock::tmrTen, 18},
    {"QUARTER", &EventClock::tmrQuarterTimer, &EventClock::tmrQuarter, 9},
    {"THIRTY", &EventClock::tmrThirtyTimer, &EventClock::tmrThirty, 6},
};

// ---- Scenarios: a start, then ticks of every timer at given times with the switch as given.

struct Step {
    const char* time;
    bool enabled;
};

struct Scenario {
    const char* name;
    const char* start;
    std::vector<int> stored; // week, month, year handed over as stored marks; empty: none
    std::vector<Step> steps;
    std::vector<std::string> watched; // events compared; empty: all
    std::vector<std::string> expected;
};

void PrintTo(const Scenario& scenario, std::ostream* out) {
    *out << scenario.name;
}

class EventClockScenario : public EventClockTest, public ::testing::WithParamInterface<Scenario> {};

TEST_P(EventClockScenario, FiresExactlyTheExpectedEvents) {
    const Scenario& s = GetParam();
    startAt(at(s.start));
    if (!s.stored.empty())
        clock->SetStoredMarks(s.stored[0], s.stored[1], s.stored[2]);
    for (const Step& step : s.steps) {
        now = at(step.time);
        enabled = step.enabled;
        tickAll();
    }
    EXPECT_EQ(firedAs(QStringLiteral("hh:mm:ss.zzz"), s.watched), s.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Clock, EventClockScenario,
    ::testing::Values(
        Scenario{"StartedInsideSlotWaitsForNextSlot",
                 "2017-05-10T10:05:00.300",
                 {},
                 {{"2017-05-10T10:05:00.300", true},
                  {"2017-05-10T10:05:00.800", true},
                  {"2017-05-10T10:09:59.800", true},
                  {"2017-05-10T10:10:00.300", true},
                  {"2017-05-10T10:10:00.800", true}},
                 {"FIVE"},
                 {"10:10:00.300 FIVE"}},
        Scenario{"TopOfTheHourSkipsQuarter",
                 "2017-05-10T10:59:59.500",
                 {},
                 {{"2017-05-10T11:00:00.500", true}},
                 {},
                 {"11:00:00.500 HOURLY", "11:00:00.500 FIVE", "11:00:00.500 TEN",
                  "11:00:00.500 THIRTY"}},
        Scenario{"HalfHourFiresAllFour",
                 "2017-05-10T11:29:59.500",
                 {},
                 {{"2017-05-10T11:30:00.500", true}},
                 {},
                 {"11:30:00.500 FIVE", "11:30:00.500 TEN", "11:30:00.500 QUARTER",
                  "11:30:00.500 THIRTY"}},
        Scenario{"QuarterPastFiresFiveAndQuarter",
                 "2017-05-10T11:14:59.600",
                 {},
                 {{"2017-05-10T11:15:00.100", true}},
                 {},
                 {"11:15:00.100 FIVE", "11:15:00.100 QUARTER"}},
        Scenario{"SlotWithoutTickInSecondZeroIsLostAndSkipsSameMinuteNextHour",
                 "2017-05-10T09:59:59.500",
                 {},
                 {{"2017-05-10T10:00:00.500", true},
                  {"2017-05-10T10:30:01.500", true},
                  {"2017-05-10T11:00:00.500", true},
                  {"2017-05-10T11:30:00.500", true}},
                 {"THIRTY"},
                 {"10:00:00.500 THIRTY", "11:30:00.500 THIRTY"}},
        Scenario{"SlotPassedSwitchedOffSkipsSameMinuteNextHour",
                 "2017-05-10T09:59:59.500",
                 {},
                 {{"2017-05-10T10:00:00.500", true},
                  {"2017-05-10T10:30:00.500", false},
                  {"2017-05-10T11:00:00.500", true},
                  {"2017-05-10T11:30:00.500", true}},
                 {"THIRTY"},
                 {"10:00:00.500 THIRTY", "11:30:00.500 THIRTY"}},
        Scenario{"SwitchedOffTickLeavesMinuteMarks",
                 "2017-05-10T10:09:30.000",
                 {},
                 {{"2017-05-10T10:10:00.200", false}, {"2017-05-10T10:10:00.700", true}},
                 {},
                 {"10:10:00.700 FIVE", "10:10:00.700 TEN"}},
        Scenario{"HourChangedWhileOffFiresAtOnce",
                 "2017-05-10T09:50:00.500",
                 {},
                 {{"2017-05-10T09:50:10.000", true},
                  {"2017-05-10T09:50:10.500", false},
                  {"2017-05-10T10:00:00.500", false},
                  {"2017-05-10T10:20:00.200", true},
                  {"2017-05-10T10:20:00.700", true}},
                 kCalendarEvents,
                 {"10:20:00.200 HOURLY"}},
        Scenario{"SameHourNextDayFiresDailyOnly",
                 "2017-05-10T10:20:00.500",
                 {},
                 {{"2017-05-10T10:20:10.000", true},
                  {"2017-05-10T18:00:00.000", false},
                  {"2017-05-11T10:40:00.500", true}},
                 kCalendarEvents,
                 {"10:40:00.500 DAILY"}},
        Scenario{"ClockSetBackADayFiresDaily",
                 "2017-05-11T10:20:10.000",
                 {},
                 {{"2017-05-10T10:20:11.000", true}},
                 kCalendarEvents,
                 {"10:20:11.000 DAILY"}},
        Scenario{"NewYearMidnightFiresAllFiveInOrderAtOneTick",
                 "2017-12-31T23:59:58.500",
                 {52, 12, 2017},
                 {{"2017-12-31T23:59:59.000", true},
                  {"2017-12-31T23:59:59.500", true},
                  {"2018-01-01T00:00:00.000", true},
                  {"2018-01-01T00:00:00.500", true}},
                 kCalendarEvents,
                 {"00:00:00.000 WEEK", "00:00:00.000 MONTH", "00:00:00.000 YEAR",
                  "00:00:00.000 HOURLY", "00:00:00.000 DAILY"}},
        Scenario{"StoredWeekMonthYearCaughtUpAtFirstTick",
                 "2018-03-15T10:20:30.000",
                 {52, 12, 2017},
                 {{"2018-03-15T10:20:30.500", true}, {"2018-03-15T10:20:31.000", true}},
                 kCalendarEvents,
                 {"10:20:30.500 WEEK", "10:20:30.500 MONTH", "10:20:30.500 YEAR"}},
        Scenario{"StoredMonthAloneDiffers",
                 "2018-03-15T10:20:30.000",
                 {11, 2, 2018},
                 {{"2018-03-15T10:20:30.500", true}},
                 kCalendarEvents,
                 {"10:20:30.500 MONTH"}},
        Scenario{"StoredMarksCurrentFireNothing",
                 "2018-03-15T10:20:30.000",
                 {11, 3, 2018},
                 {{"2018-03-15T10:20:30.500", true}},
                 kCalendarEvents,
                 {}},
        Scenario{"WithoutStoredMarksStartFiresNothing",
                 "2018-03-15T10:20:00.000",
                 {},
                 {{"2018-03-15T10:20:00.500", true}},
                 {},
                 {}}),
    [](const ::testing::TestParamInfo<Scenario>& info) { return info.param.name; });

// ---- Marks, switch and timers.

TEST_F(EventClockTest, CalendarMarksAreSetBeforeTheRunnerIsCalled) {
    startAt(at("2017-12-31T23:59:59.500"));
    clock->SetStoredMarks(52, 12, 2017);
    std::vector<std::vector<int>> seen;
    onEvent = [&](const QString&) {
        seen.push_back({clock->LastWeek(), clock->LastMonth(), clock->LastYear()});
    };
    now = at("2018-01-01T00:00:00.000");
    clock->tmrTimeTimer();
    const std::vector<std::vector<int>> expected = {
        {1, 12, 2017}, {1, 1, 2017}, {1, 1, 2018}, {1, 1, 2018}, {1, 1, 2018}};
    EXPECT_EQ(seen, expected);
}

TEST_F(EventClockTest, MinuteMarkIsSetBeforeTheRunnerSoAReentrantCheckDoesNotFireAgain) {
    for (const MinuteTimer& t : kMinuteTimers) {
        SCOPED_TRACE(t.event);
        startAt(at("2017-05-10T10:29:59.000"));
        int depth = 0;
        onEvent = [&](const QString&) {
            if (depth++ == 0)
                ((*clock).*t.handler)();
        };
        now = at("2017-05-10T10:30:00.400");
        ((*clock).*t.handler)();
        EXPECT_EQ(firedAs(QStringLiteral("hh:mm:ss")),
                  std::vector<std::string>{std::string("10:30:00 ") + t.event});
        EXPECT_TRUE(((*clock).*t.timer)->isActive());
        onEvent = nullptr;
    }
}

TEST_F(EventClockTest, TimersAreNamedPreciseAndIdleUntilStart) {
    startAt(at("2017-05-10T10:07:13.500"));
    const std::vector<std::pair<QTimer*, const char*>> timers = {{clock->tmrTime, "tmrTime"},
                                                                 {clock->tmrFive, "tmrFive"},
                                                                 {clock->tmrTen, "tmrTen"},
                                                                 {clock->tmrQuarter, "tmrQuarter"},
                                                                 {clock->tmrThirty, "tmrThirty"}};
    for (const auto& [timer, name] : timers) {
        SCOPED_TRACE(name);
        EXPECT_EQ(timer->objectName(), QLatin1String(name));
        EXPECT_EQ(clock->findChild<QTimer*>(QLatin1String(name)), timer);
        EXPECT_EQ(timer->timerType(), Qt::PreciseTimer);
        EXPECT_FALSE(timer->isActive());
    }
    EXPECT_EQ(clock->tmrTime->interval(), 500);
    clock->Start();
    for (const auto& [timer, name] : timers) {
        SCOPED_TRACE(name);
        EXPECT_TRUE(timer->isActive());
        EXPECT_EQ(timer->interval(), timer == clock->tmrTime ? 500 : 1000);
    }
}

TEST_F(EventClockTest, SwitchedOffHandlersReturnAtOnceAndLeaveTimersAlone) {
    startAt(at("2017-05-10T10:59:59.300"));
    clock->SetStoredMarks(1, 1, 2000);
    enabled = false;
    now = at("2017-05-10T11:00:00.900");
    readings = 0;
    tickAll();
    for (const MinuteTimer& t : kMinuteTimers)
        EXPECT_FALSE(((*clock).*t.timer)->isActive()) << t.event;
    EXPECT_FALSE(clock->tmrTime->isActive());

    now = at("2017-05-10T10:59:59.300");
    clock->Start();
    now = at("2017-05-10T11:00:00.900");
    readings = 0;
    tickAll();
    EXPECT_EQ(readings, 0);
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(clock->LastWeek(), 1);
    EXPECT_EQ(clock->LastMonth(), 1);
    EXPECT_EQ(clock->LastYear(), 2000);
    for (const MinuteTimer& t : kMinuteTimers) {
        EXPECT_TRUE(((*clock).*t.timer)->isActive()) << t.event;
        EXPECT_EQ(((*clock).*t.timer)->interval(), 1200) << t.event;
    }
    EXPECT_TRUE(clock->tmrTime->isActive());
}

TEST_F(EventClockTest, ThrowingRunnerLeavesTheTimerRunningAndTheEventMarked) {
    struct Handler {
        const char* event;
        void (EventClock::*handler)();
        QTimer* EventClock::*timer;
        int interval;
    };
    const std::vector<Handler> handlers = {
        {"HOURLY", &EventClock::tmrTimeTimer, &EventClock::tmrTime, 700},
        {"FIVE", &EventClock::tmrFiveTimer, &EventClock::tmrFive, 1200},
        {"TEN", &EventClock::tmrTenTimer, &EventClock::tmrTen, 1200},
        {"THIRTY", &EventClock::tmrThirtyTimer, &EventClock::tmrThirty, 1200},
    };
    for (const Handler& h : handlers) {
        SCOPED_TRACE(h.event);
        startAt(at("2017-05-10T10:59:59.500"));
        onEvent = [](const QString& event) { throw std::runtime_error(event.toStdString()); };
        now = at("2017-05-10T11:00:00.300");
        EXPECT_THROW(((*clock).*h.handler)(), std::runtime_error);
        EXPECT_TRUE(((*clock).*h.timer)->isActive());
        EXPECT_EQ(((*clock).*h.timer)->interval(), h.interval);

        now = at("2017-05-10T11:00:00.800");
        EXPECT_NO_THROW(((*clock).*h.handler)());
        EXPECT_EQ(fired.size(), 1u);
    }
    onEvent = nullptr;
}

// ---- Tick phase of the minute timers.

// Whatever the phase of a check, the minute timers aim the next tick at half past the
// following second, so every second gets one check, near its middle. The calendar timer aims
// at a whole or half second between a quarter and three quarters of a second away, so that it
// shares every other wake-up with the minute timers and never sleeps through two half seconds.
TEST_F(EventClockTest, TimersAimTheirTicksAtTheWholeOrHalfSecond) {
    const QDateTime second = at("2017-05-10T10:07:13.000");
    const QDateTime halfPastNext = second.addMSecs(1500);
    startAt(second);
    const auto expectAimed = [&](const char* when) {
        for (const MinuteTimer& t : kMinuteTimers) {
            EXPECT_EQ(now.addMSecs(((*clock).*t.timer)->interval()), halfPastNext)
                << t.event << " " << when << " at " << now.time().msec() << " ms";
        }
        const int calendar = clock->tmrTime->interval();
        EXPECT_EQ(now.addMSecs(calendar).time().msec() % 500, 0)
            << "tmrTime " << when << " at " << now.time().msec() << " ms";
        EXPECT_GE(calendar, 250) << "tmrTime " << when << " at " << now.time().msec() << " ms";
        EXPECT_LE(calendar, 750) << "tmrTime " << when << " at " << now.time().msec() << " ms";
    };
    for (int ms = 0; ms < 1000; ++ms) {
        now = second.addMSecs(ms);
        clock->Start();
        expectAimed("after Start");
        for (const MinuteTimer& t : kMinuteTimers)
            ((*clock).*t.handler)();
        clock->tmrTimeTimer();
        expectAimed("after a tick");
    }
    EXPECT_TRUE(fired.empty());
}

// Steps a fake clock from tick to tick with the interval each handler chose; every tick is
// handled some milliseconds after it was due (the event loop and the check itself take time).
TEST_F(EventClockTest, SimulatedHoursWithLateTicksNeverMissAMinuteSlot) {
    const std::vector<std::pair<const char*, std::function<qint64(int)>>> lateness = {
        {"none", [](int) { return 0; }},
        {"37 ms", [](int) { return 37; }},
        {"varying up to 450 ms", [](int tick) { return (tick * 37) % 450; }},
    };
    for (const auto& [label, late] : lateness) {
        for (const MinuteTimer& t : kMinuteTimers) {
            SCOPED_TRACE(std::string(label) + ", " + t.event);
            startAt(at("2017-05-10T10:00:00.123"));
            clock->Start();
            const QDateTime end = at("2017-05-10T13:00:59.999");
            QDateTime due = now.addMSecs(((*clock).*t.timer)->interval());
            for (int tick = 0; due < end; ++tick) {
                now = due.addMSecs(late(tick));
                ((*clock).*t.handler)();
                due = now.addMSecs(((*clock).*t.timer)->interval());
            }
            EXPECT_EQ(static_cast<int>(fired.size()), t.slotsInThreeHours);
            for (const Fired& f : fired)
                EXPECT_EQ(f.when.time().second(), 0);
        }
    }
}

// ---- Real zones and real timers.

TEST_F(EventClockTest, HourlyFollowsTheHourShownAcrossDaylightSavingChanges) {
    const QTimeZone berlin("Europe/Berlin");
    ASSERT_TRUE(berlin.isValid());
    struct Change {
        const char* from;
        const char* to;
        std::vector<std::string> expected;
    };
    // Spring: 01:59:59 CET is followed by 03:00:00 CEST. Autumn: 02:59:59 CEST is followed by
    // 02:00:00 CET, the same hour shown again, so the next change of the hour is at 03:00 CET.
    const std::vector<Change> changes = {
        {"2017-03-26T01:59:55+01:00",
         "2017-03-26T03:00:05+02:00",
         {"2017-03-26T03:00:00+02:00 HOURLY"}},
        {"2017-10-29T02:59:55+02:00",
         "2017-10-29T03:00:05+01:00",
         {"2017-10-29T03:00:00+01:00 HOURLY"}},
    };
    for (const Change& c : changes) {
        SCOPED_TRACE(c.from);
        const qint64 first =
            QDateTime::fromString(QLatin1String(c.from), Qt::ISODate).toSecsSinceEpoch();
        const qint64 last =
            QDateTime::fromString(QLatin1String(c.to), Qt::ISODate).toSecsSinceEpoch();
        ASSERT_LT(first, last);
        startAt(QDateTime::fromSecsSinceEpoch(first, berlin));
        for (qint64 second = first; second <= last; ++second) {
            now = QDateTime::fromSecsSinceEpoch(second, berlin);
            clock->tmrTimeTimer();
        }
        std::vector<std::string> hourly;
        for (const Fired& f : fired)
            hourly.push_back(f.when.toString(Qt::ISODate).toStdString() + ' ' + f.event);
        EXPECT_EQ(hourly, c.expected);
    }
}

bool waitUntil(const std::function<bool()>& done) {
    QElapsedTimer waited;
    waited.start();
    while (!done() && waited.elapsed() < 15000) {
        QEventLoop loop;
        QTimer::singleShot(20, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return done();
}

TEST_F(EventClockTest, RunningTimersCallTheirHandlers) {
    startAt(at("2017-05-10T10:59:59.500"));
    now = at("2017-05-10T11:00:00.500");
    clock->Start();
    ASSERT_TRUE(waitUntil([this] { return fired.size() >= 4; }));
    std::vector<std::string> events = firedAs(QStringLiteral("hh:mm:ss"));
    std::sort(events.begin(), events.end());
    EXPECT_EQ(events, (std::vector<std::string>{"11:00:00 FIVE", "11:00:00 HOURLY", "11:00:00 TEN",
                                                "11:00:00 THIRTY"}));
}

} // namespace
