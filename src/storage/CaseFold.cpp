#include "CaseFold.h"

#include "CaseFoldTable.h"

namespace zelk::storage {

namespace {

constexpr char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

constexpr bool isTrailByte(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

// Length of the well-formed UTF-8 sequence that begins text at index i, or 0 when the bytes
// there begin none: a stray trail byte, an overlong form, a surrogate, a code point above
// U+10FFFF, or a sequence cut short.
std::size_t sequenceLength(std::string_view text, std::size_t i) {
    const auto byte = [&text](std::size_t at) -> unsigned char {
        return at < text.size() ? static_cast<unsigned char>(text[at]) : 0;
    };
    const unsigned char lead = byte(i);
    const unsigned char second = byte(i + 1);
    if (lead < 0x80)
        return 1;
    if (lead < 0xC2)
        return 0;
    if (lead < 0xE0)
        return isTrailByte(second) ? 2 : 0;
    if (lead < 0xF0) {
        const bool secondFits = lead == 0xE0   ? second >= 0xA0 && second <= 0xBF
                                : lead == 0xED ? second >= 0x80 && second <= 0x9F
                                               : isTrailByte(second);
        return secondFits && isTrailByte(byte(i + 2)) ? 3 : 0;
    }
    if (lead < 0xF5) {
        const bool secondFits = lead == 0xF0   ? second >= 0x90 && second <= 0xBF
                                : lead == 0xF4 ? second >= 0x80 && second <= 0x8F
                                               : isTrailByte(second);
        return secondFits && isTrailByte(byte(i + 2)) && isTrailByte(byte(i + 3)) ? 4 : 0;
    }
    return 0;
}

// The code point of a well-formed sequence of two to four bytes.
char32_t decodeSequence(std::string_view sequence) {
    const auto leadBits = static_cast<unsigned char>(sequence[0]) & (0x7F >> sequence.size());
    char32_t codePoint = leadBits;
    for (const char trail : sequence.substr(1))
        codePoint = (codePoint << 6) | (static_cast<unsigned char>(trail) & 0x3F);
    return codePoint;
}

bool isValidUtf8(std::string_view text) {
    for (std::size_t i = 0; i < text.size();) {
        const std::size_t length = sequenceLength(text, i);
        if (length == 0)
            return false;
        i += length;
    }
    return true;
}

bool needsUnicodeFolding(std::string_view text) {
    return !isAscii(text) && isValidUtf8(text);
}

// Replaces out with the full case folding of text, which must be valid UTF-8.
void unicodeFoldInto(std::string_view text, std::string& out) {
    out.clear();
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();) {
        if (static_cast<unsigned char>(text[i]) < 0x80) {
            out += asciiLower(text[i]);
            ++i;
            continue;
        }
        const std::string_view sequence = text.substr(i, sequenceLength(text, i));
        const std::string_view foldedForm = fullCaseFolding(decodeSequence(sequence));
        out += foldedForm.empty() ? sequence : foldedForm;
        i += sequence.size();
    }
}

bool asciiSame(std::string_view a, std::string_view b) {
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (a[i] != b[i] && asciiLower(a[i]) != asciiLower(b[i]))
            return false;
    }
    return true;
}

constexpr std::uint64_t kFnvOffset = 0xcbf29ce484222325ULL;
constexpr std::uint64_t kFnvPrime = 0x100000001b3ULL;

// Replaces out with the folded form of text.
void foldInto(std::string_view text, std::string& out) {
    if (needsUnicodeFolding(text)) {
        unicodeFoldInto(text, out);
        return;
    }
    out.assign(text);
    for (char& c : out)
        c = asciiLower(c);
}

} // namespace

bool isAscii(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) >= 0x80)
            return false;
    }
    return true;
}

std::string folded(std::string_view text) {
    std::string out;
    foldInto(text, out);
    return out;
}

// Texts equal but for ASCII letter case always match; otherwise only Unicode folding can
// still make them match.
bool sameText(std::string_view a, std::string_view b) {
    if (asciiSame(a, b))
        return true;
    if (!needsUnicodeFolding(a) && !needsUnicodeFolding(b))
        return false;
    return folded(a) == folded(b);
}

std::uint64_t foldedHash(std::string_view text) {
    std::uint64_t hash = kFnvOffset;
    const auto mix = [&hash](std::string_view bytes) {
        for (const char c : bytes) {
            hash ^= static_cast<unsigned char>(asciiLower(c));
            hash *= kFnvPrime;
        }
    };
    if (needsUnicodeFolding(text))
        mix(folded(text));
    else
        mix(text);
    // FNV leaves the low bits of short, similar keys ("1", "2", ... "200000") bunched
    // together; tables index by the low bits, so the bits are spread first.
    hash ^= hash >> 33;
    hash *= 0xff51afd7ed558ccdULL;
    hash ^= hash >> 33;
    hash *= 0xc4ceb9fe1a85ec53ULL;
    hash ^= hash >> 33;
    return hash;
}

WantedText::WantedText(std::string_view text) : text_(text), unicode_(needsUnicodeFolding(text)) {
    if (unicode_)
        unicodeFoldInto(text, folded_);
}

std::uint64_t WantedText::hash() const {
    if (!hashed_) {
        hash_ = foldedHash(text_);
        hashed_ = true;
    }
    return hash_;
}

bool WantedText::matches(std::string_view candidate, bool candidateAscii) const {
    if (!unicode_ && candidateAscii)
        return asciiSame(text_, candidate);
    return matches(candidate);
}

bool WantedText::matches(std::string_view candidate) const {
    if (asciiSame(text_, candidate))
        return true;
    if (!unicode_ && !needsUnicodeFolding(candidate))
        return false;
    return folded(candidate) == (unicode_ ? folded_ : folded(text_));
}

} // namespace zelk::storage
