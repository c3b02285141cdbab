/*
 * Turns a moment into a local calendar reading with its UTC offset. ReadLocalClock changes the
 * system's ticks since 1601 into a timespec since 1970 and hands it to LocalClockAt, which does
 * the calendar work. The zone rules come from a cache shared by both paths and keyed by the minute
 * of the instant asked about.
 */
#include "LocalClock.h"

#include <windows.h>

namespace zelk::platform {

namespace {

constexpr ULONGLONG kTicksPerSecond = 10'000'000; // a FILETIME counts 100 ns
constexpr ULONGLONG kSecondsFrom1601To1970 = 11'644'473'600;
constexpr long kNanosecondsPerTick = 100;
constexpr long kNanosecondsPerMillisecond = 1'000'000;

ULONGLONG Ticks(const FILETIME& time) {
    return (ULONGLONG{time.dwHighDateTime} << 32) | time.dwLowDateTime;
}

// The zone's rules are asked for again at most once a minute, so a change of the system's zone
// shows within a minute.
const TIME_ZONE_INFORMATION& ZoneOncePerMinute(std::time_t now) {
    static std::time_t lastMinute = -1;
    static TIME_ZONE_INFORMATION zone{};
    // Any other minute, earlier or later, asks again; the starting -1 matches no minute from 1970
    // on, so the first such call fills the zone.
    if (now / 60 != lastMinute) {
        lastMinute = now / 60;
        ::GetTimeZoneInformation(&zone);
    }
    return zone;
}

} // namespace

LocalClockReading ReadLocalClock() {
    FILETIME now{};
    ::GetSystemTimePreciseAsFileTime(&now);
    const ULONGLONG ticks = Ticks(now);
    timespec instant{};
    instant.tv_sec = static_cast<std::time_t>(ticks / kTicksPerSecond - kSecondsFrom1601To1970);
    // A remainder of 1,234,567 ticks gives 123,456,700 ns, later read as 123 ms.
    instant.tv_nsec = static_cast<long>(ticks % kTicksPerSecond) * kNanosecondsPerTick;
    return LocalClockAt(instant);
}

LocalClockReading LocalClockAt(const timespec& instant) {
    // The fraction of a second stays out, so the offset below comes from whole seconds; the
    // milliseconds are taken from tv_nsec.
    const ULONGLONG ticks =
        (static_cast<ULONGLONG>(instant.tv_sec) + kSecondsFrom1601To1970) * kTicksPerSecond;
    const FILETIME universalTime{.dwLowDateTime = static_cast<DWORD>(ticks),
                                 .dwHighDateTime = static_cast<DWORD>(ticks >> 32)};
    SYSTEMTIME universal{};
    SYSTEMTIME local{};
    FILETIME localTime{};
    ::FileTimeToSystemTime(&universalTime, &universal);
    ::SystemTimeToTzSpecificLocalTime(&ZoneOncePerMinute(instant.tv_sec), &universal, &local);
    ::SystemTimeToFileTime(&local, &localTime);
    // Two hours east gives 72,000,000,000 ticks, or 7200 seconds. West of UTC the unsigned
    // difference wraps, and the cast makes it negative.
    const auto offsetTicks = static_cast<LONGLONG>(Ticks(localTime) - ticks);
    return {.year = local.wYear,
            .month = local.wMonth,
            .day = local.wDay,
            .hour = local.wHour,
            .minute = local.wMinute,
            .second = local.wSecond,
            .millisecond = static_cast<int>(instant.tv_nsec / kNanosecondsPerMillisecond),
            .utcOffsetSeconds =
                static_cast<int>(offsetTicks / static_cast<LONGLONG>(kTicksPerSecond))};
}

} // namespace zelk::platform
