#pragma once

// The loader's optional clean-ups of hand-written lines. Headers never pass through them.

#include <string>

namespace zelk::storage {

struct LoaderOptions {
    bool stripComments = false;
    bool keyLinesOnly = false;
    bool trimAroundEquals = false;
    bool unquoteValues = false;
    bool trimTrailing = false;

    // Whether any option can change or drop a line that is not a header.
    bool touchesKeyLines() const {
        return keyLinesOnly || trimAroundEquals || unquoteValues || trimTrailing;
    }
};

// Applies, in this order, the blank trimming around the first "=", the unquoting of the
// value, the trimming of the line's end and the key-lines-only filter. False when the line
// is not to be stored.
bool normaliseLine(std::string& line, const LoaderOptions& options);

} // namespace zelk::storage
