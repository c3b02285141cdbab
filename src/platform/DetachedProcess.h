#pragma once

#include <string>
#include <vector>

namespace zelk::platform {

// Starts program with exactly these arguments (argv[0] included) as a process of its own: in
// a new session, with default signal handling, an empty signal mask and no descriptor of ours
// beyond standard input, output and error. Returns once the program has really been started
// (true) or could not be (false); never waits for it and leaves no zombie behind.
bool StartDetached(const std::string& program, const std::vector<std::string>& arguments);

} // namespace zelk::platform
