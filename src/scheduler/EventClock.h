#pragma once

// The event clock names the timed schedule events: FIVE, TEN, QUARTER and THIRTY at second 0
// of their minutes; WEEK, MONTH, YEAR, HOURLY and DAILY when the week, month, year, hour or day
// differs from the one seen last. It does nothing while the switch is off.
//
// Every one of them can happen only at second 0 of a minute, so the clock sleeps until the
// next such moment of the wall clock and then checks them all, calendar first. It checks at
// once when the wall clock is set or the machine wakes from sleep, and when the switch goes on.

#include "WallClockAlarm.h"

#include <QDateTime>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

// The wall clock the program reads and sleeps on: the system's, or a test's own.
struct WallClock {
    // The local date and time.
    std::function<QDateTime()> now;
    // A wake-up that rings at moments of that same clock.
    std::function<std::unique_ptr<zelk::platform::WallClockAlarm>()> newAlarm;
};

// The system's local date and time and its alarm.
WallClock SystemWallClock();
QDateTime SystemLocalTime();

class EventClock : public QObject {
    Q_OBJECT
public:
    using SwitchQuery = std::function<bool()>;
    using EventRunner = std::function<void(const QString& event)>;

    // Marks start from the clock; nothing is checked until Start.
    EventClock(const WallClock& clock, SwitchQuery isEnabled, EventRunner runEvent,
               QObject* parent = nullptr);

    // The week, month and year last seen, as stored by the previous run. Until this is called
    // they hold the clock's week, month and year at construction, the defaults for a first run.
    void SetStoredMarks(int lastWeek, int lastMonth, int lastYear);
    int LastWeek() const { return LastWeek_; }
    int LastMonth() const { return LastMonth_; }
    int LastYear() const { return LastYear_; }

    // Checks from the event loop at once, then sleeps until the next second 0.
    void Start();
    // The switch went on: the events whose time has come while it was off are checked for from
    // the event loop at once, not at the next minute.
    void SwitchedOn();

    // The checks. Each returns at once while the switch is off, and while it is already under
    // way further up the stack (a launch lets events be handled). An exception from the runner
    // goes on to the caller after the mark has been set.
    void tmrTimeTimer();
    void tmrFiveTimer();
    void tmrTenTimer();
    void tmrQuarterTimer();
    void tmrThirtyTimer();

signals:
    // The clock woke for its checks, switch on or off: at second 0 of every minute, and when
    // the wall clock was set or the machine woke from sleep. A look that is due about once a
    // minute rides this wake-up instead of waking the program up on its own.
    void Woke();

private:
    struct MinuteEvent {
        MinuteEvent(const char* eventName, bool (*qualifyingMinute)(int minute))
            : name(eventName), qualifies(qualifyingMinute) {}

        const char* name;
        bool (*qualifies)(int minute);
        int mark = 0; // the minute of the hour at which it last fired
        // The minute (counted from 1970 in UTC) at which it last fired: a clock set back
        // must not run it again for a slot it has run already.
        std::optional<std::int64_t> lastSlot;
        bool underWay = false;
    };

    void Wake();
    void ArmForNextMinute();
    // The checks on a reading of the clock, taken once they are under way.
    void CheckCalendar(const std::function<QDateTime()>& reading);
    void CheckMinute(MinuteEvent& event, const std::function<QDateTime()>& reading);

    std::function<QDateTime()> clock_;
    std::unique_ptr<zelk::platform::WallClockAlarm> alarm_;
    SwitchQuery isEnabled_;
    EventRunner runEvent_;

    MinuteEvent five_;
    MinuteEvent ten_;
    MinuteEvent quarter_;
    MinuteEvent thirty_;
    bool calendarUnderWay_ = false;
    int LastHour_ = 0;
    int LastDay_ = 0;
    int LastMonth_ = 0;
    int LastWeek_ = 0;
    int LastYear_ = 0;
};
