#pragma once

// A watcher that cannot watch what it is told to refuse, as when the system's watch limit is
// used up, and reports nothing.

#include "PathWatcher.h"

#include <QFileInfo>

#include <functional>
#include <utility>

class FallingShortWatcher : public PathWatcher {
public:
    using Refuses = std::function<bool(const QFileInfo& path)>;

    static bool Everything(const QFileInfo&) { return true; }
    static bool Files(const QFileInfo& path) { return path.isFile(); }
    static bool Folders(const QFileInfo& path) { return path.isDir(); }
    static bool Nothing(const QFileInfo&) { return false; }

    explicit FallingShortWatcher(Refuses refuses) : refuses_(std::move(refuses)) {}

    QStringList Watching() const override { return watching_; }

    QStringList Watch(const QStringList& paths) override {
        QStringList refused;
        for (const QString& path : paths) {
            if (refuses_(QFileInfo(path)))
                refused.append(path);
            else if (!watching_.contains(path))
                watching_.append(path);
        }
        return refused;
    }

    void Unwatch(const QStringList& paths) override {
        for (const QString& path : paths)
            watching_.removeAll(path);
    }

    // What it refuses from the next call on.
    void Refuse(Refuses refuses) { refuses_ = std::move(refuses); }

private:
    Refuses refuses_;
    QStringList watching_;
};
