/*
 * Moves a file's bytes in and out with bare system calls, as a lower bound for the peers that
 * parse. load reads the file into one buffer and remembers its path; setAndSave writes that buffer
 * to a temporary file and renames it over the path, so a load must come first. Lookups throw, and
 * queryUnsupported tells callers not to ask for them.
 */
#include "IniPeer.h"

#include <cerrno>
#include <memory>
#include <stdexcept>
#include <system_error>
#include <utility>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace zelk::bench {

namespace {

// Reads errno when its body runs, so it belongs straight after the failing system call.
[[noreturn]] void throwErrno(const std::string& what) {
    throw std::system_error(errno, std::generic_category(), what);
}

// Sole owner of one descriptor. A negative number means none, so the result of open can be wrapped
// first and tested afterwards.
class FileDescriptor {
public:
    explicit FileDescriptor(int fd) : fd_(fd) {}
    ~FileDescriptor() {
        if (fd_ >= 0)
            ::close(fd_);
    }
    FileDescriptor(const FileDescriptor&) = delete;
    FileDescriptor& operator=(const FileDescriptor&) = delete;

    int get() const { return fd_; }
    // Gives the descriptor up and leaves -1 behind, so that the destructor does not close it a
    // second time.
    int release() { return std::exchange(fd_, -1); }

private:
    int fd_;
};

// "/tmp/a.ini" gives "/tmp", "/a.ini" gives "/" and a bare "a.ini" gives ".".
std::string folderOf(const std::string& path) {
    const auto slash = path.rfind('/');
    return slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
}

// The least any reader or writer of the file must do: one read() of the whole file, and one
// write() of the same bytes, replacing the file through a temporary beside it.
class FloorPeer final : public IniPeer {
public:
    explicit FloorPeer(bool withFsync) : withFsync_(withFsync) {}

    std::string name() const override {
        return withFsync_ ? "floor: read() / write+fsync+rename" : "floor: write+rename, no fsync";
    }

    std::string id() const override { return withFsync_ ? "floor-fsync" : "floor-nofsync"; }

    void prepare(const IniCorpus&) override {}

    void load(const std::string& path) override {
        FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
        if (file.get() < 0)
            throwErrno("open " + path);
        struct stat info {};
        if (::fstat(file.get(), &info) != 0)
            throwErrno("fstat " + path);
        size_ = static_cast<std::size_t>(info.st_size);
        // The buffer starts uninitialised because read fills it; zeroing it would add work that is
        // not part of the floor.
        bytes_ = std::make_unique_for_overwrite<char[]>(size_);
        std::size_t done = 0;
        while (done < size_) {
            const ssize_t n = ::read(file.get(), bytes_.get() + done, size_ - done);
            if (n < 0 && errno == EINTR)
                continue;
            // Zero means the file ended before the size fstat gave; without stopping here the loop
            // would never finish.
            if (n <= 0)
                throwErrno("read " + path);
            done += static_cast<std::size_t>(n);
        }
        path_ = path;
    }

    // path_ stays set, so load again before setAndSave: with size_ at 0 it would put an empty file
    // in place.
    void unload() override {
        bytes_.reset();
        size_ = 0;
    }

    std::size_t query(std::vector<std::string>*) override {
        throw std::logic_error("the floor has no parser");
    }

    std::size_t readList(std::vector<std::string>&) override {
        throw std::logic_error("the floor has no parser");
    }

    // Writes back the bytes it read: the same amount as a real save, without the work of
    // putting the value in.
    void setAndSave(const std::string&) override {
        // A name in the same folder keeps both files on one filesystem, which rename needs.
        const std::string temporary = path_ + ".floor-tmp";
        FileDescriptor file(
            ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600));
        if (file.get() < 0)
            throwErrno("open " + temporary);
        std::size_t done = 0;
        while (done < size_) {
            const ssize_t n = ::write(file.get(), bytes_.get() + done, size_ - done);
            if (n < 0 && errno == EINTR)
                continue;
            if (n < 0)
                throwErrno("write " + temporary);
            done += static_cast<std::size_t>(n);
        }
        // The data must be on disk before the rename, or a crash could leave the final name on
        // incomplete contents.
        if (withFsync_ && ::fsync(file.get()) != 0)
            throwErrno("fsync " + temporary);
        // Closed by hand because the destructor ignores the result of close.
        if (::close(file.release()) != 0)
            throwErrno("close " + temporary);
        if (::rename(temporary.c_str(), path_.c_str()) != 0)
            throwErrno("rename " + temporary);
        if (withFsync_)
            syncFolder();
    }

    bool savesTheChange() const override { return false; }

    std::optional<std::string> queryUnsupported() const override {
        return "no parser: the floor only moves the bytes";
    }

private:
    // The rename is durable only once the folder's entry is on disk; the engine syncs the
    // folder too.
    void syncFolder() const {
        FileDescriptor folder(::open(folderOf(path_).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
        if (folder.get() < 0 || ::fsync(folder.get()) != 0)
            throwErrno("fsync folder of " + path_);
    }

    bool withFsync_;
    std::unique_ptr<char[]> bytes_;
    std::size_t size_ = 0;
    std::string path_;
};

} // namespace

std::unique_ptr<IniPeer> makeFloorPeer(bool withFsync) {
    return std::make_unique<FloorPeer>(withFsync);
}

} // namespace zelk::bench
