#include "ConfigFileWatch.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QStringList>
#include <QTimer>

#include <deque>
#include <filesystem>
#include <optional>
#include <system_error>
#include <utility>
#include <vector>

namespace {

using zelk::platform::PathFromUtf8;
using zelk::platform::Utf8FromPath;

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

// Where a path leads, followed link by link as the system does.
struct Way {
    // The folders that hold a link on the way: a link pointed elsewhere changes its folder.
    std::vector<std::filesystem::path> linkFolders;
    // The folder the way ends in: the file's, or the nearest that exists while the rest of the
    // way is missing (the per-user folder is made only by the first save).
    std::filesystem::path folder;
    // The file at its end, when there is one.
    std::optional<std::filesystem::path> file;
    // False when the way could not be followed to its end (links in a circle, a link or a
    // folder that cannot be read): a change there may go unseen.
    bool followed = true;
};

// As many links as the system follows on one path before it gives up.
constexpr int kMostLinks = 40;

bool IsMissing(const std::error_code& error) {
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

Way FollowWay(const std::filesystem::path& path) {
    Way way;
    std::error_code error;
    const std::filesystem::path start = std::filesystem::absolute(path, error);
    if (error) {
        way.followed = false;
        return way;
    }
    const std::filesystem::path startParts = start.relative_path();
    std::deque<std::filesystem::path> rest(startParts.begin(), startParts.end());
    // Holds no link: every link met so far has been replaced by where it leads.
    std::filesystem::path reached = start.root_path();
    int links = 0;
    while (!rest.empty()) {
        const std::filesystem::path part = rest.front();
        rest.pop_front();
        if (part.empty() || part == ".")
            continue;
        if (part == "..") {
            reached = reached.parent_path();
            continue;
        }
        const std::filesystem::path next = reached / part;
        const std::filesystem::file_status status = std::filesystem::symlink_status(next, error);
        if (error || !std::filesystem::exists(status)) {
            way.folder = reached;
            way.followed = !error || IsMissing(error);
            return way;
        }
        if (!std::filesystem::is_symlink(status)) {
            reached = next;
            continue;
        }
        way.linkFolders.push_back(reached);
        const std::filesystem::path target = std::filesystem::read_symlink(next, error);
        if (error || ++links > kMostLinks) {
            way.folder = reached;
            way.followed = false;
            return way;
        }
        if (target.has_root_path())
            reached = target.root_path();
        const std::filesystem::path targetParts = target.relative_path();
        rest.insert(rest.begin(), targetParts.begin(), targetParts.end());
    }
    way.folder = reached.parent_path();
    if (std::filesystem::is_regular_file(reached, error))
        way.file = reached;
    return way;
}

QString TextOf(const std::filesystem::path& path) {
    return QString::fromStdString(Utf8FromPath(path));
}

} // namespace

ConfigFileWatch::ConfigFileWatch(QObject* parent)
    : ConfigFileWatch(std::make_unique<QtPathWatcher>(), kCheckInterval, parent) {}

ConfigFileWatch::ConfigFileWatch(std::unique_ptr<PathWatcher> watcher,
                                 std::chrono::milliseconds checkInterval, QObject* parent)
    : QObject(parent), watcher_(watcher.release()), signatureCheck_(new QTimer(this)) {
    watcher_->setParent(this);
    connect(watcher_, &PathWatcher::FileChanged, this, &ConfigFileWatch::FileReported);
    connect(watcher_, &PathWatcher::FolderChanged, this, &ConfigFileWatch::FolderReported);
    signatureCheck_->setObjectName(QStringLiteral("signatureCheck"));
    signatureCheck_->setInterval(checkInterval);
    signatureCheck_->setTimerType(Qt::CoarseTimer);
    connect(signatureCheck_, &QTimer::timeout, this, &ConfigFileWatch::CheckSignature);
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
    Rewatch();
    Report();
}

void ConfigFileWatch::FolderReported(const QString& folder) {
    // A folder that holds only a link on the way counts when the link leads elsewhere now,
    // not at every change of its other files.
    if (Rewatch() || QDir::cleanPath(folder) == fileFolder_)
        Report();
}

void ConfigFileWatch::CheckSignature() {
    if (!MayHaveChanged())
        return;
    // The moment to try the watcher again: watches may have been given back meanwhile.
    Rewatch();
    Report();
}

void ConfigFileWatch::Report() {
    reported_ = true;
    emit Changed();
}

bool ConfigFileWatch::Rewatch() {
    const Way way = FollowWay(PathFromUtf8(path_));
    QStringList wanted;
    const auto want = [&wanted](const std::filesystem::path& path) {
        const QString text = TextOf(path);
        if (!text.isEmpty() && !wanted.contains(text))
            wanted.append(text);
    };
    for (const std::filesystem::path& folder : way.linkFolders)
        want(folder);
    want(way.folder);
    if (way.file)
        want(*way.file);
    const bool ledElsewhere = wanted != watched_;
    watched_ = wanted;
    // Separators as the watcher writes them.
    fileFolder_ = QDir::cleanPath(TextOf(way.folder));

    const bool covered = watcher_->WatchOnly(wanted).isEmpty() && way.followed;
    if (covered)
        signatureCheck_->stop();
    else if (!signatureCheck_->isActive())
        signatureCheck_->start();
    return ledElsewhere;
}
