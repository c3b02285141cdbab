#include "FileWatchMonitor.h"

#include "FileAge.h"
#include "FileErrorBox.h"
#include "FileSystem.h"
#include "FileWatchEntry.h"
#include "FileWatchMerge.h"
#include "ShellLauncher.h"

#include <QTimer>

#include <exception>
#include <utility>

using zelk::platform::FileAgeStamp;
using zelk::platform::FileExists;

FileWatchMonitor::FileWatchMonitor(Host host, ShellLauncher& launcher, QObject* parent,
                                   std::unique_ptr<ConfigFileWatch> configWatch)
    : QObject(parent), host_(std::move(host)), launcher_(launcher),
      configWatch_(configWatch.release()) {
    configWatch_->setParent(this);
    connect(configWatch_, &ConfigFileWatch::Changed, this, &FileWatchMonitor::ConfigChanged);
}

void FileWatchMonitor::Tick() {
    if (underWay_)
        return;
    underWay_ = true;
    RunStep([this] { Begin(); });
}

void FileWatchMonitor::LookAgain() {
    configWatch_->LookAgain();
}

void FileWatchMonitor::Begin() {
    if (!host_.schedulerEnabled()) {
        Finish();
        return;
    }
    const std::string path = host_.configFile();
    if (configWatch_->Path() != path)
        configWatch_->Follow(path);
    if (configWatch_->MayHaveChanged())
        ReadList();
    entries_ = watchList_.value_or(TStringList());
    listRead_ = watchList_.has_value();
    index_ = 0;
    occurrences_.clear();
    seen_.clear();
    NextEntry();
}

void FileWatchMonitor::ReadList() {
    configWatch_->ReadingNow();
    try {
        TBigIniFile ini(configWatch_->Path());
        TStringList entries;
        ini.ReadNumberedList(kFileWatchSection, entries, "");
        watchList_ = std::move(entries);
        readFailureTold_ = false;
        host_.succeeded(FailureKind::ReadSettings);
    } catch (const std::exception& error) {
        // Tried again at every tick until it can be read.
        watchList_.reset();
        configWatch_->ReadFailed();
        if (!readFailureTold_) {
            readFailureTold_ = true;
            host_.report(
                FailureKind::ReadSettings,
                tr("Could not read %1 (%2). The file watch waits until it can.")
                    .arg(QString::fromStdString(configWatch_->Path()), ErrorReason(error)));
        }
    }
    emit ListRead();
    emit TicksWanted(!watchList_ || !watchList_->empty());
}

void FileWatchMonitor::ConfigChanged() {
    emit TicksWanted(true);
}

void FileWatchMonitor::NextEntry() {
    if (index_ >= entries_.size()) {
        host_.succeeded(FailureKind::WatchFiles);
        Finish();
        return;
    }
    HandleEntry();
}

void FileWatchMonitor::HandleEntry() {
    entryStored_ = false;
    const std::string& original = entries_[index_];
    // Twins (the same text twice) are told apart by their order.
    key_ = original + '\n' + std::to_string(occurrences_[original]++);
    seen_.insert(key_);

    const auto entry = ParseFileWatchEntry(original);
    if (!entry) {
        AfterEntry();
        return;
    }
    const auto stored = StampValue(entry->stampText);
    if (!stored) {
        // A stamp edited by hand into something else than a number: the file as it is now
        // becomes the starting point, without running the action.
        StoreStamp(*entry, FileAgeStamp(entry->watchedFile));
        AfterEntry();
        return;
    }
    if (!FileExists(entry->watchedFile)) {
        AfterEntry();
        return;
    }
    const std::int32_t stamp = FileAgeStamp(entry->watchedFile);
    if (stamp == *stored) {
        AfterEntry();
        return;
    }
    const auto handled = handled_.find(key_);
    if ((handled != handled_.end() && handled->second == stamp) || !StillStored()) {
        // Acted on at an earlier tick, only not stored yet; or edited or removed meanwhile.
        StoreStamp(*entry, stamp);
        AfterEntry();
        return;
    }
    if (!FileExists(entry->actionFile)) {
        // A change seen while there is nothing to run is used up all the same.
        StoreStamp(*entry, FileAgeStamp(entry->watchedFile));
        AfterEntry();
        return;
    }
    Launch(*entry);
}

void FileWatchMonitor::Launch(const FileWatchEntry& entry) {
    host_.showTrayPicture(TrayPicture::Run);
    Then(0, [this, entry] {
        try {
            launcher_.OpenWithShell(entry.actionFile);
            host_.succeeded(FailureKind::RunFiles);
        } catch (const std::exception& error) {
            // As with a launch the desktop refuses, the change counts as acted on.
            host_.report(FailureKind::RunFiles,
                         tr("Could not run %1 (%2).")
                             .arg(QString::fromStdString(entry.actionFile), ErrorReason(error)));
        }
        Then(kPauseAfterLaunch, [this, entry] {
            host_.showTrayPicture(TrayPicture::On);
            Then(kPauseAfterOnPicture, [this, entry] {
                StoreStamp(entry, FileAgeStamp(entry.watchedFile));
                AfterEntry();
            });
        });
    });
}

bool FileWatchMonitor::StillStored() {
    try {
        TBigIniFile ini(host_.configFile());
        TStringList stored;
        ini.ReadNumberedList(kFileWatchSection, stored, "");
        return FindStoredEntry(stored, index_, entries_[index_]).has_value();
    } catch (const std::exception&) {
        // Storing will fail too, and say why.
        return true;
    }
}

void FileWatchMonitor::StoreStamp(const FileWatchEntry& entry, std::int32_t stamp) {
    const std::string& original = entries_[index_];
    const std::string updated = FormatFileWatchEntry(entry.watchedFile, stamp, entry.actionFile);
    if (updated == original)
        return;
    entryStored_ = true;
    try {
        // The list as it is on disk now, so that whatever was written meanwhile stays.
        TBigIniFile ini(host_.configFile());
        TStringList stored;
        ini.ReadNumberedList(kFileWatchSection, stored, "");
        if (const auto at = FindStoredEntry(stored, index_, original)) {
            stored[*at] = updated;
            ini.WriteNumberedList(kFileWatchSection, stored);
            ini.UpdateFile();
        }
        handled_.erase(key_);
        writeFailureTold_ = false;
        host_.succeeded(FailureKind::SaveSettings);
    } catch (const std::exception& error) {
        handled_[key_] = stamp;
        if (!writeFailureTold_) {
            writeFailureTold_ = true;
            host_.report(FailureKind::SaveSettings,
                         tr("Could not store the file watch in %1 (%2). An action that has run "
                            "is not run again for the same change.")
                             .arg(QString::fromStdString(host_.configFile()), ErrorReason(error)));
        }
    }
}

void FileWatchMonitor::AfterEntry() {
    ++index_;
    // Only a write needs the pause; otherwise the tick just lets waiting events in, without
    // waking the program up once more.
    Then(entryStored_ ? kPauseAfterEntry : 0, [this] { NextEntry(); });
}

void FileWatchMonitor::Finish() {
    // Entries gone from the list take their remembered stamps with them.
    if (listRead_) {
        for (auto it = handled_.begin(); it != handled_.end();)
            it = seen_.count(it->first) ? std::next(it) : handled_.erase(it);
    }
    listRead_ = false;
    entries_.clear();
    underWay_ = false;
    host_.showTrayPicture(host_.schedulerEnabled() ? TrayPicture::On : TrayPicture::Off);
    emit TickFinished();
}

void FileWatchMonitor::Then(int ms, std::function<void()> step) {
    QTimer::singleShot(ms, Qt::PreciseTimer, this,
                       [this, step = std::move(step)] { RunStep(step); });
}

void FileWatchMonitor::RunStep(const std::function<void()>& step) {
    try {
        step();
    } catch (const std::exception& error) {
        host_.report(FailureKind::WatchFiles,
                     tr("The file watch stopped this round (%1).").arg(ErrorReason(error)));
        Finish();
    }
}
