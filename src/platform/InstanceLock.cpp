/*
 * Turns a configuration path into hashed names and tries to lock one file per name in each usable
 * place. TryTake drives it: it starts from a clean state, takes the locks place by place in sorted
 * name order, and beside each name scans the folder for held locks under other computer names. The
 * first sign of another copy on this machine turns the rest of the run into looking only, and
 * whatever was gathered is let go at the end. What was learned of the holder outlasts that
 * release, so a caller can still reach it.
 */
#include "InstanceLock.h"

#include "FileSystem.h"
#include "InstanceChannel.h"
#include "SystemNames.h"

#include <QCoreApplication>
#include <QCryptographicHash>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace zelk::platform {

namespace fs = std::filesystem;

namespace {

// A chain of links longer than the system follows ends here.
constexpr int kMaxLinks = 40;
// Room for the computer's name in a channel's address, which the system keeps short.
constexpr std::size_t kMaxComputerName = 32;
constexpr char kLockSuffix[] = ".lock";

// The path with its folders resolved and its last part as it is. Nothing need exist yet before
// the first save, not even the configuration folder; the part that exists is resolved, so the
// name stays the same once a save makes the rest, behind a link or not.
fs::path located(const fs::path& file) {
    std::error_code error;
    const fs::path absolute = fs::absolute(file, error);
    fs::path folder = fs::weakly_canonical(absolute.parent_path(), error);
    if (error)
        folder = absolute.parent_path().lexically_normal();
    // The last part may itself be a link; it stays unresolved so that InstanceNames can follow the
    // chain and name each step.
    return folder / absolute.filename();
}

std::string nameOf(const fs::path& path) {
    const std::string text = Utf8FromPath(path);
    // The path's text is hashed, not the file's content, so saves do not change the name. Sixteen
    // bytes give 32 hex digits, so a name has 41 characters however long the path is.
    const QByteArray digest = QCryptographicHash::hash(
        QByteArray(text.data(), static_cast<qsizetype>(text.size())), QCryptographicHash::Sha256);
    return "zelktask-" + digest.left(16).toHex().toStdString();
}

// What a lock file says of its holder, for messages only.
struct Note {
    qint64 process = 0;
    std::string computer;
    // Also decides in meetOtherComputers whether a held lock belongs to this machine or to another
    // one.
    std::string boot;
};

Note readNote(const std::string& lockPath) {
    Note note;
    std::ifstream file(PathFromUtf8(lockPath));
    std::string process;
    if (std::getline(file, process) && std::getline(file, note.computer))
        std::getline(file, note.boot);
    // An empty or unreadable note leaves no number to parse; stoll throws and the holder's process
    // counts as unknown, 0.
    try {
        note.process = std::stoll(process);
    } catch (const std::exception&) {
        note.process = 0;
    }
    return note;
}

std::string noteOfThisCopy() {
    return std::to_string(QCoreApplication::applicationPid()) + '\n' + LockComputerName() + '\n' +
           ThisBoot() + '\n';
}

std::string lockFileName(const std::string& name, const std::string& computer) {
    return name + '-' + computer + kLockSuffix;
}

std::string inFolder(const std::string& folder, const std::string& file) {
    return folder + kPathSeparator + file;
}

} // namespace

// With a.ini linked to b.ini, a start on a.ini gets two names and a start on b.ini gets one of the
// same two, so both meet at the lock for b.ini.
std::vector<std::string> InstanceNames(const std::string& configFile) {
    std::vector<fs::path> steps{located(PathFromUtf8(configFile))};
    for (int link = 0; link < kMaxLinks; ++link) {
        std::error_code error;
        // A path that does not exist is no link and ends the walk, but it is already in steps and
        // still gets its name.
        if (!fs::is_symlink(fs::symlink_status(steps.back(), error)))
            break;
        const fs::path target = fs::read_symlink(steps.back(), error);
        if (error)
            break;
        const fs::path next =
            located(target.is_absolute() ? target : steps.back().parent_path() / target);
        // A chain that leads back to an earlier step would otherwise go round until kMaxLinks.
        if (std::find(steps.begin(), steps.end(), next) != steps.end())
            break;
        steps.push_back(next);
    }
    std::vector<std::string> names;
    for (const fs::path& step : steps)
        names.push_back(nameOf(step));
    std::sort(names.begin(), names.end());
    names.erase(std::unique(names.begin(), names.end()), names.end());
    return names;
}

std::string LockComputerName() {
    char buffer[256] = {};
    std::uint32_t size = sizeof(buffer);
    std::string name = GetComputerNameA(buffer, &size) ? std::string(buffer) : std::string();
    // Works byte by byte, so a letter of two UTF-8 bytes becomes two underscores. No separator can
    // get through into the file name.
    for (char& c : name)
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') ||
              c == '-' || c == '.'))
            c = '_';
    name.resize(std::min(name.size(), kMaxComputerName));
    return name.empty() ? std::string("unnamed") : name;
}

InstanceLock::InstanceLock(const std::string& configFile)
    : InstanceLock(configFile, UserLockPlaces()) {}

InstanceLock::InstanceLock(const std::string& configFile, std::vector<LockPlace> places)
    : names_(InstanceNames(configFile)), places_(std::move(places)), computer_(LockComputerName()) {
}

void InstanceLock::noteHolder(const std::string& lockPath, const std::string& channelPath) {
    // The process id comes from the first held lock only, while the channel of every held lock is
    // kept.
    if (holderChannels_.empty())
        holder_ = readNote(lockPath).process;
    holderChannels_.push_back(channelPath);
}

bool InstanceLock::meetOtherComputers(const std::string& folder, const std::string& name) {
    const std::string prefix = name + '-';
    const std::string ours = lockFileName(name, computer_);
    const std::string boot = ThisBoot();
    bool metCopyOfThisMachine = false;
    std::error_code error;
    for (fs::directory_iterator entry(PathFromUtf8(folder), error), end; !error && entry != end;
         entry.increment(error)) {
        const std::string file = Utf8FromPath(entry->path().filename());
        // Our own lock is TryTake's business. The 5 is the length of ".lock", so a file with
        // nothing between prefix and suffix is passed over.
        if (file == ours || file.rfind(prefix, 0) != 0 || file.size() <= prefix.size() + 5 ||
            !file.ends_with(kLockSuffix))
            continue;
        const std::string path = inFolder(folder, file);
        // Lock files stay behind after their holder ends, so the file's presence alone says
        // nothing.
        if (!LockFile::IsHeld(path))
            continue;
        // std::size counts the suffix's terminating zero, hence the + 1: a 42-character prefix and
        // "desk.lock" make 51, and 51 - 42 - 6 + 1 = 4 leaves "desk".
        const std::string computer =
            file.substr(prefix.size(), file.size() - prefix.size() - std::size(kLockSuffix) + 1);
        // A copy that ran before this computer was renamed is still a copy of this machine.
        if (readNote(path).boot == boot) {
            noteHolder(path, ChannelPath(folder, name + '-' + computer));
            // The same computer can turn up under several names and in several places, but is
            // listed once.
            metCopyOfThisMachine = true;
        } else if (std::find(otherComputers_.begin(), otherComputers_.end(), computer) ==
                   otherComputers_.end()) {
            otherComputers_.push_back(computer);
        }
    }
    return metCopyOfThisMachine;
}

InstanceLock::Outcome InstanceLock::TryTake() {
    // A repeated call must first drop this copy's own locks, or it would find them held.
    Release();
    holderChannels_.clear();
    holder_ = 0;
    unusable_.clear();
    otherComputers_.clear();
    const std::string note = noteOfThisCopy();
    // Once one lock is found held no more are taken, only looked at: two starts that each
    // held a part would otherwise keep each other out.
    bool held = false;
    for (const LockPlace& place : places_) {
        if (!place.Usable()) {
            unusable_.push_back(place);
            continue;
        }
        // Gathered per place and handed to the members only once no name has failed there; after a
        // failure they go out of scope, which releases the locks already taken in that place.
        std::vector<LockFile> locks;
        std::vector<std::string> lockPaths;
        std::vector<std::string> channels;
        bool failed = false;
        for (const std::string& name : names_) {
            const std::string path = inFolder(place.folder, lockFileName(name, computer_));
            const std::string channel = ChannelPath(place.folder, name + '-' + computer_);
            if (held) {
                if (LockFile::IsHeld(path))
                    noteHolder(path, channel);
            } else {
                LockFile lock;
                int error = 0;
                switch (lock.Take(path, note, error)) {
                case LockFile::State::Taken:
                    locks.push_back(std::move(lock));
                    lockPaths.push_back(path);
                    channels.push_back(channel);
                    break;
                case LockFile::State::Held:
                    noteHolder(path, channel);
                    held = true;
                    break;
                case LockFile::State::Failed:
                    unusable_.push_back({place.folder, ReasonOfError(error), 0, ErrorText(error)});
                    failed = true;
                    break;
                }
            }
            if (failed)
                break;
            // The call stands first so that the scan runs even when held is already true; the
            // other way round, || would skip it and miss further holders.
            held = meetOtherComputers(place.folder, name) || held;
        }
        if (failed)
            continue;
        std::move(locks.begin(), locks.end(), std::back_inserter(locks_));
        lockPaths_.insert(lockPaths_.end(), lockPaths.begin(), lockPaths.end());
        channels_.insert(channels_.end(), channels.begin(), channels.end());
    }
    // Locks taken before the holder was met are let go here, so HeldByOther leaves this copy with
    // none.
    if (held) {
        Release();
        return Outcome::HeldByOther;
    }
    // One place that took every name is enough, even when others ended up in unusable_.
    return locks_.empty() ? Outcome::NoLock : Outcome::Taken;
}

void InstanceLock::Release() {
    locks_.clear();
    lockPaths_.clear();
    channels_.clear();
}

} // namespace zelk::platform
