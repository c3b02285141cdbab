#pragma once

// The timed jobs, registered with Google Benchmark as "<file>/<job>/<peer>".

#include "IniCorpus.h"
#include "IniPeer.h"

#include <string>

namespace zelk::bench {

enum class Job { Load, Query, LoadQuery, Save, List };

const char* jobName(Job job);

struct CorpusFile {
    IniCorpus corpus;
    // The generated file, never changed; the save jobs work on copies beside it.
    std::string path;
};

std::string benchmarkName(const CorpusFile& file, Job job, const IniPeer& peer);

// Loading and looking up are timed by the CPU time of the process, which other programs on
// a busy machine do not inflate; saving by the wall clock, which includes waiting for the
// disk.
bool timedByWallClock(Job job);

// Registers the job; peer and file must outlive the benchmark run.
void registerJob(IniPeer& peer, const CorpusFile& file, Job job);

} // namespace zelk::bench
