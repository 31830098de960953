// SPDX-License-Identifier: MIT
// The compressor's match finder beside a search of every earlier place in
// reach: what it reports is always a real match in reach, with no limit on
// its chains it finds the longest match that shares one byte more than the
// shortest, and with its own limits it never misses what a recent distance
// holds. Over three blocks, so that the window carried into a block and the
// zeros before the input are searched too.
#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "codecs/implode.h"
#include "tools/lib/implode_match_finder.h"

namespace {

using implode::Block;
using implode::Finder;
using implode::Match;
using implode::SearchLimits;
using implode::Variant;

constexpr size_t CheckedBlocks = 3;
constexpr size_t CheckEvery = 61;  // positions checked: one in this many, and every one near a block's edges
constexpr size_t Edge = 40;

// Few letters, so that matches of every length abound; runs of one byte;
// and a long stretch copied from farther back than a crowded chain reaches.
std::vector<uint8_t> fixture(size_t size) {
    std::mt19937 random(34);
    std::vector<uint8_t> data(size);
    for (uint8_t& b : data) b = uint8_t('a' + random() % 4);
    for (size_t at = 500; at + 300 < size; at += 20011) std::fill_n(data.begin() + ptrdiff_t(at), 300, uint8_t('r'));
    for (size_t at = 7000; at + 400 < size; at += 30011)
        std::copy_n(data.begin() + ptrdiff_t(at - 6000), 400, data.begin() + ptrdiff_t(at));
    return data;
}

// The bytes the places p and q of the block have in common, up to `limit`.
unsigned common(const Block& block, size_t p, size_t q, unsigned limit) {
    const uint8_t* b = block.buffer.data();
    unsigned n = 0;
    while (n < limit && b[p + n] == b[q + n]) ++n;
    return n;
}

unsigned limit_at(const Block& block, size_t p, const Variant& v) {
    return unsigned(std::min<size_t>(v.longest_match, block.lead + block.size - p));
}

// The longest match at buffer position p, every earlier place in reach compared.
unsigned longest_by_hand(const Block& block, size_t p, const Variant& v) {
    unsigned longest = 0;
    for (size_t distance = 1; distance <= std::min<size_t>(v.dictionary, p); ++distance)
        longest = std::max(longest, common(block, p, p - distance, limit_at(block, p, v)));
    return longest;
}

constexpr size_t FixtureSize = 200000;

std::string name_of(const testing::TestParamInfo<uint16_t>& info) { return "Flags" + std::to_string(info.param); }

class ImplodeMatchFinder : public testing::TestWithParam<uint16_t> {};

// Runs the finder over the checked positions of the first blocks, in
// order, taking each match's distance as the parse would; `check` sees
// each position and what the finder found there, before the distance is
// taken.
template <class Check> void walk_blocks(uint16_t flags, const SearchLimits& limits, Check check) {
    const Variant v = implode::variant_for(flags);
    const std::vector<uint8_t> data = fixture(FixtureSize);
    Block block;
    Finder finder;
    for (size_t start = 0; start < CheckedBlocks * implode::BlockSize; start += implode::BlockSize) {
        implode::load_block(block, data.data(), data.size(), start, v);
        implode::start_chains(block, v, finder);
        const size_t end = block.lead + block.size;
        for (size_t p = block.lead; p + v.minimum_match <= end; ++p) {
            if ((p - block.lead) % CheckEvery != 0 && p - block.lead >= Edge && end - p >= Edge) continue;
            const Match m = implode::longest_match(block, p, v, limits, finder);
            check(block, p, v, m, finder);
            if (m.length != 0) implode::remember_distance(finder, m.distance);
        }
    }
}

void expect_real_match(const Block& block, size_t p, const Variant& v, const Match& m) {
    if (m.length == 0) return;
    EXPECT_GE(m.length, v.minimum_match) << "at " << p;
    EXPECT_LE(m.length, limit_at(block, p, v)) << "at " << p;
    ASSERT_GE(m.distance, 1u) << "at " << p;
    ASSERT_LE(m.distance, std::min<size_t>(v.dictionary, p)) << "at " << p;
    EXPECT_EQ(common(block, p, p - m.distance, m.length), m.length) << "at " << p << ", distance " << m.distance;
}

TEST_P(ImplodeMatchFinder, UnlimitedChainsFindTheLongestMatch) {
    const SearchLimits unlimited{.chain = 1u << 20, .enough = implode::Longest, .skip = 0, .matches_kept = 1};
    size_t long_ones = 0;
    walk_blocks(GetParam(), unlimited,
                [&](const Block& block, size_t p, const Variant& v, const Match& m, const Finder&) {
                    expect_real_match(block, p, v, m);
                    const unsigned longest = longest_by_hand(block, p, v);
                    if (longest > v.minimum_match) {
                        ++long_ones;
                        EXPECT_EQ(m.length, longest) << "at " << p;
                    }
                });
    EXPECT_GT(long_ones, 1000u);
}

TEST_P(ImplodeMatchFinder, LimitedChainsMissNoRecentDistance) {
    const SearchLimits limits{.chain = 48, .enough = implode::Longest, .skip = 0, .matches_kept = 1};
    walk_blocks(GetParam(), limits,
                [&](const Block& block, size_t p, const Variant& v, const Match& m, const Finder& f) {
                    expect_real_match(block, p, v, m);
                    for (unsigned distance : f.recent) {
                        if (distance == 0 || distance > p) continue;
                        const unsigned there = common(block, p, p - distance, limit_at(block, p, v));
                        if (there >= v.minimum_match) {
                            EXPECT_GE(m.length, there) << "at " << p << ", recent distance " << distance;
                        }
                    }
                });
}

INSTANTIATE_TEST_SUITE_P(Variants, ImplodeMatchFinder,
                         testing::Values(uint16_t{0}, uint16_t{2}, uint16_t{4}, uint16_t{6}), name_of);

}  // namespace
