/*
 * Checks how numbers, booleans and colours are turned into stored text and back. Most tests write
 * text or a typed value into an engine in memory, then read it through the other kind of access,
 * so each direction is checked against literal text. Nothing is saved here. Unreadable text gives
 * the default for integers and booleans but raises an error for colours. The last test uses a
 * derived engine to show that the typed and list operations pass through the virtual ReadString
 * and WriteString.
 */
#include <gtest/gtest.h>

#include <climits>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "TestSupport.h"

namespace {

// No row of the table expects this number, so a fallback cannot pass for a converted value.
constexpr std::int32_t kDefault = -777;

struct IntegerCase {
    std::string text;
    std::optional<std::int32_t> value; // nothing: the default comes back
};

void PrintTo(const IntegerCase& c, std::ostream* out) {
    *out << '"';
    // The mask matters where char is signed: without it the byte D9 would print as ffffffd9.
    // std::dec follows because std::hex stays set on the stream.
    for (const char ch : c.text) {
        if (ch >= ' ' && ch <= '~')
            *out << ch;
        else
            *out << "\\x" << std::hex << (static_cast<unsigned>(ch) & 0xFF) << std::dec;
    }
    *out << '"';
}

class ReadIntegerText : public ::testing::TestWithParam<IntegerCase> {};

TEST_P(ReadIntegerText, ConvertsOrFallsBack) {
    TBigIniFile ini("");
    ini.WriteString("S", "k", GetParam().text);
    EXPECT_EQ(ini.ReadInteger("S", "k", kDefault), GetParam().value.value_or(kDefault))
        << "text: \"" << GetParam().text << "\"";
}

// $, x and 0x mark hexadecimal, % binary and & octal, so %101 is 5 and &17 is 15; leading zeros
// alone change nothing, and 0012 is 12. Blanks and tabs are accepted in front, but not behind or
// after the sign. Text must fit 64 bits, from -2^63 to 2^64-1, and then its low 32 bits are taken
// as signed: 99999999999 less 23 times 4294967296 is 1215752191, while 2^64 itself gives the
// default.
INSTANTIATE_TEST_SUITE_P(
    Table, ReadIntegerText,
    ::testing::Values(
        // bases and marks
        IntegerCase{"0x1F", 31}, IntegerCase{"0X1F", 31}, IntegerCase{"$1F", 31},
        IntegerCase{"$1f", 31}, IntegerCase{"x1F", 31}, IntegerCase{"X1f", 31},
        IntegerCase{"%101", 5}, IntegerCase{"&17", 15}, IntegerCase{"0012", 12},
        IntegerCase{"0", 0},
        // blanks and signs
        IntegerCase{" 12", 12}, IntegerCase{"\t 12", 12}, IntegerCase{"+12", 12},
        IntegerCase{"-$10", -16}, IntegerCase{"-0x10", -16}, IntegerCase{" -5", -5},
        // malformed
        IntegerCase{"12 ", {}}, IntegerCase{"", {}}, IntegerCase{"-", {}}, IntegerCase{"+", {}},
        IntegerCase{"word", {}}, IntegerCase{"$", {}}, IntegerCase{"0x", {}},
        IntegerCase{"- 5", {}}, IntegerCase{"12abc", {}}, IntegerCase{"1 2", {}},
        IntegerCase{"%102", {}}, IntegerCase{"&8", {}}, IntegerCase{"$1G", {}},
        IntegerCase{"\v12", {}}, IntegerCase{"1.5", {}}, IntegerCase{"--1", {}},
        IntegerCase{"\xD9\xA1", {}},
        // range: the low 32 bits of anything that fits in 64 bits
        IntegerCase{"2147483647", INT_MAX}, IntegerCase{"-2147483648", INT_MIN},
        IntegerCase{"2147483648", INT_MIN}, IntegerCase{"4294967297", 1},
        IntegerCase{"99999999999", 1215752191}, IntegerCase{"$FFFFFFFF", -1},
        IntegerCase{"18446744073709551615", -1}, IntegerCase{"$FFFFFFFFFFFFFFFF", -1},
        IntegerCase{"-9223372036854775808", 0}, IntegerCase{"18446744073709551616", {}},
        IntegerCase{"$10000000000000000", {}}, IntegerCase{"-9223372036854775809", {}},
        IntegerCase{"99999999999999999999999", {}}));

TEST(ReadInteger, MissingSectionOrKeyGivesTheDefault) {
    TBigIniFile ini("");
    ini.WriteString("S", "k", "5");
    EXPECT_EQ(ini.ReadInteger("S", "other", 9), 9);
    EXPECT_EQ(ini.ReadInteger("T", "k", 9), 9);
    // Section and key are both found without regard to case.
    EXPECT_EQ(ini.ReadInteger("s", "K", 9), 5);
}

TEST(WriteInteger, WritesDecimalWithSign) {
    TBigIniFile ini("");
    // INT_MIN is the edge case: its magnitude, 2147483648, does not fit in a signed 32-bit
    // integer.
    const std::vector<std::pair<std::int32_t, std::string>> table{
        {0, "0"}, {42, "42"}, {-1, "-1"}, {INT_MIN, "-2147483648"}, {INT_MAX, "2147483647"}};
    for (const auto& [value, text] : table) {
        ini.WriteInteger("S", "k", value);
        EXPECT_EQ(ini.ReadString("S", "k", ""), text);
        EXPECT_EQ(ini.ReadInteger("S", "k", 7), value);
    }
}

TEST(ReadBool, NonZeroIntegerIsTrueOtherTextGivesTheDefault) {
    TBigIniFile ini("");
    // Only integer text counts, so "yes" and "true" give the default, and so does " 1 " because of
    // its trailing blank.
    const std::vector<std::pair<std::string, std::optional<bool>>> table{
        {"0", false},  {"1", true}, {"7", true},  {"-1", true}, {"0x10", true},
        {"$0", false}, {"yes", {}}, {"true", {}}, {"", {}},     {" 1 ", {}}};
    for (const auto& [text, expected] : table) {
        ini.WriteString("S", "b", text);
        // Both defaults are tried, so a fixed answer for unreadable text would fail one of them.
        for (const bool fallback : {false, true})
            EXPECT_EQ(ini.ReadBool("S", "b", fallback), expected.value_or(fallback))
                << "text: \"" << text << "\" default " << fallback;
    }
    EXPECT_TRUE(ini.ReadBool("S", "missing", true));
    EXPECT_FALSE(ini.ReadBool("S", "missing", false));
}

TEST(WriteBool, WritesOneOrZero) {
    TBigIniFile ini("");
    ini.WriteBool("S", "on", true);
    ini.WriteBool("S", "off", false);
    // The lines come back in the order in which the keys were first written.
    EXPECT_EQ(zelk::storage::test::sectionLines(ini, "S"), (TStringList{"on=1", "off=0"}));
}

TEST(Colors, NamesAndHexTextRoundTrip) {
    TBigIniFile ini("");
    // Red is the low byte, so 0x0000FF is clRed. A colour without a name is written as $ and eight
    // hexadecimal digits; -1 becomes $FFFFFFFF, which reads back as -1 because the low 32 bits are
    // taken as signed.
    const std::vector<std::pair<std::int32_t, std::string>> table{
        {0x0000FF, "clRed"},     {0xFFFFFF, "clWhite"}, {0x000000, "clBlack"},
        {0x123456, "$00123456"}, {-1, "$FFFFFFFF"},     {0x00ABCDEF, "$00ABCDEF"}};
    for (const auto& [color, text] : table) {
        ini.WriteColor("C", "c", color);
        EXPECT_EQ(ini.ReadString("C", "c", ""), text);
        EXPECT_EQ(ini.ReadColor("C", "c", 0), color);
    }
}

TEST(Colors, ReadAcceptsNamesInAnyCaseAndIntegers) {
    TBigIniFile ini("");
    const std::vector<std::pair<std::string, std::int32_t>> table{
        {"CLWHITE", 0xFFFFFF}, {"clblue", 0xFF0000}, {"255", 255}, {"0x10", 16}, {"-1", -1}};
    for (const auto& [text, color] : table) {
        ini.WriteString("C", "c", text);
        EXPECT_EQ(ini.ReadColor("C", "c", 0), color) << text;
    }
    // The default is for a missing key or section; here it comes back unchanged.
    EXPECT_EQ(ini.ReadColor("C", "missing", 0x00ABCDEF), 0x00ABCDEF);
    EXPECT_EQ(ini.ReadColor("Missing", "c", 0x0000FF), 0x0000FF);
}

TEST(Colors, OtherTextRaisesAConversionError) {
    TBigIniFile ini("");
    // The key exists in each of these cases, so the default passed to ReadColor does not help,
    // even for an empty value. "clRedd" shows that a name must match whole, and "12 " that the
    // trailing blank is refused as it is for integers.
    for (const std::string text : {"notacolor", "", "clRedd", "12 "}) {
        ini.WriteString("C", "c", text);
        try {
            ini.ReadColor("C", "c", 0);
            ADD_FAILURE() << "no error for \"" << text << "\"";
        } catch (const EConvertError& error) {
            // The message quotes the stored text exactly, trailing blank included.
            EXPECT_EQ(std::string(error.what()), "\"" + text + "\" is an invalid integer");
        }
    }
}

// Typed access goes through ReadString and WriteString, so a derived engine sees it all.
class RecordingIni : public TBigIniFile {
public:
    RecordingIni() : TBigIniFile("") {}

    std::string ReadString(const std::string& section, const std::string& key,
                           const std::string& defaultValue) override {
        reads.push_back(section + "/" + key);
        // This answer is never stored, so a typed read that returns 42 must have come through this
        // override.
        if (key == "magic")
            return "42";
        return TBigIniFile::ReadString(section, key, defaultValue);
    }
    void WriteString(const std::string& section, const std::string& key,
                     const std::string& value) override {
        // The log holds the final text, after the typed value was converted; the base call then
        // stores it, so that later reads find it.
        writes.push_back(section + "/" + key + "=" + value);
        TBigIniFile::WriteString(section, key, value);
    }

    std::vector<std::string> reads;
    std::vector<std::string> writes;
};

TEST(Overrides, TypedOperationsUseTheVirtualStringAccess) {
    RecordingIni ini;
    EXPECT_EQ(ini.ReadInteger("S", "magic", 0), 42);
    EXPECT_TRUE(ini.ReadBool("S", "magic", false));
    EXPECT_EQ(ini.ReadColor("S", "magic", 0), 42);
    // Exactly one string read for each typed read: the key is not looked up a second time.
    EXPECT_EQ(ini.reads, (std::vector<std::string>{"S/magic", "S/magic", "S/magic"}));

    ini.WriteInteger("S", "i", -3);
    ini.WriteBool("S", "b", true);
    ini.WriteColor("S", "c", 0xFF);
    EXPECT_EQ(ini.writes, (std::vector<std::string>{"S/i=-3", "S/b=1", "S/c=clRed"}));

    // Clearing the log leaves only the list's own writes for the next comparison.
    ini.writes.clear();
    ini.WriteNumberedList("L", {"a", "b"});
    // Count is written first and the entries are numbered from 1.
    EXPECT_EQ(ini.writes, (std::vector<std::string>{"L/Count=2", "L/1=a", "L/2=b"}));
    TStringList list;
    ini.reads.clear();
    ini.ReadNumberedList("L", list, "");
    EXPECT_EQ(list, (TStringList{"a", "b"}));
    // Reading takes Count first and then asks for just that many keys, with no probe for L/3.
    EXPECT_EQ(ini.reads, (std::vector<std::string>{"L/Count", "L/1", "L/2"}));
}

} // namespace
