#pragma once

// The text of one file watch entry, as section "FileWatch" holds it in its numbered list:
// the watched file, its age stamp in decimal and the action file, joined by "|" and followed
// by five empty fields ("watched|stamp|action|||||").

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

inline constexpr char kFileWatchSection[] = "FileWatch";

struct FileWatchEntry {
    std::string watchedFile;
    std::string stampText; // as stored; see StampValue
    std::string actionFile;
};

// A row of the file watch editor: an entry on its way between the file and the dialog.
struct FileWatchRow {
    std::string watchedFile;
    std::string stampText; // as shown
    std::string actionFile;
    // Position of the entry the row was loaded from; -1 when the row was added or edited.
    int storedIndex = -1;
};

// The first three fields, or nothing when the text splits into fewer than three (an empty
// entry included). Fields after the third are dropped.
std::optional<FileWatchEntry> ParseFileWatchEntry(std::string_view text);

// The stored stamp as a number, read as the configuration file's integers are (leading zeros,
// a sign or a hexadecimal mark allowed); nothing when the text is no integer.
std::optional<std::int32_t> StampValue(std::string_view stampText);

// The entry as the program stores it.
std::string FormatFileWatchEntry(std::string_view watchedFile, std::string_view stampText,
                                 std::string_view actionFile);
std::string FormatFileWatchEntry(std::string_view watchedFile, std::int32_t stamp,
                                 std::string_view actionFile);
