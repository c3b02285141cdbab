/*
 * Loads a file's version resource once, in the constructor, and answers every later question from
 * that buffer. The fixed part and the translation list are kept as pointers, not copies, so the
 * buffer must live as long as the object. A string is looked up in two steps: the index picks a
 * translation, whose numbers then form the path of its string table.
 */
#include "VersionInfo.h"

#include "VersionResource.h"

#include <cstdio>

using namespace zelk::platform;

// The translation list is read in place as an array of this type, so it must have no padding.
static_assert(sizeof(TLangAndCodePage) == 4);

TVersionInfo::TVersionInfo(const std::string& fileName) {
    std::uint32_t handle = 0;
    const std::uint32_t size = GetFileVersionInfoSizeA(fileName.c_str(), &handle);
    if (size == 0)
        return;
    VersionBuffer = std::make_unique<std::byte[]>(size);
    if (!GetFileVersionInfoA(fileName.c_str(), handle, size, VersionBuffer.get())) {
        VersionBuffer.reset();
        return;
    }
    // Set before the queries: a resource without a fixed part or translations is still valid, and
    // those members keep their null and zero.
    IsValid = true;

    void* item = nullptr;
    std::uint32_t length = 0;
    // A fixed part shorter than its record would have its fields read from what follows it.
    if (VerQueryValueA(VersionBuffer.get(), "\\", &item, &length) &&
        length >= sizeof(VS_FIXEDFILEINFO))
        FixedInfo = static_cast<const VS_FIXEDFILEINFO*>(item);
    if (VerQueryValueA(VersionBuffer.get(), "\\VarFileInfo\\Translation", &item, &length)) {
        Translations = static_cast<const TLangAndCodePage*>(item);
        // Each pair takes four bytes, so a length of 8 gives 2 translations.
        TranslationCount = static_cast<std::int32_t>(length >> 2);
    }
}

TVersionInfo::~TVersionInfo() = default;

std::uint64_t TVersionInfo::FileVersionNumber() const {
    if (!IsValid || FixedInfo == nullptr)
        return 0;
    return static_cast<std::uint64_t>(FixedInfo->dwFileVersionMS) << 32 |
           FixedInfo->dwFileVersionLS;
}

std::string TVersionInfo::FormatVersion(std::uint64_t version) {
    // The longest text, "65535.65535.65535.65535", has 23 characters and fills this with its
    // terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", static_cast<unsigned>(version >> 48 & 0xFFFF),
                  static_cast<unsigned>(version >> 32 & 0xFFFF),
                  static_cast<unsigned>(version >> 16 & 0xFFFF),
                  static_cast<unsigned>(version & 0xFFFF));
    return text;
}

std::string TVersionInfo::FileVersionText() const {
    return FormatVersion(FileVersionNumber());
}

const TLangAndCodePage* TVersionInfo::TranslationAt(int index) const {
    if (!IsValid || index < 0 || index >= TranslationCount)
        return nullptr;
    return &Translations[index];
}

std::string TVersionInfo::StringValue(const std::string& name, int index) const {
    const TLangAndCodePage* translation = TranslationAt(index);
    if (translation == nullptr)
        return {};
    // Both numbers as four hexadecimal digits with upper-case letters: "040904E4".
    char key[9];
    std::snprintf(key, sizeof key, "%.4X%.4X", unsigned{translation->Language},
                  unsigned{translation->CodePage});
    const std::string path = std::string("\\StringFileInfo\\") + key + "\\" + name;
    void* item = nullptr;
    std::uint32_t length = 0;
    if (!IsValid || !VerQueryValueA(VersionBuffer.get(), path.c_str(), &item, &length))
        return {};
    return static_cast<const char*>(item);
}
