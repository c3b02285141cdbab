#pragma once

// Scripts for real launches: opened by the system, each leaves a mark of its own, a file named
// after it in a marks folder, which holds its order of start. On Linux the script is a shell
// script and the order is its process id, which rises with every start. On Windows it is a
// batch file, which cannot learn its process id: there the marks tell which scripts ran, and
// the order of launches is left to the tests that record them.

#include "TempDir.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

namespace zelk::test {

// Writes the script for name into folder and returns its path; marks go into marks.
std::string WriteMarkingScript(const std::string& folder, const std::string& name,
                               const std::string& marks);

// The names of the scripts that left a mark in marks, by their order of start.
inline std::vector<std::string> ReadMarks(const std::string& marks) {
    std::vector<std::pair<long long, std::string>> started;
    std::error_code error;
    for (const auto& entry : std::filesystem::directory_iterator(PathFromUtf8(marks), error)) {
        const std::string name = Utf8FromPath(entry.path().filename());
        // A mark is written under a hidden name and then given its own.
        if (name.starts_with('.'))
            continue;
        const std::string order = readBytes(Utf8FromPath(entry.path()));
        started.emplace_back(std::atoll(order.c_str()), name);
    }
    std::sort(started.begin(), started.end());
    std::vector<std::string> names;
    for (const auto& mark : started)
        names.push_back(mark.second);
    return names;
}

} // namespace zelk::test
