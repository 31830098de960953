// SPDX-License-Identifier: MIT
// The Imploding compressor's match finder. Hash chains link the places
// that share one byte more than the shortest match; a table of the nearest
// place with the shortest match's bytes finds those. Distances that just
// matched and the ends of runs of one byte are tried beside the chains.
#include "tools/lib/implode_match_finder.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <iterator>

#include "codecs/implode.h"

namespace implode {

namespace {

// Before the input the window holds the decoder's zeros; the parse keeps as
// many of them as the longest match, which is all a run of zeros at the
// start needs.
constexpr size_t ZeroLead = Longest + 1;

// The matches at one position, longest last.
struct Candidates {
    Match found[MostMatchesKept];
    unsigned count = 0;
    unsigned best;   // the longest length so far
    unsigned kept;   // at most this many
    unsigned limit;  // the longest length possible here

    // Records the match when it is longer than all before it; true when it
    // reaches `limit` or `enough`.
    bool consider(const uint8_t* here, const uint8_t* there, unsigned distance, unsigned enough) {
        // Only a candidate that agrees up to the longest length so far can
        // be longer: its last four bytes there reject most at once.
        if (best >= 3) {
            uint32_t x, y;
            std::memcpy(&x, there + best - 3, 4);
            std::memcpy(&y, here + best - 3, 4);
            if (x != y) return false;
        } else if (there[best] != here[best]) {
            return false;
        }
        const unsigned length = unsigned(common_length(there, here, limit));
        if (length <= best) return false;
        best = length;
        // Past the cap the longest so far gives way to the longer one.
        found[count == kept ? count - 1 : count++] = Match{uint16_t(length), uint16_t(distance)};
        return length == limit || length >= enough;
    }
};

[[gnu::always_inline]] inline uint32_t hash_at(const uint8_t* b, size_t p, unsigned count, unsigned bits) {
    return hash_of(word_at(b, p), count, bits);
}

// The chains link the places that share one byte more than the shortest
// match: far fewer candidates, each likely to go on. The shortest matches
// come from the table of the nearest place with their bytes. The search is
// compiled for each shortest match (2 or 3), so that its hashes and masks
// are constants.
unsigned chain_bytes(const Variant& v) { return v.minimum_match + 1; }

// The bytes of the shortest match in a word read at a place.
template <unsigned Minimum> constexpr uint32_t shortest_mask() {
    constexpr uint32_t mask = (1u << (8 * Minimum)) - 1;
    return std::endian::native == std::endian::little ? mask : ~0u << (32 - 8 * Minimum);
}

// A table's entry for no place: every byte 0x80, a place so far before any
// that it is out of every reach.
constexpr int EmptyByte = 0x80;

// The link from p back to q, the last place before it with its hash.
[[gnu::always_inline]] inline uint16_t back_to(size_t p, int32_t q) {
    const uint64_t distance = uint64_t(int64_t(p) - q);
    return distance <= UINT16_MAX ? uint16_t(distance) : 0;
}

// Puts the positions up to `last` on their chains.
template <unsigned Minimum> [[gnu::always_inline]] inline void insert_through(Block& block, size_t last, Finder& f) {
    const uint8_t* b = block.buffer.data();
    int32_t* head = block.head.data();
    uint16_t* back = block.back.data();
    const size_t stop = std::min(last + 1, block.lead + block.size + 1 - Minimum);
    const unsigned bits = block.hash_bits;
    int32_t* nearest = block.nearest.data();
    // The search at `last` wants the nearest place before it: the table of
    // the nearest is one place behind the chains.
    if (f.nearest_inserted < f.inserted && f.nearest_inserted < std::min(stop, last)) {
        nearest[hash_at(b, f.nearest_inserted, Minimum, bits)] = int32_t(f.nearest_inserted);
        ++f.nearest_inserted;
    }
    for (size_t p = f.inserted; p < stop; ++p) {
        const uint32_t word = word_at(b, p);
        const uint32_t h = hash_of(word, Minimum + 1, bits);
        back[p] = back_to(p, head[h]);
        head[h] = int32_t(p);
        if (p < last) nearest[hash_of(word, Minimum, bits)] = int32_t(p);
    }
    f.inserted = std::max(f.inserted, stop);
    f.nearest_inserted = std::max(f.nearest_inserted, std::min(stop, last));
}

// The search at buffer position p: its place, its limits and the matches
// found so far.
struct Search {
    const Block& block;
    size_t p;
    const uint8_t* here;
    size_t dictionary;
    unsigned enough;
    Candidates& c;

    bool consider_back(size_t distance) { return c.consider(here, here - distance, unsigned(distance), enough); }
};

// The places on p's chain, nearest first, up to `chain` of them; true when
// the search is done. `covered`: every place of the chain up to this
// distance was considered.
template <unsigned Minimum> [[gnu::always_inline]] inline bool walk_chain(Search& s, unsigned chain, size_t& covered) {
    const uint16_t* back = s.block.back.data();
    covered = s.dictionary;
    for (size_t distance = 0; back[s.p - distance] != 0; --chain) {
        if (chain == 0) {
            covered = distance;
            return false;
        }
        distance += back[s.p - distance];
        if (distance > s.dictionary) return false;
        if (s.consider_back(distance)) return true;
    }
    return false;
}

// Distances that just matched often match again (rows of a picture,
// records of a table) behind a crowd of nearer candidates. Only a place
// whose first bytes agree is worth considering. One the chain's walk
// covered was considered already if it shares one byte more than the
// shortest match; if not, it is no longer than a match found already.
template <unsigned Minimum> [[gnu::always_inline]] inline bool try_recent(Search& s, const Finder& f, size_t covered) {
    constexpr uint32_t mask = shortest_mask<Minimum>();
    const uint32_t first_bytes = word_at(s.here, 0) & mask;
    const size_t unexplored = s.c.best >= Minimum ? covered : 0;
    for (unsigned r = 0; r < RecentDistances; ++r) {
        const unsigned recent = f.recent[r];
        // 0, none yet, wraps round to fail the test of reach.
        if (recent - 1u < s.p && recent > unexplored && (word_at(s.here - recent, 0) & mask) == first_bytes &&
            s.consider_back(recent))
            return true;
    }
    return false;
}

// In a run of one byte every candidate of the run's chain stops where the
// run stops. The chain of the bytes where it ends finds the places that go
// on as this one does.
template <unsigned Minimum> void follow_run(Search& s, Finder& f, unsigned chain) {
    const Block& block = s.block;
    const uint8_t* b = block.buffer.data();
    const size_t p = s.p, end = block.lead + block.size;
    if (p < f.run_start || p >= f.run_end) {
        f.run_start = p;
        f.run_end = p + 1;
        while (f.run_end < end && b[f.run_end] == b[p]) ++f.run_end;
    }
    const size_t run = f.run_end - p;
    if (s.c.best >= s.c.limit || s.c.best > run || run < Minimum || f.run_end + Minimum > end) return;
    for (int32_t q = block.head[hash_at(b, f.run_end - 1, Minimum + 1, block.hash_bits)];
         q >= int32_t(run - 1) && chain-- > 0; q = earlier_place(block, q)) {
        const size_t start = size_t(q) - (run - 1);
        if (start >= p) continue;
        if (p - start > s.dictionary) break;
        if (s.consider_back(p - start)) break;
    }
}

// The matches at buffer position p, which is on its chain, into `c`. A
// position searched after later ones were put on the chains still finds
// only matches that start before it.
template <unsigned Minimum>
void search_position(const Block& block, size_t p, const Variant& v, const SearchLimits& limits, Finder& f,
                     Candidates& c) {
    c.count = 0;
    c.best = Minimum - 1;
    c.limit = unsigned(std::min<size_t>(v.longest_match, block.lead + block.size - p));
    Search s{block, p, block.buffer.data() + p, v.dictionary, limits.enough, c};
    size_t covered = 0;
    if (walk_chain<Minimum>(s, limits.chain, covered)) return;
    if (c.best < Minimum + 1) {
        const int32_t q = block.nearest[hash_at(block.buffer.data(), p, Minimum, block.hash_bits)];
        if (q >= 0 && size_t(q) < p && p - size_t(q) <= s.dictionary && s.consider_back(p - size_t(q))) return;
    }
    if (try_recent<Minimum>(s, f, covered)) return;
    follow_run<Minimum>(s, f, limits.chain);
}

template <unsigned Minimum>
Match longest_match_of(Block& block, size_t p, const Variant& v, const SearchLimits& limits, Finder& f) {
    insert_through<Minimum>(block, p, f);
    Candidates c;
    c.kept = 1;
    search_position<Minimum>(block, p, v, limits, f, c);
    return c.count ? c.found[c.count - 1] : Match{0, 0};
}

template <unsigned Minimum>
void find_matches_of(Block& block, const Variant& v, const SearchLimits& limits, Finder& f) {
    const size_t lead = block.lead;
    const size_t end = lead + block.size;
    block.matches.clear();
    block.matches.reserve(block.size + 1);
    block.first.resize(block.size + 1);
    uint32_t* first = block.first.data();
    std::fill(std::begin(f.recent), std::end(f.recent), 0u);
    f.run_start = f.run_end = 0;
    size_t searched_from = lead;  // positions before it lie inside a long match
    Candidates c;
    c.kept = std::min(limits.matches_kept, MostMatchesKept);
    for (size_t p = lead; p < end; ++p) {
        first[p - lead] = uint32_t(block.matches.size());
        if (p + Minimum > end) continue;
        insert_through<Minimum>(block, p, f);
        if (p < searched_from) continue;
        search_position<Minimum>(block, p, v, limits, f, c);
        if (c.count == 0) continue;
        block.matches.insert(block.matches.end(), c.found, c.found + c.count);
        remember_distance(f, c.found[c.count - 1].distance);
        if (c.best >= limits.skip) searched_from = p + c.best;
    }
    first[block.size] = uint32_t(block.matches.size());
}

}  // namespace

Variant variant_for(uint16_t flags) {
    Variant v;
    v.literal_tree = flags & ImplodeLiteralTree;
    bool large = flags & ImplodeLargeDictionary;
    v.dictionary = large ? 8192 : 4096;
    v.low_bits = large ? 7 : 6;
    v.minimum_match = v.literal_tree ? 3 : 2;
    v.longest_match = v.minimum_match + 63 + 255;
    return v;
}

void load_block(Block& block, const uint8_t* data, size_t input_size, size_t start, const Variant& v) {
    const size_t size = std::min(BlockSize, input_size - start);
    block.lead = start == 0 ? std::min<size_t>(v.dictionary, ZeroLead) : v.dictionary;
    block.size = size;
    block.hash_bits = hash_bits_for(size);
    block.buffer.hold(block.lead + size + CompareSlack);
    uint8_t* b = block.buffer.data();
    const size_t carried = std::min<size_t>(start, v.dictionary);
    std::memset(b, 0, block.lead - carried);
    if (carried) std::memcpy(b + block.lead - carried, data + start - carried, carried);
    if (size) std::memcpy(b + block.lead, data + start, size);
    std::memset(b + block.lead + size, 0, CompareSlack);
}

void start_chains(Block& block, const Variant& v, Finder& f) {
    const size_t entries = size_t(1) << block.hash_bits;
    block.head.hold(entries);
    block.nearest.hold(entries);
    std::memset(block.head.data(), EmptyByte, entries * sizeof block.head[0]);
    std::memset(block.nearest.data(), EmptyByte, entries * sizeof block.nearest[0]);
    block.back.hold(block.lead + block.size);
    f = Finder{};
    const size_t end = block.lead + block.size;
    const uint8_t* b = block.buffer.data();
    const unsigned long_bytes = chain_bytes(v);
    for (size_t p = 0; p < block.lead && p + v.minimum_match <= end; ++p) {
        const uint32_t h = hash_at(b, p, long_bytes, block.hash_bits);
        block.back[p] = back_to(p, block.head[h]);
        block.head[h] = int32_t(p);
        block.nearest[hash_at(b, p, v.minimum_match, block.hash_bits)] = int32_t(p);
    }
    f.inserted = f.nearest_inserted = block.lead;
}

Match longest_match(Block& block, size_t p, const Variant& v, const SearchLimits& limits, Finder& f) {
    return v.minimum_match == 2 ? longest_match_of<2>(block, p, v, limits, f)
                                : longest_match_of<3>(block, p, v, limits, f);
}

void find_matches(Block& block, const Variant& v, const SearchLimits& limits, Finder& f) {
    if (v.minimum_match == 2) find_matches_of<2>(block, v, limits, f);
    else find_matches_of<3>(block, v, limits, f);
}

}  // namespace implode
