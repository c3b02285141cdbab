/*
 * Converts colour values to text and back through one table of names, which both directions search
 * from the front. A value without a name is written in hexadecimal, and text that matches no name
 * goes to parseInteger, which reads that form back to the same value.
 */
#include "ColorText.h"

#include <array>
#include <cstdio>

#include "CaseFold.h"
#include "IntegerText.h"

namespace zelk::storage {

namespace {

struct NamedColor {
    std::string_view name;
    std::int32_t value;
};

constexpr std::array<NamedColor, 18> kNamedColors{{
    {"clBlack", 0x000000},
    {"clMaroon", 0x000080},
    {"clGreen", 0x008000},
    {"clOlive", 0x008080},
    {"clNavy", 0x800000},
    {"clPurple", 0x800080},
    {"clTeal", 0x808000},
    {"clGray", 0x808080},
    {"clSilver", 0xC0C0C0},
    {"clRed", 0x0000FF},
    {"clLime", 0x00FF00},
    {"clYellow", 0x00FFFF},
    {"clBlue", 0xFF0000},
    {"clFuchsia", 0xFF00FF},
    {"clAqua", 0xFFFF00},
    {"clWhite", 0xFFFFFF},
    {"clNone", 0x1FFFFFFF},
    {"clDefault", 0x20000000},
}};

} // namespace

std::string colorToText(std::int32_t color) {
    for (const NamedColor& named : kNamedColors) {
        if (named.value == color)
            return std::string(named.name);
    }
    // The "$", eight digits and the closing zero fill the ten bytes exactly. The unsigned cast
    // below makes -1 come out as "$FFFFFFFF".
    char text[10];
    std::snprintf(text, sizeof text, "$%08X",
                  static_cast<unsigned>(static_cast<std::uint32_t>(color)));
    return text;
}

std::optional<std::int32_t> textToColor(std::string_view text) {
    for (const NamedColor& named : kNamedColors) {
        if (sameText(named.name, text))
            return named.value;
    }
    return parseInteger(text);
}

} // namespace zelk::storage
