#pragma once

// The zone suites run once per zone: CTest starts them with TZ set, which Wine turns into the
// system's zone for the process. On Windows itself TZ changes nothing, and every run checks
// the zone the machine is set to. The suites hold expectations for the zones named here.

#include "Win32Files.h"

#include <string>

#include <windows.h>

namespace zelk::test {

// The system's zone by the name of its place in the zone database.
inline std::string ZoneUnderTest() {
    DYNAMIC_TIME_ZONE_INFORMATION zone{};
    if (::GetDynamicTimeZoneInformation(&zone) == TIME_ZONE_ID_INVALID)
        return {};
    const std::wstring key = zone.TimeZoneKeyName;
    if (key == L"UTC" || key == L"Greenwich Standard Time")
        return "UTC";
    if (key == L"India Standard Time")
        return "Asia/Kolkata";
    if (key == L"Eastern Standard Time")
        return "America/New_York";
    return Utf8(std::filesystem::path(key));
}

} // namespace zelk::test
