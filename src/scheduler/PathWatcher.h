#pragma once

// Watches files and folders for changes. A watch stays on the file or folder it was put on:
// renamed, it is still the one watched; replaced by another of the same name, the new one is
// not.

#include <QObject>
#include <QStringList>

class QFileSystemWatcher;

class PathWatcher : public QObject {
    Q_OBJECT
public:
    using QObject::QObject;

    // The paths watched now.
    virtual QStringList Watching() const = 0;
    // Watches these paths too; returns those it could not.
    virtual QStringList Watch(const QStringList& paths) = 0;
    // Stops watching these paths; the other watches, and what they have to report, stay.
    virtual void Unwatch(const QStringList& paths) = 0;

signals:
    void FileChanged(const QString& path);
    void FolderChanged(const QString& path);
};

// The system's watcher, a QFileSystemWatcher.
class SystemPathWatcher : public PathWatcher {
    Q_OBJECT
public:
    explicit SystemPathWatcher(QObject* parent = nullptr);

    QStringList Watching() const override;
    QStringList Watch(const QStringList& paths) override;
    void Unwatch(const QStringList& paths) override;

private:
    QFileSystemWatcher* watcher_;
};
