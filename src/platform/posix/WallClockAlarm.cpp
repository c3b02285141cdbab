#include "WallClockAlarm.h"

#include <QSocketNotifier>

#include <cerrno>
#include <cstdint>
#include <system_error>

#include <sys/timerfd.h>
#include <unistd.h>

namespace zelk::platform {

namespace {

// A timer on the real-time clock, armed for an absolute moment, so it follows the wall clock
// through steps and sleep; with cancel-on-set, setting the clock also ends the wait, so a
// moment armed before the clock went back is not waited for.
class TimerFdAlarm final : public WallClockAlarm {
public:
    TimerFdAlarm() : fd_(::timerfd_create(CLOCK_REALTIME, TFD_NONBLOCK | TFD_CLOEXEC)) {
        if (fd_ < 0)
            throw std::system_error(errno, std::generic_category(), "timerfd_create");
        notifier_ = new QSocketNotifier(fd_, QSocketNotifier::Read, this);
        connect(notifier_, &QSocketNotifier::activated, this, &TimerFdAlarm::ReadExpiry);
    }

    ~TimerFdAlarm() override {
        delete notifier_;
        ::close(fd_);
    }

    TimerFdAlarm(const TimerFdAlarm&) = delete;
    TimerFdAlarm& operator=(const TimerFdAlarm&) = delete;

    void ArmAt(std::int64_t utcMilliseconds) override {
        itimerspec when{};
        when.it_value.tv_sec = static_cast<time_t>(utcMilliseconds / 1000);
        when.it_value.tv_nsec = static_cast<long>(utcMilliseconds % 1000) * 1000000;
        // A zero moment would disarm the timer instead of ringing at once.
        if (when.it_value.tv_sec <= 0)
            when.it_value = {0, 1};
        if (::timerfd_settime(fd_, TFD_TIMER_ABSTIME | TFD_TIMER_CANCEL_ON_SET, &when, nullptr) !=
            0)
            throw std::system_error(errno, std::generic_category(), "timerfd_settime");
    }

private:
    void ReadExpiry() {
        std::uint64_t expiries = 0;
        if (::read(fd_, &expiries, sizeof expiries) == sizeof expiries) {
            emit Rang();
            return;
        }
        if (errno == ECANCELED) {
            // The clock was set; the old moment would still ring later.
            const itimerspec off{};
            ::timerfd_settime(fd_, 0, &off, nullptr);
            emit Rang();
        }
    }

    int fd_;
    QSocketNotifier* notifier_ = nullptr;
};

} // namespace

std::unique_ptr<WallClockAlarm> CreateSystemWallClockAlarm() {
    return std::make_unique<TimerFdAlarm>();
}

} // namespace zelk::platform
