#pragma once

// Tells whether the configuration file may have changed since it was last read, without
// reading it: the file the path leads to, its size and its write and change times are compared
// with those seen just before the last read, and a watcher reports every change in between: on
// the file itself (which sees a writer that rewrites it in place, however fast), on its folder
// (which sees the rename by which every save replaces the file) and on the folder of every
// link on the way to it (which sees a link pointed elsewhere).
//
// When the watcher cannot be set up (the system's watch limit is used up) or cannot cover the
// way to the file (links that go round in a circle), the file's signature is checked on a slow
// timer instead, so that a change is still seen, only later.

#include "FileSystem.h"

#include <QObject>
#include <QStringList>

#include <chrono>
#include <memory>
#include <optional>
#include <string>

class QTimer;

// Watches files and folders for changes; the program's one is a QFileSystemWatcher.
class PathWatcher : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // Watches these paths from now on and no others, each afresh; returns those it could not.
    virtual QStringList WatchOnly(const QStringList& paths) = 0;

signals:
    void FileChanged(const QString& path);
    void FolderChanged(const QString& path);
};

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

signals:
    // The file, or the way to it, changed.
    void Changed();

private:
    // Watches the way to the file as it is now; true when it leads elsewhere than before.
    bool Rewatch();
    void FileReported();
    void FolderReported(const QString& folder);
    void CheckSignature();
    void Report();

    std::string path_;
    PathWatcher* watcher_;
    // Runs only while the watcher falls short.
    QTimer* signatureCheck_;
    // What is watched: the folders of the links on the way, the file and its folder.
    QStringList watched_;
    QString fileFolder_;
    bool read_ = false;
    bool reported_ = false;
    std::optional<zelk::platform::FileSignature> signature_;
};
