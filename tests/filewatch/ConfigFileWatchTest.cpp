// The look at the configuration file that spares the file watch from reading it at every
// tick: every way another writer can change the file is reported, and nothing else is.

#include "ConfigFileWatch.h"

#include "FileSystemAbilities.h"
#include "TempDir.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

#include <filesystem>
#include <ostream>
#include <string>
#include <vector>

namespace {

using zelk::test::writeBytes;

constexpr char kText[] = "[FileWatch]\r\nCount=1\r\n1=/a|1|/b|||||\r\n";
constexpr char kSameSize[] = "[FileWatch]\r\nCount=1\r\n1=/c|1|/d|||||\r\n";

struct Edit {
    const char* name;
    // Lays out the folder before the watch starts; config is where the program looks.
    void (*prepare)(const std::filesystem::path& folder, const std::string& config);
    void (*edit)(const std::filesystem::path& folder, const std::string& config);
};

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

void RewriteInPlaceAtTheSameTime(const std::filesystem::path&, const std::string& config) {
    // A rewrite within the moment of the last one: the write time stays.
    const auto written = std::filesystem::last_write_time(config);
    writeBytes(config, kSameSize);
    std::filesystem::last_write_time(config, written);
}

void ReplaceByRenameAtTheSameTime(const std::filesystem::path& folder, const std::string& config) {
    const auto written = std::filesystem::last_write_time(config);
    const std::string temporary = (folder / "Zelk.cfg.new").string();
    writeBytes(temporary, kSameSize);
    std::filesystem::last_write_time(temporary, written);
    std::filesystem::rename(temporary, config);
}

void ReplaceTheLinkTarget(const std::filesystem::path& folder, const std::string&) {
    const std::filesystem::path target = folder / "elsewhere" / "real.cfg";
    writeBytes(target.string() + ".new", kSameSize);
    std::filesystem::rename(target.string() + ".new", target);
}

void CreateWhereThereWasNone(const std::filesystem::path&, const std::string& config) {
    std::filesystem::create_directories(std::filesystem::path(config).parent_path());
    writeBytes(config, kText);
}

class ConfigFileWatchTest : public ::testing::TestWithParam<Edit> {
protected:
    zelk::test::TempDir dir_;
};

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
    watch.ReadingNow();
    EXPECT_FALSE(watch.MayHaveChanged());
    EXPECT_FALSE(changed.wait(300)) << "reported with nothing changed";

    GetParam().edit(folder / "Zelk", config);
    EXPECT_TRUE(changed.wait(5000));
    EXPECT_TRUE(watch.MayHaveChanged());
    watch.ReadingNow();
    EXPECT_FALSE(watch.MayHaveChanged());
}

std::vector<Edit> Edits() {
    std::vector<Edit> edits{
        Edit{"RewrittenInPlaceSameSizeSameWriteTime", PlainFile, RewriteInPlaceAtTheSameTime},
        Edit{"ReplacedByRenameSameSizeSameWriteTime", PlainFile, ReplaceByRenameAtTheSameTime},
        Edit{"CreatedWithItsFolder", nullptr, CreateWhereThereWasNone}};
    if (zelk::test::CanMakeSymbolicLinks())
        edits.push_back(Edit{"LinkTargetReplaced", ThroughALink, ReplaceTheLinkTarget});
    return edits;
}

INSTANTIATE_TEST_SUITE_P(Writers, ConfigFileWatchTest, ::testing::ValuesIn(Edits()),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
