#pragma once

// Runs this benchmark program again as a child process: for peak-memory figures that must
// not include the parent's own memory, and for jobs that may take far too long.

#include <chrono>
#include <string>
#include <vector>

namespace zelk::bench {

struct ChildResult {
    bool timedOut = false;
    // The exit code, or 128 + the signal that ended the child.
    int exitStatus = 0;
    std::string output;
};

// Starts this program with args, collects its standard output, and kills it (by its process
// id) when it outlives the timeout. Its standard error goes to ours.
ChildResult runSelf(const std::vector<std::string>& args, std::chrono::milliseconds timeout);

} // namespace zelk::bench
