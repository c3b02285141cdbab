#pragma once

// The words the program takes on its command line. Without a word a start runs the program
// (or, when a copy already runs on the same configuration, opens the schedule editor there);
// a request word asks the running copy, or a new one, for that; --version and --help print and
// end; anything else is a mistake.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class Request {
    None,      // a plain start
    Editor,    // open the schedule editor, or raise the open one
    FileWatch, // open the file watch editor
    Toggle,    // switch the scheduled tasks on or off
    Exit,      // end the running copy through its Exit
};

struct CommandLine {
    enum class Kind { Run, Version, Help, Mistake };
    Kind kind = Kind::Run;
    Request request = Request::None;
    // For a mistake: what was wrong.
    std::string mistake;
};

// arguments: the words after the program's name.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments);

// The word that carries a request to the running copy ("editor", "toggle" …); none for None.
std::string_view RequestWord(Request request);
std::optional<Request> RequestFromWord(std::string_view word);

// Prints the version, the help or the mistake with the usage, and gives the exit code: 0 for
// the first two, 2 for a mistake.
int PrintAndEnd(const CommandLine& commandLine, const std::string& programName);
