#pragma once

// A script for real launches: opened by the system, it appends "<name> <order>" and a line end
// to a marker file. On Linux it is a shell script and order is its process id, which rises
// with every start; on Windows it is a batch file and order is 0, so that its marks keep the
// order in which they were written.

#include <string>

namespace zelk::test {

// Writes the script for name into folder and returns its path.
std::string WriteMarkingScript(const std::string& folder, const std::string& name,
                               const std::string& marker);

} // namespace zelk::test
