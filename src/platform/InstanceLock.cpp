#include "InstanceLock.h"

#include "FileSystem.h"
#include "ShellFolders.h"

#include <QCryptographicHash>
#include <QFileInfo>
#include <QLockFile>

namespace zelk::platform {

namespace {

// The configuration file need not exist yet (nothing was saved so far), nor its folder.
QString canonicalPath(const std::string& file) {
    const QFileInfo info(QString::fromStdString(file));
    if (const QString canonical = info.canonicalFilePath(); !canonical.isEmpty())
        return canonical;
    if (const QString folder = QFileInfo(info.absolutePath()).canonicalFilePath();
        !folder.isEmpty())
        return folder + kPathSeparator + info.fileName();
    return info.absoluteFilePath();
}

} // namespace

std::string InstanceLockName(const std::string& configFile) {
    const QByteArray digest =
        QCryptographicHash::hash(canonicalPath(configFile).toUtf8(), QCryptographicHash::Sha256);
    return "zelktask-" + digest.left(16).toHex().toStdString() + ".lock";
}

InstanceLock::InstanceLock(const std::string& configFile) {
    const std::string folder = UserRuntimeFolder();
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

} // namespace zelk::platform
