#include "EventClock.h"

#include "LocalClock.h"

#include <QTimeZone>
#include <QTimer>

#include <exception>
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

constexpr std::int64_t kMillisecondsPerMinute = 60000;
// How far back a clock set back must go before slots that ran already may run again.
constexpr std::int64_t kRerunAfterMinutes = 60;

// Runs a check only while no run of it is under way further up the stack.
class UnderWay {
public:
    explicit UnderWay(bool& flag) : flag_(flag), entered_(!flag) { flag_ = true; }
    ~UnderWay() {
        if (entered_)
            flag_ = false;
    }
    UnderWay(const UnderWay&) = delete;
    UnderWay& operator=(const UnderWay&) = delete;
    bool Entered() const { return entered_; }

private:
    bool& flag_;
    bool entered_;
};

} // namespace

EventClock::EventClock(const WallClock& clock, SwitchQuery isEnabled, EventRunner runEvent,
                       QObject* parent)
    : QObject(parent), clock_(clock.now), alarm_(clock.newAlarm()),
      isEnabled_(std::move(isEnabled)), runEvent_(std::move(runEvent)), five_{"FIVE", everyFive},
      ten_{"TEN", everyTen}, quarter_{"QUARTER", quarterPast}, thirty_{"THIRTY", onTheHalfHour} {
    const QDateTime now = clock_();
    LastHour_ = now.time().hour();
    LastDay_ = now.date().day();
    for (MinuteEvent* event : {&five_, &ten_, &quarter_, &thirty_})
        event->mark = now.time().minute();
    LastWeek_ = now.date().weekNumber();
    LastMonth_ = now.date().month();
    LastYear_ = now.date().year();
    connect(alarm_.get(), &zelk::platform::WallClockAlarm::Rang, this, &EventClock::Wake);
}

void EventClock::SetStoredMarks(int lastWeek, int lastMonth, int lastYear) {
    LastWeek_ = lastWeek;
    LastMonth_ = lastMonth;
    LastYear_ = lastYear;
}

void EventClock::Start() {
    ArmForNextMinute();
    // A week, month or year that changed while the program was not running is caught up at
    // once.
    QTimer::singleShot(0, this, &EventClock::Wake);
}

void EventClock::SwitchedOn() {
    QTimer::singleShot(0, this, &EventClock::Wake);
}

void EventClock::ArmForNextMinute() {
    const QDateTime now = clock_();
    const std::int64_t intoMinute = now.time().second() * 1000LL + now.time().msec();
    alarm_->ArmAt(now.toMSecsSinceEpoch() - intoMinute + kMillisecondsPerMinute);
}

void EventClock::Wake() {
    // Armed first: a check that lets events be handled while it launches must not hold up the
    // next minute's checks.
    ArmForNextMinute();
    // Every check looks at the moment the alarm rang: the launches of one event take time,
    // and the events after it must not miss their second 0 for that.
    const QDateTime now = clock_();
    const auto guarded = [](const std::function<void()>& check) {
        try {
            check();
        } catch (const std::exception&) {
            // The runner has told the user; the other events of this moment still run.
        }
    };
    guarded([this, &now] { CheckCalendar([&now] { return now; }); });
    for (MinuteEvent* event : {&five_, &ten_, &quarter_, &thirty_})
        guarded([this, event, &now] { CheckMinute(*event, [&now] { return now; }); });
    emit Woke();
}

void EventClock::tmrTimeTimer() {
    CheckCalendar(clock_);
}

void EventClock::CheckCalendar(const std::function<QDateTime()>& reading) {
    if (!isEnabled_())
        return;
    const UnderWay underWay(calendarUnderWay_);
    if (!underWay.Entered())
        return;
    const QDateTime now = reading();
    const int hour = now.time().hour();
    const int day = now.date().day();
    const int month = now.date().month();
    const int week = now.date().weekNumber();
    const int year = now.date().year();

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

void EventClock::CheckMinute(MinuteEvent& event, const std::function<QDateTime()>& reading) {
    if (!isEnabled_())
        return;
    const UnderWay underWay(event.underWay);
    if (!underWay.Entered())
        return;
    const QDateTime now = reading();
    const int minute = now.time().minute();
    if (!event.qualifies(minute) || minute == event.mark || now.time().second() != 0)
        return;
    const std::int64_t slot = now.toMSecsSinceEpoch() / kMillisecondsPerMinute;
    if (event.lastSlot && slot <= *event.lastSlot && *event.lastSlot - slot < kRerunAfterMinutes)
        return;
    event.mark = minute;
    event.lastSlot = slot;
    runEvent_(QString::fromLatin1(event.name));
}

void EventClock::tmrFiveTimer() {
    CheckMinute(five_, clock_);
}

void EventClock::tmrTenTimer() {
    CheckMinute(ten_, clock_);
}

void EventClock::tmrQuarterTimer() {
    CheckMinute(quarter_, clock_);
}

void EventClock::tmrThirtyTimer() {
    CheckMinute(thirty_, clock_);
}

QDateTime SystemLocalTime() {
    // Built with its offset from UTC rather than as Qt's local time, which would consult the
    // zone file on disk at each reading.
    const auto now = zelk::platform::ReadLocalClock();
    return QDateTime(QDate(now.year, now.month, now.day),
                     QTime(now.hour, now.minute, now.second, now.millisecond),
                     QTimeZone(now.utcOffsetSeconds));
}

WallClock SystemWallClock() {
    return {.now = SystemLocalTime, .newAlarm = zelk::platform::CreateSystemWallClockAlarm};
}
