#pragma once

// Tells whether the configuration file may have changed since it was last read, without
// reading it: the file the path leads to, its size and its write and change times are compared
// with those seen just before the last read, and a watcher on its folder (which sees the
// rename by which every save replaces the file) and on the file itself (which sees a writer
// that rewrites it in place, however fast) reports every change in between.

#include "FileSystem.h"

#include <QObject>

#include <optional>
#include <string>

class QFileSystemWatcher;

class ConfigFileWatch : public QObject {
    Q_OBJECT
public:
    explicit ConfigFileWatch(QObject* parent = nullptr);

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
    // The folder or the file reported a change.
    void Changed();

private:
    void Rewatch();
    void Reported();

    std::string path_;
    QFileSystemWatcher* watcher_;
    bool read_ = false;
    bool reported_ = false;
    std::optional<zelk::platform::FileSignature> signature_;
};
