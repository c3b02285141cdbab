/*
 * Drives an EventClock with a time the tests set by hand and checks which events it launches, when
 * and in what order. The fixture hands the clock three callbacks, for the time, the switch and the
 * launch, and a fake alarm that rings only when told. Some tests call the tick handlers directly;
 * others call Start and let the alarm carry the time forward, as the program does. Checks that the
 * clock defers to the event loop appear only after processEvents. Each launch is recorded with the
 * test's time at that moment, and expectations compare those records.
 */
#include "EventClock.h"

#include "FakeWallClockAlarm.h"

#include <QCoreApplication>
#include <QTimeZone>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <ostream>
#include <set>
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
    // An expectation and not an assertion, because ASSERT_ can't be used in a function that
    // returns a value. A mistyped time is reported and the test goes on with an invalid one.
    EXPECT_TRUE(time.isValid()) << iso;
    return time;
}

// The events of tmrTimeTimer, in the order it launches them when several are due. As a filter the
// list works in any order; the order of the launches comes from the records.
const std::vector<std::string> kCalendarEvents = {"WEEK", "MONTH", "YEAR", "HOURLY", "DAILY"};

class EventClockTest : public ::testing::Test {
protected:
    struct Fired {
        QDateTime when;
        std::string event;
    };

    // Builds the clock with the test's time standing at start.
    void startAt(const QDateTime& start) {
        // The time has to stand before the clock is built, because the clock takes its first marks
        // from it then: a clock built at 10:59:59.500 launches HOURLY at a first tick at
        // 11:00:00.500. The switch, the runner hook and the count of readings are not reset here,
        // so a test that calls this again carries them over.
        now = start;
        fired.clear();
        clock.reset();
        const WallClock wallClock{.now =
                                      [this] {
                                          ++readings;
                                          return now;
                                      },
                                  .newAlarm =
                                      [this] {
                                          auto made = std::make_unique<FakeWallClockAlarm>();
                                          // The clock owns the alarm; the fixture keeps a plain
                                          // pointer to ring it and look at it. The alarm is made
                                          // while the clock is built, so the pointer is good as
                                          // soon as startAt returns, and each new startAt replaces
                                          // it.
                                          alarm = made.get();
                                          return made;
                                      }};
        clock = std::make_unique<EventClock>(
            wallClock, [this] { return enabled; },
            [this](const QString& event) {
                // Recorded before the hook is called, so a launch still counts when the hook
                // throws, and its time is the one before the hook moves the clock.
                fired.push_back({now, event.toStdString()});
                if (onEvent)
                    onEvent(event);
            });
    }

    // One tick of every timer at the current time, in a fixed order.
    void tickAll() {
        // Expected lists rely on this order: at 11:30 it gives FIVE, TEN, QUARTER, THIRTY, after
        // any calendar events.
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

    // Lets the clock run on to end: the alarm rings at each moment it is armed for on the way,
    // the given number of milliseconds late.
    void runUntil(const QDateTime& end, qint64 lateMs = 0) {
        // The loop ends because ringing makes the clock arm the alarm for a later moment. A moment
        // equal to end still rings. With the alarm armed for 11:00:00.000 and lateMs 450, the
        // clock sees 11:00:00.450.
        while (alarm->armedFor && *alarm->armedFor <= end.toMSecsSinceEpoch()) {
            now = QDateTime::fromMSecsSinceEpoch(*alarm->armedFor + lateMs, QTimeZone::utc());
            alarm->Ring();
        }
        // Moves the time on without ringing, so nothing is checked at end itself unless the alarm
        // was due there.
        now = end;
    }

    // The wall clock shows another time at once: it was set, or the machine woke from sleep.
    // Either way the alarm rings then.
    void jumpTo(const QDateTime& to) {
        now = to;
        // Rings whether or not the armed moment has come, and with no lateness, so what fires
        // carries exactly the time jumped to.
        alarm->Ring();
    }

    QDateTime armedFor() const {
        // An idle alarm gives an invalid time, which equals none of the moments the tests expect.
        return alarm->armedFor ? QDateTime::fromMSecsSinceEpoch(*alarm->armedFor, QTimeZone::utc())
                               : QDateTime();
    }

    QDateTime now;
    bool enabled = true;
    FakeWallClockAlarm* alarm = nullptr;
    // Counts how often the clock asked for the time, which shows whether a handler returned before
    // looking at it.
    int readings = 0;
    std::function<void(const QString&)> onEvent;
    std::vector<Fired> fired;
    // Declared last and so destroyed first, while the members its callbacks use still exist.
    std::unique_ptr<EventClock> clock;
};

struct MinuteTimer {
    const char* event;
    void (EventClock::*handler)();
};

const std::vector<MinuteTimer> kMinuteTimers = {
    {"FIVE", &EventClock::tmrFiveTimer},
    {"TEN", &EventClock::tmrTenTimer},
    {"QUARTER", &EventClock::tmrQuarterTimer},
    {"THIRTY", &EventClock::tmrThirtyTimer},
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

// Start is never called, so only the listed ticks can launch anything. Stored marks go in before
// the first tick, which is the one that has to catch up on them.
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

// Calendar events fire when the number shown differs from the mark, not when time has passed: a
// day set back fires DAILY, and the same hour a day later fires no HOURLY. Minute events need a
// tick in second 0 and a minute other than the marked one. THIRTY at 10:00 marks minute 0; the
// tick at 10:30:01.500 is too late to change that, so 11:00:00.500 finds minute 0 still marked and
// launches nothing, and 11:30 fires again. A tick while switched off leaves the marks alone, so
// 10:10:00.700 can still fire.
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
    // Each mark is set just before its own event is launched, not all of them up front. The WEEK
    // launch therefore sees week 1 with month 12 and year 2017 still in place, and the year
    // changes only by the third launch. HOURLY and DAILY then see all three new marks.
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
            // Only the first launch calls the handler again, so a mark set too late would show as
            // a second record and not as endless recursion. Half past is used because all four
            // minute events are due then.
            if (depth++ == 0)
                ((*clock).*t.handler)();
        };
        now = at("2017-05-10T10:30:00.400");
        ((*clock).*t.handler)();
        EXPECT_EQ(firedAs(QStringLiteral("hh:mm:ss")),
                  std::vector<std::string>{std::string("10:30:00 ") + t.event});
        // The hook refers to depth, which ends with this pass of the loop, so it is dropped before
        // the next clock is built.
        onEvent = nullptr;
    }
}

TEST_F(EventClockTest, AlarmIsIdleUntilStartThenArmedForTheNextSecondZero) {
    // Building the clock must not arm the alarm. Start does, for the next full minute and not for
    // one minute later: 10:07:13.500 gives 10:08:00.000.
    startAt(at("2017-05-10T10:07:13.500"));
    EXPECT_FALSE(alarm->armedFor.has_value());
    clock->Start();
    EXPECT_EQ(armedFor(), at("2017-05-10T10:08:00.000"));
}

TEST_F(EventClockTest, SwitchedOffHandlersReturnAtOnceAndLeaveTheMarksAlone) {
    startAt(at("2017-05-10T10:59:59.300"));
    // These marks differ from the date in week, month and year, and the hour changes too, so
    // nearly everything would fire if the switch were not looked at first.
    clock->SetStoredMarks(1, 1, 2000);
    clock->Start();
    enabled = false;
    now = at("2017-05-10T11:00:00.900");
    // Reset after Start, since setting up the clock reads the time as well. From here a single
    // reading means a handler went past the switch.
    readings = 0;
    tickAll();
    EXPECT_EQ(readings, 0);
    runUntil(at("2017-05-10T11:20:30.000"));
    EXPECT_TRUE(fired.empty());
    EXPECT_EQ(clock->LastWeek(), 1);
    EXPECT_EQ(clock->LastMonth(), 1);
    EXPECT_EQ(clock->LastYear(), 2000);
    // The alarm goes on ringing once a minute, to no effect.
    EXPECT_EQ(armedFor(), at("2017-05-10T11:21:00.000"));
}

// Switched on in the middle of a minute, the program fires what changed while it was off at
// once, from the event loop, not at the next second 0.
TEST_F(EventClockTest, SwitchingOnChecksTheCalendarFromTheEventLoopAtOnce) {
    startAt(at("2017-05-10T09:50:10.000"));
    clock->Start();
    enabled = false;
    // The hour turns from 9 to 10 while switched off. The check that follows falls in second 13,
    // so the FIVE and TEN slots of 10:20 are not made up for; only HOURLY is due.
    runUntil(at("2017-05-10T10:20:13.400"));
    enabled = true;
    clock->SwitchedOn();
    EXPECT_TRUE(fired.empty()) << "checked inside the switch's own handler";
    QCoreApplication::processEvents();
    EXPECT_EQ(firedAs(QStringLiteral("hh:mm:ss.zzz")),
              std::vector<std::string>{"10:20:13.400 HOURLY"});
    EXPECT_EQ(armedFor(), at("2017-05-10T10:21:00.000"));
}

TEST_F(EventClockTest, ThrowingRunnerLeavesTheEventMarkedAndTheAlarmArmed) {
    // QUARTER is left out because it isn't due on the full hour, which is the moment used here.
    const std::vector<std::pair<const char*, void (EventClock::*)()>> handlers = {
        {"HOURLY", &EventClock::tmrTimeTimer},
        {"FIVE", &EventClock::tmrFiveTimer},
        {"TEN", &EventClock::tmrTenTimer},
        {"THIRTY", &EventClock::tmrThirtyTimer}};
    for (const auto& [event, handler] : handlers) {
        SCOPED_TRACE(event);
        startAt(at("2017-05-10T10:59:59.500"));
        onEvent = [](const QString& name) { throw std::runtime_error(name.toStdString()); };
        now = at("2017-05-10T11:00:00.300");
        // Called directly, a handler lets the runner's exception through. The second call, still
        // in second 0, must neither throw nor launch, which shows that the mark was set before the
        // runner was called.
        EXPECT_THROW(((*clock).*handler)(), std::runtime_error);

        now = at("2017-05-10T11:00:00.800");
        EXPECT_NO_THROW(((*clock).*handler)());
        EXPECT_EQ(fired.size(), 1u);
    }
    // Rung by the alarm, each event of the moment runs although the one before it threw.
    startAt(at("2017-05-10T10:59:59.500"));
    clock->Start();
    onEvent = [](const QString& name) { throw std::runtime_error(name.toStdString()); };
    // Nothing here catches, so an exception that got out of the alarm's handling would fail the
    // test. The alarm must also have been armed again, or the clock would stop after one failed
    // launch.
    runUntil(at("2017-05-10T11:00:00.500"));
    EXPECT_EQ(firedAs(QStringLiteral("hh:mm:ss")),
              (std::vector<std::string>{"11:00:00 HOURLY", "11:00:00 FIVE", "11:00:00 TEN",
                                        "11:00:00 THIRTY"}));
    EXPECT_EQ(armedFor(), at("2017-05-10T11:01:00.000"));
    onEvent = nullptr;
}

// The launches of one event take their time; the events after it in the same moment still
// count as due at the moment the alarm rang.
TEST_F(EventClockTest, SlowLaunchesDoNotMakeTheLaterEventsOfTheMomentMissIt) {
    startAt(at("2017-05-10T10:59:30.000"));
    clock->Start();
    // Each launch moves the time by 700 ms, so the four are recorded at 0, 0.7, 1.4 and 2.1
    // seconds past 11:00. Were the time read afresh for each event, TEN and THIRTY would find
    // second 0 gone. The comparison leaves the seconds out for the same reason.
    onEvent = [this](const QString&) { now = now.addMSecs(700); };
    runUntil(at("2017-05-10T11:00:30.000"));
    EXPECT_EQ(
        firedAs(QStringLiteral("hh:mm")),
        (std::vector<std::string>{"11:00 HOURLY", "11:00 FIVE", "11:00 TEN", "11:00 THIRTY"}));
    onEvent = nullptr;
}

TEST_F(EventClockTest, StoredMarksAreCaughtUpFromTheEventLoopRightAfterStart) {
    startAt(at("2018-03-15T10:20:30.000"));
    clock->SetStoredMarks(52, 12, 2017);
    clock->Start();
    // Start only queues the catch-up; no launch may happen inside it. The minute events stay out
    // of the result because the check falls in second 30.
    EXPECT_TRUE(fired.empty());
    QCoreApplication::processEvents();
    EXPECT_EQ(
        firedAs(QStringLiteral("hh:mm:ss.zzz")),
        (std::vector<std::string>{"10:20:30.000 WEEK", "10:20:30.000 MONTH", "10:20:30.000 YEAR"}));
}

// ---- The alarm's moments.

// From whatever point of a minute it is armed, and however late it rang, the alarm is aimed at
// second 0 of the next minute.
TEST_F(EventClockTest, AlarmAimsAtTheNextSecondZeroFromAnyPoint) {
    // No minute event falls on minute 7 and the hour stays the same, so ringing at any point of it
    // launches nothing, as checked at the end.
    const QDateTime minute = at("2017-05-10T10:07:00.000");
    const QDateTime next = at("2017-05-10T10:08:00.000");
    startAt(minute);
    // Steps of 7 ms reach from 0 to 59997. The first matters most: exactly at second 0 the alarm
    // must be aimed a whole minute ahead, not at the moment that is already here. The assertions
    // stop at the first wrong aim instead of reporting thousands.
    for (int ms = 0; ms < 60000; ms += 7) {
        now = minute.addMSecs(ms);
        clock->Start();
        ASSERT_EQ(armedFor(), next) << "after Start at " << ms << " ms";
        alarm->Ring();
        ASSERT_EQ(armedFor(), next) << "after ringing at " << ms << " ms";
    }
    EXPECT_TRUE(fired.empty());
}

// A stretch of time and how often each event must run in it. An event not named in runs must not
// run at all, since the whole maps are compared.
struct Span {
    const char* name;
    const char* start;
    const char* end;
    qint64 lateMs; // how late the program handles the alarm each time it rings
    std::map<std::string, int> runs;
};

void PrintTo(const Span& span, std::ostream* out) {
    *out << span.name;
}

class EventClockSpan : public EventClockTest, public ::testing::WithParamInterface<Span> {};

// Driven by its alarm alone, the clock fires every slot of the span once, within its second 0.
TEST_P(EventClockSpan, EverySlotFiresOnceInItsSecondZero) {
    const Span& span = GetParam();
    startAt(at(span.start));
    clock->Start();
    runUntil(at(span.end), span.lateMs);
    std::map<std::string, int> counted;
    std::set<std::string> seen;
    for (const Fired& f : fired) {
        ++counted[f.event];
        // This format stops at whole seconds, so two launches of one event within the same second
        // give the same text and the second insert fails.
        const std::string when = f.when.toString(Qt::ISODate).toStdString();
        EXPECT_EQ(f.when.time().second(), 0) << f.event << " at " << when;
        EXPECT_TRUE(seen.insert(when + ' ' + f.event).second) << f.event << " twice at " << when;
    }
    EXPECT_EQ(counted, span.runs);
}

// QUARTER runs at 15, 30 and 45 past but not on the full hour, hence 3 an hour and 72 a day.
// AcrossTheYear starts just after 23:00, so FIVE runs 11 times before midnight and 12 times from
// midnight on, 23 in all. That midnight leads from Sunday of week 52 to Monday of week 1, which
// adds one each of WEEK, MONTH and YEAR.
INSTANTIATE_TEST_SUITE_P(
    Alarm, EventClockSpan,
    ::testing::Values(
        Span{"ThreeHoursOnTime",
             "2017-05-10T09:59:30.123",
             "2017-05-10T12:59:59.000",
             0,
             {{"FIVE", 36}, {"TEN", 18}, {"QUARTER", 9}, {"THIRTY", 6}, {"HOURLY", 3}}},
        Span{"ThreeHoursHandled450msLate",
             "2017-05-10T09:59:30.123",
             "2017-05-10T12:59:59.000",
             450,
             {{"FIVE", 36}, {"TEN", 18}, {"QUARTER", 9}, {"THIRTY", 6}, {"HOURLY", 3}}},
        Span{"WholeDay",
             "2017-05-30T23:59:30.000",
             "2017-05-31T23:59:59.999",
             37,
             {{"FIVE", 288},
              {"TEN", 144},
              {"QUARTER", 72},
              {"THIRTY", 48},
              {"HOURLY", 24},
              {"DAILY", 1}}},
        Span{"AcrossTheYear",
             "2017-12-31T23:00:00.500",
             "2018-01-01T00:59:59.000",
             5,
             {{"FIVE", 23},
              {"TEN", 11},
              {"QUARTER", 6},
              {"THIRTY", 3},
              {"HOURLY", 1},
              {"DAILY", 1},
              {"WEEK", 1},
              {"MONTH", 1},
              {"YEAR", 1}}}),
    [](const ::testing::TestParamInfo<Span>& info) { return info.param.name; });

// ---- The wall clock set, or the machine asleep.

struct Jump {
    const char* name;
    const char* start;
    const char* from; // the alarm runs the clock until here
    const char* to;   // then the wall clock shows this at once, and the alarm rings
    const char* end;  // and runs it on until here
    std::vector<std::string> expected; // "hh:mm:ss.zzz EVENT" of everything fired
};

void PrintTo(const Jump& jump, std::ostream* out) {
    *out << jump.name;
}

class EventClockJump : public EventClockTest, public ::testing::WithParamInterface<Jump> {};

// What changed fires at the first check after the jump, which the alarm makes at once; the
// minute slots passed meanwhile are not run late, and none runs twice.
TEST_P(EventClockJump, FiresWhatChangedAtOnceAndNoSlotLateOrTwice) {
    const Jump& jump = GetParam();
    startAt(at(jump.start));
    clock->Start();
    // The 4 ms of lateness is why regular launches end in .004, while those made by the jump show
    // its exact time.
    runUntil(at(jump.from), 4);
    jumpTo(at(jump.to));
    runUntil(at(jump.end), 4);
    EXPECT_EQ(firedAs(QStringLiteral("hh:mm:ss.zzz")), jump.expected);
}

// After the jump from 10:35:20 back to 10:25:20, the slots 10:30 and 10:35 come round again
// without a launch, and 10:40 is the first to run. A jump of a whole day back is treated
// otherwise: DAILY fires at once and FIVE runs again at 10:25. Going forward, 10:20 to
// 11:50:30.250 fires a single HOURLY for the changed hour, and the slots in between are dropped.
// Jumps within one minute, even back into its second 0, launch nothing.
INSTANTIATE_TEST_SUITE_P(
    Alarm, EventClockJump,
    ::testing::Values(
        Jump{"ForwardAnHourAndAHalf",
             "2017-05-10T10:19:30.000",
             "2017-05-10T10:20:30.000",
             "2017-05-10T11:50:30.250",
             "2017-05-10T11:55:30.000",
             {"10:20:00.004 FIVE", "10:20:00.004 TEN", "11:50:30.250 HOURLY", "11:55:00.004 FIVE"}},
        Jump{"ForwardTwoDaysIntoANewMonth",
             "2017-05-30T10:19:30.000",
             "2017-05-30T10:20:30.000",
             "2017-06-01T10:25:10.000",
             "2017-06-01T10:30:30.000",
             {"10:20:00.004 FIVE", "10:20:00.004 TEN", "10:25:10.000 MONTH", "10:25:10.000 DAILY",
              "10:30:00.004 FIVE", "10:30:00.004 TEN", "10:30:00.004 QUARTER",
              "10:30:00.004 THIRTY"}},
        Jump{"AsleepOverSlotsWokenInTheNextHour",
             "2017-05-10T10:19:30.000",
             "2017-05-10T10:20:30.000",
             "2017-05-10T12:07:41.900",
             "2017-05-10T12:10:30.000",
             {"10:20:00.004 FIVE", "10:20:00.004 TEN", "12:07:41.900 HOURLY", "12:10:00.004 FIVE",
              "12:10:00.004 TEN"}},
        Jump{"BackTenMinutesRunsNoSlotTwice",
             "2017-05-10T10:24:30.000",
             "2017-05-10T10:35:20.000",
             "2017-05-10T10:25:20.000",
             "2017-05-10T10:45:30.000",
             {"10:25:00.004 FIVE", "10:30:00.004 FIVE", "10:30:00.004 TEN", "10:30:00.004 QUARTER",
              "10:30:00.004 THIRTY", "10:35:00.004 FIVE", "10:40:00.004 FIVE", "10:40:00.004 TEN",
              "10:45:00.004 FIVE", "10:45:00.004 QUARTER"}},
        // Far enough back, the slots come round again, as the calendar events do.
        Jump{"BackADayRunsTheSlotsAgain",
             "2017-05-11T10:24:30.000",
             "2017-05-11T10:30:20.000",
             "2017-05-10T10:24:20.000",
             "2017-05-10T10:25:30.000",
             {"10:25:00.004 FIVE", "10:30:00.004 FIVE", "10:30:00.004 TEN", "10:30:00.004 QUARTER",
              "10:30:00.004 THIRTY", "10:24:20.000 DAILY", "10:25:00.004 FIVE"}},
        Jump{"ForwardInsideTheMinute",
             "2017-05-10T10:29:30.000",
             "2017-05-10T10:30:10.000",
             "2017-05-10T10:30:50.000",
             "2017-05-10T10:35:30.000",
             {"10:30:00.004 FIVE", "10:30:00.004 TEN", "10:30:00.004 QUARTER",
              "10:30:00.004 THIRTY", "10:35:00.004 FIVE"}},
        Jump{"BackInsideTheMinuteToSecondZero",
             "2017-05-10T10:29:30.000",
             "2017-05-10T10:30:40.000",
             "2017-05-10T10:30:00.300",
             "2017-05-10T10:35:30.000",
             {"10:30:00.004 FIVE", "10:30:00.004 TEN", "10:30:00.004 QUARTER",
              "10:30:00.004 THIRTY", "10:35:00.004 FIVE"}},
        Jump{"BackOverSecondZeroJustAfterIt",
             "2017-05-10T10:29:30.000",
             "2017-05-10T10:30:00.500",
             "2017-05-10T10:29:59.200",
             "2017-05-10T10:31:30.000",
             {"10:30:00.004 FIVE", "10:30:00.004 TEN", "10:30:00.004 QUARTER",
              "10:30:00.004 THIRTY"}}),
    [](const ::testing::TestParamInfo<Jump>& info) { return info.param.name; });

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
        // Also catches a time that failed to parse, which would otherwise leave the loop running
        // over a meaningless range.
        ASSERT_LT(first, last);
        startAt(QDateTime::fromSecsSinceEpoch(first, berlin));
        // Steps through elapsed seconds and not through the time shown, so the repeated autumn
        // hour is really passed twice: that case takes 3610 seconds, the spring one 10. The
        // handler is called directly, with the alarm left out.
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

} // namespace
