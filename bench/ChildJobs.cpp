/*
 * Holds both ends of the jobs that run in a child copy of this program. measureLoadMemory and
 * checkJob start the child through runSelf; inside it, runChildJob picks memoryJob or checkedJob,
 * which print one figure per line as a name, a space and a value. The parent reads these lines
 * with parseReport, so the names printed and the names looked up must stay in step. A child that
 * times out or exits with a status other than 0 leaves ok false and the reason in error.
 */
#include "ChildJobs.h"

#include "ChildProcess.h"
#include "IniPeer.h"

#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>

namespace zelk::bench {

namespace {

constexpr const char* kMemoryJob = "memory";
constexpr const char* kQueryJob = "query";
constexpr const char* kListJob = "list";

// A field of /proc/self/status in KiB. The peak is read as VmHWM, not as getrusage's
// ru_maxrss: Linux carries ru_maxrss over an exec from the process image that spawned us,
// which is the big benchmark parent, while VmHWM belongs to this image alone.
std::size_t statusKiB(const std::string& field) {
    std::ifstream status("/proc/self/status");
    std::string line;
    while (std::getline(status, line)) {
        // The colon keeps a longer field name with the same beginning from matching. stoul skips
        // the blanks before the number and stops at the unit, so a value of "5120 kB" gives 5120.
        if (line.rfind(field + ":", 0) == 0)
            return std::stoul(line.substr(field.size() + 1));
    }
    throw std::runtime_error("no " + field + " in /proc/self/status");
}

std::string shorten(const std::string& text) {
    // The result has at most 60 characters: 57 of the text and three dots.
    return text.size() <= 60 ? text : text.substr(0, 57) + "...";
}

int memoryJob(IniPeer& peer, const std::string& path) {
    // Must be read before the load. The peak is a high-water mark, so reading it afterwards still
    // catches memory the load has already given back.
    const std::size_t baseline = statusKiB("VmRSS");
    peer.load(path);
    std::printf("baseline %zu\npeak %zu\n", baseline, statusKiB("VmHWM"));
    return 0;
}

int checkedJob(IniPeer& peer, const std::string& kind, const std::string& path,
               const std::string& job) {
    // The child builds the corpus again from its kind, so makeCorpus must give the same entries
    // here as when the file was written.
    const IniCorpus corpus = makeCorpus(kind);
    std::vector<std::string> expected;
    for (const IniEntry& entry : corpus.entries) {
        // A query is expected to find every value in corpus order, a list only the values of its
        // section. Count is skipped because it is not an item of the list.
        if (job == kQueryJob)
            expected.push_back(entry.value);
        else if (entry.section == corpus.listSection && entry.key != "Count")
            expected.push_back(entry.value);
    }
    peer.prepare(corpus);
    peer.load(path);
    std::vector<std::string> found;
    // Only the lookup is timed; preparing and loading are already done.
    const auto start = std::chrono::steady_clock::now();
    if (job == kQueryJob)
        peer.query(&found);
    else
        peer.readList(found);
    const std::chrono::duration<double, std::milli> took = std::chrono::steady_clock::now() - start;

    // Values beyond the expected ones count as mismatches at once: five found for three expected
    // starts at 2. Missing ones are counted in the loop, where they compare as <nothing>.
    std::size_t mismatches = found.size() > expected.size() ? found.size() - expected.size() : 0;
    std::string first;
    for (std::size_t i = 0; i < expected.size(); ++i) {
        const std::string got = i < found.size() ? found[i] : "<nothing>";
        if (got == expected[i])
            continue;
        if (mismatches++ == 0)
            first = "entry " + std::to_string(i + 1) + ": expected '" + shorten(expected[i]) +
                    "', got '" + shorten(got) + "'";
    }
    std::printf("ms %.6f\nchecked %zu\nmismatches %zu\nfirst %s\n", took.count(), expected.size(),
                mismatches, first.c_str());
    return 0;
}

std::map<std::string, std::string> parseReport(const std::string& output) {
    std::map<std::string, std::string> fields;
    std::istringstream lines(output);
    std::string line;
    while (std::getline(lines, line)) {
        // Splits at the first space only, since a value may hold spaces itself, as the text of the
        // first mismatch does. Lines without a space are ignored.
        const auto space = line.find(' ');
        if (space != std::string::npos)
            fields[line.substr(0, space)] = line.substr(space + 1);
    }
    return fields;
}

std::string failureOf(const ChildResult& result, std::chrono::milliseconds timeout) {
    // Tested first, because a child killed at the limit also has a status other than 0. A timeout
    // of 30000 ms reads "took over 30 s"; parts of a second are dropped.
    if (result.timedOut)
        return "took over " + std::to_string(timeout.count() / 1000) + " s";
    return "child exited with status " + std::to_string(result.exitStatus);
}

} // namespace

int runChildJob(const std::vector<std::string>& args) {
    try {
        if (args.size() < 3)
            throw std::invalid_argument("usage: --child memory|query|list PEER PATH [KIND]");
        const std::unique_ptr<IniPeer> peer = makePeer(args[1]);
        if (!peer)
            throw std::invalid_argument("unknown peer " + args[1]);
        if (args[0] == kMemoryJob)
            return memoryJob(*peer, args[2]);
        if ((args[0] == kQueryJob || args[0] == kListJob) && args.size() == 4)
            return checkedJob(*peer, args[3], args[2], args[0]);
        throw std::invalid_argument("unknown child job " + args[0]);
    } catch (const std::exception& error) {
        // Goes to stderr because stdout is the channel for the figures. The parent learns of the
        // failure from the exit code.
        std::fprintf(stderr, "child job failed: %s\n", error.what());
        return 1;
    }
}

MemoryFigure measureLoadMemory(const std::string& peerId, const std::string& path,
                               std::chrono::milliseconds timeout) {
    const ChildResult result = runSelf({kChildFlag, kMemoryJob, peerId, path}, timeout);
    MemoryFigure figure;
    if (result.timedOut || result.exitStatus != 0) {
        figure.error = failureOf(result, timeout);
        return figure;
    }
    const auto fields = parseReport(result.output);
    // at throws if the child did not print the field, so a missing figure is not taken for 0.
    figure.baselineKiB = std::stoul(fields.at("baseline"));
    figure.peakKiB = std::stoul(fields.at("peak"));
    figure.ok = true;
    return figure;
}

CheckFigure checkJob(const std::string& peerId, const std::string& kind, const std::string& path,
                     CheckedJob job, std::chrono::milliseconds timeout) {
    const ChildResult result = runSelf(
        {kChildFlag, job == CheckedJob::Query ? kQueryJob : kListJob, peerId, path, kind}, timeout);
    CheckFigure figure;
    if (result.timedOut || result.exitStatus != 0) {
        figure.timedOut = result.timedOut;
        figure.error = failureOf(result, timeout);
        return figure;
    }
    const auto fields = parseReport(result.output);
    figure.milliseconds = std::stod(fields.at("ms"));
    figure.checked = std::stoul(fields.at("checked"));
    figure.mismatches = std::stoul(fields.at("mismatches"));
    figure.firstMismatch = fields.count("first") ? fields.at("first") : "";
    figure.ok = true;
    return figure;
}

} // namespace zelk::bench
