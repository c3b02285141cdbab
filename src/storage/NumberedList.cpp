#include <string>

#include "uBigIni.h"

namespace {

constexpr const char* kCountKey = "Count";

} // namespace

void TBigIniFile::ReadNumberedList(const std::string& section, TStringList& target,
                                   const std::string& defaultEntry) {
    const std::int32_t count = ReadInteger(section, kCountKey, 0);
    for (std::int32_t i = 1; i <= count; ++i)
        target.push_back(ReadString(section, std::to_string(i), defaultEntry));
}

// Rewrites every entry and then compares the whole section with its text from before, so
// that writing back an unchanged list never marks the document changed.
void TBigIniFile::WriteNumberedList(const std::string& section, const TStringList& source) {
    TStringList before;
    ReadSectionValues(section, before);
    const std::int32_t oldCount = ReadInteger(section, kCountKey, 0);
    const auto newCount = static_cast<std::int32_t>(source.size());
    WriteInteger(section, kCountKey, newCount);
    const bool wasModified = Modified();
    for (std::int32_t i = 1; i <= oldCount; ++i)
        DeleteKey(section, std::to_string(i));
    for (std::int32_t j = 1; j <= newCount; ++j)
        WriteString(section, std::to_string(j), source[static_cast<std::size_t>(j - 1)]);
    if (!wasModified) {
        TStringList after;
        ReadSectionValues(section, after);
        modified_ = after != before;
    }
}

void SplitFields(TStringList& target, std::string_view text, char delimiter) {
    target.clear();
    while (!text.empty()) {
        const auto at = text.find(delimiter);
        if (at == std::string_view::npos) {
            target.emplace_back(text);
            return;
        }
        target.emplace_back(text.substr(0, at));
        text.remove_prefix(at + 1);
    }
}
