#pragma once

// Names of sections and keys match without regard to letter case. Two names match when their
// folded forms are equal: ASCII letters fold to lower case; other valid UTF-8 goes through
// Unicode full case folding, so "STRASSE" matches "straße"; text that is not valid UTF-8 has
// only its ASCII letters folded and its other bytes compared as they are. One definition of
// the folded form serves comparing, hashing and sorting, so the three always agree.

#include <cstdint>
#include <string>
#include <string_view>

namespace zelk::storage {

bool isAscii(std::string_view text);

std::string folded(std::string_view text);

bool sameText(std::string_view a, std::string_view b);

// Hash of the folded form; texts that match hash alike.
std::uint64_t foldedHash(std::string_view text);

// The 32 bits of a hash that the name and key indexes keep.
inline std::uint32_t shortHash(std::uint64_t hash) {
    return static_cast<std::uint32_t>(hash ^ (hash >> 32));
}

// A wanted name, classified and folded once, to be matched against many candidates.
class WantedText {
public:
    explicit WantedText(std::string_view text);

    bool matches(std::string_view candidate) const;
    // The same, for a candidate already known to be ASCII or not.
    bool matches(std::string_view candidate, bool candidateAscii) const;
    std::uint64_t hash() const;

private:
    std::string_view text_;
    bool unicode_;
    std::string folded_;
    mutable std::uint64_t hash_ = 0;
    mutable bool hashed_ = false;
};

} // namespace zelk::storage
