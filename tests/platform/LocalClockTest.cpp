#include "LocalClock.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <optional>
#include <string>

namespace {

// Sets TZ for the test and puts the previous value back afterwards.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        if (const char* old = std::getenv("TZ"))
            previous_ = old;
        setenv("TZ", zone, 1);
    }
    ~ZoneGuard() {
        if (previous_)
            setenv("TZ", previous_->c_str(), 1);
        else
            unsetenv("TZ");
        tzset();
    }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

private:
    std::optional<std::string> previous_;
};

// The reading must agree with the C library's own broken-down local time, offset included.
TEST(LocalClock, AgreesWithTheSystemsLocalTimeInSeveralZones) {
    for (const char* zone : {"UTC0", "Europe/Berlin", "America/St_Johns", "Asia/Kathmandu"}) {
        SCOPED_TRACE(zone);
        const ZoneGuard guard(zone);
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
}

} // namespace
