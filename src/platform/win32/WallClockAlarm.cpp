#include "WallClockAlarm.h"

#include "WideText.h"

#include <QWinEventNotifier>

#include <algorithm>
#include <cstdint>
#include <system_error>

#include <windows.h>

namespace zelk::platform {

namespace {

// 100-ns units from 1601-01-01, where the system's time starts, to 1970-01-01.
constexpr std::int64_t kUnixEpochInSystemUnits = 116'444'736'000'000'000;

class TimerHandle {
public:
    TimerHandle() : handle_(::CreateWaitableTimerW(nullptr, FALSE, nullptr)) {
        if (handle_ == nullptr)
            throw std::system_error(SystemError(::GetLastError()), "CreateWaitableTimerW");
    }
    ~TimerHandle() { ::CloseHandle(handle_); }
    TimerHandle(const TimerHandle&) = delete;
    TimerHandle& operator=(const TimerHandle&) = delete;

    HANDLE get() const { return handle_; }

private:
    HANDLE handle_;
};

// A waitable timer given an absolute due time waits for that moment of the system clock, so
// it follows the clock when it is set and rings at once after a resume past the moment. An
// auto-reset timer is consumed by the wait, so the notifier sees each expiry once.
class WaitableTimerAlarm final : public WallClockAlarm {
public:
    WaitableTimerAlarm() : notifier_(timer_.get()) {
        connect(&notifier_, &QWinEventNotifier::activated, this, &WallClockAlarm::Rang);
    }

    void ArmAt(std::int64_t utcMilliseconds) override {
        LARGE_INTEGER due{};
        // A due time of zero or less would count as relative to now.
        due.QuadPart =
            std::max<std::int64_t>(utcMilliseconds, 1) * 10'000 + kUnixEpochInSystemUnits;
        if (!::SetWaitableTimer(timer_.get(), &due, 0, nullptr, nullptr, FALSE))
            throw std::system_error(SystemError(::GetLastError()), "SetWaitableTimer");
    }

private:
    // Declared first, so the notifier stops waiting before the handle closes.
    TimerHandle timer_;
    QWinEventNotifier notifier_;
};

} // namespace

std::unique_ptr<WallClockAlarm> CreateSystemWallClockAlarm() {
    return std::make_unique<WaitableTimerAlarm>();
}

} // namespace zelk::platform
