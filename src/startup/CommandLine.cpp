/*
 * Turns the program's arguments into one CommandLine value and prints the texts that go with an
 * early end. Parsing and RequestWord read the same table, so the word made from a request always
 * reads back as that request. Parsing itself prints nothing: a mistake travels as text in the
 * result until PrintAndEnd writes it.
 */
#include "CommandLine.h"

#include <array>
#include <cstdio>
#include <utility>

namespace {

struct RequestName {
    Request request;
    std::string_view word;
};

// None has no row: RequestWord gives an empty word for it, and no word reads back as it. A new
// request needs its row here before it can be parsed or sent, and its own entry in the two texts
// below.
constexpr std::array kRequests{
    RequestName{Request::Editor, "editor"},
    RequestName{Request::FileWatch, "file-watch"},
    RequestName{Request::Toggle, "toggle"},
    RequestName{Request::Exit, "exit"},
};

// Both %s take the program's name, so each print of this text must pass it twice.
constexpr char kUsage[] = "Usage: %s [--editor | --file-watch | --toggle | --exit]\n"
                          "       %s --version | --help\n";

constexpr char kHelp[] =
    "zelkTask opens your chosen files at the change of the hour, day, week, month and year,\n"
    "and at set minutes. It lives in the notification area; one copy runs per configuration\n"
    "file. While it runs, starting it again hands a request to the running copy:\n"
    "\n"
    "  (no option)    open the schedule editor when a copy runs, else start the program\n"
    "                 (after the end of a copy that is ending)\n"
    "  --editor       open the schedule editor (\"Task Scheduler\")\n"
    "  --file-watch   open the file watch editor (\"File Watch\")\n"
    "  --toggle       switch the scheduled tasks on or off (\"Toggle Tasks\")\n"
    "  --exit         end the running copy (\"Exit\") and wait until it has ended, after\n"
    "                 its SHUTDOWN tasks and its one second's pause: 30 seconds at most\n"
    "  --version      print the version and end\n"
    "  --help         print this text and end\n";

} // namespace

std::string_view RequestWord(Request request) {
    for (const RequestName& name : kRequests)
        if (name.request == request)
            return name.word;
    return {};
}

std::optional<Request> RequestFromWord(std::string_view word) {
    for (const RequestName& name : kRequests)
        if (name.word == word)
            return name.request;
    return std::nullopt;
}

// Stops at the first mistake, so the order of the arguments decides which one is told: "--bad
// --help" reports the unknown option, "--help --bad" that --help stands alone.
CommandLine ParseCommandLine(const std::vector<std::string>& arguments) {
    CommandLine result;
    auto mistake = [](std::string text) {
        return CommandLine{CommandLine::Kind::Mistake, Request::None, std::move(text)};
    };
    for (const std::string& argument : arguments) {
        if (argument == "--version" || argument == "--help") {
            if (arguments.size() != 1)
                return mistake(argument + " stands alone");
            result.kind =
                argument == "--version" ? CommandLine::Kind::Version : CommandLine::Kind::Help;
            return result;
        }
        const std::string_view word(argument);
        // substr(2) would throw on a word shorter than two characters, so the test for the dashes
        // has to come first. A bare "--" looks up the empty word, which no row has, and is
        // reported as unknown.
        const std::optional<Request> request =
            word.substr(0, 2) == "--" ? RequestFromWord(word.substr(2)) : std::nullopt;
        if (!request)
            return mistake("unknown option '" + argument + "'");
        // The same request given twice, as in "--toggle --toggle", is a mistake too.
        if (result.request != Request::None)
            return mistake("one request at a time");
        result.request = *request;
    }
    return result;
}

int PrintAndEnd(const CommandLine& commandLine, const std::string& programName) {
    const char* name = programName.c_str();
    switch (commandLine.kind) {
    case CommandLine::Kind::Version:
        std::printf("zelkTask %s\n", ZELK_VERSION);
        return 0;
    case CommandLine::Kind::Help:
        std::printf(kUsage, name, name);
        std::printf("\n%s", kHelp);
        return 0;
    case CommandLine::Kind::Mistake:
    case CommandLine::Kind::Run:
        break;
    }
    std::fprintf(stderr, "%s: %s\n", name, commandLine.mistake.c_str());
    std::fprintf(stderr, kUsage, name, name);
    return 2;
}
