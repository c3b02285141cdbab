#include "LocalClock.h"

#include <ctime>

namespace zelk::platform {

namespace {

constexpr long kNanosecondsPerMillisecond = 1000000;

// The C library loads the zone once for localtime_r; tzset looks at it again, which costs a
// look at the zone file on disk.
void RefreshZoneOncePerMinute(std::time_t now) {
    static std::time_t lastMinute = -1;
    if (now / 60 == lastMinute)
        return;
    lastMinute = now / 60;
    tzset();
}

} // namespace

LocalClockReading ReadLocalClock() {
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    return LocalClockAt(now);
}

LocalClockReading LocalClockAt(const timespec& instant) {
    RefreshZoneOncePerMinute(instant.tv_sec);
    tm local{};
    localtime_r(&instant.tv_sec, &local);
    return {.year = local.tm_year + 1900,
            .month = local.tm_mon + 1,
            .day = local.tm_mday,
            .hour = local.tm_hour,
            .minute = local.tm_min,
            .second = local.tm_sec,
            .millisecond = static_cast<int>(instant.tv_nsec / kNanosecondsPerMillisecond),
            .utcOffsetSeconds = static_cast<int>(local.tm_gmtoff)};
}

} // namespace zelk::platform
