#pragma once

// The event clock: five timers poll the local time and name the timed schedule events
// (FIVE, TEN, QUARTER, THIRTY from the minute timers; WEEK, MONTH, YEAR, HOURLY, DAILY from
// the calendar timer). It does nothing while the switch is off.

#include <QDateTime>
#include <QObject>
#include <QString>
#include <QTimer>

#include <functional>

class EventClock : public QObject {
    Q_OBJECT
public:
    using ClockFunction = std::function<QDateTime()>;
    using SwitchQuery = std::function<bool()>;
    using EventRunner = std::function<void(const QString& event)>;

    // The clock function gives the local date and time; the program passes the system clock,
    // tests pass their own. Marks start from the clock; the timers do not run until Start.
    EventClock(ClockFunction clock, SwitchQuery isEnabled, EventRunner runEvent,
               QObject* parent = nullptr);

    // The week, month and year last seen, as stored by the previous run. Until this is called
    // they hold the clock's week, month and year at construction, the defaults for a first run.
    void SetStoredMarks(int lastWeek, int lastMonth, int lastYear);
    int LastWeek() const { return LastWeek_; }
    int LastMonth() const { return LastMonth_; }
    int LastYear() const { return LastYear_; }

    void Start();

    // The timer handlers; public so that tests can drive a tick without waiting for it. A handler
    // that ran switches its timer on again on the way out, also when the runner throws; the
    // exception then goes on to the caller.
    void tmrTimeTimer();
    void tmrFiveTimer();
    void tmrTenTimer();
    void tmrQuarterTimer();
    void tmrThirtyTimer();

    QTimer* tmrTime;
    QTimer* tmrFive;
    QTimer* tmrTen;
    QTimer* tmrQuarter;
    QTimer* tmrThirty;

private:
    void checkMinute(QTimer* timer, int& mark, bool (*qualifies)(int minute), const QString& event);
    void startMinuteTimer(QTimer* timer);

    ClockFunction clock_;
    SwitchQuery isEnabled_;
    EventRunner runEvent_;

    int FiveMark_ = 0;
    int TenMark_ = 0;
    int ThirtyMark_ = 0;
    int QuarterMark_ = 0;
    int LastHour_ = 0;
    int LastDay_ = 0;
    int LastMonth_ = 0;
    int LastWeek_ = 0;
    int LastYear_ = 0;
};

// The program's clock: the system's local date and time.
QDateTime SystemLocalTime();
