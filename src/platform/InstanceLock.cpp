#include "InstanceLock.h"

#include "FileSystem.h"
#include "ShellFolders.h"

#include <QCryptographicHash>
#include <QLockFile>

#include <filesystem>
#include <system_error>

namespace zelk::platform {

namespace {

// Nothing need exist yet before the first save, not even the configuration folder; the part
// that exists is resolved, so the name stays the same once a save makes the rest, behind a
// link or not.
std::string canonicalPath(const std::string& file) {
    namespace fs = std::filesystem;
    const fs::path path(std::u8string(file.begin(), file.end()));
    std::error_code error;
    fs::path resolved = fs::weakly_canonical(fs::absolute(path, error), error);
    if (error)
        resolved = fs::absolute(path, error).lexically_normal();
    const std::u8string text = resolved.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace

std::string InstanceName(const std::string& configFile) {
    const std::string path = canonicalPath(configFile);
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray(path.data(), static_cast<qsizetype>(path.size())), QCryptographicHash::Sha256);
    return "zelktask-" + digest.left(16).toHex().toStdString();
}

std::string InstanceLockName(const std::string& configFile) {
    return InstanceName(configFile) + ".lock";
}

InstanceLock::InstanceLock(const std::string& configFile)
    : InstanceLock(configFile, UserLockFolder()) {}

InstanceLock::InstanceLock(const std::string& configFile, const std::string& folder) {
    if (folder.empty())
        return;
    lockPath_ = folder + kPathSeparator + InstanceLockName(configFile);
    lock_ = std::make_unique<QLockFile>(QString::fromStdString(lockPath_));
    // The lock is held for as long as the program runs, so only a holder that is gone makes
    // it stale, never its age.
    lock_->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

InstanceLock::Outcome InstanceLock::TryTake() {
    if (!lock_)
        return Outcome::NoLock;
    if (lock_->tryLock(0))
        return Outcome::Taken;
    if (lock_->error() != QLockFile::LockFailedError)
        return Outcome::NoLock;
    if (!lock_->getLockInfo(&holder_, nullptr, nullptr))
        holder_ = 0;
    return Outcome::HeldByOther;
}

void InstanceLock::Release() {
    if (lock_)
        lock_->unlock();
}

} // namespace zelk::platform
