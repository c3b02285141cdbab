/*
 * Turns a file's last write time into a packed DOS date and time in local time, or -1 when the
 * path is empty, cannot be examined, names a folder or has a date that does not fit.
 */
#include "FileAge.h"

#include <limits>

#include <sys/stat.h>

namespace zelk::platform {

namespace {

constexpr int kFirstYear = 1980;
constexpr int kLastYear = kFirstYear + 127; // seven bits of year

// The date fills the high 16 bits, so years from 2044 on give negative stamps (64 << 9 sets the
// top bit). None equals -1, which would need month 15.
std::int32_t PackDosDateTime(const std::tm& local) {
    const int year = local.tm_year + 1900;
    if (year < kFirstYear || year > kLastYear)
        return -1;
    const auto date = static_cast<std::uint32_t>(((year - kFirstYear) << 9) |
                                                 ((local.tm_mon + 1) << 5) | local.tm_mday);
    const auto time = static_cast<std::uint32_t>((local.tm_hour << 11) | (local.tm_min << 5) |
                                                 (local.tm_sec / 2));
    return static_cast<std::int32_t>((date << 16) | time);
}

} // namespace

std::int32_t FileAgeStamp(const std::string& path) {
    return FileAgeStampAt(path, std::time(nullptr));
}

std::int32_t FileAgeStampAt(const std::string& path, std::time_t now) {
    struct stat info {};
    if (path.empty() || ::stat(path.c_str(), &info) != 0 || S_ISDIR(info.st_mode))
        return -1;

    // The zone is looked up again each time, so a changed TZ is followed at once.
    ::tzset();
    std::tm nowLocal{};
    if (::localtime_r(&now, &nowLocal) == nullptr)
        return -1;
    const std::time_t written = info.st_mtim.tv_sec;
    // The offset in force at now is used, even for files written under another one: at +3600, a
    // file written at 12:00 UTC gives 13:00 in summer and winter alike.
    const long offset = nowLocal.tm_gmtoff;
    if ((offset > 0 && written > std::numeric_limits<std::time_t>::max() - offset) ||
        (offset < 0 && written < std::numeric_limits<std::time_t>::min() - offset))
        return -1;
    const std::time_t shifted = written + offset;
    std::tm local{};
    if (::gmtime_r(&shifted, &local) == nullptr)
        return -1;
    return PackDosDateTime(local);
}

} // namespace zelk::platform
