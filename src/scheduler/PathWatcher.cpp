#include "PathWatcher.h"

#include <QFileSystemWatcher>

SystemPathWatcher::SystemPathWatcher(QObject* parent)
    : PathWatcher(parent), watcher_(new QFileSystemWatcher(this)) {
    connect(watcher_, &QFileSystemWatcher::fileChanged, this, &PathWatcher::FileChanged);
    connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &PathWatcher::FolderChanged);
}

QStringList SystemPathWatcher::Watching() const {
    // QFileSystemWatcher drops a file by itself once it is renamed or removed.
    return watcher_->files() + watcher_->directories();
}

QStringList SystemPathWatcher::Watch(const QStringList& paths) {
    // QFileSystemWatcher refuses a path it watches already, as if it could not watch it; and
    // it warns of an empty list.
    const QStringList watching = Watching();
    QStringList fresh;
    for (const QString& path : paths) {
        if (!watching.contains(path) && !fresh.contains(path))
            fresh.append(path);
    }
    return fresh.isEmpty() ? QStringList() : watcher_->addPaths(fresh);
}

void SystemPathWatcher::Unwatch(const QStringList& paths) {
    const QStringList watching = Watching();
    QStringList watched;
    for (const QString& path : paths) {
        if (watching.contains(path))
            watched.append(path);
    }
    if (!watched.isEmpty())
        watcher_->removePaths(watched);
}
