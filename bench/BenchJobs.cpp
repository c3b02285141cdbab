/*
 * Registers each job with Google Benchmark and runs it against one peer. registerJob stores a
 * callback that calls runJob, which hands the corpus to the peer, does the untimed setup of the
 * job, runs the timed loop and unloads the peer. What stands outside the state loops does not
 * count towards the timings. benchmarkName gives both the registered name and the key under which
 * the report finds a result, so the two cannot drift apart.
 */
#include "BenchJobs.h"

#include <benchmark/benchmark.h>

#include <cerrno>
#include <filesystem>
#include <functional>
#include <system_error>

#include <fcntl.h>
#include <unistd.h>

namespace zelk::bench {

namespace {

// A copy of the generated file for the save job to rewrite, removed when the job ends.
class WorkCopy {
public:
    // The peer id keeps the copies of different peers apart: big.ini with the peer engine becomes
    // big.ini.engine.work. A copy left over from a broken-off run is overwritten.
    WorkCopy(const std::string& source, const std::string& peerId)
        : path_(source + "." + peerId + ".work") {
        std::filesystem::copy_file(source, path_,
                                   std::filesystem::copy_options::overwrite_existing);
    }
    ~WorkCopy() {
        // The overload with an error code does not throw on a failed removal, as an exception must
        // not leave a destructor.
        std::error_code ignored;
        std::filesystem::remove(path_, ignored);
    }
    WorkCopy(const WorkCopy&) = delete;
    WorkCopy& operator=(const WorkCopy&) = delete;

    const std::string& path() const { return path_; }

private:
    std::string path_;
};

// syncfs writes out the whole file system that holds path, so a read-only descriptor on the file
// is enough.
void flushFileSystemOf(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        throw std::system_error(errno, std::generic_category(), "open " + path);
    const int synced = ::syncfs(fd);
    // Kept before close, which may set errno itself.
    const int error = errno;
    ::close(fd);
    if (synced != 0)
        throw std::system_error(error, std::generic_category(), "syncfs " + path);
}

void runJob(benchmark::State& state, IniPeer& peer, const CorpusFile& file, Job job) {
    peer.prepare(file.corpus);
    switch (job) {
    case Job::Load:
        for (auto _ : state)
            peer.load(file.path);
        break;
    case Job::Query:
        // Loaded once ahead of the loop, so that only the lookups are timed.
        peer.load(file.path);
        for (auto _ : state)
            benchmark::DoNotOptimize(peer.query(nullptr));
        break;
    case Job::LoadQuery:
        for (auto _ : state) {
            peer.load(file.path);
            benchmark::DoNotOptimize(peer.query(nullptr));
        }
        break;
    case Job::Save: {
        const WorkCopy copy(file.path, peer.id());
        peer.load(copy.path());
        // Writes still pending from the copy and from the jobs before would slow down the
        // first fsyncs of whichever peer happens to come next.
        flushFileSystemOf(copy.path());
        // Every save must be a real change, or a careful engine writes nothing.
        const std::string& original = file.corpus.entries.at(file.corpus.changedEntry).value;
        // Starts false, so the first save writes changedValue, the second the original value, and
        // so on in turn.
        bool changed = false;
        for (auto _ : state) {
            changed = !changed;
            peer.setAndSave(changed ? file.corpus.changedValue : original);
        }
        // Unloads while the work file still exists; copy deletes it on return.
        peer.unload();
        return;
    }
    case Job::List:
        peer.load(file.path);
        for (auto _ : state) {
            std::vector<std::string> list;
            benchmark::DoNotOptimize(peer.readList(list));
        }
        break;
    }
    peer.unload();
}

} // namespace

const char* jobName(Job job) {
    switch (job) {
    case Job::Load:
        return "load";
    case Job::Query:
        return "query";
    case Job::LoadQuery:
        return "load+query";
    case Job::Save:
        return "save";
    case Job::List:
        return "list";
    }
    return "?";
}

bool timedByWallClock(Job job) {
    return job == Job::Save;
}

std::string benchmarkName(const CorpusFile& file, Job job, const IniPeer& peer) {
    return file.corpus.kind + "/" + jobName(job) + "/" + peer.id();
}

void registerJob(IniPeer& peer, const CorpusFile& file, Job job) {
    auto* registered = benchmark::RegisterBenchmark(benchmarkName(file, job, peer).c_str(),
                                                    [&peer, &file, job](benchmark::State& state) {
                                                        // Turns an exception into a skipped run with a
                                                        // message, so that one failing peer does not end the
                                                        // whole program.
                                                        try {
                                                            runJob(state, peer, file, job);
                                                        } catch (const std::exception& error) {
                                                            state.SkipWithError(error.what());
                                                        }
                                                    })
                           ->Unit(benchmark::kMillisecond)
                           ->MeasureProcessCPUTime();
    // A save waits for the disk, which only the wall clock sees.
    if (timedByWallClock(job))
        registered->UseRealTime();
}

} // namespace zelk::bench
