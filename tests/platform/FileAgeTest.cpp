// The age stamp: a file's time packed as an MS-DOS date and time in the local zone's current
// offset, checked against stamps worked out by hand for fixed times and zones.

#include "FileAge.h"

#include "EnvGuard.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <ctime>
#include <filesystem>
#include <optional>

#include <fcntl.h>
#include <sys/stat.h>

using zelk::platform::FileAgeStamp;
using zelk::platform::FileAgeStampAt;
using zelk::test::EnvGuard;
using zelk::test::TempDir;
using zelk::test::writeBytes;

namespace {

// POSIX zone rules, so the test needs no zone database.
constexpr char kCentralEurope[] = "CET-1CEST,M3.5.0,M10.5.0/3";
constexpr char kUsEast[] = "EST5EDT,M3.2.0,M11.1.0";

// Seconds since 1970 (UTC) of a few moments.
constexpr std::time_t k20240313At100730 = 1710324450;
constexpr std::time_t k20240115Noon = 1705320000;
constexpr std::time_t k20240120Midnight = 1705708800;
constexpr std::time_t k20240701Midnight = 1719792000;
constexpr std::time_t k20240701Noon = 1719835200;
constexpr std::time_t k20240101At0300 = 1704078000;
constexpr std::time_t k1980Start = 315532800;
constexpr std::time_t k21071231At235958 = 4354819198;

void SetWriteTime(const std::string& path, std::time_t seconds) {
    const timespec times[2] = {{seconds, 0}, {seconds, 0}};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.c_str(), times, 0), 0) << path;
}

// Sets TZ for the length of a test and makes the C library read it; the old zone comes back
// afterwards.
class ZoneGuard {
public:
    explicit ZoneGuard(const char* zone) {
        env_.emplace();
        env_->set("TZ", zone);
        ::tzset();
    }
    ~ZoneGuard() {
        env_.reset();
        ::tzset();
    }
    ZoneGuard(const ZoneGuard&) = delete;
    ZoneGuard& operator=(const ZoneGuard&) = delete;

private:
    std::optional<EnvGuard> env_;
};

struct StampCase {
    const char* name;
    const char* zone;
    std::time_t written;
    std::time_t now;
    std::int32_t stamp;
};

void PrintTo(const StampCase& param, std::ostream* out) {
    *out << param.name;
}

class FileAgeStampTest : public ::testing::TestWithParam<StampCase> {};

TEST_P(FileAgeStampTest, PacksTheWriteTimeInTheCurrentOffset) {
    const StampCase& param = GetParam();
    TempDir dir;
    const std::string file = dir.file("watched");
    writeBytes(file, "x");
    SetWriteTime(file, param.written);
    ZoneGuard zone(param.zone);
    EXPECT_EQ(FileAgeStampAt(file, param.now), param.stamp)
        << std::hex << "got 0x" << FileAgeStampAt(file, param.now) << ", expected 0x"
        << param.stamp;
}

// Date half: (year - 1980) << 9 | month << 5 | day; time half: hour << 11 | minute << 5 |
// seconds / 2.
INSTANTIATE_TEST_SUITE_P(
    Table, FileAgeStampTest,
    ::testing::Values(
        // 2024-03-13 = 0x586D, 10:07:30 = 0x50EF.
        StampCase{"Utc", "UTC0", k20240313At100730, k20240313At100730, 0x586D50EF},
        // Two-second steps: second 31 packs as 30.
        StampCase{"OddSecond", "UTC0", k20240313At100730 + 1, k20240313At100730, 0x586D50EF},
        // Noon UTC on 15 January: 13:00 while Central Europe keeps winter time ...
        StampCase{"WinterOffsetNow", kCentralEurope, k20240115Noon, k20240120Midnight, 0x582F6800},
        // ... and 14:00 for the same file once summer time has begun: every stamp moves.
        StampCase{"SummerOffsetNow", kCentralEurope, k20240115Noon, k20240701Midnight, 0x582F7000},
        // A file written in summer, read in winter, takes the winter offset.
        StampCase{"SummerFileWinterNow", kCentralEurope, k20240701Noon, k20240120Midnight,
                  0x58E16800},
        // West of Greenwich the local date can fall in the year before: 2023-12-31 22:00.
        StampCase{"WestOfUtc", kUsEast, k20240101At0300, k20240120Midnight, 0x579FB000},
        StampCase{"FirstMoment", "UTC0", k1980Start, k20240120Midnight, 0x00210000},
        StampCase{"Before1980", "UTC0", k1980Start - 1, k20240120Midnight, -1},
        // 1979-12-31 23:30 UTC is 00:30 on 1 January 1980 an hour east.
        StampCase{"Before1980InUtcOnlyOneHourEast", kCentralEurope, k1980Start - 1800,
                  k20240120Midnight, 0x002103C0},
        // The last packable moment sets the sign bit: stamps after 2043 are negative.
        StampCase{"LastMoment", "UTC0", k21071231At235958, k20240120Midnight,
                  static_cast<std::int32_t>(0xFF9FBF7DU)},
        StampCase{"After2107", "UTC0", k21071231At235958 + 2, k20240120Midnight, -1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FileAgeStamp, NoFileGivesMinusOneAndLinksAreFollowed) {
    TempDir dir;
    writeBytes(dir.file("file"), "x");
    SetWriteTime(dir.file("file"), k20240313At100730);
    std::filesystem::create_directory(dir.path() / "folder");
    std::filesystem::create_symlink("file", dir.path() / "link-to-file");
    std::filesystem::create_symlink("folder", dir.path() / "link-to-folder");
    std::filesystem::create_symlink("gone", dir.path() / "dangling");
    ZoneGuard zone("UTC0");

    const std::pair<std::string, std::int32_t> cases[] = {
        {dir.file("file"), 0x586D50EF}, {dir.file("link-to-file"), 0x586D50EF},
        {dir.file("folder"), -1},       {dir.file("link-to-folder"), -1},
        {dir.file("dangling"), -1},     {dir.file("missing"), -1},
        {dir.file("file/beneath"), -1}, {"", -1},
    };
    for (const auto& [path, stamp] : cases)
        EXPECT_EQ(FileAgeStampAt(path, k20240313At100730), stamp) << path;
}

TEST(FileAgeStamp, FollowsTheZoneSetWhileRunning) {
    TempDir dir;
    const std::string file = dir.file("watched");
    writeBytes(file, "x");
    SetWriteTime(file, k20240313At100730);
    std::int32_t inUtc = 0;
    {
        ZoneGuard zone("UTC0");
        inUtc = FileAgeStamp(file);
        EXPECT_EQ(inUtc, 0x586D50EF);
    }
    ZoneGuard zone("UTC-3");
    // Three hours east: 13:07:30 the same day.
    EXPECT_EQ(FileAgeStamp(file), 0x586D68EF);
}

} // namespace
