#include "WorkingSet.h"

#include <gtest/gtest.h>

#include <array>
#include <fstream>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace {

// Data the program wrote, in each place that lies next to read-only pages: initialised data,
// zeroed data, and data the loader itself filled in (the table behind a virtual call).
int gInitialised = 7;
std::array<long, 4096> gZeroed{};
constexpr std::array<int, 5> kReadOnly{3, 1, 4, 1, 5};

struct Shape {
    virtual ~Shape() = default;
    virtual int corners() const = 0;
};
struct Square : Shape {
    int corners() const override { return 4; }
};

long residentPages() {
    std::ifstream statm("/proc/self/statm");
    long size = 0;
    long resident = 0;
    statm >> size >> resident;
    return resident;
}

TEST(WorkingSet, TrimmingGivesPagesBackAndKeepsEverythingWritten) {
    gInitialised = 42;
    std::iota(gZeroed.begin(), gZeroed.end(), 1);
    auto heap = std::make_unique<std::vector<std::string>>(1000, std::string(100, 'z'));
    const std::unique_ptr<Shape> shape = std::make_unique<Square>();
    const long before = residentPages();

    zelk::platform::TrimWorkingSet();

    EXPECT_LT(residentPages(), before);
    EXPECT_EQ(gInitialised, 42);
    EXPECT_EQ(gZeroed.front(), 1);
    EXPECT_EQ(gZeroed.back(), 4096);
    EXPECT_EQ(std::accumulate(kReadOnly.begin(), kReadOnly.end(), 0), 14);
    EXPECT_EQ(shape->corners(), 4);
    EXPECT_EQ(heap->back(), std::string(100, 'z'));
    heap.reset();
    // Library code runs again after it was given back.
    EXPECT_EQ(std::to_string(12345), "12345");
}

} // namespace
