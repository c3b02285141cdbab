#pragma once

// Reading the version resource of a program file: the fixed file version, the translations
// (language and code page pairs) it declares, and its named strings for one translation.

#include <cstdint>
#include <memory>
#include <string>

namespace zelk::platform {
struct VS_FIXEDFILEINFO;
}

// One translation of a version resource.
struct TLangAndCodePage {
    std::uint16_t Language;
    std::uint16_t CodePage;
};

class TVersionInfo {
public:
    // Reads the file's version resource. Never fails: a file without a readable one gives an
    // object whose every question is answered with 0, empty text or no translation.
    explicit TVersionInfo(const std::string& fileName);
    ~TVersionInfo();
    TVersionInfo(const TVersionInfo&) = delete;
    TVersionInfo& operator=(const TVersionInfo&) = delete;

    // The fixed part's file version: the most significant 32-bit word in the upper half.
    std::uint64_t FileVersionNumber() const;
    // The four 16-bit parts from the most significant down, in decimal, joined by points.
    static std::string FormatVersion(std::uint64_t version);
    std::string FileVersionText() const;

    // The translation at `index`, or none.
    const TLangAndCodePage* TranslationAt(int index) const;
    // The string called `name` in the string table of translation `index`; empty when there
    // is no such translation or no such string.
    std::string StringValue(const std::string& name, int index = 0) const;

private:
    std::unique_ptr<std::byte[]> VersionBuffer;
    bool IsValid = false;
    const zelk::platform::VS_FIXEDFILEINFO* FixedInfo = nullptr;
    const TLangAndCodePage* Translations = nullptr;
    std::int32_t TranslationCount = 0;
};
