// SPDX-License-Identifier: MIT
// The default level's lazy parse on small inputs built to call for one
// choice: the literals and matches of its stream, read back, show whether
// it made it.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>

#include "tests/implode_token_reader.h"
#include "tools/lib/implode_compress.h"

namespace {

const uint16_t AllFlags[] = {0, 2, 4, 6};

std::vector<StreamToken> parse_of(const std::vector<uint8_t>& data, uint16_t flags) {
    const std::vector<uint8_t> stream = implode_compress(data.data(), data.size(), flags);
    return StreamTokenReader(stream, flags).tokens(data.size());
}

// The token that starts at `position`, or a literal of length 0 and value
// 256 when none does.
StreamToken token_at(const std::vector<StreamToken>& tokens, size_t position) {
    for (const StreamToken& t : tokens)
        if (t.position == position) return t;
    return {0, 256, position};
}

std::vector<uint8_t> bytes_of(const std::string& text) { return std::vector<uint8_t>(text.begin(), text.end()); }

// Rows of noise repeated one after another: past the first row every place
// starts a longest match one row back. Putting one off for the same match a
// byte later only adds a literal, however the literal tree prices the bytes.
TEST(ImplodeParse, RepeatedRowsAreWholeLongestMatches) {
    constexpr size_t Row = 1500, Rows = 40;
    std::mt19937 noise(1500);
    std::vector<uint8_t> row(Row);
    for (uint8_t& b : row) b = uint8_t(noise());
    std::vector<uint8_t> data;
    for (size_t r = 0; r < Rows; ++r) data.insert(data.end(), row.begin(), row.end());
    for (uint16_t flags : AllFlags) {
        const unsigned longest = (flags & ImplodeLiteralTree ? 3 : 2) + 63 + 255;
        size_t from = data.size(), literals = 0, matches = 0;
        for (const StreamToken& t : parse_of(data, flags)) {
            if (t.position < Row) continue;
            from = std::min(from, t.position);
            ++(t.length == 0 ? literals : matches);
        }
        EXPECT_EQ(literals, 0u) << "flags " << flags;
        EXPECT_EQ(matches, (data.size() - from + longest - 1) / longest) << "flags " << flags;
    }
}

// A short match ("QRS") two bytes before a long one: two literals and the
// long match cost less than the short match and the rest of the long one.
TEST(ImplodeParse, AShortMatchGivesWayToALongOneTwoBytesOn) {
    const std::string tail = "Stumbling through the cellar of the old keep at dusk";
    const std::string text = "QRS-+" + tail + "#QR" + tail;
    const size_t at = text.rfind("QR");
    for (uint16_t flags : AllFlags) {
        const std::vector<StreamToken> tokens = parse_of(bytes_of(text), flags);
        for (size_t k : {0, 1}) {
            const StreamToken literal = token_at(tokens, at + k);
            EXPECT_EQ(literal.length, 0u) << "flags " << flags;
            EXPECT_EQ(literal.value, unsigned(text[at + k])) << "flags " << flags;
        }
        const StreamToken long_match = token_at(tokens, at + 2);
        EXPECT_EQ(long_match.length, tail.size()) << "flags " << flags;
        EXPECT_EQ(long_match.value, at + 2 - text.find(tail)) << "flags " << flags;
    }
}

// Far more near places begin with "abcdefgh" than a search walks, so the
// search at the last one finds only a near match of those eight bytes; the
// rest of the line is found at the far place, where the eight bytes come
// before it too. The far match takes the eight bytes over and the near one
// goes: one token fewer.
TEST(ImplodeParse, ALaterMatchSwallowsTheMatchBeforeIt) {
    const std::string line = "abcdefgh, the caves below the river hold the last key";
    std::string text = "(" + line + ")";
    std::mt19937 random(8);
    for (int i = 0; i < 200; ++i) {
        text += "abcdefgh";
        text += char('0' + random() % 10);
        text += char('0' + random() % 10);
    }
    text += '\n';  // no match covers it: the parse meets the line at its start
    const size_t at = text.size();
    text += line;
    for (uint16_t flags : AllFlags) {
        const StreamToken whole = token_at(parse_of(bytes_of(text), flags), at);
        EXPECT_EQ(whole.length, line.size()) << "flags " << flags;
        EXPECT_EQ(whole.value, at - 1) << "flags " << flags;
    }
}

}  // namespace
