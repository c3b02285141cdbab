#pragma once

#include <string_view>

// The configuration file has no escapes: a line break inside a value would start a new line
// of the file, and so a new key or section, when it is read again.
inline bool IsStorableValue(std::string_view text) {
    return text.find_first_of("\r\n") == std::string_view::npos;
}
