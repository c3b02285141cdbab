/*
 * Serves typed reads and writes from the sections in memory and ties them to a file. The typed
 * methods convert to and from text and go through ReadString and WriteString, which locate their
 * line with FindKey. Changes set modified_, and UpdateFile writes the document only while that
 * flag is set. Key lookups start at sectionHint_, whole-section calls at the list's own LastIndex,
 * so the two kinds do not disturb each other's starting point.
 */
#include "uBigIni.h"

#include <string>

#include "CaseFold.h"
#include "ColorText.h"
#include "DocumentWriter.h"
#include "IntegerText.h"
#include "LineList.h"
#include "Loader.h"
#include "MergeSections.h"
#include "SectionList.h"
#include "StorableText.h"

using zelk::storage::LineList;

TBigIniFile::TBigIniFile(const std::string& fileName)
    : sections_(std::make_unique<TSectionList>()) {
    // The loader options and OnDuplicateSection still have their defaults during this first load.
    // Values a caller sets afterwards count from the next load on.
    SetFileName(fileName);
}

TBigIniFile::~TBigIniFile() {
    try {
        UpdateFile();
    } catch (...) {
        // A destructor has no way to report the failure; callers that must know call
        // UpdateFile themselves before releasing the engine.
    }
}

void TBigIniFile::SetFileName(const std::string& fileName) {
    // Pending changes go to the old file before its name and sections are replaced. If this
    // throws, both are still in place.
    UpdateFile();
    Clear();
    fileName_ = fileName;
    if (!fileName_.empty())
        LoadFromFile(fileName_);
    // Also clears the flag that a merge in LoadFromFile sets, so opening a file with duplicate
    // sections does not by itself cause a write.
    modified_ = false;
}

void TBigIniFile::Clear() {
    sections_->Clear();
}

// With create set, a missing section is added but a missing key is not: the position is still -1
// and the caller appends the line. The lines pointer refers into the section list, so use it
// before sections are added or removed.
TBigIniFile::KeyLine TBigIniFile::FindKey(const std::string& section, const std::string& key,
                                          bool create) {
    const std::int32_t count = sections_->Count();
    std::int32_t index = -1;
    if (count > 0) {
        if (sectionHint_ < 0 || sectionHint_ >= count)
            sectionHint_ = 0;
        index = sections_->Find(section, sectionHint_);
        // A miss leaves the hint on the last section compared: the one before the start.
        sectionHint_ = index >= 0 ? index : (sectionHint_ == 0 ? count - 1 : sectionHint_ - 1);
    }
    if (index < 0) {
        if (!create)
            return {nullptr, -1};
        sectionHint_ = sections_->Add(section);
        return {&sections_->Lines(sectionHint_), -1};
    }
    LineList& lines = sections_->Lines(index);
    return {&lines, lines.findKey(zelk::storage::WantedText(key))};
}

std::string TBigIniFile::ReadString(const std::string& section, const std::string& key,
                                    const std::string& defaultValue) {
    const KeyLine found = FindKey(section, key, false);
    if (found.position < 0)
        return defaultValue;
    const std::string_view line = found.lines->line(found.position);
    // Only the first "=" separates, so "a=b=c" reads as "b=c". A key with nothing after its "="
    // gives an empty string, not the default.
    return std::string(line.substr(line.find('=') + 1));
}

void TBigIniFile::WriteString(const std::string& section, const std::string& key,
                              const std::string& value) {
    // An empty key is a command: with section and value empty too it saves the file, otherwise it
    // erases the section, whatever the value.
    if (key.empty()) {
        if (section.empty() && value.empty())
            UpdateFile();
        else
            EraseSection(section);
        return;
    }
    // Must come before FindKey, which may add the section; a refused write would otherwise leave
    // it behind.
    zelk::storage::requireStorable(section, key, value);
    std::string line;
    line.reserve(key.size() + 1 + value.size());
    line.append(key).append("=").append(value);
    const KeyLine found = FindKey(section, key, true);
    if (found.position < 0) {
        found.lines->append(line);
        // The whole line is compared, so a different spelling of the key counts as a change even
        // when the value is the same.
        modified_ = true;
    } else if (found.lines->line(found.position) != line) {
        found.lines->replace(found.position, line);
        modified_ = true;
    }
}

std::int32_t TBigIniFile::ReadInteger(const std::string& section, const std::string& key,
                                      std::int32_t defaultValue) {
    // The conversion takes "0x" as a base mark itself, so the text goes in unchanged.
    return zelk::storage::parseInteger(ReadString(section, key, std::string()))
        .value_or(defaultValue);
}

void TBigIniFile::WriteInteger(const std::string& section, const std::string& key,
                               std::int32_t value) {
    WriteString(section, key, std::to_string(value));
}

bool TBigIniFile::ReadBool(const std::string& section, const std::string& key, bool defaultValue) {
    // Any integer other than 0 counts as true, so 2 and -1 do as well.
    return ReadInteger(section, key, defaultValue ? 1 : 0) != 0;
}

void TBigIniFile::WriteBool(const std::string& section, const std::string& key, bool value) {
    WriteString(section, key, value ? "1" : "0");
}

// Appends to strings without emptying it, unlike ReadSections. A line without a key adds an empty
// string, which keeps one entry per line visited.
void TBigIniFile::ReadSection(const std::string& section, TStringList& strings) {
    const std::int32_t index = sections_->IndexOf(section);
    if (index < 0)
        return;
    const LineList& lines = sections_->Lines(index);
    for (auto position = lines.firstPosition(); position < lines.endPosition();
         position = lines.nextPosition(position))
        strings.emplace_back(lines.keyAt(position).value_or(std::string_view()));
}

void TBigIniFile::ReadSections(TStringList& strings) {
    strings.clear();
    strings.reserve(static_cast<std::size_t>(sections_->Count()));
    for (std::int32_t i = 0; i < sections_->Count(); ++i)
        strings.push_back(sections_->Name(i));
}

void TBigIniFile::ReadSectionValues(const std::string& section, TStringList& strings) {
    const std::int32_t index = sections_->IndexOf(section);
    if (index >= 0)
        sections_->Lines(index).appendTo(strings);
}

void TBigIniFile::EraseSection(const std::string& section) {
    const std::int32_t index = sections_->IndexOf(section);
    if (index < 0)
        return;
    sections_->Delete(index);
    // Both remembered positions may now lie past the end or on another section. They are only
    // starting points, so a valid index is enough.
    sections_->LastIndex = 0;
    if (sectionHint_ >= sections_->Count())
        sectionHint_ = 0;
    modified_ = true;
}

void TBigIniFile::DeleteKey(const std::string& section, const std::string& key) {
    const KeyLine found = FindKey(section, key, true);
    if (found.position < 0)
        return;
    found.lines->erase(found.position);
    modified_ = true;
}

void TBigIniFile::ReadAll(TStringList& strings) {
    zelk::storage::appendDocumentLines(*sections_, strings);
}

void TBigIniFile::UpdateFile() {
    if (!modified_)
        return;
    if (!fileName_.empty())
        zelk::storage::writeDocument(*sections_, fileName_, TextBufferSize);
    // Reached only when writeDocument did not throw, so a failed save can be tried again. Without
    // a file name the changes stay in memory and just the flag is cleared.
    modified_ = false;
}

void TBigIniFile::LoadFromFile(const std::string& fileName) {
    sectionHint_ = 0;
    const zelk::storage::LoaderOptions options{
        .stripComments = StripComments,
        .keyLinesOnly = KeyLinesOnly,
        .trimAroundEquals = TrimAroundEquals,
        .unquoteValues = UnquoteValues,
        .trimTrailing = TrimTrailing,
    };
    if (!zelk::storage::loadDocument(fileName, options, TextBufferSize, *sections_))
        return;
    if (zelk::storage::MergeDuplicateSections(*sections_, OnDuplicateSection))
        modified_ = true;
}

std::int32_t TBigIniFile::ReadColor(const std::string& section, const std::string& key,
                                    std::int32_t defaultColor) {
    // The default takes the same way through text as a stored colour. Stored text that is no
    // colour throws instead of falling back to the default, unlike ReadInteger.
    const std::string text = ReadString(section, key, zelk::storage::colorToText(defaultColor));
    if (const auto color = zelk::storage::textToColor(text))
        return *color;
    throw EConvertError("\"" + text + "\" is an invalid integer");
}

void TBigIniFile::WriteColor(const std::string& section, const std::string& key,
                             std::int32_t color) {
    WriteString(section, key, zelk::storage::colorToText(color));
}
