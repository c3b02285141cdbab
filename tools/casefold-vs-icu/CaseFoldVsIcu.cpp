// Compares the engine's folded form of names with the one it had while it folded through ICU:
// every Unicode scalar value, every string of one to three bytes that begins with a byte above
// ASCII, and random byte strings. Each string is compared as it is and with "É" appended,
// which folds to "é" only when the whole string is valid UTF-8, so a string that the two
// judge differently as UTF-8 shows as a mismatch even when it has nothing to fold. Also
// times both over every scalar value and over random valid strings. Prints its figures; exits with
// 1 on any mismatch.
//
//   cmake --preset ci -DZELK_BUILD_ICU_COMPARISON=ON
//   cmake --build --preset ci --target zelk_casefold_vs_icu
//   build/ci/tools/casefold-vs-icu/zelk_casefold_vs_icu [random strings] [seed]

#include "CaseFold.h"
#include "CaseFoldTable.h"

#include <unicode/ucasemap.h>
#include <unicode/uchar.h>
#include <unicode/utf8.h>
#include <unicode/uversion.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace {

char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

std::string asciiFolded(std::string_view text) {
    std::string out(text);
    for (char& c : out)
        c = asciiLower(c);
    return out;
}

// The folded form as the engine made it with ICU: only valid UTF-8 that is not ASCII goes
// through ICU's full case folding; everything else has its ASCII letters folded.
class IcuFolding {
public:
    IcuFolding() {
        UErrorCode error = U_ZERO_ERROR;
        map_ = ucasemap_open("", U_FOLD_CASE_DEFAULT, &error);
        if (U_FAILURE(error))
            throw std::runtime_error(std::string("cannot open ICU's case map: ") +
                                     u_errorName(error));
    }
    ~IcuFolding() { ucasemap_close(map_); }
    IcuFolding(const IcuFolding&) = delete;
    IcuFolding& operator=(const IcuFolding&) = delete;

    // As the engine did it: room for a little growth, and one retry with the length ICU asks.
    std::string folded(std::string_view text) const {
        if (zelk::storage::isAscii(text) || !isValidUtf8(text))
            return asciiFolded(text);
        std::string out(text.size() + 16, '\0');
        for (int attempt = 0; attempt < 2; ++attempt) {
            UErrorCode error = U_ZERO_ERROR;
            const std::int32_t length =
                ucasemap_utf8FoldCase(map_, out.data(), static_cast<std::int32_t>(out.size()),
                                      text.data(), static_cast<std::int32_t>(text.size()), &error);
            out.resize(static_cast<std::size_t>(length));
            if (error != U_BUFFER_OVERFLOW_ERROR) {
                if (U_FAILURE(error))
                    throw std::runtime_error(std::string("ICU cannot fold: ") + u_errorName(error));
                return out;
            }
        }
        throw std::runtime_error("ICU asked for more room twice");
    }

    static bool isValidUtf8(std::string_view text) {
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(text.data());
        const auto length = static_cast<std::int32_t>(text.size());
        for (std::int32_t i = 0; i < length;) {
            UChar32 c = 0;
            U8_NEXT(bytes, i, length, c);
            if (c < 0)
                return false;
        }
        return true;
    }

private:
    UCaseMap* map_ = nullptr;
};

std::string utf8(char32_t codePoint) {
    std::string out;
    if (codePoint < 0x80) {
        out += static_cast<char>(codePoint);
    } else if (codePoint < 0x800) {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else if (codePoint < 0x10000) {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return out;
}

bool isSurrogate(char32_t codePoint) {
    return codePoint >= 0xD800 && codePoint <= 0xDFFF;
}

std::string hex(std::string_view bytes) {
    std::string out;
    char digits[4];
    for (const char c : bytes) {
        std::snprintf(digits, sizeof digits, "%02X", static_cast<unsigned char>(c));
        out += digits;
        out += ' ';
    }
    return out;
}

struct Tally {
    const char* what;
    std::uint64_t compared = 0;
    std::uint64_t mismatches = 0;
    std::uint64_t ascii = 0;
    std::uint64_t validUnicode = 0;
    std::uint64_t invalid = 0;
};

class Comparison {
public:
    explicit Comparison(const IcuFolding& icu) : icu_(icu) {}

    // Compares text as it is and with a foldable letter appended.
    void compare(Tally& tally, const std::string& text) {
        static const std::string kCapitalEAcute = "\xC3\x89";
        classify(tally, text);
        compareOne(tally, text);
        compareOne(tally, text + kCapitalEAcute);
    }

private:
    void classify(Tally& tally, const std::string& text) {
        if (zelk::storage::isAscii(text))
            ++tally.ascii;
        else if (IcuFolding::isValidUtf8(text))
            ++tally.validUnicode;
        else
            ++tally.invalid;
    }

    void compareOne(Tally& tally, const std::string& text) {
        ++tally.compared;
        const std::string expected = icu_.folded(text);
        const std::string actual = zelk::storage::folded(text);
        if (actual == expected)
            return;
        if (++tally.mismatches <= 10)
            std::printf("  mismatch: %s-> ICU %s, table %s\n", hex(text).c_str(),
                        hex(expected).c_str(), hex(actual).c_str());
    }

    const IcuFolding& icu_;
};

std::string randomText(std::mt19937_64& random) {
    std::uniform_int_distribution<int> length(0, 16);
    std::uniform_int_distribution<int> kind(0, 3);
    std::uniform_int_distribution<int> byte(0, 255);
    std::uniform_int_distribution<std::uint32_t> anyCodePoint(0x80, 0x10FFFF);
    std::uniform_int_distribution<std::uint32_t> smallCodePoint(0x80, 0x2CFF);
    // Half the strings are built of whole characters only, so that many are valid UTF-8.
    const bool wholeCharacters = random() & 1;
    std::string text;
    for (int unit = length(random); unit > 0; --unit) {
        switch (wholeCharacters ? 1 + kind(random) % 3 : kind(random)) {
        case 0:
            text += static_cast<char>(byte(random));
            break;
        case 1:
            text += static_cast<char>(0x20 + byte(random) % 0x5F);
            break;
        case 2:
            if (const char32_t c = smallCodePoint(random); !isSurrogate(c))
                text += utf8(c);
            break;
        default:
            if (const char32_t c = anyCodePoint(random); !isSurrogate(c))
                text += utf8(c);
            break;
        }
    }
    return text;
}

void print(const Tally& tally) {
    std::printf("%-40s compared %9llu  mismatches %llu  (ASCII %llu, valid UTF-8 %llu, not "
                "UTF-8 %llu)\n",
                tally.what, static_cast<unsigned long long>(tally.compared),
                static_cast<unsigned long long>(tally.mismatches),
                static_cast<unsigned long long>(tally.ascii),
                static_cast<unsigned long long>(tally.validUnicode),
                static_cast<unsigned long long>(tally.invalid));
}

// Keeps the folded lengths, so that the timed folding cannot be left out.
volatile std::size_t foldedBytes = 0;

template <typename Fold>
double nanosecondsPerText(const std::vector<std::string>& texts, Fold fold) {
    std::size_t total = 0;
    const auto start = std::chrono::steady_clock::now();
    for (const std::string& text : texts)
        total += fold(text).size();
    const std::chrono::duration<double, std::nano> spent = std::chrono::steady_clock::now() - start;
    foldedBytes = total;
    return spent.count() / static_cast<double>(texts.size());
}

void printTimes(const char* what, const IcuFolding& icu, const std::vector<std::string>& texts) {
    const double icuTime =
        nanosecondsPerText(texts, [&icu](const std::string& t) { return icu.folded(t); });
    const double tableTime =
        nanosecondsPerText(texts, [](const std::string& t) { return zelk::storage::folded(t); });
    std::printf("folding %s: ICU %.1f ns, table %.1f ns per string (ICU/table %.2f)\n", what,
                icuTime, tableTime, icuTime / tableTime);
}

} // namespace

int main(int argc, char** argv) {
    const unsigned long randomCount = argc > 1 ? std::stoul(argv[1]) : 2'000'000;
    const unsigned long long seed = argc > 2 ? std::stoull(argv[2]) : 16;
    UVersionInfo icuVersion;
    u_getVersion(icuVersion);
    char icuVersionText[U_MAX_VERSION_STRING_LENGTH];
    u_versionToString(icuVersion, icuVersionText);
    UVersionInfo unicodeVersion;
    u_getUnicodeVersion(unicodeVersion);
    char unicodeVersionText[U_MAX_VERSION_STRING_LENGTH];
    u_versionToString(unicodeVersion, unicodeVersionText);
    std::printf("ICU %s (Unicode %s) against the table of Unicode %s\n", icuVersionText,
                unicodeVersionText, zelk::storage::kCaseFoldingUnicodeVersion);

    const IcuFolding icu;
    Comparison comparison(icu);

    Tally scalars{"every scalar value"};
    std::vector<std::string> scalarTexts;
    for (char32_t c = 0; c <= 0x10FFFF; ++c) {
        if (!isSurrogate(c))
            scalarTexts.push_back(utf8(c));
    }
    for (const std::string& text : scalarTexts)
        comparison.compare(scalars, text);
    print(scalars);

    Tally shortBytes{"every 1-3 bytes beginning above ASCII"};
    for (int first = 0x80; first <= 0xFF; ++first) {
        const std::string one(1, static_cast<char>(first));
        comparison.compare(shortBytes, one);
        for (int second = 0; second <= 0xFF; ++second) {
            const std::string two = one + static_cast<char>(second);
            comparison.compare(shortBytes, two);
            for (int third = 0; third <= 0xFF; ++third)
                comparison.compare(shortBytes, two + static_cast<char>(third));
        }
    }
    print(shortBytes);

    Tally randomTexts{"random byte strings"};
    std::vector<std::string> validRandomTexts;
    std::mt19937_64 random(seed);
    for (unsigned long i = 0; i < randomCount; ++i) {
        const std::string text = randomText(random);
        comparison.compare(randomTexts, text);
        if (validRandomTexts.size() < 200'000 && !zelk::storage::isAscii(text) &&
            IcuFolding::isValidUtf8(text))
            validRandomTexts.push_back(text);
    }
    print(randomTexts);

    printTimes("every scalar value", icu, scalarTexts);
    printTimes("random valid UTF-8 strings", icu, validRandomTexts);

    const bool same = scalars.mismatches + shortBytes.mismatches + randomTexts.mismatches == 0;
    std::printf("%s\n", same ? "no mismatches" : "MISMATCHES");
    return same ? 0 : 1;
}
