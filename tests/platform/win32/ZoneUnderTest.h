#pragma once

// The zone suites run once per zone: CTest starts them with TZ set, which Wine turns into the
// zone the Windows time calls use (on Windows it is the system's zone, and TZ only the C
// library's). Each suite holds its expectations for every zone it is run in.

#include <cstdlib>
#include <string>

namespace zelk::test {

inline std::string ZoneUnderTest() {
    const char* zone = std::getenv("TZ");
    return zone == nullptr ? std::string() : std::string(zone);
}

} // namespace zelk::test
