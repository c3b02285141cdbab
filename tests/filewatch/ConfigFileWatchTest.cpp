// The look at the configuration file that spares the file watch from reading it at every
// tick: every way another writer can change the file is reported, and nothing else is; also
// when the watcher cannot be set up or cannot cover the way to the file.

#include "ConfigFileWatch.h"
#include "FallingShortWatcher.h"
#include "PathWatcher.h"

#include "FileSystemAbilities.h"
#include "TempDir.h"

#include <QSignalSpy>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace {

using zelk::test::writeBytes;

// 38 bytes, the same as kSameSize: the two differ only in the letters of the two paths, a and b
// against c and d. Swapping one for the other therefore can't be told by the file size, so keep
// the lengths equal when editing either text.
constexpr char kText[] = "[FileWatch]\r\nCount=1\r\n1=/a|1|/b|||||\r\n";
constexpr char kSameSize[] = "[FileWatch]\r\nCount=1\r\n1=/c|1|/d|||||\r\n";
// 54 bytes against the 38 of kText, one more entry of 16 bytes, so here the size alone gives the
// change away.
constexpr char kLonger[] = "[FileWatch]\r\nCount=2\r\n1=/a|1|/b|||||\r\n2=/c|1|/d|||||\r\n";

using namespace std::chrono_literals;

// Finds the timer by its object name, the only handle the tests have on it. The result is null
// when no child has that name, so each test asserts it before use, and the pointer is good only as
// long as the watch lives.
QTimer* SignatureCheckOf(const ConfigFileWatch& watch) {
    return watch.findChild<QTimer*>(QStringLiteral("signatureCheck"));
}

// Lets reports of what happened so far come in, then forgets them.
void Settle(QSignalSpy& changed) {
    // Waiting runs the event loop, which is what lets pending notifications be delivered. One edit
    // can cause several of them, and a late one would otherwise satisfy the next wait of the test.
    QTest::qWait(300);
    changed.clear();
}

// Points the link at target as `ln -sfn` does: a new link renamed over the old one.
void PointLink(const std::filesystem::path& link, const std::filesystem::path& target) {
    // A link can't be created over an existing name, so it is made beside the old one and renamed
    // over it. The rename moves the link itself, not what it leads to. A relative target is
    // resolved from the folder of the link: "two" for a link in folder X means X/two.
    const std::filesystem::path fresh = link.string() + ".new";
    std::filesystem::create_symlink(target, fresh);
    std::filesystem::rename(fresh, link);
}

// One way for another writer to change the file. A null prepare means that neither the file nor
// its folder exists when the watch starts. After edit, config has to lead to an existing file,
// because the test rewrites it once more through the same path.
struct Edit {
    const char* name;
    // Lays out the folder before the watch starts; config is where the program looks.
    void (*prepare)(const std::filesystem::path& folder, const std::string& config);
    void (*edit)(const std::filesystem::path& folder, const std::string& config);
};

// GoogleTest finds this by its name and prints the case with it; without it a failing case would
// be shown as the raw bytes of the struct.
void PrintTo(const Edit& edit, std::ostream* out) {
    *out << edit.name;
}

void PlainFile(const std::filesystem::path&, const std::string& config) {
    writeBytes(config, kText);
}

void ThroughALink(const std::filesystem::path& folder, const std::string& config) {
    std::filesystem::create_directory(folder / "elsewhere");
    writeBytes((folder / "elsewhere" / "real.cfg").string(), kText);
    std::filesystem::create_symlink(folder / "elsewhere" / "real.cfg", config);
}

// Reading and setting the write time both follow links, so this also works when config is a link:
// the file at the end of the way is rewritten and gets its old time back.
void RewriteInPlaceAtTheSameTime(const std::filesystem::path&, const std::string& config) {
    // A rewrite within the moment of the last one: the write time stays.
    const auto written = std::filesystem::last_write_time(config);
    // The write sets a new time, so the old one has to be read before it and put back after it. In
    // the other order the time would give the change away.
    writeBytes(config, kSameSize);
    std::filesystem::last_write_time(config, written);
}

// Here a different file takes over the name, with the size and write time of the old one.
void ReplaceByRenameAtTheSameTime(const std::filesystem::path& folder, const std::string& config) {
    const auto written = std::filesystem::last_write_time(config);
    const std::string temporary = (folder / "Zelk.cfg.new").string();
    writeBytes(temporary, kSameSize);
    // Set before the rename, so the new file never appears under the name config with a telling
    // write time.
    std::filesystem::last_write_time(temporary, written);
    std::filesystem::rename(temporary, config);
}

// Only the folder "elsewhere" changes; the link at config and the folder it lies in stay as they
// were. A watch on the link's own folder alone would miss this.
void ReplaceTheLinkTarget(const std::filesystem::path& folder, const std::string&) {
    const std::filesystem::path target = folder / "elsewhere" / "real.cfg";
    writeBytes(target.string() + ".new", kSameSize);
    std::filesystem::rename(target.string() + ".new", target);
}

// Zelk.cfg -> links/current.cfg -> cfgs/a.cfg, each link relative to its own folder.
void ThroughTwoLinks(const std::filesystem::path& folder, const std::string& config) {
    std::filesystem::create_directory(folder / "cfgs");
    std::filesystem::create_directory(folder / "links");
    writeBytes((folder / "cfgs" / "a.cfg").string(), kText);
    // The second file is in place before the watch starts, so the later edit moves a link and
    // writes no file.
    writeBytes((folder / "cfgs" / "b.cfg").string(), kSameSize);
    std::filesystem::create_symlink("../cfgs/a.cfg", folder / "links" / "current.cfg");
    std::filesystem::create_symlink("links/current.cfg", config);
}

// Neither Zelk.cfg, nor a.cfg, nor the folders holding them change. The one trace is in the folder
// "links", halfway along the way.
void PointTheMiddleLinkElsewhere(const std::filesystem::path& folder, const std::string&) {
    PointLink(folder / "links" / "current.cfg", "../cfgs/b.cfg");
}

// The folder of the configuration file is a link to one of two folders.
void InALinkedFolder(const std::filesystem::path& folder, const std::string&) {
    const std::filesystem::path parent = folder.parent_path();
    // Removes only an empty folder and throws otherwise. The test has just created it, and its
    // name must be free for the link made below.
    std::filesystem::remove(folder);
    std::filesystem::create_directory(parent / "one");
    std::filesystem::create_directory(parent / "two");
    writeBytes((parent / "one" / "Zelk.cfg").string(), kText);
    writeBytes((parent / "two" / "Zelk.cfg").string(), kSameSize);
    std::filesystem::create_directory_symlink("one", folder);
}

void PointTheFolderLinkElsewhere(const std::filesystem::path& folder, const std::string&) {
    PointLink(folder, "two");
}

// Follows a null prepare, which left no folder to write into. The folder appears first and the
// file in it second, so the watch has to notice both steps, starting from the parent folder.
void CreateWhereThereWasNone(const std::filesystem::path&, const std::string& config) {
    std::filesystem::create_directories(std::filesystem::path(config).parent_path());
    writeBytes(config, kText);
}

class ConfigFileWatchTest : public ::testing::TestWithParam<Edit> {
protected:
    zelk::test::TempDir dir_;
};

// Each case goes through two rounds: the edit of the case, then a plain rewrite through the same
// path. The first shows that the edit is noticed, the second that the watches were moved to
// whatever file the path led to afterwards. ReadingNow stands for the program reading the file and
// takes the present state as known.
TEST_P(ConfigFileWatchTest, EditByAnotherWriterIsReported) {
    const std::filesystem::path folder = dir_.path();
    const std::string config = (folder / "Zelk" / "Zelk.cfg").string();
    std::filesystem::create_directory(folder / "Zelk");
    if (GetParam().prepare != nullptr)
        GetParam().prepare(folder / "Zelk", config);
    else
        std::filesystem::remove(folder / "Zelk");

    ConfigFileWatch watch;
    QSignalSpy changed(&watch, &ConfigFileWatch::Changed);
    watch.Follow(config);
    EXPECT_TRUE(watch.MayHaveChanged()) << "not read yet";
    // Must come before the quiet check below: until the first reading the file counts as possibly
    // changed.
    watch.ReadingNow();
    EXPECT_FALSE(watch.MayHaveChanged());
    // A wait that runs out is the expected result here, so this line takes its full 300 ms in a
    // passing run. The waits for a report end as soon as the signal comes.
    EXPECT_FALSE(changed.wait(300)) << "reported with nothing changed";
    const QTimer* check = SignatureCheckOf(watch);
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->isActive()) << "wakes up for checks the watcher makes needless";

    GetParam().edit(folder / "Zelk", config);
    EXPECT_TRUE(changed.wait(5000));
    EXPECT_TRUE(watch.MayHaveChanged());
    // The report alone doesn't reset the state; MayHaveChanged stays true until the file is read.
    watch.ReadingNow();
    EXPECT_FALSE(watch.MayHaveChanged());

    // The watch follows the file the path leads to now.
    Settle(changed);
    // After most of the edits the file already holds kSameSize, so this rewrite leaves bytes, size
    // and write time as they were, and a report is expected all the same.
    RewriteInPlaceAtTheSameTime(folder / "Zelk", config);
    EXPECT_TRUE(changed.wait(5000)) << "the file the path leads to now is not watched";
    EXPECT_TRUE(watch.MayHaveChanged());
    EXPECT_FALSE(check->isActive());
}

// Without symbolic links the three link cases are left out of the list, so they don't show up as
// skipped tests.
std::vector<Edit> Edits() {
    std::vector<Edit> edits{
        Edit{"RewrittenInPlaceSameSizeSameWriteTime", PlainFile, RewriteInPlaceAtTheSameTime},
        Edit{"ReplacedByRenameSameSizeSameWriteTime", PlainFile, ReplaceByRenameAtTheSameTime},
        Edit{"CreatedWithItsFolder", nullptr, CreateWhereThereWasNone}};
    if (zelk::test::CanMakeSymbolicLinks()) {
        edits.push_back(Edit{"LinkTargetReplaced", ThroughALink, ReplaceTheLinkTarget});
        edits.push_back(
            Edit{"MiddleLinkPointedElsewhere", ThroughTwoLinks, PointTheMiddleLinkElsewhere});
        edits.push_back(
            Edit{"FolderLinkPointedElsewhere", InALinkedFolder, PointTheFolderLinkElsewhere});
    }
    return edits;
}

INSTANTIATE_TEST_SUITE_P(Writers, ConfigFileWatchTest, ::testing::ValuesIn(Edits()),
                         [](const auto& info) { return std::string(info.param.name); });

// Guards against too many reports: the folder of the link has to be watched, yet a change in it
// counts only when the way to the file comes out different.
TEST(ConfigFileWatchLinks, OtherFilesBesideALinkOnTheWayAreNotReported) {
    if (!zelk::test::CanMakeSymbolicLinks())
        GTEST_SKIP() << "no symbolic links here";
    const zelk::test::TempDir dir;
    const std::filesystem::path folder = dir.path();
    const std::string config = (folder / "Zelk.cfg").string();
    ThroughALink(folder, config);
    ConfigFileWatch watch;
    QSignalSpy changed(&watch, &ConfigFileWatch::Changed);
    watch.Follow(config);
    watch.ReadingNow();

    // A busy folder such as ~/.config wakes the program only when the link in it changes.
    writeBytes((folder / "notes.txt").string(), "other program");
    EXPECT_FALSE(changed.wait(500)) << "reported a change of another file";
    EXPECT_FALSE(watch.MayHaveChanged());

    // The folder sees a new name and a rename, but the link leads to real.cfg as before, so
    // silence is expected.
    PointLink(folder / "Zelk.cfg", folder / "elsewhere" / "real.cfg");
    EXPECT_FALSE(changed.wait(500)) << "reported a link that leads where it led";
    // Without this removal the write below would go through the link into real.cfg and leave the
    // link in place. The new file holds the same text as real.cfg, so what is reported is another
    // file at the path, not other contents.
    std::filesystem::remove(folder / "Zelk.cfg");
    writeBytes(config, kText);
    EXPECT_TRUE(changed.wait(5000)) << "missed the link replaced by a file";
}

// The system's watcher, with a link on the way that another program points elsewhere (as
// `ln -sfn` does) just before a call reaches the watcher: after the watch followed the way and
// before its watches are in place.
class RepointingWatcher : public PathWatcher {
public:
    // The inner watcher is a child of this object and is deleted with it. Its signals are passed
    // on unchanged; only the calls going in are interfered with.
    explicit RepointingWatcher(std::filesystem::path link)
        : link_(std::move(link)), system_(new SystemPathWatcher(this)) {
        connect(system_, &PathWatcher::FileChanged, this, &PathWatcher::FileChanged);
        connect(system_, &PathWatcher::FolderChanged, this, &PathWatcher::FolderChanged);
    }

    // The next call points the link at target first.
    void RepointOnce(const std::filesystem::path& target) { once_ = target; }
    // While on, every call points the link at a new folder first.
    void KeepRepointing(bool on) { always_ = on; }

    // The watch may ask this at any point of its set-up, so it moves the link like the other two
    // calls. As it is const, Repoint is too, and the members that Repoint changes are mutable.
    QStringList Watching() const override {
        Repoint();
        return system_->Watching();
    }
    QStringList Watch(const QStringList& paths) override {
        Repoint();
        return system_->Watch(paths);
    }
    void Unwatch(const QStringList& paths) override {
        Repoint();
        system_->Unwatch(paths);
    }

private:
    // A single pending move goes first and is used up by it; the continuous moves happen only when
    // none is pending.
    void Repoint() const {
        if (once_) {
            PointLink(link_, *once_);
            once_.reset();
        } else if (always_) {
            // Counts up to moved1, moved2 and so on, so that each call leads to a folder not seen
            // before. These folders are empty, so config leads to no file while this goes on.
            const std::string name = "moved" + std::to_string(++moves_);
            std::filesystem::create_directory(link_.parent_path() / name);
            PointLink(link_, name);
        }
    }

    std::filesystem::path link_;
    SystemPathWatcher* system_;
    mutable std::optional<std::filesystem::path> once_;
    bool always_ = false;
    mutable int moves_ = 0;
};

// Zelk.cfg in folder Zelk, a link to folder "one"; folder "two" beside it holds another.
std::string LinkedFolderConfig(const std::filesystem::path& folder) {
    // The returned path goes through the link "Zelk", so it means one/Zelk.cfg now and
    // two/Zelk.cfg once the link is pointed at "two".
    std::filesystem::create_directory(folder / "one");
    std::filesystem::create_directory(folder / "two");
    writeBytes((folder / "one" / "Zelk.cfg").string(), kText);
    writeBytes((folder / "two" / "Zelk.cfg").string(), kSameSize);
    std::filesystem::create_directory_symlink("one", folder / "Zelk");
    return (folder / "Zelk" / "Zelk.cfg").string();
}

struct Repointing {
    const char* name;
    // Pointed elsewhere while the first watches are set up; else while they are looked at
    // again after a change in the link's folder.
    bool whileFirstWatched;
};

void PrintTo(const Repointing& repointing, std::ostream* out) {
    *out << repointing.name;
}

class RepointedLinkTest : public ::testing::TestWithParam<Repointing> {
protected:
    zelk::test::TempDir dir_;
};

// Moves the link in the gap between following the way and watching it, where a watch set up once
// and not compared again would stay on folder "one".
TEST_P(RepointedLinkTest, WatchEndsOnTheNewTarget) {
    if (!zelk::test::CanMakeSymbolicLinks())
        GTEST_SKIP() << "no symbolic links here";
    const std::filesystem::path folder = dir_.path();
    const std::string config = LinkedFolderConfig(folder);
    auto owned = std::make_unique<RepointingWatcher>(folder / "Zelk");
    // Kept because ownership moves into the watch on the next line; the reference is valid while
    // the watch lives.
    RepointingWatcher& watcher = *owned;
    // A minute between checks is far longer than the five second waits below, so a report that
    // arrives in time has to come from the watcher and not from the timer.
    ConfigFileWatch watch(std::move(owned), 1min);
    QSignalSpy changed(&watch, &ConfigFileWatch::Changed);

    if (GetParam().whileFirstWatched)
        watcher.RepointOnce("two");
    watch.Follow(config);
    watch.ReadingNow();
    if (!GetParam().whileFirstWatched) {
        Settle(changed);
        // Only arms the move. It happens inside the next call to the watcher, which the new folder
        // below brings about.
        watcher.RepointOnce("two");
        // Any change in the link's folder makes the watch look at the way again.
        std::filesystem::create_directory(folder / "other");
        EXPECT_TRUE(changed.wait(5000)) << "the link pointed elsewhere went unreported";
        watch.ReadingNow();
    }
    Settle(changed);
    const QTimer* check = SignatureCheckOf(watch);
    ASSERT_NE(check, nullptr);
    EXPECT_FALSE(check->isActive());

    // The link leads to "two" by now, so config writes there; the folder argument is ignored by
    // the function.
    RewriteInPlaceAtTheSameTime(folder / "two", config);
    EXPECT_TRUE(changed.wait(5000)) << "the watch stayed on the folder the link led to before";
}

INSTANTIATE_TEST_SUITE_P(Moments, RepointedLinkTest,
                         ::testing::Values(Repointing{"WhileFirstWatched", true},
                                           Repointing{"WhileWatchedAgain", false}),
                         [](const auto& info) { return std::string(info.param.name); });

// While each call finds the link moved, the watches can't match the way, and the timer has to stay
// on. The 20 ms interval makes the retries come quickly enough for the wait at the end.
TEST(ConfigFileWatchLinks, LinkThatKeepsChangingIsCheckedOnTheSlowTimerUntilItSettles) {
    if (!zelk::test::CanMakeSymbolicLinks())
        GTEST_SKIP() << "no symbolic links here";
    const zelk::test::TempDir dir;
    const std::string config = LinkedFolderConfig(dir.path());
    auto owned = std::make_unique<RepointingWatcher>(dir.path() / "Zelk");
    RepointingWatcher& watcher = *owned;
    ConfigFileWatch watch(std::move(owned), 20ms);

    watcher.KeepRepointing(true);
    watch.Follow(config);
    const QTimer* check = SignatureCheckOf(watch);
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isActive()) << "counts on watches set up on a way that moved on";

    watcher.KeepRepointing(false);
    // Runs the event loop while it polls, which the timer needs in order to fire, try the watcher
    // again and then stop.
    EXPECT_TRUE(QTest::qWaitFor([check] { return !check->isActive(); }, 5000))
        << "the watcher is not tried again once the link stays put";
}

// The watches stay on the folders they were put on: mv config config.old, then a new
// config/Zelk/Zelk.cfg.
TEST(ConfigFileWatchWay, FolderOnTheWayRenamedAndReplacedIsSeenByTheLookAgain) {
    const zelk::test::TempDir dir;
    const std::filesystem::path folder = dir.path();
    const std::string config = (folder / "config" / "Zelk" / "Zelk.cfg").string();
    std::filesystem::create_directories(folder / "config" / "Zelk");
    writeBytes(config, kText);
    ConfigFileWatch watch;
    QSignalSpy changed(&watch, &ConfigFileWatch::Changed);
    watch.Follow(config);
    watch.ReadingNow();
    Settle(changed);
    watch.LookAgain();
    EXPECT_EQ(changed.count(), 0) << "reported with nothing changed";

    // No event loop is run by this test from here to the count, so the single report is expected
    // from LookAgain itself, not from a notification of the watcher.
    std::filesystem::rename(folder / "config", folder / "config.old");
    std::filesystem::create_directories(folder / "config" / "Zelk");
    writeBytes(config, kLonger);
    watch.LookAgain();
    EXPECT_EQ(changed.count(), 1);
    EXPECT_TRUE(watch.MayHaveChanged());
    // Takes the new file as known, so the next look has nothing to report and the count stays at
    // 1.
    watch.ReadingNow();
    watch.LookAgain();
    EXPECT_EQ(changed.count(), 1) << "reported again with nothing changed since";

    // The watches moved to the new folder and file.
    Settle(changed);
    RewriteInPlaceAtTheSameTime(folder / "config" / "Zelk", config);
    EXPECT_TRUE(changed.wait(5000)) << "the watch stayed on the renamed folder";
}

struct Shortfall {
    const char* name;
    FallingShortWatcher::Refuses refuses;
};

void PrintTo(const Shortfall& shortfall, std::ostream* out) {
    *out << shortfall.name;
}

class WatcherFallsShortTest : public ::testing::TestWithParam<Shortfall> {
protected:
    std::string Config() const { return dir_.file("Zelk.cfg"); }

    zelk::test::TempDir dir_;
};

// Refusing only files or only folders has to bring the timer on just as refusing everything does,
// since either gap could hide a change.
TEST_P(WatcherFallsShortTest, SignatureIsCheckedOnATimerInstead) {
    writeBytes(Config(), kText);
    auto watcher = std::make_unique<FallingShortWatcher>(GetParam().refuses);
    ConfigFileWatch watch(std::move(watcher), 20ms);
    QSignalSpy changed(&watch, &ConfigFileWatch::Changed);
    watch.Follow(Config());
    watch.ReadingNow();
    const QTimer* check = SignatureCheckOf(watch);
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isActive());
    // At 20 ms there is time for about 15 checks here, and none may report an unchanged file.
    EXPECT_FALSE(changed.wait(300)) << "reported with nothing changed";

    writeBytes(Config(), kLonger);
    EXPECT_TRUE(changed.wait(5000)) << "a change went unseen";
    EXPECT_TRUE(watch.MayHaveChanged());
    watch.ReadingNow();
    EXPECT_FALSE(changed.wait(300)) << "reported again with nothing changed since";
    // The watcher still refuses, so finding a change must not end the checks.
    EXPECT_TRUE(check->isActive());
}

INSTANTIATE_TEST_SUITE_P(Refusals, WatcherFallsShortTest,
                         ::testing::Values(Shortfall{"Everything", FallingShortWatcher::Everything},
                                           Shortfall{"TheFile", FallingShortWatcher::Files},
                                           Shortfall{"TheFolder", FallingShortWatcher::Folders}),
                         [](const auto& info) { return std::string(info.param.name); });

// The counterpart of the test above: a refusal that ends also ends the checks, so the program
// isn't woken for nothing from then on.
TEST(WatcherFallsShort, ChecksStopOnceTheWatcherCanBeSetUpAgain) {
    const zelk::test::TempDir dir;
    const std::string config = dir.file("Zelk.cfg");
    writeBytes(config, kText);
    auto owned = std::make_unique<FallingShortWatcher>(FallingShortWatcher::Everything);
    // Lets the test lift the refusal after the watch has taken ownership of the watcher.
    FallingShortWatcher& watcher = *owned;
    ConfigFileWatch watch(std::move(owned), 20ms);
    QSignalSpy changed(&watch, &ConfigFileWatch::Changed);
    watch.Follow(config);
    watch.ReadingNow();
    const QTimer* check = SignatureCheckOf(watch);
    ASSERT_NE(check, nullptr);
    ASSERT_TRUE(check->isActive());

    // Watches were given back meanwhile: the change found is the moment to try again.
    watcher.Refuse(FallingShortWatcher::Nothing);
    writeBytes(config, kLonger);
    ASSERT_TRUE(changed.wait(5000));
    EXPECT_FALSE(check->isActive());
}

TEST(WatcherFallsShort, LinksInACircleAreCheckedOnceAMinuteUntilTheyLeadToAFile) {
    if (!zelk::test::CanMakeSymbolicLinks())
        GTEST_SKIP() << "no symbolic links here";
    const zelk::test::TempDir dir;
    const std::string config = dir.file("Zelk.cfg");
    // Zelk.cfg leads to other.cfg and that leads back to Zelk.cfg, so following the links never
    // reaches a file.
    std::filesystem::create_symlink("other.cfg", config);
    std::filesystem::create_symlink("Zelk.cfg", dir.file("other.cfg"));
    // Built without an interval of its own, so that the bounds below test the default one.
    ConfigFileWatch watch;
    QSignalSpy changed(&watch, &ConfigFileWatch::Changed);
    watch.Follow(config);
    watch.ReadingNow();
    const QTimer* check = SignatureCheckOf(watch);
    ASSERT_NE(check, nullptr);
    EXPECT_TRUE(check->isActive());
    EXPECT_LE(std::chrono::milliseconds(check->interval()), std::chrono::minutes(1));
    EXPECT_GE(std::chrono::milliseconds(check->interval()), std::chrono::seconds(30))
        << "wakes the program up more often than the clock does";

    // The circle has to be broken first, as a write through it would fail. Afterwards Zelk.cfg
    // leads to an ordinary file.
    std::filesystem::remove(dir.file("other.cfg"));
    writeBytes(dir.file("other.cfg"), kText);
    // Five seconds is less than the 30 second minimum checked above, so this report can't have
    // waited for the timer: the folder is watched even while the links go round.
    EXPECT_TRUE(changed.wait(5000));
    EXPECT_TRUE(watch.MayHaveChanged());
    EXPECT_FALSE(check->isActive());
}

} // namespace
