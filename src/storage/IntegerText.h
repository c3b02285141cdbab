#pragma once

// The integer text that ReadInteger, ReadBool and ReadColor accept: optional leading blanks
// and tabs, an optional sign, then decimal digits or a base mark and digits of that base
// ("$", "x", "X", "0x", "0X" hexadecimal, "%" binary, "&" octal), and nothing after.

#include <cstdint>
#include <optional>
#include <string_view>

namespace zelk::storage {

// A value outside the 32-bit range keeps its low 32 bits as long as it fits in 64 bits
// (up to 2^64 - 1, down to -2^63); beyond that the text is no integer.
std::optional<std::int32_t> parseInteger(std::string_view text);

} // namespace zelk::storage
