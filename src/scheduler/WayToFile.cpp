/*
 * Walks a path part by part from the root, putting the target of each link in the link's place,
 * and lists what has to be watched along the way. Follow does the walk and notes the folders of
 * the links, the last folder and the file. FollowWayTo then turns these into text, drops repeats
 * and adds identities.
 */
#include "WayToFile.h"

#include "FileSystem.h"

#include <QDir>

#include <deque>
#include <filesystem>
#include <system_error>

namespace {

using zelk::platform::PathFromUtf8;
using zelk::platform::Utf8FromPath;

// As many links as the system follows on one path before it gives up.
constexpr int kMostLinks = 40;

bool IsMissing(const std::error_code& error) {
    return error == std::errc::no_such_file_or_directory || error == std::errc::not_a_directory;
}

QString TextOf(const std::filesystem::path& path) {
    return QString::fromStdString(Utf8FromPath(path));
}

struct FollowedWay {
    std::vector<std::filesystem::path> linkFolders;
    std::filesystem::path folder;
    std::optional<std::filesystem::path> file;
    bool followed = true;
};

FollowedWay Follow(const std::filesystem::path& path) {
    FollowedWay way;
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
            // Links before this part are already resolved, so ".." leaves the folder a link leads
            // to: with /a/l pointing to /x/y, /a/l/.. gives /x.
            reached = reached.parent_path();
            continue;
        }
        const std::filesystem::path next = reached / part;
        const std::filesystem::file_status status = std::filesystem::symlink_status(next, error);
        if (error || !std::filesystem::exists(status)) {
            way.folder = reached;
            // A missing part also can set the error, yet it is an ordinary end of the way; only
            // other errors, such as a refused access, make it unfollowed.
            way.followed = !error || IsMissing(error);
            return way;
        }
        if (!std::filesystem::is_symlink(status)) {
            reached = next;
            continue;
        }
        // Noted before the link is read, so its folder is watched even when the reading fails.
        way.linkFolders.push_back(reached);
        const std::filesystem::path target = std::filesystem::read_symlink(next, error);
        if (error || ++links > kMostLinks) {
            way.folder = reached;
            way.followed = false;
            return way;
        }
        // An absolute target starts again from its root; a relative one goes on from the link's
        // folder, which reached still holds.
        if (target.has_root_path())
            reached = target.root_path();
        const std::filesystem::path targetParts = target.relative_path();
        // The target's parts go before those still waiting: with l pointing to b/c, the path l/f
        // leaves b, c, f to walk.
        rest.insert(rest.begin(), targetParts.begin(), targetParts.end());
    }
    way.folder = reached.parent_path();
    if (std::filesystem::is_regular_file(reached, error))
        way.file = reached;
    return way;
}

} // namespace

WayToFile FollowWayTo(const std::string& path) {
    const FollowedWay followed = Follow(PathFromUtf8(path));
    WayToFile way;
    way.followed = followed.followed;
    way.folder = QDir::cleanPath(TextOf(followed.folder));
    const auto add = [&way](const std::filesystem::path& place) {
        const QString text = TextOf(place);
        if (text.isEmpty())
            return;
        for (const WatchPlace& known : way.places) {
            // Two links in one folder, or a link beside the file it leads to, would otherwise list
            // that folder twice.
            if (known.path == text)
                return;
        }
        WatchPlace watched{.path = text, .identity = std::nullopt};
        // Without a signature the place is still listed, only with no identity.
        if (const auto signature = zelk::platform::ReadFileSignature(Utf8FromPath(place)))
            watched.identity = WatchPlace::Identity{signature->volume, signature->file};
        way.places.push_back(watched);
    };
    for (const std::filesystem::path& folder : followed.linkFolders)
        add(folder);
    add(followed.folder);
    if (followed.file)
        add(*followed.file);
    return way;
}
