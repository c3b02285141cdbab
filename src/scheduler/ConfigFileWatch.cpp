#include "ConfigFileWatch.h"

#include <QDir>
#include <QStringList>
#include <QTimer>

#include <algorithm>
#include <utility>

ConfigFileWatch::ConfigFileWatch(QObject* parent)
    : ConfigFileWatch(std::make_unique<SystemPathWatcher>(), kCheckInterval, parent) {}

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

void ConfigFileWatch::LookAgain() {
    if (!path_.empty() && Rewatch())
        Report();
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
    // A link pointed elsewhere after the way was followed and before its folder was watched
    // goes unreported: the way is followed again once the watches are in place, until it
    // leads where they are.
    WayToFile way = FollowWayTo(path_);
    bool covered = false;
    for (int round = 0; round < kMostRounds; ++round) {
        const bool watched = WatchWay(way);
        WayToFile again = FollowWayTo(path_);
        const bool settled = again == way;
        way = std::move(again);
        if (settled) {
            covered = watched && way.followed;
            break;
        }
    }
    const bool ledElsewhere = way.places != places_;
    places_ = std::move(way.places);
    fileFolder_ = way.folder;

    if (covered)
        signatureCheck_->stop();
    else if (!signatureCheck_->isActive())
        signatureCheck_->start();
    return ledElsewhere;
}

bool ConfigFileWatch::WatchWay(const WayToFile& way) {
    const QStringList watching = watcher_->Watching();
    const auto wanted = [&way](const QString& path) {
        return std::any_of(way.places.begin(), way.places.end(),
                           [&path](const WatchPlace& place) { return place.path == path; });
    };
    QStringList dropped;
    for (const QString& path : watching) {
        if (!wanted(path))
            dropped.append(path);
    }
    // A watch stays on what it was put on: one whose path names another file or folder now
    // (a save replaces the file, a folder on the way may be renamed and replaced) is renewed.
    QStringList added;
    for (const WatchPlace& place : way.places) {
        const auto known = watched_.find(place.path);
        const bool current = watching.contains(place.path) && known != watched_.end() &&
                             known->second == place.identity;
        if (current)
            continue;
        if (watching.contains(place.path))
            dropped.append(place.path);
        added.append(place.path);
    }
    if (!dropped.isEmpty())
        watcher_->Unwatch(dropped);
    const QStringList refused = added.isEmpty() ? QStringList() : watcher_->Watch(added);

    for (const QString& path : dropped)
        watched_.erase(path);
    for (const WatchPlace& place : way.places) {
        if (added.contains(place.path) && !refused.contains(place.path))
            watched_[place.path] = place.identity;
    }
    return refused.isEmpty();
}
