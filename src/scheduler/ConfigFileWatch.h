#pragma once

// Tells whether the configuration file may have changed since it was last read, without
// reading it: the file the path leads to, its size and its write and change times are compared
// with those seen just before the last read, and a watcher reports every change in between: on
// the file itself (which sees a writer that rewrites it in place, however fast), on its folder
// (which sees the rename by which every save replaces the file) and on the folder of every
// link on the way to it (which sees a link pointed elsewhere). The watches stay on the
// folders they were put on, so a folder on the way renamed, with another put in its place, is
// seen only by following the way again: LookAgain does that, once a minute.
//
// When the watcher cannot be set up (the system's watch limit is used up) or cannot cover the
// way to the file (links that go round in a circle, or that keep changing while the watches are
// set up), the file's signature is checked on a slow
// timer instead, so that a change is still seen, only later.

#include "FileSystem.h"
#include "PathWatcher.h"
#include "WayToFile.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QTimer;

class ConfigFileWatch : public QObject {
    Q_OBJECT
public:
    // How often the signature is checked while the watcher falls short: the program wakes up
    // about once a minute anyway.
    static constexpr std::chrono::milliseconds kCheckInterval = std::chrono::minutes(1);

    explicit ConfigFileWatch(QObject* parent = nullptr);
    ConfigFileWatch(std::unique_ptr<PathWatcher> watcher, std::chrono::milliseconds checkInterval,
                    QObject* parent = nullptr);

    // Watches the file at path from now on; until it is read, it counts as changed.
    void Follow(const std::string& path);
    const std::string& Path() const { return path_; }

    // True until the first read, and when something may have changed the file since the last.
    bool MayHaveChanged() const;
    // Says that the file is about to be read: what it holds now is what the reader sees.
    void ReadingNow();
    // The read failed: the file counts as changed until a read succeeds.
    void ReadFailed() { read_ = false; }
    // Follows the way to the file again and reports a change when it leads elsewhere than the
    // watches do.
    void LookAgain();

signals:
    // The file, or the way to it, changed.
    void Changed();

private:
    // How often the way is followed again while it changes under the watches being set up.
    static constexpr int kMostRounds = 5;

    // Watches the way to the file as it is now; true when it leads elsewhere than before.
    bool Rewatch();
    // Moves the watches to the places of way, changing only what changed; false when the
    // watcher could not watch them all.
    bool WatchWay(const WayToFile& way);
    void FileReported();
    void FolderReported(const QString& folder);
    void CheckSignature();
    void Report();

    std::string path_;
    PathWatcher* watcher_;
    // Runs only while the watcher falls short.
    QTimer* signatureCheck_;
    // Where the way led when it was last followed.
    std::vector<WatchPlace> places_;
    QString fileFolder_;
    // What each watch was put on.
    std::map<QString, std::optional<WatchPlace::Identity>> watched_;
    bool read_ = false;
    bool reported_ = false;
    std::optional<zelk::platform::FileSignature> signature_;
};
