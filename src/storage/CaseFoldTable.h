#pragma once

// Unicode full case folding of single code points, from the table that
// tools/make-case-fold-table.py generates into CaseFoldTable.cpp.

#include <string_view>

namespace zelk::storage {

// The Unicode version the table was made from, such as "15.0.0".
extern const char* const kCaseFoldingUnicodeVersion;

// The folded form of a code point as UTF-8, or an empty view when it folds to itself.
std::string_view fullCaseFolding(char32_t codePoint);

} // namespace zelk::storage
