#pragma once

// Shared ground of the file watch suites: a private folder with a configuration file, watched
// files whose write time a test sets, and a look at whether the configuration file was
// rewritten.

#include "FileAge.h"
#include "FileSystem.h"
#include "FileWatchEntry.h"
#include "QtPrinters.h"
#include "TempDir.h"
#include "uBigIni.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

// 2024-03-13 10:07:30 UTC, and later moments in whole minutes from it.
inline constexpr std::time_t kFirstWrite = 1710324450;
inline constexpr std::time_t Minutes(int minutes) {
    return kFirstWrite + 60 * minutes;
}

inline std::filesystem::file_time_type WriteTimeOf(const std::string& path) {
    return std::filesystem::last_write_time(zelk::platform::PathFromUtf8(path));
}

inline void SetWriteTime(const std::string& path, std::filesystem::file_time_type written) {
    std::filesystem::last_write_time(zelk::platform::PathFromUtf8(path), written);
}

inline void SetWriteTime(const std::string& path, std::time_t seconds) {
    SetWriteTime(
        path, std::chrono::file_clock::from_sys(std::chrono::system_clock::from_time_t(seconds)));
}

// Which file a path holds and when it was last written: a file rewritten in place or
// replaced by a new one reads differently.
struct FileIdentity {
    std::uint64_t volume = 0;
    std::uint64_t file = 0;
    std::int64_t writtenNs = 0;
    bool operator==(const FileIdentity&) const = default;
};

inline FileIdentity IdentityOf(const std::string& path) {
    const auto signature = zelk::platform::ReadFileSignature(path);
    EXPECT_TRUE(signature.has_value()) << path;
    return signature ? FileIdentity{signature->volume, signature->file, signature->writtenNs}
                     : FileIdentity{};
}

class FileWatchFiles {
public:
    std::string Config() const { return dir_.file("Zelk.cfg"); }
    std::string Path(const std::string& name) const { return dir_.file(name); }

    // A file with the given write time.
    std::string Watched(const std::string& name, std::time_t written) const {
        const std::string path = dir_.file(name);
        zelk::test::writeBytes(path, name);
        SetWriteTime(path, written);
        return path;
    }

    static std::int32_t StampOf(const std::string& path) {
        return zelk::platform::FileAgeStamp(path);
    }

    // A configuration file with a switch section, the given file watch entries and a task
    // list after them, laid out as the program writes it.
    void WriteConfig(const TStringList& entries) const {
        zelk::test::writeBytes(Config(), ConfigText(entries));
    }
    static std::string ConfigText(const TStringList& entries) {
        std::string text = "[Scheduler]\r\nEnabled=1\r\n\r\n[FileWatch]\r\nCount=" +
                           std::to_string(entries.size()) + "\r\n";
        for (std::size_t index = 0; index < entries.size(); ++index)
            text += std::to_string(index + 1) + "=" + entries[index] + "\r\n";
        return text + "\r\n[DAILY]\r\nCount=1\r\n1=/jobs/backup.sh\r\n\r\n";
    }

    TStringList StoredEntries() const {
        TBigIniFile ini(Config());
        TStringList entries;
        ini.ReadNumberedList(kFileWatchSection, entries, "");
        return entries;
    }

    std::string ConfigBytes() const { return zelk::test::readBytes(Config()); }

private:
    zelk::test::TempDir dir_;
};
