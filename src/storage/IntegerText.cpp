/*
 * Reads a whole text as an integer: leading blanks, one sign, a base mark, then digits to the end.
 * parseInteger strips these from the front, lets takeBase choose the base, and gathers the digits
 * in 64 bits before it keeps the low 32.
 */
#include "IntegerText.h"

#include <limits>

namespace zelk::storage {

namespace {

int digitValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    // Above every base in use, so the caller's digit test refuses the character.
    return 99;
}

// Consumes the base mark at the front of text and returns the base it names.
unsigned takeBase(std::string_view& text) {
    if (text.empty())
        return 10;
    switch (text.front()) {
    case '$':
    case 'x':
    case 'X':
        text.remove_prefix(1);
        return 16;
    case '%':
        text.remove_prefix(1);
        return 2;
    case '&':
        text.remove_prefix(1);
        return 8;
    case '0':
        if (text.size() >= 2 && (text[1] == 'x' || text[1] == 'X')) {
            text.remove_prefix(2);
            return 16;
        }
        // The zero stays in the text as a digit: "0" gives 0 and "010" gives ten.
        return 10;
    default:
        return 10;
    }
}

} // namespace

std::optional<std::int32_t> parseInteger(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t'))
        text.remove_prefix(1);
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    const unsigned base = takeBase(text);
    // Refuses blank text as well as a lone sign or base mark, such as "-" or "0x".
    if (text.empty())
        return std::nullopt;

    constexpr auto kMax = std::numeric_limits<std::uint64_t>::max();
    std::uint64_t magnitude = 0;
    for (const char c : text) {
        const auto digit = static_cast<unsigned>(digitValue(c));
        if (digit >= base)
            return std::nullopt;
        // Tested before multiplying, since the unsigned product would wrap unnoticed.
        if (magnitude > (kMax - digit) / base)
            return std::nullopt;
        magnitude = magnitude * base + digit;
    }
    if (negative && magnitude > (std::uint64_t{1} << 63))
        return std::nullopt;

    // Unsigned negation wraps, so "-1" becomes 64 one bits, whose low half is -1 again. Wider
    // values lose their upper half: "$100000001" gives 1.
    const std::uint64_t bits = negative ? 0 - magnitude : magnitude;
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(bits));
}

} // namespace zelk::storage
