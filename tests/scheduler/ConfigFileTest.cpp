// The configuration file as the tray window meets it: where it is looked for, and what start-up
// and the switch do to files written by the program, edited by hand or damaged.

#include "ConfigLocation.h"
#include "MainWindowFixture.h"
#include "FileSystemAbilities.h"
#include "uBigIni.h"

#include <QFileInfo>
#include <QRandomGenerator>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace {

using namespace std::string_literals;
using ConfigFileTest = MainWindowFixture;

// One thing that may stand at the path beside the program, and whether LocateConfigFile must
// answer with that path. When used is false the answer must be the per-user file.
struct Beside {
    const char* name;
    std::function<void(const QString& path)> place; // puts something at the candidate path
    bool used;
};

void PrintTo(const Beside& param, std::ostream* out) {
    *out << param.name;
}

class ConfigLocationTest : public MainWindowFixture,
                           public ::testing::WithParamInterface<Beside> {};

// The per-user file is written first, so both answers are possible and only what stands beside the
// program decides. Only the folder of program/zelktask is made, not the program itself: the path
// handed over serves to name the folder to look in.
TEST_P(ConfigLocationTest, FileBesideTheProgramWinsOverThePerUserOne) {
    WriteConfig(QByteArray("[Scheduler]\r\nEnabled=1\r\n\r\n"));
    ASSERT_TRUE(QDir().mkpath(Path("program")));
    const QString beside = QDir::toNativeSeparators(Path("program/Zelk.cfg"));
    GetParam().place(beside);

    const std::string located =
        LocateConfigFile(QDir::toNativeSeparators(Path("program/zelktask")).toStdString());
    EXPECT_EQ(QString::fromStdString(located), GetParam().used ? beside : ConfigPath());
}

// Gives three cases where symbolic links can't be made and five where they can, so the link cases
// are absent there rather than failing. ASSERT_TRUE inside a place function leaves only that
// function; the test body goes on after it.
std::vector<Beside> BesideCases() {
    std::vector<Beside> cases{
        Beside{"Nothing", [](const QString&) {}, false},
        Beside{"File",
               [](const QString& path) {
                   // Opening for writing is enough to create the file. It stays empty, so an empty
                   // file beside the program already wins over a filled per-user one.
                   QFile file(path);
                   ASSERT_TRUE(file.open(QIODevice::WriteOnly));
               },
               true},
        Beside{"Folder", [](const QString& path) { ASSERT_TRUE(QDir().mkpath(path)); }, false},
    };
    if (!zelk::test::CanMakeSymbolicLinks())
        return cases;
    const auto link = [](const QString& target, const QString& path) {
        std::filesystem::create_symlink(target.toStdString(), path.toStdString());
    };
    // The helper is captured by value because the case is run long after this function has
    // returned. The target has to exist before the lookup, which is what sets this case apart from
    // the dangling one.
    cases.push_back(Beside{"LinkToFile",
                           [link](const QString& path) {
                               QFile target(path + ".real");
                               ASSERT_TRUE(target.open(QIODevice::WriteOnly));
                               link(path + ".real", path);
                           },
                           true});
    // Nothing creates the ".gone" target, so the link is there but leads to no file, and the
    // per-user file must be chosen.
    cases.push_back(
        Beside{"DanglingLink", [link](const QString& path) { link(path + ".gone", path); }, false});
    return cases;
}

INSTANTIATE_TEST_SUITE_P(MainWindow, ConfigLocationTest, ::testing::ValuesIn(BesideCases()),
                         [](const ::testing::TestParamInfo<Beside>& info) {
                             return info.param.name;
                         });

// AddBackslash leaves an empty path empty and never doubles a separator that is already there. An
// unknown folder name gives the separator alone, not an empty string, and an empty program path
// falls through to the per-user file.
TEST_F(ConfigFileTest, PerUserFolderComesFromTheDesktopsSettingsFolder) {
    const std::string separator(1, zelk::platform::kPathSeparator);
    EXPECT_EQ(AddBackslash(""), "");
    EXPECT_EQ(AddBackslash("/a/b"), "/a/b" + separator);
    EXPECT_EQ(AddBackslash("/a/b" + separator), "/a/b" + separator);
    EXPECT_EQ(QString::fromStdString(GetShellFolder("AppData")),
              QDir::toNativeSeparators(Path("config")) + QDir::separator());
    EXPECT_EQ(GetShellFolder("NoSuchFolder"), separator);
    EXPECT_EQ(QString::fromStdString(LocateConfigFile("")), ConfigPath());
}

// The example file of the configuration's description, line ends CR LF.
const QByteArray kExample = "[Scheduler]\r\nLastMonth=3\r\nLastWeek=11\r\nLastYear=2024\r\n"
                            "Enabled=1\r\n\r\n"
                            "[DAILY]\r\nCount=2\r\n1=C:\\jobs\\backup.bat\r\n"
                            "2=C:\\jobs\\report.xlsx\r\n\r\n"
                            "[STARTUP]\r\nCount=1\r\n1=C:\\tools\\sync.exe\r\n\r\n"
                            "[FileWatch]\r\nCount=1\r\n"
                            "1=C:\\data\\in.csv|-1|C:\\jobs\\import.bat|||||\r\n\r\n";

// Compares raw bytes, so order, blank lines and CR LF all count. The first form is a temporary,
// gone by the end of its statement, before the file is read back. The second run starts from the
// file the first one left, and "Enabled=1" occurs once in it, so the replacement touches one line.
TEST_F(ConfigFileTest, ExampleFileSurvivesStartAndExitWithOnlyTheSwitchChanged) {
    WriteConfig(kExample);
    Start()->actApplicationExit->trigger();
    EXPECT_EQ(ReadConfig(), kExample);

    auto form = Start();
    form->actToggleEnable->trigger();
    form->actApplicationExit->trigger();
    QByteArray switchedOff = kExample;
    switchedOff.replace("Enabled=1", "Enabled=0");
    EXPECT_EQ(ReadConfig(), switchedOff);
}

TEST_F(ConfigFileTest, TaskListUnderALowerCasedHeaderStillRunsAtStartUp) {
    WriteConfig("[Scheduler]\r\nEnabled=1\r\n\r\n[startup]\r\nCount=1\r\n1=" +
                Task("startup").toUtf8() + "\r\n\r\n");
    auto form = Start();
    EXPECT_EQ(LaunchedTasks(1), QStringList({"startup"}));
}

// The fixed seed makes each run use the same bytes, so a failure can be repeated. Without withNul
// each zero byte becomes 'x', which keeps the junk case apart from the one about NUL bytes.
QByteArray Junk(qsizetype size, bool withNul) {
    QRandomGenerator random(7);
    QByteArray bytes(size, '\0');
    for (char& byte : bytes) {
        byte = static_cast<char>(random.bounded(256));
        if (!withNul && byte == '\0')
            byte = 'x';
    }
    return bytes;
}

// The Scheduler section comes last, so its Enabled=0 is found only if reading gets through all ten
// thousand sections before it.
QByteArray ManySections() {
    QByteArray text;
    for (int index = 0; index < 10000; ++index)
        text += "[Section" + QByteArray::number(index) + "]\r\nKey=" + QByteArray::number(index) +
                "\r\n\r\n";
    return text + "[Scheduler]\r\nEnabled=0\r\n\r\n";
}

struct BadFile {
    const char* name;
    QByteArray bytes;
    bool enabled; // what start-up must take
    int week;     // what LastWeek becomes (the clock's week is 11)
};

void PrintTo(const BadFile& param, std::ostream* out) {
    *out << param.name;
}

class BadConfigTest : public MainWindowFixture, public ::testing::WithParamInterface<BadFile> {};

// Reads the file through a fresh engine object, so two files are compared by the lines the engine
// sees in them and not byte by byte.
TStringList EngineView(const std::string& path) {
    TBigIniFile ini(path);
    TStringList lines;
    ini.ReadAll(lines);
    return lines;
}

// The document without the switch's line (and without the Scheduler header, should that line
// have been all the section held).
TStringList WithoutSwitchLine(TStringList lines) {
    const auto header = std::find(lines.begin(), lines.end(), "[Scheduler]");
    if (header == lines.end())
        return lines;
    // The section is taken to end at the first empty line, or at the end of the document if there
    // is none. The key is matched whatever its case, and only the first match is removed.
    const auto end = std::find(header, lines.end(), "");
    const auto line = std::find_if(header, end, [](const std::string& text) {
        return QByteArray::fromStdString(text).toLower().startsWith("enabled=");
    });
    if (line == end)
        return lines;
    const auto next = lines.erase(line);
    // True when the switch's line stood right under the header and an empty line followed it. The
    // lines "[Scheduler]", "Enabled=0", "" then all go, so the result can equal that of a document
    // which never had the section.
    if (next - 1 == header && next != lines.end() && next->empty())
        lines.erase(header, next + 1);
    return lines;
}

// The view for the later comparison is taken before start-up. Start-up itself is held to the raw
// bytes, while the switch, which has to write, is held to the engine's lines less its own.
TEST_P(BadConfigTest, StartUpTakesDefaultsWritesNothingAndTheSwitchChangesOneLine) {
    const BadFile& file = GetParam();
    WriteConfig(file.bytes);
    const TStringList before = EngineView(ConfigPath().toStdString());

    auto form = Start();
    EXPECT_EQ(form->SchedulerEnabled, file.enabled);
    EXPECT_EQ(form->eventClock->LastWeek(), file.week);
    EXPECT_TRUE(ReadConfig() == file.bytes) << "start-up changed the file";

    form->actToggleEnable->trigger();
    ExpectSwitchShown(*form, !file.enabled);
    TBigIniFile saved(ConfigPath().toStdString());
    // The default passed in is the wrong answer, so a key that was never written fails here
    // instead of passing by its default.
    EXPECT_EQ(saved.ReadBool("Scheduler", "Enabled", file.enabled), !file.enabled);
    EXPECT_TRUE(WithoutSwitchLine(EngineView(ConfigPath().toStdString())) ==
                WithoutSwitchLine(before))
        << "the switch changed more than its own line";
    EXPECT_EQ(Notice(*form).TimesTold(), 0);
}

// A value that is no number counts as absent: "yes" leaves the switch on and "eleven" leaves the
// clock's week 11. Of two Scheduler sections the first is read alone, so LastWeek=5 in the second
// is not taken. The NUL case needs the s suffix, since a plain literal would be cut at its first
// NUL. For HugeWeek, 99999999999 less 23 times 4294967296 is 1215752191.
INSTANTIATE_TEST_SUITE_P(
    MainWindow, BadConfigTest,
    ::testing::Values(
        BadFile{"Empty", "", true, 11}, BadFile{"BinaryJunk", Junk(64 * 1024, false), true, 11},
        BadFile{"NulBytes",
                QByteArray::fromStdString(
                    "[Scheduler]\r\nEnabled=0\0\r\nLast\0Week=3\r\n[T\0]\r\na=\0\r\n"s) +
                    Junk(4096, true),
                true, 11},
        BadFile{"MegabyteLine",
                "[Scheduler]\r\nNote=" + QByteArray(1024 * 1024, 'n') + "\r\nEnabled=0\r\n", false,
                11},
        BadFile{"TenThousandSections", ManySections(), false, 11},
        BadFile{"CarriageReturnsOnly", "[Scheduler]\rLastWeek=7\rEnabled=0\r\r[X]\ra=1\r", false,
                7},
        BadFile{"DuplicateSchedulerSections",
                "[Scheduler]\r\nEnabled=0\r\n[Other]\r\na=1\r\n[Scheduler]\r\nEnabled=1\r\n"
                "LastWeek=5\r\n",
                false, 11},
        BadFile{"EnabledYes", "[Scheduler]\r\nEnabled=yes\r\nLastWeek=eleven\r\n", true, 11},
        BadFile{"HugeWeek", "[Scheduler]\r\nLastWeek=99999999999\r\nEnabled=0\r\n", false,
                // The low 32 bits of the number, as every integer the engine reads.
                1215752191}),
    [](const ::testing::TestParamInfo<BadFile>& info) { return info.param.name; });

} // namespace
