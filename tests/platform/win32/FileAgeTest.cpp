// Age stamps of files with fixed write times: the last-write time moved into local time by the
// zone's offset at the moment asked about, packed as an MS-DOS date and time.

#include "FileAge.h"

#include "TempDir.h"
#include "Win32Files.h"
#include "ZoneUnderTest.h"

#include <gtest/gtest.h>

#include <vector>

using namespace zelk::test;
using zelk::platform::FileAgeStamp;
using zelk::platform::FileAgeStampAt;

namespace {

constexpr std::int64_t kJanuary = 1705322096; // 2024-01-15 12:34:56 UTC
constexpr std::int64_t kJuly = 1719864000;    // 2024-07-01 20:00:00 UTC
constexpr std::int64_t kLast1979 = 315532799; // 1979-12-31 23:59:59 UTC

std::int32_t Dos(int year, int month, int day, int hour, int minute, int second) {
    return ((year - 1980) << 25) | (month << 21) | (day << 16) | (hour << 11) | (minute << 5) |
           (second / 2);
}

struct Stamp {
    const char* zone;
    std::int64_t written;
    std::int64_t now;
    std::int32_t expected;
};

// New York is five hours behind in January and four in July: a file written in January reads
// with the offset of the moment asked about.
const std::vector<Stamp> kStamps = {
    {"UTC", kJanuary, kJanuary, Dos(2024, 1, 15, 12, 34, 56)},
    {"UTC", kJanuary, kJuly, Dos(2024, 1, 15, 12, 34, 56)},
    {"UTC", kLast1979, kJanuary, -1},
    {"Asia/Kolkata", kJanuary, kJanuary, Dos(2024, 1, 15, 18, 4, 56)},
    {"Asia/Kolkata", kJuly, kJanuary, Dos(2024, 7, 2, 1, 30, 0)},
    {"Asia/Kolkata", kLast1979, kJanuary, Dos(1980, 1, 1, 5, 29, 58)},
    {"America/New_York", kJanuary, kJanuary, Dos(2024, 1, 15, 7, 34, 56)},
    {"America/New_York", kJanuary, kJuly, Dos(2024, 1, 15, 8, 34, 56)},
    {"America/New_York", kJuly, kJanuary, Dos(2024, 7, 1, 15, 0, 0)},
};

TEST(FileAgeStamp, FixedTimesReadInTheZonesOffsetAtTheMomentAsked) {
    const std::string zone = ZoneUnderTest();
    const TempDir dir;
    const std::filesystem::path file = dir.path() / Path("Aufgabe ü.txt");
    WriteFile(file, "x");
    int checked = 0;
    for (const Stamp& stamp : kStamps) {
        if (zone != stamp.zone)
            continue;
        ASSERT_TRUE(SetWriteTime(file, stamp.written));
        EXPECT_EQ(FileAgeStampAt(Utf8(file), static_cast<std::time_t>(stamp.now)), stamp.expected)
            << "written " << stamp.written << ", asked at " << stamp.now;
        ++checked;
    }
    EXPECT_GT(checked, 0) << "no expectations for the zone '" << zone << "'";
}

// The present stamp comes from the system's own conversion of file times to local time, the
// stamp at a given moment from the zone's rules: both agree about now.
TEST(FileAgeStamp, PresentStampUsesTheOffsetOfNow) {
    const TempDir dir;
    const std::filesystem::path file = dir.path() / "file.txt";
    WriteFile(file, "x");
    for (const std::int64_t written : {kJanuary, kJuly}) {
        ASSERT_TRUE(SetWriteTime(file, written));
        EXPECT_EQ(FileAgeStamp(Utf8(file)), FileAgeStampAt(Utf8(file), std::time(nullptr)));
    }
    ASSERT_TRUE(SetWriteTime(file, kLast1979 - 24 * 3600));
    EXPECT_EQ(FileAgeStamp(Utf8(file)), -1) << "a year the stamp cannot hold";
}

TEST(FileAgeStamp, MissingPathsAndFoldersGiveMinusOne) {
    const TempDir dir;
    std::filesystem::create_directory(dir.path() / "folder");
    for (const std::string& path :
         {Utf8(dir.path() / "missing.txt"), Utf8(dir.path() / "folder"), std::string()}) {
        EXPECT_EQ(FileAgeStamp(path), -1) << path;
        EXPECT_EQ(FileAgeStampAt(path, kJanuary), -1) << path;
    }
}

} // namespace
