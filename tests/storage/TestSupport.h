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

#include "TempDir.h"
#include "uBigIni.h"

namespace zelk::storage::test {

using zelk::test::readBytes;
using zelk::test::TempDir;
using zelk::test::writeBytes;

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
