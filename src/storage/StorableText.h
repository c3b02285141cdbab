#pragma once

// The configuration file has no escapes: a line break inside a written text, or an "=" inside
// a key, would read back as other lines, keys or sections. Writes check their text here first.

#include <string_view>

// A value (a path, a file watch entry) holds no line break, so it can be stored as it is.
// Checking this before a write lets a dialog tell the user before anything changes; the
// engine's writes refuse such a value themselves (EUnstorableText).
inline bool IsStorableValue(std::string_view text) {
    return text.find_first_of("\r\n") == std::string_view::npos;
}

namespace zelk::storage {

// Throws EUnstorableText (uBigIni.h) when the line key "=" value in the named section would
// not read back as exactly that section, key and value.
void requireStorable(std::string_view section, std::string_view key, std::string_view value);

} // namespace zelk::storage
