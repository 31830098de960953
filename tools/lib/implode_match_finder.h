// SPDX-License-Identifier: MIT
// The Imploding compressor's match finder: a block of the input behind the
// window before it, hash chains over it and the search for the matches at
// a position. The parse (implode_compress.cpp) decides which to take.
#pragma once
#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

namespace implode {

// Bytes parsed at a time: the window before a block is carried over.
constexpr size_t BlockSize = size_t{64} * 1024;
// Zero bytes after a block's data, so that matches are compared eight bytes at a time.
constexpr size_t CompareSlack = 8;
// The hash chains' heads: 2^bits of them, sized to the input so that a
// small one clears and touches little.
constexpr unsigned MostHashBits = 16;
constexpr unsigned LeastHashBits = 10;
constexpr unsigned RecentDistances = 4;
constexpr unsigned MostMatchesKept = 32;
constexpr unsigned Longest = 3 + 63 + 255;  // the longest match of any variant

// What the flags choose.
struct Variant {
    bool literal_tree;
    unsigned dictionary;     // 4096 or 8192
    unsigned low_bits;       // distance bits stored directly: 6 or 7
    unsigned minimum_match;  // 2 or 3
    unsigned longest_match;  // minimum + 63 + 255
};

Variant variant_for(uint16_t flags);

// How hard the search at a position works.
struct SearchLimits {
    unsigned chain;         // candidates tried at a position
    unsigned enough;        // a match this long ends the search at its position
    unsigned skip;          // find_matches: the positions inside a match this long are not searched
    unsigned matches_kept;  // find_matches: at most this many matches per position
};

struct Match {
    uint16_t length;
    uint16_t distance;  // 1..dictionary
};

// Entries made without clearing them: whoever reads one has written it.
template <class T> struct Scratch {
    std::unique_ptr<T[]> entries;
    size_t count = 0;

    // Room for at least n entries.
    void hold(size_t n) {
        if (n <= count) return;
        entries = std::make_unique_for_overwrite<T[]>(n);
        count = n;
    }
    T* data() { return entries.get(); }
    const T* data() const { return entries.get(); }
    T& operator[](size_t i) { return entries[i]; }
    const T& operator[](size_t i) const { return entries[i]; }
};

// The block's bytes behind the window that precedes them, the hash chains
// (each position's distance back to the one before with the same hash) and, once
// find_matches ran, every position's matches found nearest first, each
// longer than the one before: position i owns matches[first[i] .. first[i + 1]).
// Allocated once and reused for every block.
struct Block {
    Scratch<uint8_t> buffer;
    Scratch<int32_t> head;
    Scratch<int32_t> nearest;  // the last position with each hash of the shortest match's bytes
    Scratch<uint16_t> back;    // 0: no place before within 64 KB, far beyond any dictionary
    std::vector<Match> matches;
    std::vector<uint32_t> first;
    size_t lead = 0;  // window bytes before the block
    size_t size = 0;  // the block's own bytes
    unsigned hash_bits = MostHashBits;
    const uint8_t* data() const { return buffer.data() + lead; }
};

// What the search at one position hands on to the next: the positions
// already on their hash chains, the distances that matched last and the
// run of equal bytes that the last position searched lay in.
struct Finder {
    size_t inserted = 0;          // positions on the chains
    size_t nearest_inserted = 0;  // positions in the table of the nearest: one fewer
    unsigned recent[RecentDistances] = {};
    size_t run_start = 0;
    size_t run_end = 0;
};

// The place before q on its chain, or -1.
[[gnu::always_inline]] inline int32_t earlier_place(const Block& block, int32_t q) {
    const unsigned back = block.back[size_t(q)];
    return back != 0 ? q - int32_t(back) : -1;
}

// The block of `data`, `input_size` bytes in all, that begins at `start`,
// with the window before it; before the input the window holds zeros, as
// the decoder's does.
void load_block(Block& block, const uint8_t* data, size_t input_size, size_t start, const Variant& v);

// Clears the chains and puts the window before the block on them.
void start_chains(Block& block, const Variant& v, Finder& f);

// The longest match at buffer position p (length 0: none), after putting
// the positions up to p on their chains. Positions may be asked for in any
// order; one asked for after later ones still finds only matches that
// start before it.
Match longest_match(Block& block, size_t p, const Variant& v, const SearchLimits& limits, Finder& f);

// Every position's matches into block.matches and block.first, for the
// shortest-path parse; the chains started, perhaps already filled.
void find_matches(Block& block, const Variant& v, const SearchLimits& limits, Finder& f);

// A distance the parse took: it is tried at the positions after.
inline void remember_distance(Finder& f, unsigned distance) {
    unsigned* recent = f.recent;
    if (distance != recent[0] && distance != recent[1] && distance != recent[2] && distance != recent[3]) {
        std::memmove(recent + 1, recent, sizeof f.recent - sizeof recent[0]);
        recent[0] = distance;
    }
}

// Bytes the two places have in common, up to `limit`.
[[gnu::always_inline]] inline size_t common_length(const uint8_t* a, const uint8_t* b, size_t limit) {
    size_t n = 0;
    if constexpr (std::endian::native == std::endian::little) {
        for (; n + 8 <= limit; n += 8) {
            uint64_t x, y;
            std::memcpy(&x, a + n, 8);
            std::memcpy(&y, b + n, 8);
            if (x != y) return n + size_t(std::countr_zero(x ^ y) / 8);
        }
    }
    while (n < limit && a[n] == b[n]) ++n;
    return n;
}

// A hash in `bits` bits of the `count` bytes (2, 3 or 4) that `word`, four
// bytes read at a place, begins with. The slack after a block's bytes makes
// the four bytes readable at every place.
[[gnu::always_inline]] inline uint32_t hash_of(uint32_t word, unsigned count, unsigned bits) {
    if constexpr (std::endian::native == std::endian::big) word = __builtin_bswap32(word);
    const uint32_t key = count == 4 ? word : word & ((1u << (8 * count)) - 1);
    if (count == 2 && bits == 16) return key;
    return (key * 2654435761u) >> (32 - bits);
}

[[gnu::always_inline]] inline uint32_t word_at(const uint8_t* b, size_t p) {
    uint32_t word;
    std::memcpy(&word, b + p, 4);
    return word;
}

// The number of hash bits for an input of `size` bytes.
inline unsigned hash_bits_for(size_t size) {
    return std::clamp(unsigned(std::bit_width(size)), LeastHashBits, MostHashBits);
}

}  // namespace implode
