/*
 * Collects timings, errors, check results, memory figures and save verdicts in maps with string
 * keys, then prints them as a table and a list of goals. CollectingReporter adds the time of each
 * repetition while the benchmarks run; the setters take the figures gathered elsewhere. The print
 * methods only read the maps, so they belong after all measuring. The report keeps references to
 * the peers and files it is given, which must outlive it and set the order of rows and columns.
 */
#include "BenchReport.h"

#include <algorithm>
#include <cstdio>
#include <iomanip>
#include <sstream>

namespace zelk::bench {

namespace {

// Widths in characters. pad never cuts a text, so one that is too long pushes the rest of its row
// to the right.
constexpr int kNameWidth = 36;
constexpr int kCellWidth = 11;
// Must equal what the id method of these peers returns: the goals look them up by it, and a peer
// that is not found counts as not measured.
constexpr const char* kEngineId = "engine";
constexpr const char* kFloorId = "floor-fsync";
// The limits of the goals. The goal texts in printGoals spell out the same numbers, so change both
// together.
constexpr double kMaxLoadQueryMs = 50;
constexpr double kMaxListMs = 50;
constexpr double kMaxSaveToFloor = 2;
constexpr double kMaxMemoryToFile = 2.5;

// Shared by setCheck and check, so both sides build the same key, such as wide/list/engine.
std::string checkKey(const std::string& kind, const std::string& peerId, CheckedJob job) {
    return kind + "/" + (job == CheckedJob::Query ? "query" : "list") + "/" + peerId;
}

// pattern must take exactly one double. A result longer than 63 characters is cut off.
std::string format(const char* pattern, double value) {
    char text[64];
    std::snprintf(text, sizeof text, pattern, value);
    return text;
}

// Keeps about three significant digits: 0.5 prints as 0.500, 7.25 as 7.25, 42.3 as 42.3 and 512 as
// 512. Negative values take the first branch, so -1 prints as -1.000.
std::string formatMs(double ms) {
    if (ms < 1)
        return format("%.3f", ms);
    if (ms < 10)
        return format("%.2f", ms);
    if (ms < 100)
        return format("%.1f", ms);
    return format("%.0f", ms);
}

std::string formatSize(std::size_t bytes) {
    if (bytes < 1024 * 1024)
        return format("%.0f KB", static_cast<double>(bytes) / 1000);
    return format("%.1f MB", static_cast<double>(bytes) / 1e6);
}

// The footnote number of text, adding it when new.
std::string noteRef(std::vector<std::string>& notes, const std::string& text) {
    // Equal texts share one footnote, so a reason that applies to several cells of a peer is
    // printed once.
    auto found = std::find(notes.begin(), notes.end(), text);
    // insert may move the vector's storage, but it returns an iterator to the new element, so the
    // subtraction below holds in both cases. With two notes present, a new text gets [3].
    if (found == notes.end())
        found = notes.insert(notes.end(), text);
    std::string ref(1, '[');
    ref += std::to_string(found - notes.begin() + 1);
    ref += ']';
    return ref;
}

// Right-aligns text in width columns; a negative width left-aligns it.
std::string pad(const std::string& text, int width) {
    std::ostringstream out;
    if (width < 0)
        out << std::left << std::setw(-width) << text;
    else
        out << std::setw(width) << text;
    return out.str();
}

// Takes a copy, so sorting leaves the recorded order alone. values must not be empty, which
// milliseconds checks first. The values 5, 1, 3 give 3; the values 1, 2, 4, 10 give the mean of
// the middle two, also 3.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

// The table columns of one file. The heading and the rows both call this, which keeps them
// aligned. Query is left out here and printed on its own at the end of printGoals.
std::vector<Job> jobsOf(const CorpusFile& file) {
    if (file.corpus.listCount > 0)
        return {Job::Load, Job::LoadQuery, Job::List, Job::Save};
    return {Job::Load, Job::LoadQuery, Job::Save};
}

// Callers work out missedBy in either case, so it may hold a negative amount; it is used only when
// the goal is missed.
std::string verdict(bool met, const std::string& missedBy) {
    return met ? "met" : "MISSED by " + missedBy;
}

} // namespace

// Called once per repetition. Both clocks are kept, and milliseconds chooses between them when it
// reads.
void BenchReport::addTiming(const std::string& benchmark, double wallSeconds, double cpuSeconds) {
    wallSeconds_[benchmark].push_back(wallSeconds);
    cpuSeconds_[benchmark].push_back(cpuSeconds);
}

// A later error under the same name replaces the earlier one.
void BenchReport::addError(const std::string& benchmark, const std::string& message) {
    errors_[benchmark] = message;
}

void BenchReport::setCheck(const std::string& kind, const std::string& peerId, CheckedJob job,
                           CheckFigure figure) {
    checks_[checkKey(kind, peerId, job)] = std::move(figure);
}

void BenchReport::setMemory(const std::string& peerId, MemoryFigure figure) {
    memory_[peerId] = std::move(figure);
}

void BenchReport::setSaveVerdict(const std::string& kind, const std::string& peerId,
                                 SaveVerdict verdict) {
    verdicts_[kind + "/" + peerId] = std::move(verdict);
}

std::optional<double> BenchReport::milliseconds(const CorpusFile& file, Job job,
                                                const IniPeer& peer) const {
    // The names stored by CollectingReporter must match benchmarkName exactly, or the job looks as
    // if it had never run.
    const auto& seconds = timedByWallClock(job) ? wallSeconds_ : cpuSeconds_;
    const auto found = seconds.find(benchmarkName(file, job, peer));
    if (found == seconds.end() || found->second.empty())
        return std::nullopt;
    return median(found->second) * 1000;
}

// An unknown kind or peer id gives the same empty result as a job without timings, so callers need
// only one test.
std::optional<double> BenchReport::milliseconds(const std::string& kind, Job job,
                                                const std::string& peerId) const {
    const CorpusFile* corpusFile = file(kind);
    const IniPeer* iniPeer = peer(peerId);
    if (!corpusFile || !iniPeer)
        return std::nullopt;
    return milliseconds(*corpusFile, job, *iniPeer);
}

// The pointer leads into the map, so a later setCheck with the same key changes the figure behind
// it.
const CheckFigure* BenchReport::check(const std::string& kind, const std::string& peerId,
                                      CheckedJob job) const {
    const auto found = checks_.find(checkKey(kind, peerId, job));
    return found == checks_.end() ? nullptr : &found->second;
}

const CorpusFile* BenchReport::file(const std::string& kind) const {
    for (const CorpusFile& corpusFile : files_) {
        if (corpusFile.corpus.kind == kind)
            return &corpusFile;
    }
    return nullptr;
}

const IniPeer* BenchReport::peer(const std::string& id) const {
    for (const auto& iniPeer : peers_) {
        if (iniPeer->id() == id)
            return iniPeer.get();
    }
    return nullptr;
}

// The first case that applies decides the cell: a job the peer cannot do, a failed check run, a
// benchmark error, then the median. Wrong values do not hide the time; they only add a flag, as in
// 12.3![2].
std::string BenchReport::cell(const CorpusFile& file, Job job, const IniPeer& peer,
                              std::vector<std::string>& notes) const {
    if (job == Job::Save && peer.saveUnsupported())
        return "n/a" + noteRef(notes, peer.name() + ": " + *peer.saveUnsupported());
    const bool looksUp = job == Job::Query || job == Job::LoadQuery || job == Job::List;
    if (looksUp && peer.queryUnsupported())
        return "n/a" + noteRef(notes, peer.name() + ": " + *peer.queryUnsupported());

    std::string flag;
    if (looksUp) {
        // LoadQuery shares the check of Query, since both do the same lookups; only List has a
        // check of its own.
        const CheckedJob checked = job == Job::List ? CheckedJob::List : CheckedJob::Query;
        const CheckFigure* figure = check(file.corpus.kind, peer.id(), checked);
        // A run stopped by the time limit shows as > and any other failure as fail. The error text
        // continues the sentence of the note, as in "one run took over 30 s; not timed".
        if (figure && !figure->ok)
            return (figure->timedOut ? std::string(">") : std::string("fail")) +
                   noteRef(notes, peer.name() + ", " + file.corpus.kind + " " + jobName(job) +
                                      ": one run " + figure->error + "; not timed");
        if (figure && figure->mismatches > 0)
            flag = "!" + noteRef(notes, peer.name() + ", " + file.corpus.kind + ": " +
                                            std::to_string(figure->mismatches) + " of " +
                                            std::to_string(figure->checked) +
                                            " values wrong, first " + figure->firstMismatch);
    }
    const auto error = errors_.find(benchmarkName(file, job, peer));
    if (error != errors_.end())
        return "err" + noteRef(notes, peer.name() + ", " + benchmarkName(file, job, peer) + ": " +
                                          error->second);
    const auto ms = milliseconds(file, job, peer);
    return ms ? formatMs(*ms) + flag : "-";
}

// Returns two padded cells in every case, so that the column after them stays in line.
std::string BenchReport::memoryCells(const IniPeer& peer, std::vector<std::string>& notes) const {
    const auto found = memory_.find(peer.id());
    const CorpusFile* large = file("large");
    if (found == memory_.end() || !large)
        return pad("-", kCellWidth) + pad("-", kCellWidth);
    const MemoryFigure& figure = found->second;
    if (!figure.ok)
        return pad("err" + noteRef(notes, peer.name() + ", peak memory: " + figure.error),
                   kCellWidth) +
               pad("", kCellWidth);
    // Subtracting the baseline leaves out what the process held before the load. A baseline of
    // 4096 KiB and a peak of 14336 KiB give 10240 KiB, printed as 10.0; for a text of 5000000
    // bytes that is 2.10x.
    const double grown = static_cast<double>(figure.peakKiB - figure.baselineKiB) * 1024;
    return pad(format("%.1f", grown / (1024 * 1024)), kCellWidth) +
           pad(format("%.2fx", grown / static_cast<double>(large->corpus.text.size())), kCellWidth);
}

std::string BenchReport::savedCell(const IniPeer& peer, std::vector<std::string>& notes) const {
    if (peer.saveUnsupported())
        return "n/a";
    if (!peer.savesTheChange())
        return "n/a" + noteRef(notes, peer.name() + ": writes back the bytes it read");
    std::string differing;
    std::string note;
    for (const CorpusFile& corpusFile : files_) {
        const auto found = verdicts_.find(corpusFile.corpus.kind + "/" + peer.id());
        if (found == verdicts_.end() || found->second.identical)
            continue;
        // Names every kind that differs, while only the first difference becomes a footnote, as in
        // "no (large, wide)[4]".
        differing += (differing.empty() ? "" : ", ") + corpusFile.corpus.kind;
        if (note.empty())
            note = peer.name() + ", saved " + corpusFile.corpus.kind +
                   " file: " + found->second.difference;
    }
    return differing.empty() ? "yes" : "no (" + differing + ")" + noteRef(notes, note);
}

// Building the cells fills notes, so the footnotes can be printed only after the last row. Their
// numbers follow the order in which the texts first came up.
void BenchReport::printTable(std::ostream& out) const {
    std::vector<std::string> notes;
    std::string groups = pad("", kNameWidth);
    std::string columns = pad("engine / peer", -kNameWidth);
    for (const CorpusFile& corpusFile : files_) {
        const std::vector<Job> jobs = jobsOf(corpusFile);
        // The heading of a file spans all its job columns: 33 characters for three jobs, 44 for
        // four.
        const int width = kCellWidth * static_cast<int>(jobs.size());
        groups +=
            pad(corpusFile.corpus.kind + " " + formatSize(corpusFile.corpus.text.size()), width);
        for (const Job job : jobs)
            columns += pad(jobName(job), kCellWidth);
    }
    groups += pad("large: load peak", 2 * kCellWidth) + "  saved file";
    columns += pad("MiB", kCellWidth) + pad("x file", kCellWidth) + "  identical";
    out << "Median of the repetitions in ms; load, load+query and list by CPU time, save by the\n"
           "wall clock (it waits for the disk). n/a: the peer cannot do the job.\n\n";
    out << groups << "\n" << columns << "\n" << std::string(columns.size() + 8, '-') << "\n";

    for (const auto& iniPeer : peers_) {
        std::string row = pad(iniPeer->name(), -kNameWidth);
        for (const CorpusFile& corpusFile : files_) {
            for (const Job job : jobsOf(corpusFile))
                row += pad(cell(corpusFile, job, *iniPeer, notes), kCellWidth);
        }
        row += memoryCells(*iniPeer, notes) + "  " + savedCell(*iniPeer, notes);
        out << row << "\n";
    }
    for (std::size_t i = 0; i < notes.size(); ++i)
        out << "[" << i + 1 << "] " << notes[i] << "\n";
}

// Prints one line per goal with its figures and verdict. A goal without measurements counts as
// missed, except the comparison with the fastest peer, which is left out when either side has no
// time.
void BenchReport::printGoals(std::ostream& out) const {
    out << "\nGoals of TBigIniFile (medians):\n";
    const auto line = [&out](const std::string& goal, const std::string& figures,
                             const std::string& result) {
        out << "  " << pad(goal, -44) << " " << pad(figures, -52) << " " << result << "\n";
    };

    const auto loadQuery = milliseconds("large", Job::LoadQuery, kEngineId);
    if (loadQuery)
        line(
            "large load+query <= 50 ms", formatMs(*loadQuery) + " ms",
            verdict(*loadQuery <= kMaxLoadQueryMs, formatMs(*loadQuery - kMaxLoadQueryMs) + " ms"));
    else
        line("large load+query <= 50 ms", "not measured", "MISSED");

    const IniPeer* fastest = nullptr;
    double fastestMs = 0;
    for (const auto& iniPeer : peers_) {
        if (iniPeer->id() == kEngineId || iniPeer->queryUnsupported())
            continue;
        const auto ms = milliseconds("large", Job::LoadQuery, iniPeer->id());
        // Testing fastest first lets the first measured peer set the mark; against the initial 0
        // no time would ever be lower.
        if (ms && (!fastest || *ms < fastestMs)) {
            fastest = iniPeer.get();
            fastestMs = *ms;
        }
    }
    // With the fastest peer at 120 ms the limit is 40 ms, so an engine at 48 ms has missed it by
    // 8.00 ms, at 0.40x the fastest.
    if (loadQuery && fastest)
        line("large load+query <= 1/3 of the fastest peer",
             "fastest " + fastest->name() + " " + formatMs(fastestMs) +
                 " ms, 1/3 = " + formatMs(fastestMs / 3) + " ms",
             verdict(*loadQuery <= fastestMs / 3,
                     formatMs(*loadQuery - fastestMs / 3) + " ms (engine at " +
                         format("%.2f", *loadQuery / fastestMs) + "x the fastest)"));

    const auto list = milliseconds("wide", Job::List, kEngineId);
    // Used only when there is no list time: if the check run failed, its reason is printed in
    // place of "not measured".
    const CheckFigure* listCheck = check("wide", kEngineId, CheckedJob::List);
    if (list)
        line("wide ReadNumberedList <= 50 ms", formatMs(*list) + " ms",
             verdict(*list <= kMaxListMs, formatMs(*list - kMaxListMs) + " ms"));
    else
        line("wide ReadNumberedList <= 50 ms",
             listCheck && !listCheck->ok ? "one run " + listCheck->error : "not measured",
             "MISSED");

    for (const CorpusFile& corpusFile : files_) {
        const std::string& kind = corpusFile.corpus.kind;
        const auto save = milliseconds(kind, Job::Save, kEngineId);
        const auto floor = milliseconds(kind, Job::Save, kFloorId);
        const std::string goal = kind + " save <= 2 x floor write+fsync+rename";
        if (!save || !floor) {
            line(goal, "not measured", "MISSED");
            continue;
        }
        // The limit follows the disk of the machine, as the floor peer is measured on the same
        // files. A floor of 4 ms allows 8 ms; a save of 9 ms is 2.25x and misses by 1.00 ms.
        const double limit = kMaxSaveToFloor * *floor;
        line(goal,
             formatMs(*save) + " ms, floor " + formatMs(*floor) + " ms (" +
                 format("%.2f", *save / *floor) + "x)",
             verdict(*save <= limit, formatMs(*save - limit) + " ms"));
    }

    const auto memory = memory_.find(kEngineId);
    const CorpusFile* large = file("large");
    if (memory != memory_.end() && memory->second.ok && large) {
        // The same calculation as in memoryCells; keep the two alike, or the table and the goal
        // will disagree.
        const double grown =
            static_cast<double>(memory->second.peakKiB - memory->second.baselineKiB) * 1024;
        const double ratio = grown / static_cast<double>(large->corpus.text.size());
        line("large load peak memory <= 2.5 x file size",
             format("%.1f MiB", grown / (1024 * 1024)) + " for " +
                 formatSize(large->corpus.text.size()) + " = " + format("%.2fx", ratio),
             verdict(ratio <= kMaxMemoryToFile, format("%.2fx", ratio - kMaxMemoryToFile)));
    } else {
        line("large load peak memory <= 2.5 x file size", "not measured", "MISSED");
    }

    std::string identity;
    bool allIdentical = true;
    for (const CorpusFile& corpusFile : files_) {
        const auto found = verdicts_.find(corpusFile.corpus.kind + "/" + kEngineId);
        // A missing verdict counts as not identical, so a save that was never compared cannot meet
        // the goal.
        const bool identical = found != verdicts_.end() && found->second.identical;
        allIdentical = allIdentical && identical;
        identity += (identity.empty() ? "" : ", ") + corpusFile.corpus.kind + " " +
                    (identical ? "yes" : "no");
    }
    line("saved file identical but the changed value", identity,
         verdict(allIdentical, "differences (see table notes)"));

    out << "\nTBigIniFile on the large file: load "
        << formatMs(milliseconds("large", Job::Load, kEngineId).value_or(-1))
        << " ms, lookup of every key "
        << formatMs(milliseconds("large", Job::Query, kEngineId).value_or(-1)) << " ms, save "
        << formatMs(milliseconds("large", Job::Save, kEngineId).value_or(-1))
        << " ms (-1: not measured)\n";
    // The heading fixes the order typical, large, wide, while the cells below follow files_, so
    // the files must be given in that order.
    out << "Lookup of every key alone (ms), typical / large / wide:\n";
    for (const auto& iniPeer : peers_) {
        if (iniPeer->queryUnsupported())
            continue;
        out << "  " << pad(iniPeer->name(), -kNameWidth);
        for (const CorpusFile& corpusFile : files_) {
            const auto ms = milliseconds(corpusFile, Job::Query, *iniPeer);
            out << pad(ms ? formatMs(*ms) : "-", kCellWidth);
        }
        out << "\n";
    }
}

// Lets the base class print first, then records the runs. The library may call this many times,
// and each call adds to what is already there.
void CollectingReporter::ReportRuns(const std::vector<Run>& runs) {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& run : runs) {
        // Leaves out aggregate rows such as mean and stddev, which would otherwise enter the
        // median as if they were repetitions.
        if (run.run_type != Run::RT_Iteration)
            continue;
        // The full run name carries suffixes for options such as real time; function_name is the
        // registered name alone, which is what benchmarkName builds.
        const std::string name = run.run_name.function_name;
        // The accumulated times are sums in seconds over all iterations: 0.5 s over 10 iterations
        // is stored as 0.05 s and later shown as 50.0 ms.
        if (run.error_occurred)
            report_.addError(name, run.error_message);
        else if (run.iterations > 0)
            report_.addTiming(name, run.real_accumulated_time / static_cast<double>(run.iterations),
                              run.cpu_accumulated_time / static_cast<double>(run.iterations));
    }
}

} // namespace zelk::bench
