#pragma once

// The system's calls take UTF-16 text; the program's text is UTF-8 everywhere.

#include <string>
#include <string_view>
#include <system_error>

namespace zelk::platform {

// UTF-8 as UTF-16; a byte that is no part of a UTF-8 sequence becomes U+FFFD.
std::wstring Widen(std::string_view utf8);

// UTF-16 as UTF-8; a unit that pairs with nothing becomes U+FFFD.
std::string Narrow(std::wstring_view utf16);

// A system error code as an error the standard library can carry.
std::error_code SystemError(unsigned long code);

} // namespace zelk::platform
