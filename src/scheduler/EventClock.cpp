#include "EventClock.h"

#include "LocalClock.h"

#include <QScopeGuard>

#include <utility>

namespace {

bool everyFive(int minute) {
    return minute % 5 == 0;
}
bool everyTen(int minute) {
    return minute % 10 == 0;
}
bool quarterPast(int minute) {
    return minute == 15 || minute == 30 || minute == 45;
}
bool onTheHalfHour(int minute) {
    return minute == 0 || minute == 30;
}

QTimer* makeTimer(QObject* owner, const char* name, int interval) {
    auto* timer = new QTimer(owner);
    timer->setObjectName(QString::fromLatin1(name));
    timer->setTimerType(Qt::PreciseTimer);
    timer->setInterval(interval);
    return timer;
}

// A minute event needs a tick within second 0. A timer restarted with a plain 1000 ms after
// each check drifts by the check's cost and now and then steps over a whole second, so the
// minute timers aim each next tick at half past a second instead.
int alignedInterval(const QDateTime& now) {
    // 1000 + (500 - ms): the next tick lands about 500 ms past the next second.
    const int interval = 1000 + (500 - now.time().msec());
    return interval >= 500 && interval <= 1500 ? interval : 1000;
}

// The calendar timer ticks on the whole and the half second, so that every other tick shares
// its wake-up with the minute timers instead of costing one of its own.
int halfSecondInterval(const QDateTime& now) {
    const int interval = 500 - now.time().msec() % 500;
    return interval < 250 ? interval + 500 : interval;
}

} // namespace

EventClock::EventClock(ClockFunction clock, SwitchQuery isEnabled, EventRunner runEvent,
                       QObject* parent)
    : QObject(parent), tmrTime(makeTimer(this, "tmrTime", 500)),
      tmrFive(makeTimer(this, "tmrFive", 1000)), tmrTen(makeTimer(this, "tmrTen", 1000)),
      tmrQuarter(makeTimer(this, "tmrQuarter", 1000)),
      tmrThirty(makeTimer(this, "tmrThirty", 1000)), clock_(std::move(clock)),
      isEnabled_(std::move(isEnabled)), runEvent_(std::move(runEvent)) {
    LastHour_ = clock_().time().hour();
    LastDay_ = clock_().date().day();
    FiveMark_ = clock_().time().minute();
    TenMark_ = clock_().time().minute();
    ThirtyMark_ = clock_().time().minute();
    QuarterMark_ = clock_().time().minute();
    LastWeek_ = clock_().date().weekNumber();
    LastMonth_ = clock_().date().month();
    LastYear_ = clock_().date().year();

    connect(tmrTime, &QTimer::timeout, this, [this] { tmrTimeTimer(); });
    connect(tmrFive, &QTimer::timeout, this, [this] { tmrFiveTimer(); });
    connect(tmrTen, &QTimer::timeout, this, [this] { tmrTenTimer(); });
    connect(tmrQuarter, &QTimer::timeout, this, [this] { tmrQuarterTimer(); });
    connect(tmrThirty, &QTimer::timeout, this, [this] { tmrThirtyTimer(); });
}

void EventClock::SetStoredMarks(int lastWeek, int lastMonth, int lastYear) {
    LastWeek_ = lastWeek;
    LastMonth_ = lastMonth;
    LastYear_ = lastYear;
}

void EventClock::Start() {
    tmrTime->start(halfSecondInterval(clock_()));
    for (QTimer* timer : {tmrFive, tmrTen, tmrQuarter, tmrThirty})
        startMinuteTimer(timer);
}

void EventClock::startMinuteTimer(QTimer* timer) {
    timer->start(alignedInterval(clock_()));
}

void EventClock::tmrTimeTimer() {
    if (!isEnabled_())
        return;
    const int hour = clock_().time().hour();
    const int day = clock_().date().day();
    const int month = clock_().date().month();
    const int week = clock_().date().weekNumber();
    const int year = clock_().date().year();

    tmrTime->stop();
    const auto restart = qScopeGuard([this] { tmrTime->start(halfSecondInterval(clock_())); });
    if (week != LastWeek_) {
        LastWeek_ = week;
        runEvent_(QStringLiteral("WEEK"));
    }
    if (month != LastMonth_) {
        LastMonth_ = month;
        runEvent_(QStringLiteral("MONTH"));
    }
    if (year != LastYear_) {
        LastYear_ = year;
        runEvent_(QStringLiteral("YEAR"));
    }
    if (hour != LastHour_) {
        LastHour_ = hour;
        runEvent_(QStringLiteral("HOURLY"));
    }
    if (day != LastDay_) {
        LastDay_ = day;
        runEvent_(QStringLiteral("DAILY"));
    }
}

void EventClock::checkMinute(QTimer* timer, int& mark, bool (*qualifies)(int minute),
                             const QString& event) {
    if (!isEnabled_())
        return;
    timer->stop();
    const auto restart = qScopeGuard([this, timer] { startMinuteTimer(timer); });
    const int minute = clock_().time().minute();
    const int second = clock_().time().second();
    if (qualifies(minute) && minute != mark && second == 0) {
        mark = minute;
        runEvent_(event);
    }
}

void EventClock::tmrFiveTimer() {
    checkMinute(tmrFive, FiveMark_, everyFive, QStringLiteral("FIVE"));
}

void EventClock::tmrTenTimer() {
    checkMinute(tmrTen, TenMark_, everyTen, QStringLiteral("TEN"));
}

void EventClock::tmrQuarterTimer() {
    checkMinute(tmrQuarter, QuarterMark_, quarterPast, QStringLiteral("QUARTER"));
}

void EventClock::tmrThirtyTimer() {
    checkMinute(tmrThirty, ThirtyMark_, onTheHalfHour, QStringLiteral("THIRTY"));
}

QDateTime SystemLocalTime() {
    // Built with its offset from UTC rather than as Qt's local time, which would consult the
    // zone file on disk at each of the many readings a second.
    const auto now = zelk::platform::ReadLocalClock();
    return QDateTime(QDate(now.year, now.month, now.day),
                     QTime(now.hour, now.minute, now.second, now.millisecond), Qt::OffsetFromUTC,
                     now.utcOffsetSeconds);
}
