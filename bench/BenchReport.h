#pragma once

// Gathers what the benchmark program measured and prints it as one table, followed by the
// goals the engine must meet and whether it met them.

#include "BenchJobs.h"
#include "ChildJobs.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace zelk::bench {

struct SaveVerdict {
    bool identical = false;
    // Empty when identical, else where and how the saved file differs.
    std::string difference;
};

class BenchReport {
public:
    BenchReport(const std::vector<std::unique_ptr<IniPeer>>& peers,
                const std::vector<CorpusFile>& files)
        : peers_(peers), files_(files) {}

    // Seconds per iteration of one repetition.
    void addTiming(const std::string& benchmark, double wallSeconds, double cpuSeconds);
    void addError(const std::string& benchmark, const std::string& message);
    void setCheck(const std::string& kind, const std::string& peerId, CheckedJob job,
                  CheckFigure figure);
    void setMemory(const std::string& peerId, MemoryFigure figure);
    void setSaveVerdict(const std::string& kind, const std::string& peerId, SaveVerdict verdict);

    // Median of the repetitions in milliseconds, by the clock that times the job.
    std::optional<double> milliseconds(const CorpusFile& file, Job job, const IniPeer& peer) const;
    std::optional<double> milliseconds(const std::string& kind, Job job,
                                       const std::string& peerId) const;
    const CheckFigure* check(const std::string& kind, const std::string& peerId,
                             CheckedJob job) const;

    void printTable(std::ostream& out) const;
    void printGoals(std::ostream& out) const;

private:
    std::string cell(const CorpusFile& file, Job job, const IniPeer& peer,
                     std::vector<std::string>& notes) const;
    std::string memoryCells(const IniPeer& peer, std::vector<std::string>& notes) const;
    std::string savedCell(const IniPeer& peer, std::vector<std::string>& notes) const;
    const CorpusFile* file(const std::string& kind) const;
    const IniPeer* peer(const std::string& id) const;

    const std::vector<std::unique_ptr<IniPeer>>& peers_;
    const std::vector<CorpusFile>& files_;
    std::map<std::string, std::vector<double>> wallSeconds_;
    std::map<std::string, std::vector<double>> cpuSeconds_;
    std::map<std::string, std::string> errors_;
    std::map<std::string, CheckFigure> checks_;
    std::map<std::string, MemoryFigure> memory_;
    std::map<std::string, SaveVerdict> verdicts_;
};

// Shows each run on the console as usual and hands its time to the report.
class CollectingReporter final : public benchmark::ConsoleReporter {
public:
    explicit CollectingReporter(BenchReport& report) : report_(report) {}
    void ReportRuns(const std::vector<Run>& runs) override;

private:
    BenchReport& report_;
};

} // namespace zelk::bench
