#pragma once

// The three INI files the benchmarks run on, generated the same way on every run:
// "typical" looks like the program's own Zelk.cfg, "large" has many sections of a few keys,
// "wide" is one numbered list of many entries. Every line ends with CR LF and stays within
// 198 bytes, the longest line Debian's inih reads whole.

#include <cstddef>
#include <string>
#include <vector>

namespace zelk::bench {

struct IniEntry {
    std::string section;
    std::string key;
    std::string value;
};

struct IniCorpus {
    std::string kind;
    std::string text;
    // Every key of every section, in file order.
    std::vector<IniEntry> entries;
    // The entry that the save benchmarks change: they write changedValue and the original
    // value in turn, so every save is a real change.
    std::size_t changedEntry = 0;
    std::size_t changedValueOffset = 0; // where the changed entry's value starts in text
    std::string changedValue;
    // The numbered list of the file ("Count", "1".."listCount").
    std::string listSection;
    std::size_t listCount = 0;

    // The file's text with changedValue in place of the changed entry's value.
    std::string textAfterChange() const;
};

IniCorpus makeTypicalCorpus();
IniCorpus makeLargeCorpus();
IniCorpus makeWideCorpus();

// The corpus of the given kind ("typical", "large" or "wide"); throws for any other kind.
IniCorpus makeCorpus(const std::string& kind);
const std::vector<std::string>& corpusKinds();

} // namespace zelk::bench
