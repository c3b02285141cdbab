#pragma once

// One running copy of the program per configuration file on a machine. Two copies on one file
// would run every task twice and overwrite each other's saves. The lock is a set of file locks
// that the system lets go of when the holder ends (so a crash leaves nothing that blocks, and
// a lock file from another computer or an empty one blocks nobody), taken in every usable lock
// place of the user (see UserLockPlaces), and for every name the configuration file has: the
// path that was located, and each step of the chain of links from it to the file, with their
// folders resolved. So every spelling of one path meets the same lock, and so does a file that
// was moved and linked in its old place while a copy ran. The computer's name is part of each
// lock's name, so a home shared between computers holds one lock per computer.

#include "LockFile.h"
#include "LockPlace.h"

#include <QtGlobal>

#include <string>
#include <vector>

namespace zelk::platform {

class InstanceLock {
public:
    enum class Outcome {
        Taken,       // this copy holds the lock, in at least one place, until it lets go
        HeldByOther, // another copy of this machine holds it
        NoLock,      // no place can hold it (see Unusable)
    };

    // The lock in the user's lock places.
    explicit InstanceLock(const std::string& configFile);
    // The lock in the given places.
    InstanceLock(const std::string& configFile, std::vector<LockPlace> places);

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // May be asked again after HeldByOther, to see whether the holder has gone.
    Outcome TryTake();
    // Lets go of the locks this copy took.
    void Release();

    // After Taken: the lock files held, and where this copy listens, one channel beside each.
    const std::vector<std::string>& LockPaths() const { return lockPaths_; }
    const std::vector<std::string>& ChannelPaths() const { return channels_; }
    // After HeldByOther: the channels beside the locks found held, where the holder listens.
    const std::vector<std::string>& HolderChannelPaths() const { return holderChannels_; }
    // After HeldByOther: the process id of the copy that holds it (0 when unknown).
    qint64 Holder() const { return holder_; }
    // The places that could not hold the lock, with why.
    const std::vector<LockPlace>& Unusable() const { return unusable_; }
    // After Taken: the computers on which a copy runs on the same file, through a home that
    // they share with this one.
    const std::vector<std::string>& OtherComputers() const { return otherComputers_; }

private:
    void noteHolder(const std::string& lockPath, const std::string& channelPath);
    // Looks for the locks of copies under another computer name beside the lock of name.
    bool meetOtherComputers(const std::string& folder, const std::string& name);

    std::vector<std::string> names_;
    std::vector<LockPlace> places_;
    std::string computer_;
    std::vector<LockFile> locks_;
    std::vector<std::string> lockPaths_;
    std::vector<std::string> channels_;
    std::vector<std::string> holderChannels_;
    qint64 holder_ = 0;
    std::vector<LockPlace> unusable_;
    std::vector<std::string> otherComputers_;
};

// The names of the copy that runs on a configuration file, sorted: one for the path as it was
// located (its folders resolved), and one for each step of the chain of links from there to
// the file, whether or not that exists yet.
std::vector<std::string> InstanceNames(const std::string& configFile);

// This computer's name as it goes into a file name.
std::string LockComputerName();

} // namespace zelk::platform
