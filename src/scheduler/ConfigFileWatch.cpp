#include "ConfigFileWatch.h"

#include <QFileSystemWatcher>
#include <QStringList>
#include <QTimer>

#include <filesystem>
#include <system_error>
#include <utility>

namespace {

class QtPathWatcher : public PathWatcher {
public:
    explicit QtPathWatcher(QObject* parent = nullptr)
        : PathWatcher(parent), watcher_(new QFileSystemWatcher(this)) {
        connect(watcher_, &QFileSystemWatcher::fileChanged, this, &PathWatcher::FileChanged);
        connect(watcher_, &QFileSystemWatcher::directoryChanged, this, &PathWatcher::FolderChanged);
    }

    QStringList WatchOnly(const QStringList& paths) override {
        // Watched afresh: a watch on a file follows the file it was put on, which a save
        // replaces.
        const QStringList watched = watcher_->files() + watcher_->directories();
        if (!watched.isEmpty())
            watcher_->removePaths(watched);
        return paths.isEmpty() ? QStringList() : watcher_->addPaths(paths);
    }

private:
    QFileSystemWatcher* watcher_;
};

// The folder that holds path, or the nearest of its parents that exists: the per-user folder
// is made only by the first save.
std::filesystem::path ExistingFolderOf(const std::filesystem::path& path) {
    std::error_code error;
    std::filesystem::path folder = path.parent_path();
    while (!folder.empty() && !std::filesystem::is_directory(folder, error) &&
           folder != folder.parent_path())
        folder = folder.parent_path();
    return folder;
}

} // namespace

ConfigFileWatch::ConfigFileWatch(QObject* parent)
    : ConfigFileWatch(std::make_unique<QtPathWatcher>(), kCheckInterval, parent) {}

ConfigFileWatch::ConfigFileWatch(std::unique_ptr<PathWatcher> watcher,
                                 std::chrono::milliseconds checkInterval, QObject* parent)
    : QObject(parent), watcher_(watcher.release()), signatureCheck_(new QTimer(this)) {
    watcher_->setParent(this);
    signatureCheck_->setObjectName(QStringLiteral("signatureCheck"));
    signatureCheck_->setInterval(checkInterval);
    connect(watcher_, &PathWatcher::FolderChanged, this, &ConfigFileWatch::FolderReported);
    connect(watcher_, &PathWatcher::FileChanged, this, &ConfigFileWatch::FileReported);
}

void ConfigFileWatch::Follow(const std::string& path) {
    path_ = path;
    read_ = false;
    Rewatch();
}

bool ConfigFileWatch::MayHaveChanged() const {
    return !read_ || reported_ || zelk::platform::ReadFileSignature(path_) != signature_;
}

void ConfigFileWatch::ReadingNow() {
    read_ = true;
    reported_ = false;
    signature_ = zelk::platform::ReadFileSignature(path_);
}

void ConfigFileWatch::FileReported() {
    Report();
}

void ConfigFileWatch::FolderReported(const QString&) {
    Report();
}

void ConfigFileWatch::CheckSignature() {}

void ConfigFileWatch::Report() {
    reported_ = true;
    // A replaced file is a new one to watch, and a folder made meanwhile is watched in place
    // of its parent.
    Rewatch();
    emit Changed();
}

bool ConfigFileWatch::Rewatch() {
    QStringList wanted;
    const auto want = [&wanted](const std::filesystem::path& path) {
        const QString text = QString::fromStdString(path.string());
        if (!text.isEmpty() && !wanted.contains(text))
            wanted.append(text);
    };
    const std::filesystem::path file(path_);
    want(ExistingFolderOf(file));
    if (zelk::platform::FileExists(path_))
        want(file);
    // Saves through a link replace the file it leads to, in that file's folder.
    std::error_code error;
    const std::filesystem::path target = std::filesystem::canonical(file, error);
    if (!error && target != file) {
        want(ExistingFolderOf(target));
        want(target);
    }
    watcher_->WatchOnly(wanted);
    return false;
}
