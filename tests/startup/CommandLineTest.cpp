// The words of the command line: what each asks for, and what is a mistake.

#include "CommandLine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Kind = CommandLine::Kind;

struct Case {
    // The words after the program's own name; an empty list is a plain start.
    std::vector<std::string> arguments;
    Kind kind;
    Request request;
};

class CommandLineTest : public ::testing::TestWithParam<Case> {};

TEST_P(CommandLineTest, WordsGiveTheirRequest) {
    const Case& c = GetParam();
    const CommandLine line = ParseCommandLine(c.arguments);
    EXPECT_EQ(line.kind, c.kind);
    EXPECT_EQ(line.request, c.request);
    // The mistake text is filled exactly when the kind is Mistake, so a caller can rely on either
    // one.
    EXPECT_EQ(line.mistake.empty(), c.kind != Kind::Mistake);
}

// Words must match exactly, in case and with both dashes, and at most one is accepted: even a
// repeated --toggle, or --help beside another word, is a mistake. An empty word is a mistake too,
// unlike no word at all.
INSTANTIATE_TEST_SUITE_P(
    Words, CommandLineTest,
    ::testing::Values(
        Case{{}, Kind::Run, Request::None}, Case{{"--editor"}, Kind::Run, Request::Editor},
        Case{{"--file-watch"}, Kind::Run, Request::FileWatch},
        Case{{"--toggle"}, Kind::Run, Request::Toggle}, Case{{"--exit"}, Kind::Run, Request::Exit},
        Case{{"--version"}, Kind::Version, Request::None},
        Case{{"--help"}, Kind::Help, Request::None},
        Case{{"--bogus"}, Kind::Mistake, Request::None},
        Case{{"editor"}, Kind::Mistake, Request::None},
        Case{{"-editor"}, Kind::Mistake, Request::None},
        Case{{"--EXIT"}, Kind::Mistake, Request::None}, Case{{"--"}, Kind::Mistake, Request::None},
        Case{{""}, Kind::Mistake, Request::None},
        Case{{"--toggle", "--exit"}, Kind::Mistake, Request::None},
        Case{{"--toggle", "--toggle"}, Kind::Mistake, Request::None},
        Case{{"--version", "--exit"}, Kind::Mistake, Request::None},
        Case{{"--exit", "--help"}, Kind::Mistake, Request::None}));

// Sending and receiving must agree on the words, or a request would reach the running copy as
// something else. None has no word, and the empty word gives nullopt rather than None, so None
// cannot make the round trip.
TEST(RequestWords, EveryRequestTravelsAsAWordThatComesBackAsIt) {
    for (Request request : {Request::Editor, Request::FileWatch, Request::Toggle, Request::Exit}) {
        const std::string_view word = RequestWord(request);
        ASSERT_FALSE(word.empty());
        EXPECT_EQ(RequestFromWord(word), request) << word;
    }
    EXPECT_TRUE(RequestWord(Request::None).empty());
    EXPECT_EQ(RequestFromWord(""), std::nullopt);
}

// Reading a captured stream also ends its capture, which is why standard output can be captured a
// second time for --version.
TEST(PrintAndEnd, AMistakeEndsWithTwoAndTheUsageOnStandardError) {
    ::testing::internal::CaptureStdout();
    ::testing::internal::CaptureStderr();
    const int code = PrintAndEnd(ParseCommandLine({"--bogus"}), "zelktask");
    const std::string out = ::testing::internal::GetCapturedStdout();
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, 2);
    // The complaint must stay off standard output, where a script would take it for the program's
    // result.
    EXPECT_EQ(out, "");
    EXPECT_NE(err.find("--bogus"), std::string::npos) << err;
    EXPECT_NE(err.find("Usage: zelktask"), std::string::npos) << err;

    ::testing::internal::CaptureStdout();
    EXPECT_EQ(PrintAndEnd(ParseCommandLine({"--version"}), "zelktask"), 0);
    // Searching backwards from position 0 can match at the very start only, so this tests the
    // prefix and leaves the version itself open.
    EXPECT_EQ(::testing::internal::GetCapturedStdout().rfind("zelkTask ", 0), 0u);
}

} // namespace
