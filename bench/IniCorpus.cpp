/*
 * Builds the INI texts in memory together with a record of what they contain. A seeded PathMaker
 * supplies the values, and CorpusBuilder appends them to the text while noting each entry and the
 * offset of its value. finish then marks the entry that the save jobs change, and textAfterChange
 * uses that offset to produce the expected file. The content depends on the order of the random
 * draws, so reordering them or editing a word table changes the files and makes timings
 * incomparable with earlier ones.
 */
#include "IniCorpus.h"

#include <array>
#include <cstdint>
#include <random>
#include <stdexcept>
#include <string_view>

namespace zelk::bench {

namespace {

// Limits key, equals sign and value together; the CR LF comes on top.
constexpr std::size_t kLongestLine = 198;

// Paths in the shapes a user's task and watch lists hold: a root, a few folders, a file.
class PathMaker {
public:
    explicit PathMaker(std::uint32_t seed) : random_(seed) {}

    // Draws a target length from minLength to maxLength inclusive, fixes the root and the file
    // name, then puts folders between them until the target is reached. The limit holds only if
    // maxLength is at least 46: the longest root has 20 characters and the longest file part, such
    // as "/rotate-logs-99999.desktop", has 26. The smallest limit in use is 50.
    std::string path(std::size_t minLength, std::size_t maxLength) {
        static constexpr std::array<std::string_view, 8> kRoots = {
            "/home/anna", "/home/jonas",          "/srv/share", "/opt/tools",
            "/mnt/nas",   "/home/anna/Dokumente", "/var/local", "/home/li.wei"};
        static constexpr std::array<std::string_view, 16> kFolders = {
            "projects", "reports",  "jobs",    "scripts",  "archive", "2024",
            "q3",       "invoices", "photos",  "build",    "backup",  "mail",
            "exports",  "weekly",   "clients", "templates"};
        static constexpr std::array<std::string_view, 10> kNames = {
            "backup",      "report",  "sync",   "import", "cleanup",
            "rotate-logs", "summary", "deploy", "export", "check-disk"};
        static constexpr std::array<std::string_view, 8> kExtensions = {
            ".sh", ".py", ".xlsx", ".csv", ".desktop", ".pdf", ".odt", ".txt"};

        std::string result(pick(kRoots));
        const std::size_t wanted = minLength + next(maxLength - minLength + 1);
        std::string file(1, '/');
        file.append(pick(kNames)).append("-").append(std::to_string(next(100000)));
        file.append(pick(kExtensions));
        while (result.size() + file.size() < wanted) {
            const std::string_view folder = pick(kFolders);
            // Stopping here can leave the path short of the target, but never over maxLength
            // because of a folder.
            if (result.size() + 1 + folder.size() + file.size() > maxLength)
                break;
            result += '/';
            result += folder;
        }
        return result + file;
    }

    // Gives 0 to bound - 1; bound must not be 0. The plain remainder is deliberate in effect:
    // mt19937's sequence is fixed by the standard, while the standard distributions may differ
    // between libraries.
    std::uint32_t next(std::size_t bound) { return static_cast<std::uint32_t>(random_() % bound); }

private:
    template <std::size_t N>
    std::string_view pick(const std::array<std::string_view, N>& items) {
        return items[next(N)];
    }

    std::mt19937 random_;
};

// Keeps text, entries and offsets_ in step: entry is the one place that adds to all three, so
// offsets_[i] belongs to entries[i].
class CorpusBuilder {
public:
    explicit CorpusBuilder(std::string kind) { corpus_.kind = std::move(kind); }

    void section(const std::string& name) {
        // An empty line separates sections, so the first one gets none before it.
        if (!corpus_.text.empty())
            corpus_.text += "\r\n";
        corpus_.text += "[" + name + "]\r\n";
        section_ = name;
    }

    void entry(const std::string& key, const std::string& value) {
        // Computed before the line is appended. After "[Scheduler]" and its CR LF the text has 13
        // bytes, so the value of "LastMonth" starts at 13 + 9 + 1 = 23.
        const std::size_t valueOffset = corpus_.text.size() + key.size() + 1;
        if (key.size() + 1 + value.size() > kLongestLine)
            throw std::logic_error("generated line too long for inih: " + key + "=" + value);
        corpus_.text += key + "=" + value + "\r\n";
        corpus_.entries.push_back({section_, key, value});
        offsets_.push_back(valueOffset);
    }

    // Count is an entry like the others, so three items add four entries: "Count", "1", "2" and
    // "3".
    void numberedList(const std::string& name, const std::vector<std::string>& items) {
        section(name);
        entry("Count", std::to_string(items.size()));
        for (std::size_t i = 0; i < items.size(); ++i)
            entry(std::to_string(i + 1), items[i]);
    }

    // Call once, as the last step, since it moves the corpus out of the builder. The section and
    // key must name an entry already added; otherwise the changed entry and its offset both stay
    // 0, and the offset would point at the start of the text.
    IniCorpus finish(const std::string& section, const std::string& key, std::string newValue,
                     const std::string& listSection, std::size_t listCount) {
        // The program's files end with the empty line after the last section.
        corpus_.text += "\r\n";
        for (std::size_t i = 0; i < corpus_.entries.size(); ++i) {
            if (corpus_.entries[i].section == section && corpus_.entries[i].key == key) {
                corpus_.changedEntry = i;
                corpus_.changedValueOffset = offsets_[i];
            }
        }
        corpus_.changedValue = std::move(newValue);
        corpus_.listSection = listSection;
        corpus_.listCount = listCount;
        return std::move(corpus_);
    }

private:
    IniCorpus corpus_;
    std::string section_;
    std::vector<std::size_t> offsets_;
};

// Two paths around a time stamp, which is -1 in about one case of eight and otherwise a ten-digit
// number. With pathLength 80 the entry has at most 80 + 1 + 10 + 1 + 80 + 5 = 177 characters,
// leaving room for the key within kLongestLine.
std::string watchEntry(PathMaker& paths, std::size_t pathLength) {
    const std::int64_t stamp =
        paths.next(8) == 0 ? -1 : 1400000000 + static_cast<std::int64_t>(paths.next(400000000));
    // One statement per draw: the order of operands within an expression is unspecified.
    std::string entry = paths.path(pathLength / 2, pathLength);
    entry.append("|").append(std::to_string(stamp)).append("|");
    entry.append(paths.path(pathLength / 2, pathLength)).append("|||||");
    return entry;
}

} // namespace

std::string IniCorpus::textAfterChange() const {
    const std::string& old = entries.at(changedEntry).value;
    std::string result = text;
    // Replaces exactly the old value's length, so the new value may be longer or shorter.
    result.replace(changedValueOffset, old.size(), changedValue);
    return result;
}

// Gives 499 entries in 13 sections: 4 settings, 293 tasks with 11 counts, and 190 watch entries
// with their count.
IniCorpus makeTypicalCorpus() {
    PathMaker paths(20240311);
    CorpusBuilder builder("typical");
    builder.section("Scheduler");
    builder.entry("LastMonth", "3");
    builder.entry("LastWeek", "11");
    builder.entry("LastYear", "2024");
    builder.entry("Enabled", "1");
    const std::array<std::pair<const char*, std::size_t>, 11> events = {{{"DAILY", 48},
                                                                         {"HOURLY", 36},
                                                                         {"FIVE", 12},
                                                                         {"TEN", 15},
                                                                         {"QUARTER", 20},
                                                                         {"THIRTY", 20},
                                                                         {"WEEK", 42},
                                                                         {"MONTH", 36},
                                                                         {"YEAR", 10},
                                                                         {"STARTUP", 36},
                                                                         {"SHUTDOWN", 18}}};
    for (const auto& [name, count] : events) {
        std::vector<std::string> tasks;
        for (std::size_t i = 0; i < count; ++i)
            tasks.push_back(paths.path(30, 90));
        builder.numberedList(name, tasks);
    }
    std::vector<std::string> watched;
    for (std::size_t i = 0; i < 190; ++i)
        watched.push_back(watchEntry(paths, 80));
    builder.numberedList("FileWatch", watched);
    return builder.finish("Scheduler", "Enabled", "0", "FileWatch", watched.size());
}

// Gives 200,000 entries, ten in each of 20,000 sections. The changed one has index 9999 * 10 + 4 =
// 99994, about halfway through the file.
IniCorpus makeLargeCorpus() {
    static constexpr std::array<const char*, 10> kKeys = {"Source",   "Target", "Archive", "Log",
                                                          "Report",   "Backup", "Config",  "Cache",
                                                          "Template", "Output"};
    PathMaker paths(20000);
    CorpusBuilder builder("large");
    for (std::size_t s = 1; s <= 20000; ++s) {
        builder.section("Project" + std::to_string(s));
        for (const char* key : kKeys)
            builder.entry(key, paths.path(60, 120));
    }
    // A numbered list is not part of this file; the list benchmarks skip it.
    return builder.finish("Project10000", "Report", "/srv/share/reports/changed/summary-1.pdf", "",
                          0);
}

// Gives one section of 200,001 entries. Count takes index 0, so key "100000" has index 100000, in
// the middle of the list.
IniCorpus makeWideCorpus() {
    PathMaker paths(200000);
    CorpusBuilder builder("wide");
    std::vector<std::string> watched;
    watched.reserve(200000);
    for (std::size_t i = 0; i < 200000; ++i)
        watched.push_back(watchEntry(paths, 50));
    builder.numberedList("FileWatch", watched);
    return builder.finish("FileWatch", "100000",
                          "/home/anna/in/changed.csv|-1|/opt/tools/a.sh|||||", "FileWatch",
                          watched.size());
}

IniCorpus makeCorpus(const std::string& kind) {
    if (kind == "typical")
        return makeTypicalCorpus();
    if (kind == "large")
        return makeLargeCorpus();
    if (kind == "wide")
        return makeWideCorpus();
    throw std::invalid_argument("unknown corpus kind: " + kind);
}

// Each name must be known to makeCorpus, and "large" must stay second.
const std::vector<std::string>& corpusKinds() {
    static const std::vector<std::string> kinds = {"typical", "large", "wide"};
    return kinds;
}

} // namespace zelk::bench
