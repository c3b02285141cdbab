/*
 * Saves real files in temporary folders through DurableFileWriter and checks what is left on disk:
 * content, permissions, owner, links and the folder's listing. A save constructs the writer,
 * passes the content to Write and makes it visible with Commit; until then the path keeps its old
 * content. Most tests run that sequence through replaceFile, while those about abandoned, finished
 * or overlapping saves drive the writer themselves. The umask and the file size limit belong to
 * the whole process, so scoped objects hold them. Two tests fork, one to save as an unprivileged
 * user and one to be killed in the middle of saving.
 */
#include "DurableFile.h"
#include "FileSizeLimit.h"
#include "TempDir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <random>
#include <system_error>
#include <thread>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

using zelk::platform::DurableFileWriter;
using zelk::test::readBytes;
using zelk::test::TempDir;
using zelk::test::writeBytes;

namespace {

// One whole save, fed in pieces; the last piece may be shorter. Empty content skips the loop, and
// Commit alone then produces an empty file. `piece` must be above 0, or the loop would not
// advance.
void replaceFile(const std::string& path, const std::string& content, std::ptrdiff_t bufferSize,
                 std::size_t piece = 1000) {
    DurableFileWriter writer(path, bufferSize);
    for (std::size_t at = 0; at < content.size(); at += piece)
        writer.Write(std::string_view(content).substr(at, piece));
    writer.Commit();
}

// Follows links, so for a link this is the mode of its target. The mask drops the file type and
// keeps the permission, set-id and sticky bits.
mode_t modeOf(const std::string& path) {
    struct stat info {};
    EXPECT_EQ(::stat(path.c_str(), &info), 0) << path;
    return info.st_mode & 07777;
}

bool isLink(const std::string& path) {
    struct stat info {};
    // lstat looks at the link itself, so a link whose target is missing still counts.
    return ::lstat(path.c_str(), &info) == 0 && S_ISLNK(info.st_mode);
}

std::string linkText(const std::string& path) {
    char text[4096];
    // readlink writes no terminator, so the text is cut by the returned length.
    const ssize_t length = ::readlink(path.c_str(), text, sizeof text);
    return length < 0 ? std::string() : std::string(text, static_cast<std::size_t>(length));
}

// Sets the process's umask for a scope and puts the previous one back. A copy would restore it a
// second time, so copying is ruled out.
class UmaskGuard {
public:
    explicit UmaskGuard(mode_t mask) : old_(::umask(mask)) {}
    ~UmaskGuard() { ::umask(old_); }
    UmaskGuard(const UmaskGuard&) = delete;
    UmaskGuard& operator=(const UmaskGuard&) = delete;

private:
    mode_t old_;
};

// Pieces smaller than, equal to and larger than the buffer, so every path through the buffer
// is taken: appended, flushed first, written straight through.
std::string mixedContent() {
    // Values run from 0 to 96 letters and the whole comes to 19294 bytes: several times a buffer
    // of 4096, yet well within one of 1 << 20.
    std::string content;
    for (int line = 0; line < 300; ++line)
        content +=
            "[Section" + std::to_string(line) + "]\nKey=" + std::string(line % 97, 'v') + "\n";
    return content;
}

class DurableFileBuffers : public ::testing::TestWithParam<std::ptrdiff_t> {};

TEST_P(DurableFileBuffers, ReplacesTheWholeContentAndLeavesNoTemporaryFile) {
    TempDir dir;
    const std::string path = dir.file("Zelk.cfg");
    // Longer than the new content, so a save that wrote over the old file without cutting it would
    // leave a tail of x.
    writeBytes(path, std::string(100000, 'x'));
    const std::string content = mixedContent();
    for (const std::size_t piece : {std::size_t{1}, std::size_t{7}, std::size_t{5000}}) {
        replaceFile(path, content, GetParam(), piece);
        EXPECT_EQ(readBytes(path), content) << "pieces of " << piece;
    }
    // Replacing with nothing must empty the file, not leave the previous content because no Write
    // was made.
    replaceFile(path, "", GetParam());
    EXPECT_EQ(readBytes(path), "");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"Zelk.cfg"});
}

INSTANTIATE_TEST_SUITE_P(BufferSizes, DurableFileBuffers,
                         ::testing::Values(-1, 0, 1, 7, 4096, 1 << 20));

TEST(DurableFile, NewFileGetsThePermissionsTheUmaskAllows) {
    TempDir dir;
    // A new file starts from 0666 less the umask: 0666 without 022 is 0644, and without 077 it is
    // 0600. Each mask has its own file name, since an existing file would pass on its mode
    // instead.
    for (const auto& [mask, expected] :
         {std::pair<mode_t, mode_t>{022, 0644}, {077, 0600}, {0, 0666}}) {
        const UmaskGuard guard(mask);
        const std::string path = dir.file("new" + std::to_string(mask));
        replaceFile(path, "fresh\n", 0);
        EXPECT_EQ(readBytes(path), "fresh\n");
        EXPECT_EQ(modeOf(path), expected) << "umask " << std::oct << mask;
    }
}

TEST(DurableFile, ExistingFileKeepsItsPermissions) {
    TempDir dir;
    const UmaskGuard guard(022);
    // Under umask 022 a file made afresh would get 0644, so 0666 shows that the old mode is set
    // outright. The file of mode 0444 is replaced although it cannot be opened for writing. Each
    // round unlinks it, so that the next writeBytes is not refused by a read-only file.
    for (const mode_t mode :
         {mode_t{0600}, mode_t{0640}, mode_t{0755}, mode_t{0444}, mode_t{0666}}) {
        const std::string path = dir.file("kept");
        writeBytes(path, "old");
        ASSERT_EQ(::chmod(path.c_str(), mode), 0);
        replaceFile(path, "new", 0);
        EXPECT_EQ(readBytes(path), "new");
        EXPECT_EQ(modeOf(path), mode) << std::oct << mode;
        ::unlink(path.c_str());
    }
}

TEST(DurableFile, ExistingFileKeepsItsOwnerWhenWeMayGiveItAway) {
    if (::geteuid() != 0)
        GTEST_SKIP() << "only root may give a file to another user";
    TempDir dir;
    const std::string path = dir.file("owned");
    writeBytes(path, "old");
    // chown takes bare numbers, so no such user need exist. The two ids differ, so that a mix-up
    // of owner and group would show.
    ASSERT_EQ(::chown(path.c_str(), 4321, 4322), 0);
    replaceFile(path, "new", 0);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_uid, 4321u);
    EXPECT_EQ(info.st_gid, 4322u);
}

TEST(DurableFile, LinkStaysALinkAndItsFinalTargetIsRewritten) {
    TempDir dir;
    std::filesystem::create_directories(dir.path() / "real" / "deep");
    std::filesystem::create_directories(dir.path() / "links");
    const std::string target = dir.file("real/deep/Zelk.cfg");
    writeBytes(target, "old target");
    ASSERT_EQ(::chmod(target.c_str(), 0640), 0);
    // A relative link to a relative link: each is resolved from the folder it lives in.
    ASSERT_EQ(::symlink("deep/Zelk.cfg", dir.file("real/hop").c_str()), 0);
    // From links/ this leads to real/hop, whose text, taken from real/, leads to
    // real/deep/Zelk.cfg. Taken from links/ instead, the second step would end at
    // links/deep/Zelk.cfg, which does not exist.
    ASSERT_EQ(::symlink("../real/hop", dir.file("links/Zelk.cfg").c_str()), 0);

    replaceFile(dir.file("links/Zelk.cfg"), "through the links", 0);

    EXPECT_TRUE(isLink(dir.file("links/Zelk.cfg")));
    EXPECT_EQ(linkText(dir.file("links/Zelk.cfg")), "../real/hop");
    EXPECT_TRUE(isLink(dir.file("real/hop")));
    EXPECT_EQ(readBytes(target), "through the links");
    EXPECT_EQ(modeOf(target), 0640u);
    // A temporary file could be left beside the target or beside the link, so both folders are
    // listed.
    EXPECT_EQ(TempDir::entriesOf(dir.path() / "real" / "deep"),
              std::vector<std::string>{"Zelk.cfg"});
    EXPECT_EQ(TempDir::entriesOf(dir.path() / "links"), std::vector<std::string>{"Zelk.cfg"});
}

TEST(DurableFile, DanglingLinkGetsItsTargetCreated) {
    TempDir dir;
    const std::string link = dir.path().string() + "/Zelk.cfg";
    const std::string absoluteTarget = dir.file("elsewhere.cfg");
    // Here the link's text is absolute and must be used as it stands, not joined to the link's
    // folder.
    ASSERT_EQ(::symlink(absoluteTarget.c_str(), link.c_str()), 0);
    replaceFile(link, "created", 0);
    EXPECT_TRUE(isLink(link));
    EXPECT_EQ(linkText(link), absoluteTarget);
    EXPECT_EQ(readBytes(absoluteTarget), "created");
}

// A path that cannot be saved to, relative to the test's folder, and the errno the save must
// report.
struct BadPath {
    const char* name;
    const char* link; // when set, "Zelk.cfg" is a link with this text and is the path written
    const char* path;
    int error;
};

void PrintTo(const BadPath& bad, std::ostream* out) {
    *out << bad.name;
}

class DurableFileBadPaths : public ::testing::TestWithParam<BadPath> {};

TEST_P(DurableFileBadPaths, FailureThrowsAndChangesNothing) {
    const BadPath& bad = GetParam();
    TempDir dir;
    writeBytes(dir.file("Zelk.cfg"), "old content\n");
    writeBytes(dir.file("plain"), "a plain file\n");
    std::filesystem::create_directory(dir.path() / "folder");
    std::string path = dir.file(bad.path);
    if (bad.link != nullptr) {
        // symlink does not replace an existing file, so the plain one has to go first.
        ASSERT_EQ(::unlink(dir.file("Zelk.cfg").c_str()), 0);
        ASSERT_EQ(::symlink(bad.link, dir.file("Zelk.cfg").c_str()), 0);
    }
    // Taken after the set-up, so any difference later is the failed save's doing.
    const auto before = dir.entries();
    try {
        replaceFile(path, "new content\n", 0);
        ADD_FAILURE() << "no error for " << path;
    } catch (const std::system_error& error) {
        EXPECT_EQ(error.code().value(), bad.error) << error.what();
        // The error must name a path inside the test's folder, not just give the system's reason.
        EXPECT_NE(std::string(error.what()).find(dir.path().string()), std::string::npos)
            << "the message names no file: " << error.what();
    }
    EXPECT_EQ(dir.entries(), before);
    EXPECT_EQ(readBytes(dir.file("plain")), "a plain file\n");
    if (bad.link != nullptr)
        EXPECT_EQ(linkText(dir.file("Zelk.cfg")), bad.link);
    else
        EXPECT_EQ(readBytes(dir.file("Zelk.cfg")), "old content\n");
}

// A missing last name behind a link is created, as the dangling link test shows, but a missing
// folder on the way is an error. LinkLoop points at itself, so following it never ends at a file.
INSTANTIATE_TEST_SUITE_P(
    Shapes, DurableFileBadPaths,
    ::testing::Values(BadPath{"ParentIsAFile", nullptr, "plain/Zelk.cfg", ENOTDIR},
                      BadPath{"FolderMissing", nullptr, "missing/Zelk.cfg", ENOENT},
                      BadPath{"LinkIntoAFile", "plain/Zelk.cfg", "Zelk.cfg", ENOTDIR},
                      BadPath{"LinkIntoAMissingFolder", "missing/Zelk.cfg", "Zelk.cfg", ENOENT},
                      BadPath{"TargetIsAFolder", nullptr, "folder", EISDIR},
                      BadPath{"LinkLoop", "Zelk.cfg", "Zelk.cfg", ELOOP}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(DurableFile, FullDiskKeepsTheOldFileByteForByte) {
    TempDir dir;
    const std::string path = dir.file("Zelk.cfg");
    const std::string old = "[Scheduler]\nEnabled=1\n";
    writeBytes(path, old);
    for (const std::ptrdiff_t bufferSize : {std::ptrdiff_t{0}, std::ptrdiff_t{16}}) {
        try {
            // The limit ends with the try block, before the handler and the checks run. With the
            // buffer of 16, the first piece of 1000 bytes fits under 1024 and the second does not,
            // so the failure meets a temporary file already partly written.
            const zelk::test::FileSizeLimit limit(1024);
            replaceFile(path, std::string(4096, 'n'), bufferSize);
            ADD_FAILURE() << "the write beyond the limit succeeded";
        } catch (const std::system_error& error) {
            EXPECT_EQ(error.code().value(), EFBIG) << error.what();
        }
        EXPECT_EQ(readBytes(path), old);
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"Zelk.cfg"});
    }
}

TEST(DurableFile, AbandonedWriterLeavesTheOldFile) {
    TempDir dir;
    const std::string path = dir.file("Zelk.cfg");
    writeBytes(path, "old");
    {
        // Twelve bytes do not fit a buffer of 2, so some have left it when the writer is destroyed
        // without Commit. Its destructor has to remove the temporary file.
        DurableFileWriter writer(path, 2);
        writer.Write("half written");
    }
    EXPECT_EQ(readBytes(path), "old");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"Zelk.cfg"});
}

TEST(DurableFile, WritingAfterCommitIsAnError) {
    TempDir dir;
    DurableFileWriter writer(dir.file("Zelk.cfg"), 0);
    writer.Write("once");
    writer.Commit();
    // A finished writer refuses both calls, and the file keeps what was committed.
    EXPECT_THROW(writer.Write("again"), std::system_error);
    EXPECT_THROW(writer.Commit(), std::system_error);
    EXPECT_EQ(readBytes(dir.file("Zelk.cfg")), "once");
}

// A save killed before its rename leaves its temporary file. The next save of the same file
// removes such leftovers, and nothing else: not other files' temporary files, not look-alikes
// of another shape, not folders or links.
TEST(DurableFile, NextSaveRemovesLeftoversOfItsOwnTemporaryFiles) {
    TempDir dir;
    const std::string path = dir.file("Zelk.cfg");
    writeBytes(path, "old");
    // The shape of a leftover is a dot, the file's name, another dot and exactly eight letters or
    // digits.
    for (const char* leftover : {".Zelk.cfg.AbCd1234", ".Zelk.cfg.00000000"})
        writeBytes(dir.file(leftover), "half written");
    // Each name misses that shape in one way: another file's name, seven characters, nine, a
    // hyphen, a different case, no leading dot.
    const std::vector<std::string> kept{".Other.cfg.AbCd1234", ".Zelk.cfg.AbCd123",
                                        ".Zelk.cfg.AbCd12345", ".Zelk.cfg.AbCd-234",
                                        ".zelk.cfg.AbCd1234",  "Zelk.cfg.AbCd1234"};
    for (const std::string& name : kept)
        writeBytes(dir.file(name), "not ours");
    // These two names do have the shape, eight characters included, so only their being a folder
    // and a link keeps them.
    std::filesystem::create_directory(dir.path() / ".Zelk.cfg.Folder12");
    ASSERT_EQ(::symlink("Zelk.cfg", dir.file(".Zelk.cfg.LinkTo12").c_str()), 0);

    replaceFile(path, "new", 0);

    std::vector<std::string> expected = kept;
    expected.insert(expected.end(), {".Zelk.cfg.Folder12", ".Zelk.cfg.LinkTo12", "Zelk.cfg"});
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(dir.entries(), expected);
    EXPECT_EQ(readBytes(path), "new");
}

// Two saves of one file at once: the second one's tidying up must not take the first one's
// temporary file for a leftover.
TEST(DurableFile, TemporaryFileOfASaveUnderWayIsNoLeftover) {
    TempDir dir;
    const std::string path = dir.file("Zelk.cfg");
    DurableFileWriter first(path, 0);
    first.Write("first");
    const std::vector<std::string> whileFirstIsOpen = dir.entries();
    // The target does not exist yet, so the one entry is the first writer's temporary file.
    ASSERT_EQ(whileFirstIsOpen.size(), 1u);
    replaceFile(path, "second", 0);
    // The dot sorts before the letter Z, so the temporary file comes first in the list.
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{whileFirstIsOpen.front(), "Zelk.cfg"}));
    // Each save replaces the whole file, so the last to commit wins, though it was the first to
    // start.
    first.Commit();
    EXPECT_EQ(readBytes(path), "first");
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"Zelk.cfg"});
}

// A folder its user may write but not read cannot be opened to sync it after the rename. The
// new file is in place all the same, so the save is no failure.
TEST(DurableFile, FolderThatCannotBeSyncedIsNoFailedSave) {
    constexpr uid_t kNobody = 65534;
    TempDir dir;
    const std::string folder = dir.file("write-only");
    const std::string path = folder + "/Zelk.cfg";
    std::filesystem::create_directory(folder);
    writeBytes(path, "old");
    // Root passes over folder permissions, so as root the child has to become another user for the
    // folder to be unreadable.
    const bool asRoot = ::geteuid() == 0;
    if (asRoot) {
        // Lets the other user pass through the test's folder to the one inside without listing it.
        ASSERT_EQ(::chmod(dir.path().c_str(), 0711), 0);
        ASSERT_EQ(::chown(folder.c_str(), kNobody, kNobody), 0);
        ASSERT_EQ(::chown(path.c_str(), kNobody, kNobody), 0);
    }
    // Write and search without read: files can be created and renamed inside, but the folder
    // cannot be opened for reading.
    ASSERT_EQ(::chmod(folder.c_str(), 0300), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The group goes first, because after setuid the process no longer has the right to change
        // it. The child leaves by _exit throughout, so it runs neither the parent's destructors
        // nor the rest of the tests. Its status tells the outcome: 0 saved, 1 save failed, 2
        // folder readable, 3 user not changed.
        if (asRoot && (::setgid(kNobody) != 0 || ::setuid(kNobody) != 0))
            ::_exit(3);
        if (::open(folder.c_str(), O_RDONLY | O_DIRECTORY) >= 0)
            ::_exit(2);
        try {
            replaceFile(path, "new", 0);
        } catch (const std::system_error&) {
            ::_exit(1);
        }
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // Given back before the checks on the child's status, so the folder is accessible again even
    // if one of them ends the test.
    ASSERT_EQ(::chmod(folder.c_str(), 0700), 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_NE(WEXITSTATUS(status), 2) << "the folder could be opened: no test";
    ASSERT_NE(WEXITSTATUS(status), 3) << "cannot become another user";
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the save was reported as failed";
    EXPECT_EQ(readBytes(path), "new");
}

// A writer killed at any moment leaves one of the complete contents, never a mix or nothing.
TEST(DurableFileCrash, KilledWriterNeverLeavesATornFile) {
    TempDir dir;
    const std::string path = dir.file("Zelk.cfg");
    const std::string shortContent = mixedContent();
    std::string longContent;
    // Seven copies with a 9-byte heading each make 135121 bytes against 19294. The two contents
    // differ in length, so a cut or mixed file equals neither.
    for (int copy = 0; copy < 7; ++copy)
        longContent += "; copy " + std::to_string(copy) + "\n" + mixedContent();
    writeBytes(path, shortContent);

    // Kill moments are spread over about three rewrites, however fast this machine is.
    const auto started = std::chrono::steady_clock::now();
    constexpr int kCalibrationRounds = 6;
    // Six rewrites, three of each content, so the average covers the long and the short one alike.
    for (int round = 0; round < kCalibrationRounds; ++round)
        replaceFile(path, round % 2 == 0 ? longContent : shortContent, 4096);
    const auto perRewrite = (std::chrono::steady_clock::now() - started) / kCalibrationRounds;
    // A rewrite of 2 ms gives kill delays of up to 6 ms. The bounds keep the range at 500
    // microseconds or more on a fast disk and at 40 ms or less on a slow one.
    const auto longest = std::clamp<std::chrono::microseconds>(
        std::chrono::duration_cast<std::chrono::microseconds>(perRewrite * 3),
        std::chrono::microseconds(500), std::chrono::milliseconds(40));

    std::mt19937 random(std::random_device{}());
    std::uniform_int_distribution<long> delay(0, longest.count());
    // On a slow machine the time limit ends the loop before 200 kills.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    int kills = 0;
    for (; kills < 200 && std::chrono::steady_clock::now() < deadline; ++kills) {
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            try {
                // Rewrites without end, so only the signal or an error stops the child. The
                // content it starts with changes from one kill to the next.
                for (bool useLong = kills % 2 == 0;; useLong = !useLong)
                    replaceFile(path, useLong ? longContent : shortContent, 4096);
            } catch (...) {
                ::_exit(1);
            }
        }
        std::this_thread::sleep_for(std::chrono::microseconds(delay(random)));
        ASSERT_EQ(::kill(child, SIGKILL), 0);
        int status = 0;
        // Waiting makes sure the child is gone before the file is read; it also leaves no zombie
        // behind.
        ASSERT_EQ(::waitpid(child, &status, 0), child);
        // An exit by itself means a save threw, and then nothing was interrupted.
        ASSERT_TRUE(WIFSIGNALED(status)) << "the writer stopped by itself at kill " << kills;
        const std::string now = readBytes(path);
        ASSERT_TRUE(now == shortContent || now == longContent)
            << "torn file of " << now.size() << " bytes after kill " << kills;
    }
    // Fewer rounds than this would say too little about kills at random moments.
    EXPECT_GE(kills, 20);
}

} // namespace
