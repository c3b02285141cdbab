#pragma once

#include <ctime>

namespace zelk::platform {

// The wall clock in the system's time zone, broken into its fields.
struct LocalClockReading {
    int year;
    int month;  // 1-12
    int day;    // 1-31
    int hour;   // 0-23
    int minute; // 0-59
    int second; // 0-60
    int millisecond;
    int utcOffsetSeconds;

    bool operator==(const LocalClockReading&) const = default;
};

// Reads the clock without touching the disk: the time zone is looked up again at most once a
// minute, so a change of the system's zone is followed within a minute.
LocalClockReading ReadLocalClock();

// The reading for the given instant, as ReadLocalClock gives it for the present one: the zone
// is looked up again when the instant lies in another minute than the previous reading's.
LocalClockReading LocalClockAt(const timespec& instant);

} // namespace zelk::platform
