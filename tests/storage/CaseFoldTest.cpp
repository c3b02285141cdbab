/*
 * Checks that the ways of comparing names agree: sameText on two texts, a WantedText built from
 * one and matched against the other, and equality of the folded texts. Two tables of NamePair rows
 * run through the same test body. Together they show that valid UTF-8 is folded beyond ASCII,
 * while in other text only ASCII letters lose their case. A last test checks the same matching
 * through TBigIniFile.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "CaseFold.h"
#include "TestSupport.h"

using namespace zelk::storage;
using namespace std::string_literals;

namespace {

// The label doubles as the test's name, so it must be unique within its suite and hold only
// letters and digits. The texts are std::string because some rows contain NUL, where a C string
// would end.
struct NamePair {
    const char* label;
    std::string a;
    std::string b;
    bool same;
};

// GoogleTest finds this by argument-dependent lookup and prints the label instead of the raw bytes
// of the struct.
void PrintTo(const NamePair& pair, std::ostream* out) {
    *out << pair.label;
}

class NameMatching : public ::testing::TestWithParam<NamePair> {};

// Each comparison runs in both orders, since WantedText treats its two sides differently and a
// mismatch could show in one direction only.
TEST_P(NameMatching, AgreesInEveryForm) {
    const NamePair& pair = GetParam();
    EXPECT_EQ(sameText(pair.a, pair.b), pair.same);
    EXPECT_EQ(sameText(pair.b, pair.a), pair.same);
    EXPECT_EQ(WantedText(pair.a).matches(pair.b), pair.same);
    EXPECT_EQ(WantedText(pair.b).matches(pair.a), pair.same);
    EXPECT_EQ(folded(pair.a) == folded(pair.b), pair.same);
    // Equal names must hash alike or a hash lookup would miss them. Different names may collide,
    // so nothing is required of them.
    if (pair.same) {
        EXPECT_EQ(foldedHash(pair.a), foldedHash(pair.b));
    }
}

// Lengths cannot rule out a match: the Kelvin sign takes three bytes and matches the single byte
// "k". The literal for straße is split before its "e" because a hex escape takes in every hex
// digit that follows, and "e" is one.
INSTANTIATE_TEST_SUITE_P(
    Names, NameMatching,
    ::testing::Values(NamePair{"AsciiCase", "Scheduler", "sCHEDULER", true},
                      NamePair{"AsciiDiffers", "Scheduler", "Schedulers", false},
                      NamePair{"AsciiSameLength", "abc", "abd", false},
                      NamePair{"Empty", "", "", true}, NamePair{"EmptyAndBlank", "", " ", false},
                      NamePair{"PunctuationIsNotLetter", "[", "{", false},
                      NamePair{"Accented", "\xC3\x89T\xC3\x89", "\xC3\xA9t\xC3\xA9",
                               true}, // ÉTÉ été
                      NamePair{"SharpSFoldsToSs",
                               "stra\xC3\x9F"
                               "e",
                               "STRASSE", true},                                          // straße
                      NamePair{"KelvinSignIsK", "\xE2\x84\xAA", "k", true},               // K
                      NamePair{"DotlessIStaysApart", "\xC4\xB1", "I", false},             // ı
                      NamePair{"Cyrillic", "\xD0\x94\xD0\xB0", "\xD0\xB4\xD0\x90", true}, // Да дА
                      NamePair{"InvalidSameBytes", "\xFF\xFE", "\xFF\xFE", true},
                      NamePair{"InvalidAsciiCase", "\xFFName", "\xFFNAME", true},
                      NamePair{"InvalidDiffers", "\xFF", "\xFE", false},
                      NamePair{"TruncatedSequence", "\xC3", "\xC3\xA9", false},
                      NamePair{"InvalidAgainstValid", "\xC3\x28", "\xC3\xA9", false},
                      NamePair{"NulInside", "a\0b"s, "A\0B"s, true},
                      NamePair{"NulDiffers", "a\0b"s, "a\0c"s, false}),
    [](const ::testing::TestParamInfo<NamePair>& info) { return info.param.label; });

// The edges of the folding table and of what counts as UTF-8: beside bytes that are not
// UTF-8, É and é stay apart.
INSTANTIATE_TEST_SUITE_P(
    Utf8Edges, NameMatching,
    ::testing::Values(
        NamePair{"LigatureFoldsToThreeLetters", "\xEF\xAC\x83", "FFI", true},        // ﬃ
        NamePair{"FourByteLetters", "\xF0\x90\x90\x80", "\xF0\x90\x90\xA8", true},   // 𐐀 𐐨
        NamePair{"LastFoldingLetter", "\xF0\x9E\xA4\xA1", "\xF0\x9E\xA5\x83", true}, // 𞤡 𞥃
        NamePair{"NoncharacterIsUtf8", "\xEF\xBF\xBF\xC3\x89", "\xEF\xBF\xBF\xC3\xA9", true},
        NamePair{"SurrogateIsNotUtf8", "\xED\xA0\x80\xC3\x89", "\xED\xA0\x80\xC3\xA9", false},
        NamePair{"OverlongIsNotUtf8", "\xC0\xAF\xC3\x89", "\xC0\xAF\xC3\xA9", false},
        NamePair{"BeyondUnicodeIsNotUtf8", "\xF4\x90\x80\x80\xC3\x89", "\xF4\x90\x80\x80\xC3\xA9",
                 false}),
    [](const ::testing::TestParamInfo<NamePair>& info) { return info.param.label; });

TEST(EngineNames, SectionsAndKeysMatchIgnoringCaseBeyondAscii) {
    test::TempDir folder;
    auto ini = test::loadBytes(folder, "[Stra\xC3\x9F"
                                       "e]\r\n\xC3\x84pfel=1\r\n");
    // ß folds to "ss", so the section is found under a name with one letter more.
    EXPECT_EQ(ini->ReadString("STRASSE", "\xC3\xA4PFEL", "?"), "1");
    ini->WriteString("strasse", "\xC3\x84PFEL", "2");
    // After the write the key has the new spelling, but the section keeps the one it was loaded
    // with.
    EXPECT_EQ(test::sectionLines(*ini, "Stra\xC3\x9F"
                                       "e"),
              TStringList{"\xC3\x84PFEL=2"});
    EXPECT_EQ(test::sectionNames(*ini), TStringList{"Stra\xC3\x9F"
                                                    "e"});
}

} // namespace
