// The wall clock in the system's zone: fixed instants broken into local fields with the zone's
// offset, and the present reading.

#include "LocalClock.h"

#include "ZoneUnderTest.h"

#include <gtest/gtest.h>

#include <ostream>
#include <vector>

using zelk::platform::LocalClockAt;
using zelk::platform::LocalClockReading;
using zelk::platform::ReadLocalClock;

namespace zelk::platform {
void PrintTo(const LocalClockReading& r, std::ostream* out) {
    *out << r.year << '-' << r.month << '-' << r.day << ' ' << r.hour << ':' << r.minute << ':'
         << r.second << '.' << r.millisecond << " offset " << r.utcOffsetSeconds;
}
} // namespace zelk::platform

namespace {

struct Reading {
    const char* zone;
    std::time_t instant;
    long nanoseconds;
    LocalClockReading expected;
};

// 2024-01-15 12:34:56.789 UTC and 2024-07-01 20:00:00.001 UTC.
const std::vector<Reading> kReadings = {
    {"UTC", 1705322096, 789'000'000, {2024, 1, 15, 12, 34, 56, 789, 0}},
    {"UTC", 1719864000, 1'500'000, {2024, 7, 1, 20, 0, 0, 1, 0}},
    {"Asia/Kolkata", 1705322096, 789'000'000, {2024, 1, 15, 18, 4, 56, 789, 19800}},
    {"Asia/Kolkata", 1719864000, 1'500'000, {2024, 7, 2, 1, 30, 0, 1, 19800}},
    {"America/New_York", 1705322096, 789'000'000, {2024, 1, 15, 7, 34, 56, 789, -18000}},
    {"America/New_York", 1719864000, 1'500'000, {2024, 7, 1, 16, 0, 0, 1, -14400}},
};

TEST(LocalClock, FixedInstantsReadInTheZone) {
    const std::string zone = zelk::test::ZoneUnderTest();
    int checked = 0;
    for (const Reading& reading : kReadings) {
        if (zone != reading.zone)
            continue;
        timespec instant{};
        instant.tv_sec = reading.instant;
        instant.tv_nsec = reading.nanoseconds;
        EXPECT_EQ(LocalClockAt(instant), reading.expected) << "at " << reading.instant;
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no expectations for the zone '" << zone << "'";
}

// The reading of now is the reading of the same second taken apart by the zone's rules; a
// second that passes between the two is taken again.
TEST(LocalClock, ReadsThePresent) {
    for (int attempt = 0; attempt < 3; ++attempt) {
        LocalClockReading present = ReadLocalClock();
        timespec now{};
        now.tv_sec = std::time(nullptr);
        LocalClockReading expected = LocalClockAt(now);
        present.millisecond = 0;
        if (present == expected || attempt == 2) {
            EXPECT_EQ(present, expected);
            return;
        }
    }
}

} // namespace
