// SPDX-License-Identifier: MIT
// Code lengths for the compressor's Shannon-Fano trees: optimal prefix
// codes limited to 16 bits, chosen with the cost of their description in
// the stream (a count byte, then one byte per run of up to 16 symbols of
// one length) counted in, and the codes the decoder gives those lengths.
#include "tools/lib/implode_code_lengths.h"

#include <algorithm>
#include <cstdint>
#include <limits>
#include <numeric>
#include <vector>

namespace {

constexpr unsigned MostSymbols = 256;  // the literal tree's; the others have 64

// Optimal prefix-code lengths of at most `limit` bits for all n symbols,
// unused ones included (package-merge). Each level's list is the leaves,
// lightest first, merged with the packages of pairs of the list below. The
// first 2n - 2 items of the top list are chosen, and a chosen package
// chooses the two items it was made of: in every list the chosen items are
// its first ones, so a leaf's length is the number of lists whose chosen
// part holds it. Trees have at most 256 symbols and 16 bits: the lists
// live on the stack.
void limited_lengths(const uint32_t* counts, unsigned n, unsigned limit, uint8_t* lengths) {
    constexpr size_t MostListed = size_t{2} * MostSymbols;
    uint16_t order[MostSymbols];
    std::iota(order, order + n, uint16_t(0));
    std::stable_sort(order, order + n, [&](uint16_t a, uint16_t b) { return counts[a] < counts[b]; });
    uint64_t weights[2][MostListed];  // the list below and the list being made
    bool leaf[MaximumCodeLength][MostListed];
    size_t listed = n;
    for (unsigned k = 0; k < n; ++k) {
        weights[0][k] = counts[order[k]];
        leaf[0][k] = true;
    }
    for (unsigned level = 1; level < limit; ++level) {
        const uint64_t* below = weights[(level - 1) % 2];
        uint64_t* list = weights[level % 2];
        const size_t packages = listed / 2;
        size_t k = 0, j = 0, i = 0;
        // Ties go to the leaf.
        for (; k < n || j < packages; ++i) {
            const uint64_t package = j < packages ? below[2 * j] + below[2 * j + 1] : 0;
            leaf[level][i] = j == packages || (k < n && !(package < counts[order[k]]));
            list[i] = leaf[level][i] ? counts[order[k++]] : package;
            j += leaf[level][i] ? 0 : 1;
        }
        listed = i;
    }
    std::fill(lengths, lengths + n, 0);
    size_t chosen = 2 * size_t(n) - 2;
    for (unsigned level = limit; level-- > 0;) {
        size_t leaves = 0;
        for (size_t i = 0; i < chosen; ++i) leaves += leaf[level][i];
        for (size_t k = 0; k < leaves; ++k) ++lengths[order[k]];
        chosen = 2 * (chosen - leaves);
    }
}

// Lengths over `limit` (`depth`, by rank from the least frequent) brought
// to it and the code made complete again: while the code is over-full the
// least frequent leaf of the deepest level below the limit moves one level
// down, then the most frequent leaves move up while room is left. The
// leaves past the limit are mostly unused symbols, which cost nothing
// wherever they go, so this comes within a hair of package-merge at a
// fraction of its work.
void cap_lengths(uint8_t* depth, unsigned n, unsigned limit) {
    const int64_t full = int64_t(1) << limit;
    int64_t total = 0;
    for (unsigned i = 0; i < n; ++i) {
        depth[i] = uint8_t(std::min<unsigned>(depth[i], limit));
        total += int64_t(1) << (limit - depth[i]);
    }
    while (total > full) {
        for (unsigned level = limit - 1; level >= 1; --level) {
            unsigned i = 0;
            while (i < n && depth[i] != level) ++i;
            if (i == n) continue;
            ++depth[i];
            total -= int64_t(1) << (limit - level - 1);
            break;
        }
    }
    for (unsigned i = n; i-- > 0;)
        while (depth[i] > 1 && total + (int64_t(1) << (limit - depth[i])) <= full) {
            total += int64_t(1) << (limit - depth[i]);
            --depth[i];
        }
}

// Huffman's lengths (two queues over the sorted weights), brought within
// `limit` by package-merge when `exact`, else by cap_lengths. Trees have at
// most 256 symbols: the work arrays live on the stack, as the default level
// builds trees for every block and for its trial.
void optimal_lengths(const uint32_t* counts, unsigned n, unsigned limit, bool exact, uint8_t* lengths) {
    // Sorted by count, ties by symbol: the count above the symbol's 9 bits.
    uint64_t order[MostSymbols];
    for (unsigned i = 0; i < n; ++i) order[i] = uint64_t(counts[i]) << 9 | i;
    std::sort(order, order + n);
    uint64_t weight[2 * MostSymbols - 1];
    uint16_t parent[2 * MostSymbols - 1];
    uint8_t depth[2 * MostSymbols - 1];
    for (unsigned i = 0; i < n; ++i) weight[i] = order[i] >> 9;
    unsigned next_leaf = 0, next_node = n, created = n;
    auto smallest = [&]() {
        if (next_leaf < n && (next_node >= created || weight[next_leaf] <= weight[next_node])) return next_leaf++;
        return next_node++;
    };
    for (; created < 2 * n - 1; ++created) {
        unsigned a = smallest(), b = smallest();
        weight[created] = weight[a] + weight[b];
        parent[a] = parent[b] = uint16_t(created);
    }
    depth[2 * n - 2] = 0;
    unsigned longest = 0;
    for (unsigned i = 2 * n - 2; i-- > 0;)
        longest = std::max(longest, unsigned(depth[i] = uint8_t(depth[parent[i]] + 1)));
    if (longest > limit && exact) return limited_lengths(counts, n, limit, lengths);
    if (longest > limit) cap_lengths(depth, n, limit);
    for (unsigned i = 0; i < n; ++i) lengths[order[i] & 511] = depth[i];
}

}  // namespace

// Bytes of a tree description: the count byte and one byte per run of up to
// 16 symbols with the same length.
unsigned description_bytes(const uint8_t* lengths, unsigned n) {
    unsigned runs = 0;
    for (unsigned i = 0; i < n;) {
        unsigned j = i;
        while (j < n && j - i < 16 && lengths[j] == lengths[i]) ++j;
        ++runs;
        i = j;
    }
    return 1 + runs;
}

namespace {

uint64_t tree_bits(const uint32_t* counts, const uint8_t* lengths, unsigned n) {
    uint64_t bits = 8ull * description_bytes(lengths, n);
    for (unsigned s = 0; s < n; ++s) bits += uint64_t(counts[s]) * lengths[s];
    return bits;
}

// Unused symbols cost nothing wherever their lengths go, so they take them
// in ascending order: longer runs, a shorter description.
void order_unused(const uint32_t* counts, uint8_t* lengths, unsigned n) {
    std::vector<uint8_t> unused;
    for (unsigned s = 0; s < n; ++s)
        if (counts[s] == 0) unused.push_back(lengths[s]);
    std::sort(unused.begin(), unused.end());
    size_t k = 0;
    for (unsigned s = 0; s < n; ++s)
        if (counts[s] == 0) lengths[s] = unused[k++];
}

// The multiset of lengths handed out in symbol order, shortest first: one
// run per length, for trees whose symbols grow rarer as they go.
void sort_by_symbol(uint8_t* lengths, unsigned n) { std::sort(lengths, lengths + n); }

}  // namespace

// The cheapest of several candidate length sets, description included: a
// description byte costs as much as 8 bits of data, so for small inputs a
// smoother set of lengths with fewer runs is often worth more than the
// optimal one.
void choose_lengths(const uint32_t* counts, unsigned n, LengthSearch search, uint8_t* lengths) {
    const bool exact = search != LengthSearch::Quick;
    std::vector<uint8_t> candidate(n);
    std::vector<uint32_t> weights(n);
    uint64_t best_bits = std::numeric_limits<uint64_t>::max();
    auto consider = [&]() {
        uint64_t bits = tree_bits(counts, candidate.data(), n);
        if (bits < best_bits) {
            best_bits = bits;
            std::copy(candidate.begin(), candidate.end(), lengths);
        }
    };
    optimal_lengths(counts, n, MaximumCodeLength, exact, candidate.data());
    order_unused(counts, candidate.data(), n);
    consider();
    sort_by_symbol(candidate.data(), n);
    consider();
    std::fill(candidate.begin(), candidate.end(), uint8_t(n == 256 ? 8 : 6));
    consider();
    if (search != LengthSearch::Thorough) return;
    // Counts spread over their neighbours: lengths that change less often.
    for (unsigned width : {1u, 2u, 4u, 8u, 16u, 32u}) {
        for (unsigned i = 0; i < n; ++i) {
            uint64_t sum = 0;
            for (unsigned j = i >= width ? i - width : 0; j <= std::min(n - 1, i + width); ++j) sum += counts[j];
            weights[i] = uint32_t(std::min<uint64_t>(sum + 8ull * counts[i], 0xFFFFFFFFu / 1024));
        }
        optimal_lengths(weights.data(), n, MaximumCodeLength, exact, candidate.data());
        consider();
        sort_by_symbol(candidate.data(), n);
        consider();
    }
}

// Codes as the decoder assigns them: sorted by length, then symbol, and
// counted upwards from the last entry of that order.
void assign_codes(const uint8_t* lengths, unsigned n, uint16_t* codes) {
    std::vector<unsigned> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](unsigned a, unsigned b) { return lengths[a] < lengths[b]; });
    uint16_t code = 0, increment = 0;
    unsigned last_length = 0;
    for (unsigned i = n; i-- > 0;) {
        unsigned s = order[i];
        code = uint16_t(code + increment);
        if (lengths[s] != last_length) {
            last_length = lengths[s];
            increment = uint16_t(1u << (16 - last_length));
        }
        codes[s] = uint16_t(code >> (16 - last_length));
    }
}
