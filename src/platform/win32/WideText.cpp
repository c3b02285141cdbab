/*
 * Converts text between UTF-8 and UTF-16 by calling the system converter twice, once to measure
 * and once to fill, and wraps system error numbers for the standard library.
 */
#include "WideText.h"

#include <system_error>

#include <windows.h>

namespace zelk::platform {

std::wstring Widen(std::string_view utf8) {
    // The system call fails on a length of zero, so empty text is answered here.
    if (utf8.empty())
        return {};
    const int size = static_cast<int>(utf8.size());
    // With an explicit length no terminator is counted, so units is the string's exact size.
    const int units = ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, nullptr, 0);
    std::wstring wide(static_cast<std::size_t>(units), L'\0');
    ::MultiByteToWideChar(CP_UTF8, 0, utf8.data(), size, wide.data(), units);
    return wide;
}

std::string Narrow(std::wstring_view utf16) {
    if (utf16.empty())
        return {};
    const int size = static_cast<int>(utf16.size());
    const int bytes =
        ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<std::size_t>(bytes), '\0');
    ::WideCharToMultiByte(CP_UTF8, 0, utf16.data(), size, narrow.data(), bytes, nullptr, nullptr);
    return narrow;
}

std::error_code SystemError(unsigned long code) {
    return {static_cast<int>(code), std::system_category()};
}

} // namespace zelk::platform
