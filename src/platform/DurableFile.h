#pragma once

// Replaces a file's whole content so that a crash, a kill or a full disk never leaves it
// empty or torn: the bytes go to a temporary file in the target's folder, which is flushed,
// synced and renamed over the target. A symbolic link is followed to its target and keeps
// pointing at it; the target's permissions are kept. A successful save also removes the
// temporary files that earlier saves of the same target left behind when they were killed.

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace zelk::platform {

class DurableFileWriter {
public:
    // Opens the temporary file beside path. bufferSize <= 0 uses a default buffer.
    // Throws std::system_error.
    DurableFileWriter(const std::string& path, std::ptrdiff_t bufferSize);
    // Removes the temporary file unless Commit succeeded.
    ~DurableFileWriter();

    DurableFileWriter(const DurableFileWriter&) = delete;
    DurableFileWriter& operator=(const DurableFileWriter&) = delete;

    // Throws std::system_error.
    void Write(std::string_view bytes);
    // Flushes, syncs and renames over the target. Throws std::system_error; the target is
    // then untouched. Once the rename is done nothing more is reported: the new content is in
    // place even when the folder cannot be synced afterwards.
    void Commit();

private:
    class Impl;
    std::unique_ptr<Impl> impl_;
};

} // namespace zelk::platform
