#pragma once

// A file's age stamp: its last-write time as the local wall clock shows it now, packed as an
// MS-DOS date and time (date in the high 16 bits, time in the low 16 bits, two-second steps).
// The file watch compares stamps to see that a file changed.

#include <cstdint>
#include <ctime>
#include <string>

namespace zelk::platform {

// The stamp of the file at path, or -1 when path names no existing file (missing, or a
// folder) or its time cannot be packed (local year before 1980 or after 2107). Links are
// followed. The time is moved into local time by the zone's offset from UTC at this moment,
// not the offset at the file's own time, so every stamp moves when daylight saving starts or
// ends.
std::int32_t FileAgeStamp(const std::string& path);

// The stamp as it reads at the moment now, in the zone that TZ (or the system) names.
std::int32_t FileAgeStampAt(const std::string& path, std::time_t now);

} // namespace zelk::platform
