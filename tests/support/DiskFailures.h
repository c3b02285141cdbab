#pragma once

// Failures of the file system staged for a test, each the way its system can make it happen
// to a program whatever its rights, and the system's words for it as the program reports them.

#include <memory>
#include <string>

namespace zelk::test {

// The file at path cannot be read while this object lives. On Linux path becomes a link to
// /proc/self/mem, whose reading from offset 0 fails with an input/output error even for root;
// on Windows path holds a file that another handle keeps open and shares with no one.
class UnreadableFile {
public:
    explicit UnreadableFile(const std::string& path);
    ~UnreadableFile();
    UnreadableFile(const UnreadableFile&) = delete;
    UnreadableFile& operator=(const UnreadableFile&) = delete;

    // What a failed read of the file is reported with.
    static std::string Reason();
    // True while path still leads to what this object put there: nothing was saved over it.
    bool Untouched() const;

private:
    struct State;
    std::unique_ptr<State> state_;
};

// No save succeeds while this object lives, as on a full disk. On Linux the largest file the
// process may write is lowered to a few bytes; on Windows another handle keeps file (which
// must exist) open, letting others read it but not replace it.
class FullDisk {
public:
    explicit FullDisk(const std::string& file);
    ~FullDisk();
    FullDisk(const FullDisk&) = delete;
    FullDisk& operator=(const FullDisk&) = delete;

    // What a failed save is reported with.
    static std::string Reason();

private:
    struct State;
    std::unique_ptr<State> state_;
};

// What a save is refused with when a folder has the file's name.
std::string FolderInPlaceOfFileReason();

} // namespace zelk::test
