#pragma once

// The places where the one-copy lock may live, in the order a start takes it, and why a place
// cannot be used. A place is only used while it is this user's own: a real folder, not a link,
// owned by the user and closed to everybody else.

#include <string>
#include <utility>
#include <vector>

namespace zelk::platform {

struct LockPlace {
    enum class Reason {
        None,         // usable
        Missing,      // not there, and cannot be made
        ReadOnly,     // on a read-only file system
        NoSpace,      // the disk or the quota is full
        OpenToOthers, // others may enter or write it (mode)
        SymbolicLink, // a link in place of a folder
        NotAFolder,   // a file in place of a folder
        OwnedByOther, // somebody else's
        Other,        // another failure, in the system's words (detail)
    };

    LockPlace(std::string folder, Reason reason = Reason::None, unsigned mode = 0,
              std::string detail = {})
        : folder(std::move(folder)), reason(reason), mode(mode), detail(std::move(detail)) {}

    std::string folder;
    Reason reason = Reason::None;
    unsigned mode = 0;  // the permission bits, for OpenToOthers
    std::string detail; // the system's words, for Other

    bool Usable() const { return reason == Reason::None; }
};

// The places for this user's lock: first the state folder under the home, then one that is
// private to the machine (on Linux a folder in /run/user/<uid>; Windows has only the local
// application data, which never leaves the machine). Folders that are missing are made.
std::vector<LockPlace> UserLockPlaces();

// The reason that goes with a failed call's error number (errno, or a Windows error code).
LockPlace::Reason ReasonOfError(int error);
// The system's words for an error number.
std::string ErrorText(int error);

} // namespace zelk::platform
