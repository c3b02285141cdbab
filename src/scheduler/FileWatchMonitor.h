#pragma once

// The file watch. Each tick goes through the entries of section "FileWatch"; for every entry
// whose watched file now has another age stamp than the one stored with it, it launches the
// entry's action file (showing the running picture meanwhile) and stores the new stamp. The
// entries are kept from one tick to the next and read again only when the configuration file
// may have changed.
//
// A tick that acts takes its time: 25 ms after every entry it stores and 30 ms around every
// launch. It spends them in the event loop, going on from one step to the next by timers, so
// the clock, tray clicks and dialogs keep running while it works, and a dialog opened meanwhile
// never holds it up. Whatever they write to the configuration file survives: the tick stores a
// stamp into the list as it is on disk at that moment, changing only the entry it has looked
// at.

#include "ConfigFileWatch.h"
#include "FailureKind.h"
#include "TrayPictures.h"
#include "uBigIni.h"

#include <QObject>
#include <QString>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>

class ShellLauncher;
struct FileWatchEntry;

class FileWatchMonitor : public QObject {
    Q_OBJECT
public:
    // What a tick needs from the tray window.
    struct Host {
        std::function<bool()> schedulerEnabled;
        std::function<std::string()> configFile;
        std::function<void(TrayPicture)> showTrayPicture;
        // Tells the user about a failure (a tray message), and that work of a kind succeeded.
        std::function<void(FailureKind, const QString&)> report;
        std::function<void(FailureKind)> succeeded = [](FailureKind) {};
    };

    static constexpr int kPauseAfterLaunch = 25;
    static constexpr int kPauseAfterOnPicture = 5;
    static constexpr int kPauseAfterEntry = 25;

    // configWatch tells when the configuration file may have changed.
    FileWatchMonitor(
        Host host, ShellLauncher& launcher, QObject* parent = nullptr,
        std::unique_ptr<ConfigFileWatch> configWatch = std::make_unique<ConfigFileWatch>());

    // Starts a tick, unless one is still under way: a tick never starts inside another. The
    // tick goes on from the event loop and emits TickFinished at its end (at once when
    // scheduling is switched off).
    void Tick();
    bool TickUnderWay() const { return underWay_; }
    // Looks at the way to the configuration file again, also while no ticks are wanted: a
    // change found there wants them again.
    void LookAgain();

signals:
    void TickFinished();
    // The entries were read from the configuration file.
    void ListRead();
    // Whether ticks are of any use: not while the list is empty, until the configuration file
    // changes.
    void TicksWanted(bool wanted);

private:
    void Begin();
    void ReadList();
    void NextEntry();
    void HandleEntry();
    void Launch(const FileWatchEntry& entry);
    void StoreStamp(const FileWatchEntry& entry, std::int32_t stamp);
    bool StillStored();
    void AfterEntry();
    void ConfigChanged();
    void Finish();
    // Runs step after ms milliseconds of handling events.
    void Then(int ms, std::function<void()> step);
    void RunStep(const std::function<void()>& step);

    Host host_;
    ShellLauncher& launcher_;
    bool underWay_ = false;

    ConfigFileWatch* configWatch_;
    // The entries as last read, when that read succeeded.
    std::optional<TStringList> watchList_;

    // The tick's own copy of the entries, and where it stands.
    TStringList entries_;
    std::size_t index_ = 0;
    std::string key_;
    std::map<std::string, int> occurrences_;
    // The entry under way wrote (or tried to write) the configuration file.
    bool entryStored_ = false;

    // Stamps already acted on that could not be stored, by entry: while the file cannot be
    // written, the same change is not acted on again at every tick.
    std::map<std::string, std::int32_t> handled_;
    std::set<std::string> seen_;
    bool listRead_ = false;

    bool readFailureTold_ = false;
    bool writeFailureTold_ = false;
};
