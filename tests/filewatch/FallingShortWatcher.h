#pragma once

// A watcher that cannot watch what it is told to refuse, as when the system's watch limit is
// used up, and reports nothing.

#include "ConfigFileWatch.h"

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

    QStringList WatchOnly(const QStringList& paths) override {
        QStringList refused;
        for (const QString& path : paths) {
            if (refuses_(QFileInfo(path)))
                refused.append(path);
        }
        return refused;
    }

    // What it refuses from the next call on.
    void Refuse(Refuses refuses) { refuses_ = std::move(refuses); }

private:
    Refuses refuses_;
};
