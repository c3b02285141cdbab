#pragma once

// One running copy of the program per configuration file. Two copies on one file would run
// every task twice and overwrite each other's saves. The lock is a file in the user's
// private lock folder (see UserLockFolder) whose name is derived from the configuration file's
// canonical path, so every spelling of one path, links included, meets the same lock whatever
// the environment. A lock left behind by a copy that crashed is taken over.

#include <QtGlobal>

#include <memory>
#include <string>

class QLockFile;

namespace zelk::platform {

class InstanceLock {
public:
    enum class Outcome {
        Taken,       // this copy holds the lock until the object is gone
        HeldByOther, // another running copy holds it
        NoLock,      // no lock can be made here (no private folder, no permission)
    };

    // The lock in the user's lock folder.
    explicit InstanceLock(const std::string& configFile);
    // The lock in the given folder; none when the folder is empty.
    InstanceLock(const std::string& configFile, const std::string& folder);
    ~InstanceLock();

    InstanceLock(const InstanceLock&) = delete;
    InstanceLock& operator=(const InstanceLock&) = delete;

    // May be asked again after HeldByOther, to see whether the holder has gone.
    Outcome TryTake();
    // Lets go of a lock this copy took.
    void Release();

    // The lock file's path; empty when there is no private folder.
    const std::string& LockPath() const { return lockPath_; }
    // After HeldByOther: the process id of the copy that holds it (0 when unknown).
    qint64 Holder() const { return holder_; }

private:
    std::string lockPath_;
    std::unique_ptr<QLockFile> lock_;
    qint64 holder_ = 0;
};

// The name of the copy that runs on a configuration file, the same for every spelling of its
// path: the lock file and the channel to the running copy are named after it.
std::string InstanceName(const std::string& configFile);
// The lock file's name.
std::string InstanceLockName(const std::string& configFile);

} // namespace zelk::platform
