// The launcher hands a file to the shell, which opens it as a double click would: a command
// script is run by the command interpreter. Each script leaves a mark beside itself.

#include "Launcher.h"

#include "TempDir.h"
#include "Win32Files.h"

#include <gtest/gtest.h>

using namespace zelk::test;
using zelk::platform::OpenDocument;

namespace {

constexpr auto kLaunchLimit = std::chrono::seconds(30);

// The script finds its own folder, so its text stays plain ASCII whatever the folder is called.
constexpr char kMarkingScript[] = "@echo off\r\necho ran>\"%~dp0mark.txt\"\r\n";

struct Place {
    const char* name;
    const char* folder; // UTF-8
    const char* script;
};

void PrintTo(const Place& place, std::ostream* out) {
    *out << place.name;
}

class ShellLaunch : public ::testing::TestWithParam<Place> {};

TEST_P(ShellLaunch, RunsTheScriptWithoutWaitingForIt) {
    const TempDir dir;
    const std::filesystem::path folder = dir.path() / Path(GetParam().folder);
    std::filesystem::create_directories(folder);
    const std::filesystem::path script = folder / Path(GetParam().script);
    WriteFile(script, kMarkingScript);

    ASSERT_TRUE(OpenDocument(Utf8(script)));
    EXPECT_EQ(WaitForContent(folder / "mark.txt", kLaunchLimit).substr(0, 3), "ran");
}

INSTANTIATE_TEST_SUITE_P(Paths, ShellLaunch,
                         ::testing::Values(Place{"Plain", "plain", "task.cmd"},
                                           Place{"Blanks", "with blanks", "my task.cmd"},
                                           Place{"NonAscii", "Aufgaben für Jürgen", "straße ä.cmd"},
                                           Place{"Punctuation", "a&b;c (1)", "it's.cmd"}),
                         [](const ::testing::TestParamInfo<Place>& info) {
                             return std::string(info.param.name);
                         });

TEST(ShellLaunch, NothingToOpenIsAFailure) {
    const TempDir dir;
    EXPECT_FALSE(OpenDocument(""));
    EXPECT_FALSE(OpenDocument(Utf8(dir.path() / "missing.cmd")));
    EXPECT_TRUE(TempDir::entriesOf(dir.path()).empty());
}

} // namespace
