#pragma once

// Jobs that run in a child process of the benchmark program, and their parent-side calls.
// A child measures the peak memory of one load without the parent's memory in the way, and
// runs one lookup job once, checking every value, under a time limit.

#include <chrono>
#include <cstddef>
#include <string>
#include <vector>

namespace zelk::bench {

inline constexpr const char* kChildFlag = "--child";

// Runs the child job named by args (the words after kChildFlag); returns the exit code.
int runChildJob(const std::vector<std::string>& args);

struct MemoryFigure {
    bool ok = false;
    std::string error;
    // Resident memory before the load, and the peak during and after it.
    std::size_t baselineKiB = 0;
    std::size_t peakKiB = 0;
};

MemoryFigure measureLoadMemory(const std::string& peerId, const std::string& path,
                               std::chrono::milliseconds timeout);

enum class CheckedJob { Query, List };

struct CheckFigure {
    bool ok = false;
    bool timedOut = false;
    std::string error;
    double milliseconds = 0;
    std::size_t checked = 0;
    std::size_t mismatches = 0;
    std::string firstMismatch;
};

// Loads the corpus's file with the peer and runs the job once, comparing every value found
// with the one the generator wrote.
CheckFigure checkJob(const std::string& peerId, const std::string& kind, const std::string& path,
                     CheckedJob job, std::chrono::milliseconds timeout);

} // namespace zelk::bench
