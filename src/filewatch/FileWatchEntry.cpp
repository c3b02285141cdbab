/*
 * Converts a watch entry between its stored line and its three fields, keeping the stamp as text
 * until StampValue is asked for the number.
 */
#include "FileWatchEntry.h"

#include "IntegerText.h"
#include "uBigIni.h"

std::optional<FileWatchEntry> ParseFileWatchEntry(std::string_view text) {
    TStringList fields;
    SplitFields(fields, text, '|');
    if (fields.size() < 3)
        return std::nullopt;
    return FileWatchEntry{fields[0], fields[1], fields[2]};
}

std::optional<std::int32_t> StampValue(std::string_view stampText) {
    return zelk::storage::parseInteger(stampText);
}

std::string FormatFileWatchEntry(std::string_view watchedFile, std::string_view stampText,
                                 std::string_view actionFile) {
    std::string text;
    // The 7 covers two bars between the fields and five after them: "a", "5" and "b" give 3 + 7 =
    // 10 characters, a|5|b|||||.
    text.reserve(watchedFile.size() + stampText.size() + actionFile.size() + 7);
    text.append(watchedFile).append("|").append(stampText).append("|").append(actionFile);
    text.append("|||||");
    return text;
}

std::string FormatFileWatchEntry(std::string_view watchedFile, std::int32_t stamp,
                                 std::string_view actionFile) {
    return FormatFileWatchEntry(watchedFile, std::to_string(stamp), actionFile);
}
