/*
 * Checks a section name, key and value before they become a line of the file, and throws
 * EUnstorableText at the first part that would break the line structure. The order matters: the
 * section and key are checked for line breaks before a later message quotes them.
 */
#include "StorableText.h"

#include <string>

#include "uBigIni.h"

namespace zelk::storage {

namespace {

// The name of the first line break in text, or nothing when it has none.
const char* lineBreakIn(std::string_view text) {
    const auto at = text.find_first_of("\r\n");
    if (at == std::string_view::npos)
        return nullptr;
    // Only the first break is named, so a CR LF pair is reported as a carriage return.
    return text[at] == '\r' ? "a carriage return (CR)" : "a line feed (LF)";
}

[[noreturn]] void refuse(const std::string& what, const std::string& holds) {
    throw EUnstorableText(what + " contains " + holds +
                          ", which the configuration file cannot hold");
}

} // namespace

void requireStorable(std::string_view section, std::string_view key, std::string_view value) {
    if (const char* found = lineBreakIn(section))
        refuse("a section name", found);
    if (const char* found = lineBreakIn(key))
        refuse("a key in section [" + std::string(section) + "]", found);
    const std::string where = "in section [" + std::string(section) + "]";
    if (key.find('=') != std::string_view::npos)
        refuse("the key \"" + std::string(key) + "\" " + where, "\"=\"");
    if (const char* found = lineBreakIn(value))
        refuse("the value of key \"" + std::string(key) + "\" " + where, found);
    // Key "[a" with value "b]" would make the line "[a=b]". The emptiness tests must come first,
    // since front() and back() need at least one character.
    if (!key.empty() && key.front() == '[' && !value.empty() && value.back() == ']')
        throw EUnstorableText("the line \"" + std::string(key) + "=" + std::string(value) + "\" " +
                              where + " would read back as a section header");
}

} // namespace zelk::storage
