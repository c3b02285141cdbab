/*
 * Edits one line in place through a fixed chain of steps, each switched by its own option, and
 * tells the caller whether to keep the result. Each step sees what the earlier ones left, so their
 * order shapes the outcome.
 */
#include "LineOptions.h"

namespace zelk::storage {

namespace {

bool isBlank(char c) {
    return c == ' ' || c == '\t';
}

bool isQuote(char c) {
    return c == '"' || c == '\'';
}

// An "=" at the very start means an empty key; such a line keeps its blanks.
void trimAroundEquals(std::string& line) {
    std::size_t equals = line.find('=');
    if (equals == std::string::npos || equals == 0)
        return;
    std::size_t keyEnd = equals;
    while (keyEnd > 0 && isBlank(line[keyEnd - 1]))
        --keyEnd;
    line.erase(keyEnd, equals - keyEnd);
    // A key made of blanks only has just become empty: " = x" ends as "= x", keeping the blank
    // after "=".
    equals = keyEnd;
    if (equals == 0)
        return;
    std::size_t valueStart = equals + 1;
    while (valueStart < line.size() && isBlank(line[valueStart]))
        ++valueStart;
    line.erase(equals + 1, valueStart - equals - 1);
}

void unquoteValue(std::string& line) {
    const std::size_t equals = line.find('=');
    // A lone quote is no pair, so the value needs at least two bytes.
    if (equals == std::string::npos || equals == 0 || line.size() - equals - 1 < 2)
        return;
    const char open = line[equals + 1];
    if (open != line.back() || !isQuote(open))
        return;
    line.pop_back();
    line.erase(equals + 1, 1);
}

void trimTrailing(std::string& line) {
    // Without the cast, bytes from 0x80 up could count as negative and UTF-8 text would be cut.
    // Control characters go as well as blanks.
    while (!line.empty() && static_cast<unsigned char>(line.back()) <= 32)
        line.pop_back();
}

} // namespace

bool normaliseLine(std::string& line, const LoaderOptions& options) {
    if (options.trimAroundEquals)
        trimAroundEquals(line);
    if (options.unquoteValues)
        unquoteValue(line);
    if (options.trimTrailing)
        trimTrailing(line);
    return !options.keyLinesOnly || line.find('=') != std::string::npos;
}

} // namespace zelk::storage
