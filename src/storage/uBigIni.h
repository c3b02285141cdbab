#pragma once

// The INI engine: a whole INI-style text file held in memory as an ordered list of named
// sections, each an ordered list of raw lines. Typed reads take the caller's default; writes
// change the memory copy and set Modified only on a real change; UpdateFile writes the whole
// file back atomically when something changed.
//
// Public interface shared by the scheduler, the editors, the tests and the benchmarks. The
// private part belongs to the storage engine and may change freely.

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using TStringList = std::vector<std::string>;

// Raised by ReadColor for text that is neither a colour name nor an integer.
class EConvertError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Raised by every write (WriteString and all that go through it, WriteNumberedList) whose text
// the file format cannot hold: a carriage return or line feed in a section name, key or value,
// an "=" in a key, or a key starting with "[" whose value ends in "]" (the line would read back
// as a section header). The message names the part and the character, for example
//   the value of key "1" in section [DAILY] contains a line feed (LF), which the configuration
//   file cannot hold
// Nothing is changed when it is raised: the document, Modified and the file stay as they were.
class EUnstorableText : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

class TSectionList; // defined in SectionList.h, owned by the engine

namespace zelk::storage {
class LineList;
}

// Called when two sections share a name: (name, kept lines, dropped lines). Returning false
// swaps the two roles. The dropped list is emptied afterwards.
using TDuplicateSectionHandler =
    std::function<bool(const std::string& name, TStringList& kept, TStringList& dropped)>;

class TBigIniFile {
public:
    static constexpr std::int32_t kDefaultTextBufferSize = 524287;
    // ReadNumberedList puts the default in for at most this many missing numbered keys in all,
    // the first ones in key order; further missing keys are skipped. A hand-edited Count in the
    // billions thus costs what the section holds plus this much, never minutes and gigabytes.
    static constexpr std::int32_t kMostFilledEntries = 65536;

    explicit TBigIniFile(const std::string& fileName);
    // Writes pending changes (best effort: a destructor cannot report a failure, so callers
    // that must know call UpdateFile first), then frees every section.
    virtual ~TBigIniFile();

    TBigIniFile(const TBigIniFile&) = delete;
    TBigIniFile& operator=(const TBigIniFile&) = delete;

    virtual std::string ReadString(const std::string& section, const std::string& key,
                                   const std::string& defaultValue);
    virtual void WriteString(const std::string& section, const std::string& key,
                             const std::string& value);
    virtual std::int32_t ReadInteger(const std::string& section, const std::string& key,
                                     std::int32_t defaultValue);
    virtual void WriteInteger(const std::string& section, const std::string& key,
                              std::int32_t value);
    virtual bool ReadBool(const std::string& section, const std::string& key, bool defaultValue);
    virtual void WriteBool(const std::string& section, const std::string& key, bool value);
    virtual void ReadSection(const std::string& section, TStringList& strings);
    virtual void ReadSections(TStringList& strings);
    virtual void ReadSectionValues(const std::string& section, TStringList& strings);
    virtual void EraseSection(const std::string& section);
    virtual void DeleteKey(const std::string& section, const std::string& key);
    virtual void ReadAll(TStringList& strings);
    // Throws std::system_error when the file cannot be written; the previous file is then
    // left intact and Modified stays set.
    virtual void UpdateFile();
    // Throws std::system_error when an existing file cannot be read.
    virtual void LoadFromFile(const std::string& fileName);
    virtual std::int32_t ReadColor(const std::string& section, const std::string& key,
                                   std::int32_t defaultColor);
    virtual void WriteColor(const std::string& section, const std::string& key, std::int32_t color);

    void SetFileName(const std::string& fileName);
    void Clear();

    void ReadNumberedList(const std::string& section, TStringList& target,
                          const std::string& defaultEntry);
    void WriteNumberedList(const std::string& section, const TStringList& source);

    const std::string& FileName() const { return fileName_; }
    bool Modified() const { return modified_; }
    // Index of the section at which the next key lookup starts.
    std::int32_t SectionHint() const { return sectionHint_; }

    // Loader options, read at every load.
    std::int32_t TextBufferSize = kDefaultTextBufferSize;
    bool StripComments = false;
    bool KeyLinesOnly = false;
    bool TrimAroundEquals = false;
    bool UnquoteValues = false;
    bool TrimTrailing = false;
    TDuplicateSectionHandler OnDuplicateSection;

private:
    struct KeyLine {
        zelk::storage::LineList* lines; // null when the section is missing
        std::int32_t position;          // -1 when the key is missing
    };
    KeyLine FindKey(const std::string& section, const std::string& key, bool create);
    void ReadSparseList(const std::string& section, std::int32_t count, TStringList& target,
                        const std::string& defaultEntry);
    void DeleteEntries(const std::string& section, std::int32_t oldCount);

    std::string fileName_;
    bool modified_ = false;
    std::unique_ptr<TSectionList> sections_;
    std::int32_t sectionHint_ = 0;
};

// Cuts text at every delimiter into target (emptied first). An empty last field is dropped.
void SplitFields(TStringList& target, std::string_view text, char delimiter);
