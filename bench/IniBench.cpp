// Times TBigIniFile against other INI libraries and a plain-I/O floor on three generated
// files, then prints one table and the engine's goals.
//
// Own options (the --benchmark_* options of Google Benchmark work as usual):
//   --scratch=FOLDER      where the generated files go (default $TMPDIR or /tmp); a fresh
//                         folder is made inside and removed at the end
//   --check-timeout=SEC   limit for one checked run of a lookup job (default 60)

#include "BenchJobs.h"
#include "BenchReport.h"
#include "ChildJobs.h"
#include "IniPeer.h"
#include "SaveCheck.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <system_error>

namespace {

using namespace zelk::bench;

// A fresh folder that lives as long as this object. It is removed with all its contents when
// runBenchmarks returns or throws, so the generated files cannot be used after that.
class ScratchFolder {
public:
    explicit ScratchFolder(const std::string& parent) {
        // mkdtemp overwrites the six X characters in place, so the pattern has to be a writable
        // string; afterwards it holds the real path.
        std::string pattern = parent + "/zelk-ini-bench.XXXXXX";
        if (!::mkdtemp(pattern.data()))
            throw std::system_error(errno, std::generic_category(), "mkdtemp " + pattern);
        path_ = pattern;
    }
    ~ScratchFolder() {
        // The error code overload keeps a failed removal from throwing out of the destructor.
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

struct Options {
    std::string scratchParent;
    std::chrono::milliseconds checkTimeout{60000};
};

// Takes our own options out of argv, leaving Google Benchmark's.
Options takeOptions(int& argc, char** argv) {
    Options options;
    const char* tmp = std::getenv("TMPDIR");
    options.scratchParent = tmp && *tmp ? tmp : "/tmp";
    // Slot 0, the program name, is kept as it is.
    int kept = 1;
    for (int i = 1; i < argc; ++i) {
        const std::string arg = argv[i];
        if (arg.rfind("--scratch=", 0) == 0)
            options.scratchParent = arg.substr(10);
        else if (arg.rfind("--check-timeout=", 0) == 0)
            options.checkTimeout = std::chrono::milliseconds(std::stol(arg.substr(16)) * 1000);
        else
            argv[kept++] = argv[i];
    }
    argc = kept;
    return options;
}

// The result has the order of corpusKinds, and runBenchmarks relies on that to find the large
// file.
std::vector<CorpusFile> writeCorpora(const std::string& folder) {
    std::vector<CorpusFile> files;
    for (const std::string& kind : corpusKinds()) {
        CorpusFile file{makeCorpus(kind), folder + "/" + kind + ".ini"};
        std::ofstream out(file.path, std::ios::binary);
        out << file.corpus.text;
        // Flushing first brings out errors still hidden in the stream's buffer; a file that could
        // not be opened ends up here too.
        if (!out.flush())
            throw std::runtime_error("cannot write " + file.path);
        files.push_back(std::move(file));
    }
    return files;
}

// Runs every lookup job once in a child, checking its values and catching the jobs that
// take too long to be timed at all.
void checkLookups(BenchReport& report, const std::vector<std::unique_ptr<IniPeer>>& peers,
                  const std::vector<CorpusFile>& files, std::chrono::milliseconds timeout) {
    for (const CorpusFile& file : files) {
        for (const auto& peer : peers) {
            if (peer->queryUnsupported())
                continue;
            // Each file gets the query check, but only one with a numbered list gets the list
            // check, so "large" has a single job here.
            std::vector<CheckedJob> jobs = {CheckedJob::Query};
            if (file.corpus.listCount > 0)
                jobs.push_back(CheckedJob::List);
            for (const CheckedJob job : jobs) {
                std::cerr << "checking " << file.corpus.kind << " "
                          << (job == CheckedJob::Query ? "query" : "list") << " of " << peer->name()
                          << "\n";
                report.setCheck(file.corpus.kind, peer->id(), job,
                                checkJob(peer->id(), file.corpus.kind, file.path, job, timeout));
            }
        }
    }
}

// No figure means that no check was recorded, which does not rule a job out; a recorded check that
// failed does.
bool usable(const CheckFigure* figure) {
    return !figure || figure->ok;
}

void registerJobs(const BenchReport& report, const std::vector<std::unique_ptr<IniPeer>>& peers,
                  const std::vector<CorpusFile>& files) {
    for (const CorpusFile& file : files) {
        for (const auto& peer : peers) {
            const std::string& kind = file.corpus.kind;
            registerJob(*peer, file, Job::Load);
            // LoadQuery repeats the lookups of Query, so one check decides about both.
            if (!peer->queryUnsupported() &&
                usable(report.check(kind, peer->id(), CheckedJob::Query))) {
                registerJob(*peer, file, Job::Query);
                registerJob(*peer, file, Job::LoadQuery);
            }
            if (file.corpus.listCount > 0 && !peer->queryUnsupported() &&
                usable(report.check(kind, peer->id(), CheckedJob::List)))
                registerJob(*peer, file, Job::List);
            if (!peer->saveUnsupported())
                registerJob(*peer, file, Job::Save);
        }
    }
}

int runBenchmarks(int argc, char** argv) {
    const Options options = takeOptions(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 2;

    const ScratchFolder scratch(options.scratchParent);
    const std::vector<CorpusFile> files = writeCorpora(scratch.path());
    const std::vector<std::unique_ptr<IniPeer>> peers = makeAllPeers();
    BenchReport report(peers, files);

    checkLookups(report, peers, files, options.checkTimeout);
    // Index 1 is "large", the second name in corpusKinds.
    const CorpusFile& large = files.at(1);
    for (const auto& peer : peers) {
        std::cerr << "measuring the peak memory of " << peer->name() << "\n";
        report.setMemory(peer->id(),
                         measureLoadMemory(peer->id(), large.path, options.checkTimeout));
    }
    for (const CorpusFile& file : files) {
        for (const auto& peer : peers) {
            // A peer that ignores the new value, like the floor, would fail a check for it, so it
            // gets no verdict.
            if (!peer->saveUnsupported() && peer->savesTheChange())
                report.setSaveVerdict(file.corpus.kind, peer->id(), checkSave(*peer, file));
        }
    }

    // Comes after the checks, because their figures decide which jobs are registered.
    registerJobs(report, peers, files);
    CollectingReporter reporter(report);
    // Progress and the library's own output go to standard error, leaving standard output to the
    // table and the goals.
    reporter.SetOutputStream(&std::cerr);
    reporter.SetErrorStream(&std::cerr);
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();

    report.printTable(std::cout);
    report.printGoals(std::cout);
    return 0;
}

} // namespace

int main(int argc, char** argv) {
    // Tested before anything else: a child is this same program, and without this branch it would
    // start the whole benchmark again.
    if (argc >= 2 && std::strcmp(argv[1], kChildFlag) == 0)
        return runChildJob(std::vector<std::string>(argv + 2, argv + argc));
    try {
        return runBenchmarks(argc, argv);
    } catch (const std::exception& error) {
        std::cerr << "benchmark failed: " << error.what() << "\n";
        return 1;
    }
}
