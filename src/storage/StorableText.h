#pragma once

// The file format has no escapes: a line break inside a written text, or an "=" inside a key,
// would read back as other lines, keys or sections. Writes check their text here first.

#include <string_view>

namespace zelk::storage {

// Throws EUnstorableText (uBigIni.h) when the line key "=" value in the named section would
// not read back as exactly that section, key and value.
void requireStorable(std::string_view section, std::string_view key, std::string_view value);

} // namespace zelk::storage
