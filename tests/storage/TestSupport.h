#pragma once

// Temporary folders and whole-file helpers for the storage suites.

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>

#include "uBigIni.h"

namespace zelk::storage::test {

class TempDir {
public:
    TempDir() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "zelk-storage-XXXXXX").string();
        if (::mkdtemp(pattern.data()) == nullptr)
            throw std::system_error(errno, std::generic_category(), "mkdtemp");
        path_ = pattern;
    }
    ~TempDir() {
        std::error_code ignored;
        std::filesystem::remove_all(path_, ignored);
    }
    TempDir(const TempDir&) = delete;
    TempDir& operator=(const TempDir&) = delete;

    const std::filesystem::path& path() const { return path_; }
    std::string file(const std::string& name) const { return (path_ / name).string(); }

private:
    std::filesystem::path path_;
};

inline std::string readBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        throw std::runtime_error("cannot read " + path);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

inline void writeBytes(const std::string& path, const std::string& bytes) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
        throw std::runtime_error("cannot write " + path);
}

inline TStringList sectionLines(TBigIniFile& ini, const std::string& section) {
    TStringList lines;
    ini.ReadSectionValues(section, lines);
    return lines;
}

inline TStringList sectionNames(TBigIniFile& ini) {
    TStringList names;
    ini.ReadSections(names);
    return names;
}

// An engine that has loaded the given bytes from a file in folder.
template <class Configure>
std::unique_ptr<TBigIniFile> loadBytes(const TempDir& folder, const std::string& bytes,
                                       Configure configure) {
    const std::string path = folder.file("loaded.cfg");
    writeBytes(path, bytes);
    auto ini = std::make_unique<TBigIniFile>("");
    configure(*ini);
    ini->SetFileName(path);
    return ini;
}

inline std::unique_ptr<TBigIniFile> loadBytes(const TempDir& folder, const std::string& bytes) {
    return loadBytes(folder, bytes, [](TBigIniFile&) {});
}

} // namespace zelk::storage::test
