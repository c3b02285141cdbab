#include "CaseFold.h"

#include <memory>
#include <stdexcept>

#include <unicode/ucasemap.h>
#include <unicode/utf8.h>

namespace zelk::storage {

namespace {

constexpr char asciiLower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

bool isValidUtf8(std::string_view text) {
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

// ICU works with 32-bit lengths; longer names are folded as plain bytes, which keeps them
// consistent with themselves.
bool needsUnicodeFolding(std::string_view text) {
    return !isAscii(text) && text.size() < INT32_MAX && isValidUtf8(text);
}

struct CaseMapCloser {
    void operator()(UCaseMap* map) const { ucasemap_close(map); }
};

UCaseMap* caseMap() {
    static const std::unique_ptr<UCaseMap, CaseMapCloser> map = [] {
        UErrorCode error = U_ZERO_ERROR;
        std::unique_ptr<UCaseMap, CaseMapCloser> opened(
            ucasemap_open("", U_FOLD_CASE_DEFAULT, &error));
        if (U_FAILURE(error))
            throw std::runtime_error(std::string("cannot open the case map: ") +
                                     u_errorName(error));
        return opened;
    }();
    return map.get();
}

void unicodeFoldInto(std::string_view text, std::string& out) {
    // Full folding rarely grows text by more than a few bytes; one retry covers the rest.
    out.resize(text.size() + 16);
    for (int attempt = 0; attempt < 2; ++attempt) {
        UErrorCode error = U_ZERO_ERROR;
        const std::int32_t length =
            ucasemap_utf8FoldCase(caseMap(), out.data(), static_cast<std::int32_t>(out.size()),
                                  text.data(), static_cast<std::int32_t>(text.size()), &error);
        if (error == U_BUFFER_OVERFLOW_ERROR) {
            out.resize(static_cast<std::size_t>(length));
            continue;
        }
        if (U_FAILURE(error))
            break;
        out.resize(static_cast<std::size_t>(length));
        return;
    }
    // Only reachable if ICU refuses valid text; byte folding still gives a consistent answer.
    out.assign(text);
    for (char& c : out)
        c = asciiLower(c);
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
