// SPDX-License-Identifier: MIT
// The unpacker on hand-built streams: code trees, literals, matches, the
// stop rule, and the bounded failures on damaged input.
#include <gtest/gtest.h>

#include <random>
#include <string>

#include "codecs/implode.h"
#include "tests/case_names.h"
#include "tests/implode_stream_builder.h"
#include "tools/lib/implode_compress.h"

namespace {

std::vector<uint8_t> bytes_of(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

// Flags 0: 4 KB, two trees, literals as 8 plain bits, minimum match 2.
HandStream two_tree_stream() {
    HandStream s(0);
    s.flat_tree(64).flat_tree(64);
    return s;
}

// Flags 6: 8 KB, three trees, minimum match 3.
HandStream three_tree_stream() {
    HandStream s(6);
    s.flat_tree(256).flat_tree(64).flat_tree(64);
    return s;
}

void literal(HandStream& s, uint8_t byte, bool literal_tree) {
    s.code("1");
    if (literal_tree) s.code(flat_code(byte, 256).c_str());
    else s.value(byte, 8);
}

// A match: the low distance bits, the upper bits through the distance tree,
// the length symbol through the length tree (and the extra byte for 63).
void match(HandStream& s, unsigned d, unsigned length_symbol, unsigned extra, bool large) {
    unsigned low_bits = large ? 7 : 6;
    s.code("0").value(d & ((1u << low_bits) - 1), low_bits);
    s.code(flat_code(d >> low_bits, 64).c_str());
    s.code(flat_code(length_symbol, 64).c_str());
    if (length_symbol == 63) s.value(extra, 8);
}

// Letters that repeat only every 26 * 26 bytes.
std::string pattern(size_t n) {
    std::string s;
    for (size_t i = 0; i < n; ++i) s += char('a' + (i * 7 + i / 26) % 26);
    return s;
}

struct MatchCase {
    const char* what;
    bool three_trees;
    std::string literals;
    unsigned d, length_symbol, extra;
    std::string expected;
};

void PrintTo(const MatchCase& c, std::ostream* os) { *os << c.what; }

class UnpackMatches : public ::testing::TestWithParam<MatchCase> {};

TEST_P(UnpackMatches, CopiesFromTheWindow) {
    const MatchCase& c = GetParam();
    HandStream s = c.three_trees ? three_tree_stream() : two_tree_stream();
    for (char ch : c.literals) literal(s, uint8_t(ch), c.three_trees);
    match(s, c.d, c.length_symbol, c.extra, c.three_trees);
    Decoded out = decode_bounded(s, 8192);
    EXPECT_EQ(out.report.result, UnpackResult::Ok);
    EXPECT_EQ(out.output, bytes_of(c.expected));
    EXPECT_TRUE(out.guard_intact);
}

INSTANTIATE_TEST_SUITE_P(
    Implode, UnpackMatches,
    ::testing::Values(
        // Five back from offset 1 lies before the start: zeros, then the
        // copy reaches the 'x' it started behind and the zeros it just made.
        MatchCase{"before the start gives zeros", false, "x", 4, 4, 0, std::string("x\0\0\0\0x\0", 7)},
        MatchCase{"length beyond d + 1 repeats", true, "ab", 1, 4, 0, "ababababa"},
        MatchCase{"d = 0 repeats the last byte", true, "z", 0, 2, 0, "zzzzzz"},
        MatchCase{"length symbol 63 plus 255 gives 321", true, "q", 0, 63, 255, std::string(322, 'q')},
        MatchCase{"two trees: length symbol 63 plus 255 gives 320", false, "q", 0, 63, 255, std::string(321, 'q')},
        // d = 130: upper bits 1 through the tree, low bits 2 plain.
        MatchCase{"upper and low distance bits", true, pattern(200), 130, 0, 0,
                  pattern(200) + pattern(200).substr(69, 3)},
        MatchCase{"8 KB window reaches 4,200 back", true, pattern(4200), 4199, 0, 0, pattern(4200) + pattern(3)},
        MatchCase{"4 KB window is a ring of 4,096", false, pattern(4100), 4095, 1, 0,
                  pattern(4100) + pattern(4100).substr(4, 3)}),
    CaseNameFromWhat());

TEST(Implode, TwoTreeLiteralsAreEightPlainBits) {
    HandStream s = two_tree_stream();
    for (uint8_t b : {uint8_t('A'), uint8_t(0x00), uint8_t(0xFF), uint8_t(0x81)}) literal(s, b, false);
    Decoded out = decode_bounded(s, 16);
    EXPECT_EQ(out.report.result, UnpackResult::Ok);
    EXPECT_EQ(out.output, (std::vector<uint8_t>{'A', 0x00, 0xFF, 0x81}));
}

// Lengths given out of order: symbols 0..61 with 7 bits, 62 with 6, 63 with
// 1. Sorted by length, then symbol, and counted up from the last entry:
// symbol s < 62 gets 61 - s in 7 bits, 62 gets 011111, 63 gets 1.
TEST(Implode, CodesFollowTheSortedOrderOfLengthsAndSymbols) {
    HandStream s(0);
    s.tree({{16, 7}, {16, 7}, {16, 7}, {14, 7}, {1, 6}, {1, 1}});
    s.flat_tree(64);
    literal(s, 'k', false);
    auto match_with = [&](const char* length_code, int extra) {
        s.code("0").value(0, 6).code(flat_code(0, 64).c_str()).code(length_code);
        if (extra >= 0) s.value(unsigned(extra), 8);
    };
    match_with("1", 10);        // symbol 63 + 10, + 2: 75 bytes
    match_with("011111", -1);   // symbol 62: 64 bytes
    match_with("0111101", -1);  // symbol 0: 2 bytes
    match_with("0000000", -1);  // symbol 61: 63 bytes
    Decoded out = decode_bounded(s, 4096);
    EXPECT_EQ(out.report.result, UnpackResult::Ok);
    EXPECT_EQ(out.output, bytes_of(std::string(1 + 75 + 64 + 2 + 63, 'k')));
}

// The decoder stops after the symbol that uses the last bit before the
// stream's last byte; what follows in that byte is spare.
struct StopCase {
    const char* what;
    int literals;     // two-tree literals of 9 bits after 10 bytes of trees
    int spare_bytes;  // whole zero bytes added after the data
    UnpackResult result;
    int produced;
};

void PrintTo(const StopCase& c, std::ostream* os) { *os << c.what; }

class UnpackStopRule : public ::testing::TestWithParam<StopCase> {};

TEST_P(UnpackStopRule, EndsOnTheLastSymbol) {
    const StopCase& c = GetParam();
    HandStream s = two_tree_stream();
    for (int i = 0; i < c.literals; ++i) literal(s, uint8_t('a' + i), false);
    for (int i = 0; i < c.spare_bytes; ++i) s.bytes.push_back(0);
    Decoded out = decode_bounded(s, 64);
    EXPECT_EQ(out.report.result, c.result);
    EXPECT_EQ(out.report.produced, uint32_t(c.produced));
}

INSTANTIATE_TEST_SUITE_P(
    Implode, UnpackStopRule,
    ::testing::Values(StopCase{"last symbol ends at the end of the last byte", 8, 0, UnpackResult::Ok, 8},  // 72 bits
                      StopCase{"spare zero bits after the last symbol", 3, 0, UnpackResult::Ok, 3},  // 27 of 32 bits
                      StopCase{"a whole spare zero byte", 8, 1, UnpackResult::Ok, 8},
                      // Two spare bytes: the zeros read as a match that runs out of stream.
                      StopCase{"more spare bytes than the rule allows", 8, 2, UnpackResult::StreamEnded, 8}),
    CaseNameFromWhat());

// Three trees, 'a' coded as the single bit 1 (one symbol has 8 bits, the
// rest 9): a literal 'a' takes 2 bits. Once a symbol has used a bit of the
// last byte the decoder stops, though that byte holds more literals.
TEST(Implode, SymbolsAfterTheFirstToReachTheLastByteAreNotDecoded) {
    HandStream s(4);
    s.tree({{16, 9},
            {16, 9},
            {16, 9},
            {16, 9},
            {16, 9},
            {16, 9},
            {1, 9},  // 0..96
            {1, 1},
            {1, 8},  // 'a', 'b'
            {16, 9},
            {16, 9},
            {16, 9},
            {16, 9},
            {16, 9},
            {16, 9},
            {16, 9},
            {16, 9},
            {16, 9},
            {13, 9}});
    s.flat_tree(64).flat_tree(64);
    ASSERT_EQ(s.packed_size(), 30u);
    for (int i = 0; i < 6; ++i) s.code("1").code("1");  // 12 bits: the stream is 32 bytes
    Decoded out = decode_bounded(s, 64);
    EXPECT_EQ(out.report.result, UnpackResult::Ok);
    EXPECT_EQ(out.output, bytes_of("aaaa")) << "the fourth literal uses bit 248 of 256";
}

// ---- damaged input: a reported failure, nothing touched outside the buffers

TEST(Implode, OutputBeyondTheCapacityStopsAtTheCapacity) {
    HandStream s = three_tree_stream();
    literal(s, 'q', true);
    match(s, 0, 63, 255, true);  // 322 bytes in all
    for (uint32_t capacity : {0u, 1u, 2u, 321u}) {
        Decoded out = decode_bounded(s, capacity);
        EXPECT_EQ(out.report.result, UnpackResult::OutputFull) << capacity;
        EXPECT_EQ(out.report.produced, capacity);
        EXPECT_EQ(out.output, bytes_of(std::string(capacity, 'q')));
        EXPECT_TRUE(out.guard_intact) << capacity;
    }
    EXPECT_EQ(decode_bounded(s, 322).report.result, UnpackResult::Ok);
}

// A match from far enough back is copied eight bytes at a time; the
// capacity still cuts it at the exact byte.
TEST(Implode, AFarMatchStopsAtTheCapacityToo) {
    HandStream s = three_tree_stream();
    const std::string start = "abcdefghijkl";
    for (char c : start) literal(s, uint8_t(c), true);
    match(s, 11, 63, 34, true);  // 3 + 63 + 34 = 100 bytes from 12 back
    std::string whole = start;
    while (whole.size() < 112) whole += whole[whole.size() - 12];
    for (uint32_t capacity : {12u, 13u, 19u, 20u, 21u, 27u, 28u, 111u}) {
        Decoded out = decode_bounded(s, capacity);
        EXPECT_EQ(out.report.result, UnpackResult::OutputFull) << capacity;
        EXPECT_EQ(out.output, bytes_of(whole.substr(0, capacity))) << capacity;
        EXPECT_TRUE(out.guard_intact) << capacity;
    }
    Decoded out = decode_bounded(s, 112);
    EXPECT_EQ(out.report.result, UnpackResult::Ok);
    EXPECT_EQ(out.output, bytes_of(whole));
}

struct BadTreeCase {
    const char* what;
    uint16_t flags;
    std::vector<std::pair<unsigned, unsigned>> first_tree;
    UnpackResult result;
};

TEST(Implode, BadTreeDescriptionsAreRefused) {
    const BadTreeCase cases[] = {
        {"literal tree over 257 symbols", 6, {{16, 8}}, UnpackResult::BadCode},
        {"length tree over 65 symbols", 0, {{16, 6}, {16, 6}, {16, 6}, {16, 6}, {1, 6}}, UnpackResult::BadCode},
        {"64 codes of 1 bit", 0, {{16, 1}, {16, 1}, {16, 1}, {16, 1}}, UnpackResult::BadCode},
        {"three codes of 1 bit", 0, {{3, 1}}, UnpackResult::BadCode},
    };
    for (const BadTreeCase& c : cases) {
        HandStream s(c.flags);
        if (c.flags & ImplodeLiteralTree) {
            // 16 runs of 16 plus one more: 257 symbols.
            s.value(16, 8);
            for (int i = 0; i < 17; ++i) s.value(0xF7, 8);
        } else {
            s.value(unsigned(c.first_tree.size() - 1), 8);
            for (auto [count, length] : c.first_tree) s.value((count - 1) << 4 | (length - 1), 8);
        }
        s.flat_tree(64).flat_tree(64).value(0xFFFF, 16);
        Decoded out = decode_bounded(s, 256);
        EXPECT_EQ(out.report.result, c.result) << c.what;
        EXPECT_EQ(out.report.produced, 0u) << c.what;
    }
}

// A description that covers fewer symbols than the tree holds is taken as
// it is; a code into the part it leaves empty is the failure.
TEST(Implode, ACodeIntoAnEmptySlotIsABadCode) {
    HandStream s(0);
    s.tree({{1, 1}});  // one length symbol: code 0; the slot for 1 stays empty
    s.flat_tree(64);
    literal(s, 'a', false);
    s.code("0").value(0, 6).code(flat_code(0, 64).c_str()).code("0");  // length symbol 0: 2 bytes
    s.code("0").value(0, 6).code(flat_code(0, 64).c_str()).code("1");  // the empty slot
    s.value(0, 16);
    Decoded out = decode_bounded(s, 256);
    EXPECT_EQ(out.report.result, UnpackResult::BadCode);
    EXPECT_EQ(out.output, bytes_of("aaa"));
}

std::vector<uint8_t> packed_text(uint16_t flags, std::string& original) {
    original.clear();
    for (int i = 0; i < 60; ++i)
        original += "Every output byte also goes to the window, line " + std::to_string(i) + ".\n";
    std::vector<uint8_t> stream =
        implode_compress(reinterpret_cast<const uint8_t*>(original.data()), original.size(), flags);
    stream.insert(stream.begin(), {uint8_t(flags), 0});
    return stream;
}

// Cut short, a stream either runs out in the middle of a symbol or, since
// the stop rule only counts bits, ends early with less output: never the
// whole text, never a byte outside the buffers.
TEST(Implode, TruncatedStreamsNeverDecodeWhole) {
    for (uint16_t flags : {0, 6}) {
        std::string original;
        std::vector<uint8_t> full = packed_text(flags, original);
        const size_t packed = full.size() - 2;
        for (size_t cut = 0; cut < packed; ++cut) {
            std::vector<uint8_t> exact(full.begin(), full.begin() + 2 + cut);
            Decoded out = decode_bounded(exact.data() + 2, cut, uint32_t(original.size() + 64));
            EXPECT_TRUE(out.guard_intact);
            bool whole = out.report.result == UnpackResult::Ok && out.output == bytes_of(original);
            EXPECT_FALSE(whole) << "flags " << flags << " cut at " << cut;
            EXPECT_EQ(std::string(out.output.begin(), out.output.end()), original.substr(0, out.output.size()));
        }
    }
}

TEST(Implode, RandomBytesStayInsideTheBuffers) {
    std::mt19937 random(93);
    for (int round = 0; round < 3000; ++round) {
        size_t size = 1 + random() % 600;
        std::vector<uint8_t> bytes(size + 2);
        for (uint8_t& b : bytes) b = uint8_t(random());
        // Flat trees up front now and then, so the data part gets exercised too.
        if (round % 3 == 0 && size > 40) {
            HandStream head(bytes[0]);
            if (head.bytes[0] & ImplodeLiteralTree) head.flat_tree(256);
            head.flat_tree(64).flat_tree(64);
            std::copy(head.bytes.begin(), head.bytes.end(), bytes.begin());
        }
        uint32_t capacity = random() % 2000;
        Decoded out = decode_bounded(bytes.data() + 2, size, capacity);
        EXPECT_TRUE(out.guard_intact);
        EXPECT_LE(out.report.produced, capacity);
    }
}

}  // namespace
