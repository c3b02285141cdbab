#pragma once

// Where a path leads, followed link by link as the system does, and what must be watched to
// see it lead elsewhere: the folder of every link on the way (a link pointed elsewhere changes
// its folder), the folder the way ends in and the file at its end. Each of them is named by a
// path without links, and told apart from another put in its place by its identity.

#include <QString>

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

struct WatchPlace {
    // Which file or folder the path names: its volume and its number there.
    struct Identity {
        std::uint64_t volume = 0;
        std::uint64_t file = 0;
        bool operator==(const Identity&) const = default;
    };

    QString path;
    // Empty when it could not be looked at.
    std::optional<Identity> identity;

    bool operator==(const WatchPlace&) const = default;
};

struct WayToFile {
    // The folders of the links, then the folder the way ends in, then the file when there is
    // one; each once.
    std::vector<WatchPlace> places;
    // The folder the way ends in: the file's, or the nearest that exists while the rest of the
    // way is missing (the per-user folder is made only by the first save). Separators as
    // QDir::cleanPath writes them.
    QString folder;
    // False when the way could not be followed to its end (links in a circle, a link or a
    // folder that cannot be read): a change there may go unseen.
    bool followed = true;

    bool operator==(const WayToFile&) const = default;
};

WayToFile FollowWayTo(const std::string& path);
