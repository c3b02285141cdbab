#include "LocalClock.h"
#include "EnvGuard.h"

#include <gtest/gtest.h>

#include <ctime>

namespace {

// The reading must agree with the C library's own broken-down local time, offset included.
TEST(LocalClock, AgreesWithTheSystemsLocalTimeInSeveralZones) {
    for (const char* zone : {"UTC0", "Europe/Berlin", "America/St_Johns", "Asia/Kathmandu"}) {
        SCOPED_TRACE(zone);
        zelk::test::EnvGuard environment;
        environment.set("TZ", zone);
        tzset();
        const std::time_t before = std::time(nullptr);
        const auto reading = zelk::platform::ReadLocalClock();
        tm expected{};
        localtime_r(&before, &expected);
        EXPECT_EQ(reading.utcOffsetSeconds, expected.tm_gmtoff);
        EXPECT_EQ(reading.year, expected.tm_year + 1900);
        EXPECT_EQ(reading.month, expected.tm_mon + 1);
        EXPECT_EQ(reading.day, expected.tm_mday);
        EXPECT_EQ(reading.hour, expected.tm_hour);
        EXPECT_GE(reading.millisecond, 0);
        EXPECT_LT(reading.millisecond, 1000);
    }
    tzset();
}

} // namespace
