/*
 * Opens documents, web addresses and executables through OpenDocument and judges the result by the
 * logs that the launched programs write. A fake desktop with private XDG folders stands in for the
 * user's, so documents and addresses end at a recording script whose log the tests read. The
 * launches run on their own, so a test polls a log until it holds the exact expected text, and
 * clears it before the next launch. Each test works in a fresh current folder, which is searched
 * at the end for traces of names run as commands. Later tests look at failed starts, leftover
 * children, and inherited descriptors and signal settings.
 */
#include "Launcher.h"

#include "EnvGuard.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <fstream>
#include <functional>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

using zelk::platform::OpenDocument;
using zelk::test::EnvGuard;
using zelk::test::readBytes;
using zelk::test::TempDir;
using zelk::test::writeBytes;
namespace fs = std::filesystem;

namespace {

// Launched programs run on their own; their traces are awaited, never slept for. xdg-open
// alone takes a second or two on a busy machine.
bool waitFor(const std::function<bool()>& done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (!done()) {
        // Tested only after done() said no, so a condition that came true during the last sleep
        // still counts.
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return true;
}

// The chmod follows the write because it sets the exact mode whatever the umask is; passing 0644
// makes a script that must not be run.
void writeExecutable(const std::string& path, const std::string& content, mode_t mode = 0755) {
    writeBytes(path, content);
    if (::chmod(path.c_str(), mode) != 0)
        throw std::system_error(errno, std::generic_category(), path);
}

// Appends its own path, as the system handed it over, to the log.
std::string recordingScript(const fs::path& log, const std::string& what) {
    // The text in what goes into the script as shell source, so callers bring their own double
    // quotes: "$1" logs the first argument, "$0" the script's path. printf '%s\n' keeps
    // backslashes and leading dashes as they are, where echo might not. The log's path stands in
    // single quotes and so must contain none.
    return "#!/bin/sh\nprintf '%s\\n' " + what + " >> '" + log.string() + "'\n";
}

// Returns the exit status, or -1 if the program could not be started or a signal ended it. The
// list needs at least the program's name, which is looked up in PATH.
int runAndWait(const std::vector<std::string>& arguments) {
    // The pointers borrow the strings in arguments, which outlive the call; the closing null marks
    // the end of the list for the new program.
    std::vector<char*> argv;
    for (const auto& argument : arguments)
        argv.push_back(const_cast<char*>(argument.c_str()));
    argv.push_back(nullptr);
    pid_t child = 0;
    if (::posix_spawnp(&child, argv[0], nullptr, nullptr, argv.data(), environ) != 0)
        return -1;
    int status = 0;
    ::waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// Children of this process, whatever their state: launches must leave none, not even zombies.
std::vector<std::string> childrenOfThisProcess() {
    std::vector<std::string> children;
    for (const auto& entry : fs::directory_iterator("/proc")) {
        const std::string name = entry.path().filename().string();
        if (name.find_first_not_of("0123456789") != std::string::npos)
            continue;
        // Any process on the machine may end while it is looked at; its stat then reads empty.
        std::ifstream statFile(entry.path() / "stat");
        std::string stat;
        std::getline(statFile, stat);
        // The program's name stands in parentheses and may itself hold spaces and parentheses, so
        // the fields are counted from the last one. For "42 (a) b) Z 7" the rest is " Z 7": state
        // Z, parent 7.
        const auto close = stat.rfind(')');
        if (close == std::string::npos)
            continue;
        std::istringstream fields(stat.substr(close + 1));
        char state = '?';
        pid_t parent = 0;
        fields >> state >> parent;
        if (parent == ::getpid())
            children.push_back(name + " " + state);
    }
    return children;
}

// Looks at names only, at any depth; links to folders are not followed.
bool anyFileNamed(const fs::path& root, const std::string& name) {
    for (const auto& entry : fs::recursive_directory_iterator(root)) {
        if (entry.path().filename() == name)
            return true;
    }
    return false;
}

// The label names the test case and the name goes to the file system, because a test's name may
// hold only letters, digits and underscores.
struct DangerousName {
    const char* label;
    std::string name;
};

// GoogleTest finds this by argument type and shows the label instead of the raw bytes of the
// struct.
void PrintTo(const DangerousName& name, std::ostream* out) {
    *out << name.label;
}

// Each is a valid single file name, so none holds a slash. Those with "touch pwned" would leave a
// file of that name if a shell ever interpreted them, and TearDown looks for it. The last literal
// is split because the d would otherwise be read as a further digit of the hex escape.
const DangerousName kDangerousNames[] = {
    {"Space", "with space"},
    {"SingleQuote", "it's"},
    {"DoubleQuotes", "say \"hi\""},
    {"CommandSubstitution", "$(touch pwned)"},
    {"Backticks", "`touch pwned`"},
    {"Semicolon", "a;touch pwned"},
    {"Pipe", "a|touch pwned"},
    {"And", "a && touch pwned"},
    {"Newline", "new\nline"},
    {"LeadingDash", "-rf"},
    {"LongOption", "--help"},
    {"Glob", "glob*"},
    {"Backslash", "back\\slash"},
    {"Variable", "$HOME"},
    {"FieldCodes", "%f %u"},
    {"NonAscii", "\xc3\xbcn\xc3\xaf c\xc3\xb6"
                 "d\xc3\xa9"}, // "ünï cödé"
};

// One desktop for the whole suite: a fake default handler for text files and for two URL
// schemes, found through a private XDG_DATA_HOME, and no desktop environment that would pick an
// opener of its own.
class FakeDesktop {
public:
    FakeDesktop() {
        fs::create_directories(root.path() / "data" / "applications");
        fs::create_directories(root.path() / "config");
        fs::create_directories(root.path() / "runtime");
        // The XDG rules ask for a run-time folder that only its owner can enter.
        fs::permissions(root.path() / "runtime", fs::perms::owner_all);
        writeExecutable(root.file("handler"), recordingScript(handlerLog(), "\"$1\""));
        // The Exec line holds the handler's path unquoted, so the temporary folder's path must
        // have no spaces. %u hands over a single file or address, which the handler logs as its
        // first argument.
        writeBytes(root.file("data/applications/zelk-fake.desktop"),
                   "[Desktop Entry]\nType=Application\nName=Zelk fake handler\nExec=" +
                       root.file("handler") +
                       " %u\nMimeType=text/plain;x-scheme-handler/zelktest;"
                       "x-scheme-handler/mailto;\n");

        env.set("XDG_DATA_HOME", root.file("data"));
        env.set("XDG_CONFIG_HOME", root.file("config"));
        // This folder is not created, so no system-wide configuration can name another default
        // handler.
        env.set("XDG_CONFIG_DIRS", root.file("no-config"));
        env.set("XDG_RUNTIME_DIR", root.file("runtime"));
        // This names no transport that D-Bus knows, so nothing reaches the user's real session
        // bus.
        env.set("DBUS_SESSION_BUS_ADDRESS", "disabled:");
        // xdg-open asks for a handler only when it believes a display is there; nothing
        // connects to it.
        env.set("DISPLAY", ":zelk-no-display");
        for (const char* name :
             {"WAYLAND_DISPLAY", "XDG_CURRENT_DESKTOP", "DESKTOP_SESSION", "KDE_FULL_SESSION",
              "GNOME_DESKTOP_SESSION_ID", "MATE_DESKTOP_SESSION_ID", "LXQT_SESSION_CONFIG",
              "DESKTOP", "BROWSER"})
            env.unset(name);
        // Has to come after the environment is set, or the user's own defaults would be changed. A
        // constructor cannot use ASSERT, so the result is kept for SetUp to check.
        registered = runAndWait({"xdg-mime", "default", "zelk-fake.desktop", "text/plain",
                                 "x-scheme-handler/zelktest", "x-scheme-handler/mailto"}) == 0;
    }

    fs::path handlerLog() const { return root.path() / "handler.log"; }
    fs::path ranLog() const { return root.path() / "ran.log"; }

    TempDir root;
    EnvGuard env;
    bool registered = false;
};

class Launcher : public ::testing::Test {
protected:
    // GoogleTest calls this once for each suite, so Launcher and the suite derived from it build a
    // desktop each, one after the other.
    static void SetUpTestSuite() { desktop_ = new FakeDesktop; }
    static void TearDownTestSuite() {
        delete desktop_;
        desktop_ = nullptr;
    }

    void SetUp() override {
        ASSERT_TRUE(desktop_->registered) << "xdg-mime could not register the fake handler";
        // The desktop outlives a single test, so what an earlier test logged has to go first.
        fs::remove(desktop_->handlerLog());
        fs::remove(desktop_->ranLog());
        work_ = desktop_->root.path() / "work";
        fs::remove_all(work_);
        fs::create_directory(work_);
        // Relative names are resolved here, and a command smuggled in by a name would leave
        // its traces here too.
        ASSERT_EQ(::getcwd(oldFolder_, sizeof oldFolder_), oldFolder_);
        ASSERT_EQ(::chdir(work_.c_str()), 0);
    }
    void TearDown() override {
        // Searches before remove_all deletes the evidence, and takes in the whole desktop folder,
        // in case a command ran somewhere other than in the work folder.
        EXPECT_FALSE(anyFileNamed(desktop_->root.path(), "pwned")) << "a name was run as a command";
        EXPECT_EQ(::chdir(oldFolder_), 0);
        fs::remove_all(work_);
    }

    std::string work(const std::string& name) const { return (work_ / name).string(); }
    static std::string handlerLog() { return readBytes(desktop_->handlerLog().string()); }
    static std::string ranLog() { return readBytes(desktop_->ranLog().string()); }

    // For a script with a #! line, $0 is the path the kernel was given, so the log shows how the
    // launch named the file, not just that it ran.
    std::string writeScript(const std::string& name) const {
        writeExecutable(work(name), recordingScript(desktop_->ranLog(), "\"$0\""));
        return work(name);
    }

    // Puts an opener in front of the real one that logs the arguments it was given.
    fs::path useRecordingOpener() {
        const fs::path bin = desktop_->root.path() / "work" / "bin";
        fs::create_directory(bin);
        const fs::path log = desktop_->root.path() / "work" / "opener.log";
        // Logs the number of arguments, then each on its own line: one argument "/x/a b" gives "1"
        // and "/x/a b", while a split one would give "2", "/x/a" and "b".
        writeExecutable((bin / "xdg-open").string(),
                        "#!/bin/sh\nprintf '%s\\n' \"$#\" \"$@\" >> '" + log.string() + "'\n");
        // Only later lookups of xdg-open are affected. The old PATH stays behind the new folder,
        // so other programs are still found.
        pathEnv_.set("PATH", bin.string() + ":" + std::getenv("PATH"));
        return log;
    }

    static FakeDesktop* desktop_;
    fs::path work_;
    EnvGuard pathEnv_;

private:
    char oldFolder_[4096] = {};
};

FakeDesktop* Launcher::desktop_ = nullptr;

// Waits until the log holds exactly the expected text; on a timeout shows what it holds.
::testing::AssertionResult logBecomes(const std::function<std::string()>& log,
                                      const std::string& expected) {
    // Compares the whole text, so a log still being written is waited for, while a surplus line
    // never matches and ends in the timeout.
    if (waitFor([&] { return log() == expected; }))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected [" << expected << "], got [" << log() << "]";
}

class LauncherNames : public Launcher, public ::testing::WithParamInterface<DangerousName> {};

TEST_P(LauncherNames, ExecutableIsStartedDirectlyUnderItsExactName) {
    const std::string name = GetParam().name;
    const std::string path = writeScript(name);
    // Both spellings must log the absolute path. The log is removed between them, or the second
    // wait could be met by the first run's line.
    for (const std::string& given : {path, name}) {
        fs::remove(desktop_->ranLog());
        ASSERT_TRUE(OpenDocument(given)) << given;
        EXPECT_TRUE(logBecomes(ranLog, path + "\n")) << "started as " << given;
    }
    // The script must still be the only entry: a name taken apart by a shell could have left other
    // files here. The logs lie outside this folder.
    EXPECT_EQ(TempDir::entriesOf(work_), std::vector<std::string>{name});
}

// Given relative, the name also has to be made absolute on the way.
TEST_P(LauncherNames, DocumentReachesTheDefaultHandlerUnderItsExactName) {
    // The ending makes it text/plain, the type the fake handler is registered for, and also turns
    // a name such as "-rf" into "-rf.txt".
    const std::string name = GetParam().name + ".txt";
    writeBytes(work(name), "plain text\n");
    ASSERT_TRUE(OpenDocument(name));
    EXPECT_TRUE(logBecomes(handlerLog, work(name) + "\n"));
    EXPECT_EQ(TempDir::entriesOf(work_), std::vector<std::string>{name});
}

// The label becomes the last part of the test's name, as in
// Dangerous/LauncherNames.DocumentReachesTheDefaultHandlerUnderItsExactName/Space; labels must
// therefore be unique.
INSTANTIATE_TEST_SUITE_P(Dangerous, LauncherNames, ::testing::ValuesIn(kDangerousNames),
                         [](const auto& info) { return std::string(info.param.label); });

TEST_F(Launcher, WebAddressesReachTheirSchemeHandlerUnchanged) {
    // The first and last use one registered scheme, the second the other. Spaces and quotes must
    // arrive unescaped, as the log is compared with the very text that was given.
    for (const std::string url :
         {"zelktest://host/a b?x=$(touch pwned)&y='q';z=`touch pwned`|w",
          "mailto:someone@example.org?subject=a;b|c \"d\"", "zelktest:-rf"}) {
        fs::remove(desktop_->handlerLog());
        ASSERT_TRUE(OpenDocument(url)) << url;
        EXPECT_TRUE(logBecomes(handlerLog, url + "\n"));
    }
}

// A single letter before the colon is no scheme: the text is a file name.
TEST_F(Launcher, SingleLetterSchemeIsAFileName) {
    writeBytes(work("c:notes.txt"), "plain text\n");
    ASSERT_TRUE(OpenDocument("c:notes.txt"));
    EXPECT_TRUE(logBecomes(handlerLog, work("c:notes.txt") + "\n"));
}

TEST_F(Launcher, OpenerGetsExactlyOneArgumentThatIsNoOption) {
    const fs::path log = useRecordingOpener();
    writeBytes(work("-v.txt"), "text");
    fs::create_directory(work("--folder"));
    // A script in all but the execute bit: it has to go to the opener as a document, and would
    // show in the ran log if it were started.
    writeExecutable(work("not-executable.sh"), recordingScript(desktop_->ranLog(), "\"$0\""), 0644);
    // File names come out absolute and thus begin with a slash, so the opener cannot take "-v.txt"
    // or "--folder" for an option. The address passes as it is, its space included.
    const std::pair<std::string, std::string> cases[] = {
        {"-v.txt", work("-v.txt")},
        {"--folder", work("--folder")},
        {"not-executable.sh", work("not-executable.sh")},
        {"https://example.org/?q=a b", "https://example.org/?q=a b"},
    };
    for (const auto& [given, expected] : cases) {
        fs::remove(log);
        ASSERT_TRUE(OpenDocument(given)) << given;
        EXPECT_TRUE(logBecomes([&] { return readBytes(log.string()); }, "1\n" + expected + "\n"));
    }
    EXPECT_EQ(ranLog(), "") << "a file without the execute bit was run";
}

TEST_F(Launcher, NothingIsLaunchedForEmptyOrMissingPaths) {
    const fs::path log = useRecordingOpener();
    fs::create_symlink("gone.txt", work_ / "dangling.txt");
    writeBytes(work("file"), "x");
    // Covers an empty text, missing names both relative and absolute, a link whose target is gone,
    // and a path that runs through a plain file as if it were a folder.
    for (const std::string& given :
         std::vector<std::string>{"", "missing.txt", work("missing.txt"), "dangling.txt",
                                  work("file") + "/below.txt", "/nonexistent/zelk/file"}) {
        EXPECT_FALSE(OpenDocument(given)) << given;
    }
    // The opener logs every start, so once this one is in, any earlier start would be too.
    writeBytes(work("present.txt"), "x");
    ASSERT_TRUE(OpenDocument("present.txt"));
    EXPECT_TRUE(
        logBecomes([&] { return readBytes(log.string()); }, "1\n" + work("present.txt") + "\n"));
    EXPECT_EQ(handlerLog(), "");
}

TEST_F(Launcher, WithoutAnOpenerOnlyExecutablesStart) {
    fs::create_directory(work_ / "empty-bin");
    // With only an empty folder in PATH there is no xdg-open to find. The script further down
    // still runs, since its interpreter is named by full path and printf is built into the shell.
    pathEnv_.set("PATH", work("empty-bin"));
    writeBytes(work("notes.txt"), "x");
    EXPECT_FALSE(OpenDocument("notes.txt"));
    EXPECT_FALSE(OpenDocument("https://example.org/"));
    const std::string script = writeScript("task");
    ASSERT_TRUE(OpenDocument(script));
    EXPECT_TRUE(logBecomes(ranLog, script + "\n"));
    EXPECT_EQ(handlerLog(), "");
}

TEST_F(Launcher, FailedStartIsReported) {
    // All get the execute bit, so it is the kernel that refuses them. The one without a #! line
    // would run if the launch fell back to a shell, as execvp does, and would then write to the
    // ran log.
    const std::pair<std::string, std::string> cases[] = {
        {"garbage", "\x01\x02\x03 not a program\n"},
        {"no shebang", "printf started >> '" + desktop_->ranLog().string() + "'\n"},
        {"empty", ""},
        {"missing interpreter", "#!/nonexistent/zelk-interpreter\necho started\n"},
    };
    for (const auto& [name, content] : cases) {
        writeExecutable(work(name), content);
        EXPECT_FALSE(OpenDocument(work(name))) << name;
    }
    // A start that failed after a process was made for it must have that process collected too.
    EXPECT_TRUE(childrenOfThisProcess().empty());
    EXPECT_EQ(ranLog(), "");
}

// Whatever descriptors happen to be free or taken, a failed start must still be told apart
// from a good one.
TEST_F(Launcher, StartIsJudgedRightWhateverDescriptorsAreFree) {
    writeExecutable(work("broken"), "#!/nonexistent/zelk-interpreter\n");
    const std::string script = writeScript("task");
    // A new descriptor takes the lowest free number, so with 0 to 3 closed, whatever the launch
    // opens first lands on 0, where standard input belongs. The empty set is the ordinary case.
    const std::vector<std::vector<int>> closedSets = {{}, {3}, {0, 3}, {0, 1, 3}, {0, 1, 2, 3}};
    for (const auto& closed : closedSets) {
        // The descriptors are closed in a forked copy, so the test process keeps its own output
        // and input.
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            for (const int fd : closed)
                ::close(fd);
            // The exit status carries both answers: bit 1 if the broken start was reported as
            // good, bit 2 if the good one was reported as failed. So 0 means both were right and 3
            // both wrong. _exit leaves without running the test program's own cleanup in the copy.
            const bool broken = OpenDocument(work("broken"));
            const bool good = OpenDocument(script);
            ::_exit((broken ? 1 : 0) | (good ? 0 : 2));
        }
        int status = 0;
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        ASSERT_TRUE(WIFEXITED(status));
        EXPECT_EQ(WEXITSTATUS(status) & 1, 0)
            << "failed start reported as started, closed " << closed.size() << " descriptors";
        EXPECT_EQ(WEXITSTATUS(status) & 2, 0)
            << "good start reported as failed, closed " << closed.size() << " descriptors";
    }
    // One line for each set, since the good script starts once in every round. The lines are
    // equal, so the order in which the launched scripts write does not matter.
    std::string expected;
    for (std::size_t run = 0; run < closedSets.size(); ++run)
        expected += script + "\n";
    EXPECT_TRUE(logBecomes(ranLog, expected));
}

TEST_F(Launcher, ManyLaunchesLeaveNoZombie) {
    const std::string script = writeScript("quick task");
    constexpr int kLaunches = 200;
    std::string expected;
    for (int launch = 0; launch < kLaunches; ++launch) {
        ASSERT_TRUE(OpenDocument(script)) << "launch " << launch;
        expected += script + "\n";
    }
    // Taken straight after the last launch, without waiting: even a program still running must not
    // be a child of this process.
    const std::vector<std::string> children = childrenOfThisProcess();
    // The message is built only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(children.empty()) << children.size() << " children, first: " << children.front();
    EXPECT_TRUE(logBecomes(ranLog, expected));
}

// Blocks a signal and ignores another for its lifetime; both pass to children unless reset.
class SignalMess {
public:
    // A blocked signal and an ignored one both survive exec, unlike a handler, which exec resets
    // to the default. The old mask and handler are kept for the destructor.
    SignalMess() {
        sigset_t block;
        sigemptyset(&block);
        sigaddset(&block, SIGUSR1);
        ::sigprocmask(SIG_BLOCK, &block, &oldMask_);
        oldHandler_ = std::signal(SIGUSR2, SIG_IGN);
    }
    ~SignalMess() {
        std::signal(SIGUSR2, oldHandler_);
        ::sigprocmask(SIG_SETMASK, &oldMask_, nullptr);
    }
    // A copy would restore the old settings a second time, possibly over newer ones.
    SignalMess(const SignalMess&) = delete;
    SignalMess& operator=(const SignalMess&) = delete;

private:
    sigset_t oldMask_{};
    void (*oldHandler_)(int) = nullptr;
};

std::string reportField(const std::string& report, const std::string& key) {
    std::istringstream lines(report);
    for (std::string line; std::getline(lines, line);) {
        // The space after the key makes the match whole: "fd" does not match the line "fds 0 1",
        // while "fds" yields "0 1". A key without a line gives a text that equals no expected
        // value.
        if (line.rfind(key + " ", 0) == 0)
            return line.substr(key.size() + 1);
    }
    return "(missing)";
}

TEST_F(Launcher, LaunchedProgramInheritsNoDescriptorsOrSignalSettings) {
    const std::string helper = work("report helper");
    fs::copy_file(ZELK_PROCESS_REPORT, helper);
    // Descriptors opened without close-on-exec, as careless code elsewhere might.
    const int leakedFile = ::open("/dev/null", O_RDONLY);
    int leakedPipe[2] = {-1, -1};
    ASSERT_GE(leakedFile, 0);
    ASSERT_EQ(::pipe(leakedPipe), 0);
    std::string expectedFds;
    // The launched program may keep the standard descriptors, but only those open here: usually "0
    // 1 2", or "1 2" if the tests run with standard input closed.
    for (int fd = 0; fd <= 2; ++fd) {
        if (::fcntl(fd, F_GETFD) != -1)
            expectedFds += (expectedFds.empty() ? "" : " ") + std::to_string(fd);
    }
    // Kept outside the block so that the signals are restored and the descriptors closed before
    // the first ASSERT can leave the test.
    bool started = false;
    {
        const SignalMess mess;
        started = OpenDocument(helper);
    }
    ::close(leakedFile);
    ::close(leakedPipe[0]);
    ::close(leakedPipe[1]);
    ASSERT_TRUE(started);
    ASSERT_TRUE(waitFor([&] { return fs::exists(helper + ".report"); }));
    const std::string report = readBytes(helper + ".report");
    EXPECT_EQ(reportField(report, "fds"), expectedFds) << report;
    EXPECT_EQ(reportField(report, "blocked"), "0000000000000000") << report;
    EXPECT_EQ(reportField(report, "ignored"), "0000000000000000") << report;
    EXPECT_EQ(reportField(report, "leader"), "yes") << report;
    // The launched program must not be a direct child, which fits the rule that launches leave no
    // children behind.
    EXPECT_NE(reportField(report, "parent"), std::to_string(::getpid())) << report;
}

} // namespace
