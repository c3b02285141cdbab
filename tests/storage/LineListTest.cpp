/*
 * Puts a LineList and a plain vector of strings through the same random edits and demands the same
 * answers from both. The vector is searched from the front, which makes it the reference for which
 * line a key lookup must find. A LineList addresses its lines by position, so two helpers walk
 * from the first line to turn a rank in the vector into a position and back. Fixed cases then
 * cover exact bytes and the calls that hand a whole list over.
 */
#include <gtest/gtest.h>

#include <optional>
#include <random>
#include <string>
#include <vector>

#include "CaseFold.h"
#include "LineList.h"

namespace {

using zelk::storage::LineList;
using zelk::storage::sameText;
using zelk::storage::WantedText;

// Keys that collide under case folding, repeat, are empty, or are absent from a line.
const std::vector<std::string> kKeys{"Count",
                                     "COUNT",
                                     "1",
                                     "2",
                                     "17",
                                     "key",
                                     "Key",
                                     "",
                                     "stra\xC3\x9F"
                                     "e",
                                     "STRASSE",
                                     "\xFF",
                                     "path"};

// No key is not the same as an empty key: "=v" gives "", while "v" gives nothing. The first '='
// decides, so "a=b=c" has the key "a".
std::optional<std::string> keyOf(const std::string& line) {
    const auto equals = line.find('=');
    if (equals == std::string::npos)
        return std::nullopt;
    return line.substr(0, equals);
}

int modelFind(const std::vector<std::string>& model, const std::string& key) {
    for (std::size_t i = 0; i < model.size(); ++i) {
        const auto candidate = keyOf(model[i]);
        if (candidate && sameText(*candidate, key))
            return static_cast<int>(i);
    }
    return -1;
}

// Position of the n-th live line.
std::int32_t positionOf(const LineList& lines, std::size_t n) {
    auto position = lines.firstPosition();
    // n must be below the number of live lines, as the walk does not look for the end.
    for (; n > 0; --n)
        position = lines.nextPosition(position);
    return position;
}

std::size_t rankOf(const LineList& lines, std::int32_t position) {
    std::size_t rank = 0;
    // The walk stops on equality alone, so position has to belong to a live line.
    for (auto p = lines.firstPosition(); p != position; p = lines.nextPosition(p))
        ++rank;
    return rank;
}

// Random appends, replacements and removals on lists short (scanned) and long (indexed),
// checked after every step against a plain vector searched from the front.
class LineListAgainstModel : public ::testing::TestWithParam<unsigned> {};

TEST_P(LineListAgainstModel, FindsTheFirstMatchingLineThroughEveryChange) {
    std::mt19937 random(GetParam());
    // Appends stop at twice the target, so even seeds stay within 20 lines and odd ones may reach
    // 1200.
    const std::size_t target = GetParam() % 2 == 0 ? 10 : 600;
    LineList lines;
    std::vector<std::string> model;
    // size must not be 0, because size - 1 would wrap round. An empty model therefore goes to the
    // append branch below.
    const auto pick = [&random](std::size_t size) {
        return std::uniform_int_distribution<std::size_t>(0, size - 1)(random);
    };
    const auto randomLine = [&]() {
        switch (pick(10)) {
        case 0:
            return std::string("no key here ") + std::to_string(pick(1000));
        case 1:
            return std::string();
        default:
            return kKeys[pick(kKeys.size())] + "=" + std::string(pick(40), 'v');
        }
    };

    for (int step = 0; step < 4000; ++step) {
        const std::size_t action = pick(10);
        // Once the list is full, draws 0 to 4 fall through to replacement. Before that half the
        // steps append and a fifth erase, so the list tends to grow.
        if (model.empty() || (action < 5 && model.size() < target * 2)) {
            const std::string line = randomLine();
            lines.append(line);
            model.push_back(line);
        } else if (action < 8) {
            const std::size_t n = pick(model.size());
            // Mostly the same key with another value, as WriteString does; sometimes any line.
            std::string line = randomLine();
            // A line "Key=vv" replaced at step 12 becomes "Key=12", which must leave the lookup
            // result where it was.
            if (action < 7 && keyOf(model[n]))
                line = *keyOf(model[n]) + "=" + std::to_string(step);
            lines.replace(positionOf(lines, n), line);
            model[n] = line;
        } else {
            const std::size_t n = pick(model.size());
            lines.erase(positionOf(lines, n));
            model.erase(model.begin() + static_cast<std::ptrdiff_t>(n));
        }

        ASSERT_EQ(lines.count(), static_cast<std::int32_t>(model.size())) << "step " << step;
        for (const std::string& key : kKeys) {
            const int expected = modelFind(model, key);
            const auto found = lines.findKey(WantedText(key));
            if (expected < 0) {
                ASSERT_EQ(found, -1) << "step " << step << " key " << key;
            } else {
                ASSERT_GE(found, 0) << "step " << step << " key " << key;
                // The test compares ranks because it does not assume that positions stay
                // consecutive after removals.
                ASSERT_EQ(rankOf(lines, found), static_cast<std::size_t>(expected))
                    << "step " << step << " key " << key;
            }
        }
    }
    EXPECT_EQ(lines.toStringList(), model);
}

INSTANTIATE_TEST_SUITE_P(Seeds, LineListAgainstModel, ::testing::Range(1u, 9u));

TEST(LineList, KeepsBytesAndOrderExactly) {
    LineList lines;
    // The explicit length 6 keeps both zero bytes, at which a plain C string would end.
    const std::vector<std::string> texts{"a=1", "", std::string("n\0ul=\0", 6), "\xFF\xFE=x",
                                         "no key"};
    for (const auto& text : texts)
        lines.append(text);
    EXPECT_EQ(lines.toStringList(), texts);
    EXPECT_EQ(lines.keyAt(positionOf(lines, 2)), std::string_view("n\0ul", 4));
    EXPECT_FALSE(lines.keyAt(positionOf(lines, 4)).has_value());
    EXPECT_FALSE(lines.keyAt(positionOf(lines, 1)).has_value());
}

TEST(LineList, CompactCopyAndLoadedHandOverKeepTheLines) {
    LineList source;
    for (int i = 0; i < 100; ++i)
        source.append("k" + std::to_string(i) + "=v");
    // After i / 2 removals the line "k<i>" has moved down to rank i / 2, so this takes out the
    // even numbers and leaves k1, k3 and so on up to k99.
    for (int i = 0; i < 100; i += 2)
        source.erase(positionOf(source, static_cast<std::size_t>(i / 2)));
    LineList copy;
    copy.assignCompact(source);
    EXPECT_EQ(copy.toStringList(), source.toStringList());
    // k99 is the last of the 50 lines left, and in a compact copy its position equals its rank,
    // 49.
    EXPECT_EQ(copy.findKey(WantedText("K99")), 49);

    LineList taken;
    taken.takeLoaded(copy);
    EXPECT_EQ(taken.toStringList(), source.toStringList());
    EXPECT_TRUE(copy.empty());
}

} // namespace
