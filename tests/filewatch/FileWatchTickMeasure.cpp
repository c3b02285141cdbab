// Measures file watch ticks over watched files that do not change: how long a tick takes,
// whether it reads or writes the configuration file, and the longest stretch in which the
// program handled no event, seen by a timer that asks to run every millisecond. Run by
// scripts/measure-filewatch.sh.
//   file_watch_tick_measure [ENTRIES] [TICKS]

#include "FileAge.h"
#include "FileWatchEntry.h"
#include "FileWatchMonitor.h"
#include "ShellLauncher.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include <sys/stat.h>

namespace {

// Stands in for the real launcher: it starts nothing, counts the calls and answers true, so an
// action that a tick should not have run shows up in the count at the end.
class CountingLauncher : public ShellLauncher {
public:
    bool OpenWithShell(const std::string&) override {
        ++launches;
        return true;
    }
    int launches = 0;
};

// Bytes alone would miss a rewrite with the same content. Writing in place moves the time, and
// putting a new file in the old one's place brings another inode.
struct Identity {
    ino_t inode;
    std::int64_t writtenNs;
    std::string bytes;
};

Identity IdentityOf(const std::string& path) {
    // Zeroed first, so that a failed stat leaves inode 0 and time 0 instead of stray values.
    struct stat info {};
    ::stat(path.c_str(), &info);
    std::ifstream in(path, std::ios::binary);
    // Seconds and nanoseconds become one number: 2 s and 5 ns give 2,000,000,005.
    return {info.st_ino, info.st_mtim.tv_sec * 1'000'000'000LL + info.st_mtim.tv_nsec,
            std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>())};
}

// Runs the event loop for `ms` and gives the longest gap between two heartbeats.
double LongestGapMs(QCoreApplication& app, int ms, const std::function<void()>& start = {},
                    const std::function<bool()>& done = {}) {
    QElapsedTimer clock;
    clock.start();
    qint64 last = clock.nsecsElapsed();
    qint64 longest = 0;
    QTimer heartbeat;
    heartbeat.setTimerType(Qt::PreciseTimer);
    heartbeat.setInterval(1);
    // Each beat measures from the one before. A handler that holds the thread for 40 ms delays the
    // next beat, so that beat sees a gap of about 40 ms.
    QObject::connect(&heartbeat, &QTimer::timeout, [&] {
        const qint64 now = clock.nsecsElapsed();
        longest = std::max(longest, now - last);
        last = now;
    });
    heartbeat.start();
    // Runs after the heartbeat has started, so the time spent inside `start` itself counts towards
    // the gap.
    if (start)
        start();
    // With `done` given, `ms` is ignored and the loop ends when `done` says so. The wait cannot
    // hang on a quiet program, since the heartbeat keeps waking it to test the condition again.
    while ((done && !done()) || (!done && clock.elapsed() < ms))
        app.processEvents(QEventLoop::WaitForMoreEvents);
    // Adds the stretch since the last beat, which would be lost if the work blocked and then
    // finished before another beat came.
    longest = std::max(longest, clock.nsecsElapsed() - last);
    return static_cast<double>(longest) / 1e6;
}

} // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QCoreApplication app(argc, argv);
    const int entries = argc > 1 ? std::atoi(argv[1]) : 100;
    const int ticks = argc > 2 ? std::atoi(argv[2]) : 5;

    QTemporaryDir folder;
    const std::string config = folder.filePath("Zelk.cfg").toStdString();
    std::string text =
        "[Scheduler]\r\nEnabled=1\r\n\r\n[FileWatch]\r\nCount=" + std::to_string(entries) + "\r\n";
    for (int index = 1; index <= entries; ++index) {
        const std::string watched =
            folder.filePath(QStringLiteral("watched %1.txt").arg(index)).toStdString();
        // The unnamed stream closes at the end of this statement, so the stamp taken next belongs
        // to the finished file. The entry then holds the file's own stamp and gives a tick nothing
        // to act on.
        std::ofstream(watched) << index << '\n';
        text += std::to_string(index) + "=" +
                FormatFileWatchEntry(watched, zelk::platform::FileAgeStamp(watched),
                                     folder.filePath("action.sh").toStdString()) +
                "\r\n";
    }
    std::ofstream(config, std::ios::binary) << text << "\r\n";
    // Taken before the monitor exists, so a write during its construction would show as well.
    const Identity before = IdentityOf(config);

    CountingLauncher launcher;
    FileWatchMonitor monitor(
        {.schedulerEnabled = [] { return true; },
         .configFile = [&] { return config; },
         .showTrayPicture = [](TrayPicture) {},
         .report = [](FailureKind,
                      const QString& message) { std::printf("told: %s\n", qPrintable(message)); }},
        launcher);

    int reads = 0;
    QObject::connect(&monitor, &FileWatchMonitor::ListRead, [&] { ++reads; });
    std::printf("%d watched files, none changed\n", entries);
    // The baseline for the gaps of the ticks: without `done`, the loop runs for the full 1000 ms.
    std::printf("idle event loop, 1 s: longest gap between 1 ms heartbeats %.2f ms\n",
                LongestGapMs(app, 1000));
    for (int tick = 1; tick <= ticks; ++tick) {
        bool finished = false;
        const int readsBefore = reads;
        // Connected anew for each tick, because the lambda refers to this pass's `finished`. It is
        // disconnected before that variable goes out of scope.
        const auto connection =
            QObject::connect(&monitor, &FileWatchMonitor::TickFinished, [&] { finished = true; });
        QElapsedTimer length;
        const double gap = LongestGapMs(
            app, 0,
            [&] {
                // Started right before the tick, so setting up the heartbeat is not part of the
                // tick's length.
                length.start();
                monitor.Tick();
            },
            [&] { return finished; });
        const double ms = static_cast<double>(length.nsecsElapsed()) / 1e6;
        QObject::disconnect(connection);
        std::printf("tick %d: %.2f ms, configuration file %s; longest stretch without handling "
                    "events %.2f ms\n",
                    tick, ms, reads > readsBefore ? "read" : "not read", gap);
    }

    const Identity after = IdentityOf(config);
    std::printf("configuration file: inode %lu -> %lu, mtime %lld -> %lld ns, bytes %s; "
                "actions launched: %d\n",
                static_cast<unsigned long>(before.inode), static_cast<unsigned long>(after.inode),
                static_cast<long long>(before.writtenNs), static_cast<long long>(after.writtenNs),
                before.bytes == after.bytes ? "the same" : "CHANGED", launcher.launches);
    // Only writes and launches decide the exit status. The times are printed and fail nothing.
    const bool untouched = before.inode == after.inode && before.writtenNs == after.writtenNs &&
                           before.bytes == after.bytes && launcher.launches == 0;
    std::printf("%s\n", untouched ? "nothing written, nothing launched"
                                  : "FAULT: the ticks wrote or launched");
    return untouched ? 0 : 1;
}
