#pragma once

// Colours as text: a name from a small table of well-known colours, or "$" followed by eight
// upper-case hexadecimal digits. Values are 0x00BBGGRR, red in the lowest byte, so the text
// "$000000FF" and the name "clRed" stand for the same colour.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace zelk::storage {

std::string colorToText(std::int32_t color);
// A colour name (ignoring case) or integer text; nothing for other text.
std::optional<std::int32_t> textToColor(std::string_view text);

} // namespace zelk::storage
