#include "LocalClock.h"
#include "EnvGuard.h"

#include <gtest/gtest.h>

#include <ctime>
#include <ostream>

namespace zelk::platform {

void PrintTo(const LocalClockReading& r, std::ostream* out) {
    *out << r.year << "-" << r.month << "-" << r.day << " " << r.hour << ":" << r.minute << ":"
         << r.second << "." << r.millisecond << " offset " << r.utcOffsetSeconds;
}

} // namespace zelk::platform

namespace {

using zelk::platform::LocalClockAt;
using zelk::platform::LocalClockReading;

// Wednesday 13 March 2024, 10:07:30.250 UTC.
constexpr std::time_t kInstant = 1710324450;
constexpr long kQuarterSecond = 250000000;

struct ZoneCase {
    const char* zone;
    LocalClockReading expected;
};

void PrintTo(const ZoneCase& c, std::ostream* out) {
    *out << c.zone;
}

// The program never calls tzset itself: a zone set while it runs must reach its readings
// through the clock's own refresh, here by reading an instant in another minute each time.
class ZoneTable : public ::testing::TestWithParam<ZoneCase> {};

TEST_P(ZoneTable, ReadingsFollowTheZoneSetWhileRunning) {
    static std::time_t minutesLater = 0;
    minutesLater += 60;
    zelk::test::EnvGuard environment;
    environment.set("TZ", GetParam().zone);
    // Each case reads the table's instant a minute later than the case before, so that no two
    // readings share a minute.
    LocalClockReading expected = GetParam().expected;
    expected.minute += static_cast<int>(minutesLater / 60);
    const timespec instant{kInstant + minutesLater, kQuarterSecond};
    EXPECT_EQ(LocalClockAt(instant), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Zones, ZoneTable,
    ::testing::Values(ZoneCase{"UTC0", {2024, 3, 13, 10, 7, 30, 250, 0}},
                      ZoneCase{"Europe/Berlin", {2024, 3, 13, 11, 7, 30, 250, 3600}},
                      // Newfoundland's daylight time had begun on 10 March.
                      ZoneCase{"America/St_Johns", {2024, 3, 13, 7, 37, 30, 250, -9000}},
                      ZoneCase{"Asia/Kathmandu", {2024, 3, 13, 15, 52, 30, 250, 20700}},
                      ZoneCase{"Pacific/Kiritimati", {2024, 3, 14, 0, 7, 30, 250, 50400}}),
    [](const ::testing::TestParamInfo<ZoneCase>& info) {
        std::string name = info.param.zone;
        for (char& c : name) {
            if (c == '/')
                c = '_';
        }
        return name;
    });

// The zone is looked up once a minute rather than at every tick: a change shows from the first
// reading in a new minute on.
TEST(LocalClock, ZoneChangeShowsFromTheNextMinuteOn) {
    zelk::test::EnvGuard environment;
    environment.set("TZ", "UTC0");
    const std::time_t start = kInstant + 24 * 3600;
    EXPECT_EQ(LocalClockAt({start, 0}).hour, 10);
    environment.set("TZ", "Asia/Kathmandu");
    const LocalClockReading sameMinute = LocalClockAt({start + 20, 0});
    EXPECT_EQ(sameMinute.hour, 10);
    EXPECT_EQ(sameMinute.utcOffsetSeconds, 0);
    const LocalClockReading nextMinute = LocalClockAt({start + 40, 0});
    EXPECT_EQ(nextMinute.hour, 15);
    EXPECT_EQ(nextMinute.minute, 53);
    EXPECT_EQ(nextMinute.utcOffsetSeconds, 20700);
}

// The present instant, read through the system clock, lies between two readings of time().
TEST(LocalClock, ReadsThePresent) {
    zelk::test::EnvGuard environment;
    environment.set("TZ", "UTC0");
    // time() reads the coarse clock, which can still be in the last second when the precise
    // clock the program reads is in the next: both bounds come from the precise clock.
    const auto preciseSeconds = [] {
        timespec instant{};
        clock_gettime(CLOCK_REALTIME, &instant);
        return instant.tv_sec;
    };
    const std::time_t before = preciseSeconds();
    const LocalClockReading now = zelk::platform::ReadLocalClock();
    const std::time_t after = preciseSeconds();
    tm fields{};
    fields.tm_year = now.year - 1900;
    fields.tm_mon = now.month - 1;
    fields.tm_mday = now.day;
    fields.tm_hour = now.hour;
    fields.tm_min = now.minute;
    fields.tm_sec = now.second;
    const std::time_t read = timegm(&fields);
    EXPECT_LE(before, read);
    EXPECT_LE(read, after);
    EXPECT_EQ(now.utcOffsetSeconds, 0);
}

} // namespace
