// SPDX-License-Identifier: MIT
// Our Imploding compressor. The input is taken in blocks of fixed size, so
// memory stays flat whatever the input's size. Each block is parsed into
// literals and matches, found by the match finder (implode_match_finder.h)
// over the block and the window before it, which before the start holds
// the decoder's cleared zeros. The default level makes one lazy pass under
// the bit costs of the trees of everything before the block, searching
// only the positions it weighs, and chooses its variant from a quick pass
// over a sample; the best level searches every position and refines each
// block by shortest-path searches over all their matches. At the end each
// tree gets optimal code lengths limited to 16 bits.
#include "tools/lib/implode_compress.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <memory>

#include "codecs/implode.h"
#include "tools/lib/implode_code_lengths.h"
#include "tools/lib/implode_match_finder.h"

namespace {

// The match finder's blocks, variants and hashes.
using namespace implode;

// How hard a level works. The default level and the trial make one lazy
// pass under the bit costs of the trees so far; the best level searches
// every position and refines each block by shortest paths.
struct Effort {
    SearchLimits search;       // how hard the search at a position works
    bool lazy;                 // one lazy pass, instead of shortest paths over every position's matches
    unsigned lookahead;        // positions the lazy pass looks ahead
    unsigned short_match;      // a match no longer than this is weighed against more positions:
    unsigned short_lookahead;  // as many as this
    unsigned rounds;           // shortest-path rounds per block
    unsigned distance_chain;   // candidates tried for a cheaper distance; 0: none
    unsigned all_lengths_to;   // the parse tries every length of a match up to this, then only its whole length
    bool thorough_trees;       // the final trees from every candidate length set
};

constexpr unsigned Unlimited = std::numeric_limits<unsigned>::max();
// A field left out is 0 or false.
constexpr Effort DefaultEffort{
    .search = {.chain = 48, .enough = Longest}, .lazy = true, .lookahead = 1, .short_match = 4, .short_lookahead = 2};
constexpr Effort BestEffort{.search = {.chain = 4096, .enough = Unlimited, .skip = Unlimited, .matches_kept = 32},
                            .lazy = false,
                            .rounds = 8,
                            .distance_chain = 4096,
                            .all_lengths_to = Unlimited,
                            .thorough_trees = true};

// length 0: a literal, `value` the byte; otherwise a match, `value` its distance.
struct Token {
    uint16_t length;
    uint16_t value;
};

unsigned length_symbol(unsigned length, const Variant& v) { return std::min(length - v.minimum_match, 63u); }
unsigned distance_symbol(unsigned distance, const Variant& v) { return (distance - 1) >> v.low_bits; }

// ---- the symbols of a parse ------------------------------------------------

struct TreeLengths {
    uint8_t literal[256];
    uint8_t length[64];
    uint8_t distance[64];
};

struct SymbolCounts {
    uint32_t literal[256];
    uint32_t length[64];
    uint32_t distance[64];
    uint64_t tokens;
    uint64_t literals;
    uint64_t long_lengths;  // matches whose length takes the extra byte
};

void count_token(SymbolCounts& counts, const Token& t, const Variant& v) {
    ++counts.tokens;
    if (t.length == 0) {
        ++counts.literal[t.value];
        ++counts.literals;
    } else {
        const unsigned symbol = length_symbol(t.length, v);
        ++counts.length[symbol];
        ++counts.distance[distance_symbol(t.value, v)];
        if (symbol == 63) ++counts.long_lengths;
    }
}

SymbolCounts counts_of(const std::vector<Token>& tokens, SymbolCounts counts, const Variant& v) {
    for (const Token& t : tokens) count_token(counts, t, v);
    return counts;
}

// Every token of the stream, compactly: a bit per token telling literal
// from match, and the matches. A literal's byte is read back from the
// input at its place.
struct TokenStore {
    std::vector<uint64_t> is_match;
    std::vector<Match> matches;
    size_t count = 0;

    void add(const Token& t) {
        if (count % 64 == 0) is_match.push_back(0);
        if (t.length != 0) {
            is_match.back() |= uint64_t(1) << (count % 64);
            matches.push_back(Match{t.length, t.value});
        }
        ++count;
    }

    template <class Visit> void for_each(const uint8_t* data, Visit visit) const {
        size_t match = 0, at = 0;
        for (size_t i = 0; i < count; ++i) {
            if (is_match[i / 64] >> (i % 64) & 1) {
                const Match m = matches[match++];
                visit(Token{m.length, m.distance});
                at += m.length;
            } else {
                visit(Token{0, data[at++]});
            }
        }
    }
};

// ---- bit costs -------------------------------------------------------------

unsigned literal_bits(unsigned byte, const TreeLengths& l, const Variant& v) {
    return 1 + (v.literal_tree ? l.literal[byte] : 8);
}

unsigned match_bits(unsigned length, unsigned distance, const TreeLengths& l, const Variant& v) {
    unsigned symbol = length_symbol(length, v);
    return 1 + v.low_bits + l.distance[distance_symbol(distance, v)] + l.length[symbol] + (symbol == 63 ? 8 : 0);
}

unsigned token_bits(const Token& t, const TreeLengths& l, const Variant& v) {
    return t.length == 0 ? literal_bits(t.value, l, v) : match_bits(t.length, t.value, l, v);
}

// ---- parsing ---------------------------------------------------------------

// Greedy with one step of lookahead: a match is put off by a literal when
// the next position starts a longer one.
std::vector<Token> lazy_parse(const Block& block) {
    const uint8_t* data = block.data();
    const size_t size = block.size;
    std::vector<Token> tokens;
    auto longest = [&](size_t i) -> Match {
        if (block.first[i] == block.first[i + 1]) return Match{0, 0};
        return block.matches[block.first[i + 1] - 1];
    };
    for (size_t i = 0; i < size;) {
        Match here = longest(i);
        if (here.length != 0 && i + 1 < size && longest(i + 1).length > here.length) here.length = 0;
        if (here.length == 0) {
            tokens.push_back(Token{0, data[i]});
            ++i;
        } else {
            tokens.push_back(Token{here.length, here.distance});
            i += here.length;
        }
    }
    return tokens;
}

// ---- the lazy pass ----------------------------------------------------

// The lazy pass looks up only the positions it weighs, each a few times
// at most and never far behind the furthest looked up: the longest match
// of the last few, each in the slot of its position.
constexpr size_t LookedUpSlots = 8;
constexpr uint32_t NoPosition = std::numeric_limits<uint32_t>::max();

struct LookedUp {
    uint32_t position;
    Match longest;
};

struct LazyPass {
    Finder finder;
    LookedUp looked_up[LookedUpSlots];
    // The bits of the block's literals before each position, modulo 2^16:
    // every stretch the pass weighs is far shorter.
    std::vector<uint16_t> literal_bits_before;
};

void start_lazy_pass(Block& block, const Variant& v, LazyPass& q) {
    start_chains(block, v, q.finder);
    std::fill(std::begin(q.looked_up), std::end(q.looked_up), LookedUp{NoPosition, Match{0, 0}});
}

Match longest_at(Block& block, size_t i, const Variant& v, const Effort& effort, LazyPass& q) {
    LookedUp& slot = q.looked_up[i % LookedUpSlots];
    if (slot.position == i) return slot.longest;
    slot.position = uint32_t(i);
    slot.longest = i + v.minimum_match > block.size ? Match{0, 0}
                                                    : longest_match(block, block.lead + i, v, effort.search, q.finder);
    return slot.longest;
}

// How many bytes earlier the match `here` at i may start, the tokens
// before it given way while their bytes agree at its distance: the
// literals before it, and a match before it by as many of its last bytes
// as make the two cheapest together, all of them when dropping it is
// cheapest (then the token before it is weighed in turn). Moving the
// boundary between two matches by a byte changes neither's distance, only
// their length codes; moved whenever the bytes agree, whatever the codes,
// it makes one of the two a byte shorter for nothing, and the shortest
// matches that result crowd the length tree.
size_t start_earlier(const Block& block, size_t i, const Match& here, const TreeLengths& l, const Variant& v,
                     std::vector<Token>& tokens) {
    const uint8_t* at = block.data() + i;
    // Byte k + 1 before i agrees at the match's distance, within the block,
    // the window and the longest match.
    auto agrees = [&](size_t k) {
        return k < i && k + 1 + here.distance <= i + block.lead && here.length + k < v.longest_match &&
               at[-ptrdiff_t(k) - 1] == at[-ptrdiff_t(k) - 1 - here.distance];
    };
    size_t back = 0;
    while (!tokens.empty()) {
        Token& before = tokens.back();
        if (before.length == 0) {
            if (!agrees(back)) break;
            tokens.pop_back();
            ++back;
            continue;
        }
        auto extended_bits = [&](size_t by) { return match_bits(unsigned(here.length + by), here.distance, l, v); };
        unsigned best_cut = 0;
        unsigned best_bits = match_bits(before.length, before.value, l, v) + extended_bits(back);
        unsigned cut = 1;
        for (; cut < before.length && agrees(back + cut - 1); ++cut) {
            if (before.length - cut < v.minimum_match) continue;
            const unsigned bits = match_bits(before.length - cut, before.value, l, v) + extended_bits(back + cut);
            if (bits < best_bits) {
                best_bits = bits;
                best_cut = cut;
            }
        }
        if (cut == before.length && agrees(back + cut - 1) && extended_bits(back + cut) < best_bits) {
            back += before.length;
            tokens.pop_back();
            continue;
        }
        before.length = uint16_t(before.length - best_cut);
        back += best_cut;
        break;
    }
    return back;
}

// Greedy with lookahead under the trees of `l`: a match gives way to a
// literal when one of the next positions starts a match that reaches
// further, saves more bits than this one and costs fewer bits per byte it
// covers, the literals before it counted in. The saving alone would put
// off a match for the same match one byte on whenever its last byte is a
// dearer literal than the byte it skips, a literal a time along a run; the
// cost per byte alone would give up a match for one that covers more at a
// loss. A short match saves little and a longer one often starts two
// bytes on: it is weighed against more positions.
void lazy_pass(Block& block, const TreeLengths& l, const Variant& v, const Effort& effort, LazyPass& q,
               std::vector<Token>& tokens) {
    const uint8_t* data = block.data();
    const size_t size = block.size;
    tokens.clear();
    q.literal_bits_before.resize(size + 1);
    q.literal_bits_before[0] = 0;
    for (size_t i = 0; i < size; ++i)
        q.literal_bits_before[i + 1] = uint16_t(q.literal_bits_before[i] + literal_bits(data[i], l, v));
    auto literals_bits = [&](size_t from, size_t to) {
        return unsigned(uint16_t(q.literal_bits_before[to] - q.literal_bits_before[from]));
    };
    // Bits the match at i saves over its bytes as literals.
    auto saving = [&](size_t i, Match m) {
        return int(literals_bits(i, i + m.length)) - int(match_bits(m.length, m.distance, l, v));
    };
    // The match `later`, j bytes after i, is better than `here` at i.
    auto better_later = [&](size_t i, Match here, size_t j, Match later) {
        if (later.length == 0 || j + later.length <= here.length) return false;
        if (saving(i + j, later) <= saving(i, here)) return false;
        const uint64_t later_bits = literals_bits(i, i + j) + match_bits(later.length, later.distance, l, v);
        return later_bits * here.length < uint64_t(match_bits(here.length, here.distance, l, v)) * (j + later.length);
    };
    for (size_t i = 0; i < size;) {
        const Match here = longest_at(block, i, v, effort, q);
        bool take = here.length != 0 && saving(i, here) > 0;
        const unsigned lookahead = here.length <= effort.short_match ? effort.short_lookahead : effort.lookahead;
        for (unsigned j = 1; take && j <= lookahead && i + j < size; ++j)
            take = !better_later(i, here, j, longest_at(block, i + j, v, effort, q));
        if (take) {
            const size_t back = start_earlier(block, i, here, l, v, tokens);
            tokens.push_back(Token{uint16_t(here.length + back), here.distance});
            remember_distance(q.finder, here.distance);
            i += here.length;
        } else {
            tokens.push_back(Token{0, data[i]});
            ++i;
        }
    }
}

// Before any token is counted the lazy pass weighs its choices under
// lengths guessed from the block: the literals as often as its bytes occur,
// short matches cheaper than long ones, every distance alike.
TreeLengths first_guess(const Block& block, const Variant& v) {
    TreeLengths l{};
    if (v.literal_tree) {
        uint32_t counts[256] = {};
        for (size_t i = 0; i < block.size; ++i) ++counts[block.data()[i]];
        choose_lengths(counts, 256, LengthSearch::Quick, l.literal);
    }
    for (unsigned s = 0; s < 64; ++s) l.length[s] = uint8_t(std::min(2 + s / 2, MaximumCodeLength));
    std::fill(std::begin(l.distance), std::end(l.distance), uint8_t(6));
    return l;
}

// The cheapest path through all positions of the block under the bit
// costs of `l`: each position's cost and the step that reaches it.
struct PathSearch {
    std::vector<uint32_t> cost;
    std::vector<Token> step;
    std::vector<uint32_t> next_matched;  // the first position from each on that has matches
};

// The bits of each literal, each distance symbol with its low bits and
// each match length under the trees of `l`.
struct PathCosts {
    uint32_t literal[256];
    uint32_t distance[64];
    uint32_t length[Longest + 1];
};

PathCosts path_costs(const TreeLengths& l, const Variant& v) {
    PathCosts c{};
    for (unsigned byte = 0; byte < 256; ++byte) c.literal[byte] = literal_bits(byte, l, v);
    for (unsigned symbol = 0; symbol < 64; ++symbol) c.distance[symbol] = 1 + v.low_bits + l.distance[symbol];
    for (unsigned n = v.minimum_match; n <= v.longest_match; ++n) {
        const unsigned symbol = length_symbol(n, v);
        c.length[n] = l.length[symbol] + (symbol == 63 ? 8 : 0);
    }
    return c;
}

// Every way the matches at position i reach on from its cost: each length
// up to `all_lengths_to` (below the lengths that take the extra byte), and
// beyond it the whole match and the positions inside it that have matches
// of their own.
void relax_matches(const Block& block, size_t i, const PathCosts& costs, const Variant& v, unsigned all_lengths_to,
                   PathSearch& search) {
    uint32_t* cost = search.cost.data();
    Token* step = search.step.data();
    const uint32_t* next_matched = search.next_matched.data();
    const unsigned long_from = v.minimum_match + 63;
    unsigned shortest = v.minimum_match;
    for (uint32_t m = block.first[i]; m < block.first[i + 1]; ++m) {
        const Match match = block.matches[m];
        const uint32_t base = cost[i] + costs.distance[distance_symbol(match.distance, v)];
        auto relax = [&](unsigned n) {
            const uint32_t c = base + costs.length[n];
            if (c < cost[i + n]) {
                cost[i + n] = c;
                step[i + n] = Token{uint16_t(n), match.distance};
            }
        };
        const unsigned last = std::min({unsigned(match.length), all_lengths_to, long_from - 1});
        for (unsigned n = shortest; n <= last; ++n) relax(n);
        // From `long_from` on every length costs the same. A position
        // without matches of its own is worth reaching only as the
        // match's end: a literal from it costs more than the longer match.
        if (all_lengths_to >= long_from && match.length > std::max(shortest, long_from))
            for (size_t j = next_matched[i + std::max(shortest, long_from)]; j < i + match.length;
                 j = next_matched[j + 1])
                relax(unsigned(j - i));
        if (std::max(last, shortest - 1) < match.length) relax(match.length);
        shortest = match.length + 1;
    }
}

void optimal_parse(const Block& block, const TreeLengths& l, const Variant& v, unsigned all_lengths_to,
                   PathSearch& search, std::vector<Token>& tokens) {
    const uint8_t* data = block.data();
    const size_t size = block.size;
    constexpr uint32_t Unreached = std::numeric_limits<uint32_t>::max();
    search.cost.assign(size + 1, Unreached);
    search.step.resize(size + 1);
    search.next_matched.resize(size + 1);
    uint32_t* next_matched = search.next_matched.data();
    next_matched[size] = uint32_t(size);
    for (size_t i = size; i-- > 0;)
        next_matched[i] = block.first[i] != block.first[i + 1] ? uint32_t(i) : next_matched[i + 1];
    const PathCosts costs = path_costs(l, v);
    uint32_t* cost = search.cost.data();
    Token* step = search.step.data();
    cost[0] = 0;
    for (size_t i = 0; i < size; ++i) {
        const uint32_t literal = cost[i] + costs.literal[data[i]];
        if (literal < cost[i + 1]) {
            cost[i + 1] = literal;
            step[i + 1] = Token{0, data[i]};
        }
        relax_matches(block, i, costs, v, all_lengths_to, search);
    }
    tokens.clear();
    for (size_t i = size; i > 0;) {
        tokens.push_back(step[i]);
        i -= step[i].length == 0 ? 1 : step[i].length;
    }
    std::reverse(tokens.begin(), tokens.end());
}

// The parse keeps the nearest distance for each length; a farther one of
// the same length may have a shorter code under the trees of `l`. Walks each
// match's hash chain for the cheapest distance that still covers it.
void cheapest_distances(std::vector<Token>& tokens, const Block& block, const TreeLengths& l, const Variant& v,
                        unsigned chain_limit) {
    const uint8_t* b = block.buffer.data();
    size_t p = block.lead;
    for (Token& t : tokens) {
        if (t.length != 0) {
            unsigned best_cost = l.distance[distance_symbol(t.value, v)];
            unsigned chain = chain_limit;
            for (int32_t q = earlier_place(block, int32_t(p)); q >= 0 && p - size_t(q) <= v.dictionary && chain-- > 0;
                 q = earlier_place(block, q)) {
                const unsigned distance = unsigned(p - size_t(q));
                const unsigned cost = l.distance[distance_symbol(distance, v)];
                if (cost >= best_cost || b[q + t.length - 1] != b[p + t.length - 1]) continue;
                if (std::memcmp(b + q, b + p, t.length) != 0) continue;
                best_cost = cost;
                t.value = uint16_t(distance);
            }
        }
        p += t.length == 0 ? 1 : t.length;
    }
}

// ---- the stream's layout ---------------------------------------------------

// Lengths for each tree and the zero bytes added at the end so that the
// decoder's stop rule (stop once all bits before the last byte are used)
// holds after the last symbol and not before.
struct Plan {
    TreeLengths lengths;
    unsigned padding;
    size_t bytes;
};

unsigned all_descriptions(const TreeLengths& l, const Variant& v) {
    return (v.literal_tree ? description_bytes(l.literal, 256) : 0) + description_bytes(l.length, 64) +
           description_bytes(l.distance, 64);
}

uint64_t data_bits(const SymbolCounts& c, const TreeLengths& l, const Variant& v) {
    uint64_t bits = 0;
    for (unsigned s = 0; s < 64; ++s)
        bits += uint64_t(c.length[s]) * l.length[s] + uint64_t(c.distance[s]) * l.distance[s];
    if (v.literal_tree)
        for (unsigned s = 0; s < 256; ++s) bits += uint64_t(c.literal[s]) * l.literal[s];
    else bits += 8 * c.literals;
    // Each token's flag bit; each match's low distance bits and the long lengths' extra byte.
    bits += c.tokens + (c.tokens - c.literals) * v.low_bits + 8 * c.long_lengths;
    return bits;
}

// Padding bytes that make the stop rule fall on the last symbol, or -1.
int padding_needed(uint64_t total_bits, uint64_t last_bits, size_t token_count) {
    if (token_count <= 1) return 0;
    uint64_t bytes = (total_bits + 7) / 8;
    uint64_t before_last = total_bits - last_bits;
    if (before_last < 8 * (bytes - 1)) return 0;
    if (total_bits % 8 == 0) return 1;  // an all-spare last byte
    return -1;
}

size_t plan_size(uint64_t total_bits, int padding) { return size_t((total_bits + 7) / 8) + size_t(padding); }

// The quick plan compares parses: a few length sets per tree, repaired
// cheaply where they run past 16 bits, and a stream that needs the swap
// below counted one byte longer. The final plan limits the lengths exactly
// and makes the swap; a thorough plan tries every length set.
Plan plan_stream(const SymbolCounts& counts, const Token& last_token, const Variant& v, bool final, bool thorough) {
    Plan plan{};
    const LengthSearch search = thorough ? LengthSearch::Thorough : final ? LengthSearch::Exact : LengthSearch::Quick;
    if (v.literal_tree) choose_lengths(counts.literal, 256, search, plan.lengths.literal);
    choose_lengths(counts.length, 64, search, plan.lengths.length);
    choose_lengths(counts.distance, 64, search, plan.lengths.distance);

    const uint64_t body = data_bits(counts, plan.lengths, v);
    const uint64_t total = 8ull * all_descriptions(plan.lengths, v) + body;
    const uint64_t last_bits = counts.tokens == 0 ? 0 : token_bits(last_token, plan.lengths, v);
    int padding = padding_needed(total, last_bits, counts.tokens);
    size_t best = padding < 0 ? std::numeric_limits<size_t>::max() : plan_size(total, padding);
    plan.padding = unsigned(std::max(padding, 0));
    plan.bytes = padding < 0 ? plan_size(total, 1) : best;
    if (padding == 0 || !final || last_token.length != 0 || !v.literal_tree) return plan;

    // The last symbol is a literal whose code is so short that the symbol
    // before it also reaches into the last byte. A spare zero byte behind it
    // would satisfy the stop rule, but a standard decoder counts the bytes
    // it reads and warns of one too many: the stream ends with its last
    // code. Swapping that literal's length with another symbol's keeps the
    // code complete and lengthens the last symbol; one of 8 bits or more
    // always works. The cheapest swap without padding wins.
    TreeLengths trial = plan.lengths;
    TreeLengths best_lengths = plan.lengths;
    unsigned best_padding = plan.padding;
    best = std::numeric_limits<size_t>::max();
    const unsigned last = last_token.value;
    for (unsigned other = 0; other < 256; ++other) {
        if (trial.literal[other] == trial.literal[last]) continue;
        std::swap(trial.literal[other], trial.literal[last]);
        int64_t change = (int64_t(counts.literal[last]) - int64_t(counts.literal[other])) *
                         (int64_t(trial.literal[last]) - int64_t(trial.literal[other]));
        uint64_t trial_total = 8ull * all_descriptions(trial, v) + uint64_t(int64_t(body) + change);
        int trial_padding = padding_needed(trial_total, token_bits(last_token, trial, v), counts.tokens);
        if (trial_padding == 0 && plan_size(trial_total, 0) < best) {
            best = plan_size(trial_total, trial_padding);
            best_lengths = trial;
            best_padding = unsigned(trial_padding);
        }
        std::swap(trial.literal[other], trial.literal[last]);
    }
    if (best == std::numeric_limits<size_t>::max()) return plan;
    plan.lengths = best_lengths;
    plan.padding = best_padding;
    plan.bytes = best;
    return plan;
}

// ---- the blocks ------------------------------------------------------------

Token last_of(const std::vector<Token>& tokens) { return tokens.empty() ? Token{} : tokens.back(); }

// Refines a parse of one block (`best_tokens`) under the trees of
// everything before it (`before`) by shortest-path searches, for up to the
// effort's rounds while the stream shrinks.
void refine_parse(const Block& block, const SymbolCounts& before, const Variant& v, const Effort& effort,
                  PathSearch& search, std::vector<Token>& best_tokens) {
    Plan best_plan = plan_stream(counts_of(best_tokens, before, v), last_of(best_tokens), v, false, false);
    TreeLengths model = best_plan.lengths;
    std::vector<Token> tokens;
    for (unsigned round = 0; round < effort.rounds; ++round) {
        optimal_parse(block, model, v, effort.all_lengths_to, search, tokens);
        if (effort.distance_chain) cheapest_distances(tokens, block, model, v, effort.distance_chain);
        Plan plan = plan_stream(counts_of(tokens, before, v), last_of(tokens), v, false, false);
        model = plan.lengths;
        if (plan.bytes < best_plan.bytes) {
            best_plan = plan;
            std::swap(best_tokens, tokens);
        } else if (round > 1) {
            break;
        }
    }
}

// Parses the whole input block by block: the counts of all tokens, and
// the tokens themselves when `store` is given. The lazy pass weighs each
// block under the trees of everything before it.
SymbolCounts parse_all(const uint8_t* data, size_t size, const Variant& v, const Effort& effort, TokenStore* store,
                       Token& last) {
    SymbolCounts counts{};
    last = Token{};
    Block block;
    PathSearch search;
    LazyPass lazy;
    Finder finder;
    std::vector<Token> tokens;
    for (size_t start = 0; start < size; start += BlockSize) {
        load_block(block, data, size, start, v);
        if (effort.lazy) {
            start_lazy_pass(block, v, lazy);
            const TreeLengths model =
                counts.tokens == 0 ? first_guess(block, v) : plan_stream(counts, last, v, false, false).lengths;
            lazy_pass(block, model, v, effort, lazy, tokens);
        } else {
            start_chains(block, v, finder);
            find_matches(block, v, effort.search, finder);
            tokens = lazy_parse(block);
            refine_parse(block, counts, v, effort, search, tokens);
        }
        for (const Token& t : tokens) {
            count_token(counts, t, v);
            if (store) store->add(t);
        }
        if (!tokens.empty()) last = tokens.back();
    }
    return counts;
}

// ---- writing ---------------------------------------------------------------

// Bits go out least significant first, gathered 32 at a time into a
// buffer held a word longer than what it has written.
struct BitWriter {
    std::vector<uint8_t> bytes;
    size_t used = 0;  // bytes written
    uint64_t pending = 0;
    unsigned pending_bits = 0;

    explicit BitWriter(size_t expected) : bytes(expected + 8) {}

    // At most 32 bits at a time.
    void put_bits(uint32_t value, unsigned count) {
        pending |= uint64_t(value & ((uint64_t(1) << count) - 1)) << pending_bits;
        pending_bits += count;
        if (pending_bits < 32) return;
        if (used + 8 > bytes.size()) bytes.resize(2 * bytes.size());
        for (unsigned k = 0; k < 4; ++k) bytes[used + k] = uint8_t(pending >> (8 * k));
        used += 4;
        pending >>= 32;
        pending_bits -= 32;
    }
    void finish() {
        for (; pending_bits > 0; pending_bits = pending_bits > 8 ? pending_bits - 8 : 0) {
            bytes[used++] = uint8_t(pending);
            pending >>= 8;
        }
        bytes.resize(used);
    }
};

// The decoder walks its tree from a code's most significant bit, so each
// code goes out reversed.
uint32_t reversed(uint32_t code, unsigned length) {
    uint32_t r = 0;
    for (unsigned i = 0; i < length; ++i) r |= ((code >> i) & 1u) << (length - 1 - i);
    return r;
}

void stream_codes(const uint8_t* lengths, unsigned n, uint32_t* codes) {
    uint16_t assigned[256];
    assign_codes(lengths, n, assigned);
    for (unsigned s = 0; s < n; ++s) codes[s] = reversed(assigned[s], lengths[s]);
}

void write_description(BitWriter& out, const uint8_t* lengths, unsigned n) {
    std::vector<uint8_t> runs;
    for (unsigned i = 0; i < n;) {
        unsigned j = i;
        while (j < n && j - i < 16 && lengths[j] == lengths[i]) ++j;
        runs.push_back(uint8_t((j - i - 1) << 4 | (lengths[i] - 1)));
        i = j;
    }
    out.put_bits(unsigned(runs.size() - 1), 8);
    for (uint8_t r : runs) out.put_bits(r, 8);
}

std::vector<uint8_t> write_stream(const uint8_t* data, const TokenStore& tokens, const Plan& plan, const Variant& v) {
    const TreeLengths& l = plan.lengths;
    uint32_t literal_codes[256], length_codes[64], distance_codes[64];
    BitWriter out(plan.bytes);
    if (v.literal_tree) {
        stream_codes(l.literal, 256, literal_codes);
        write_description(out, l.literal, 256);
    }
    stream_codes(l.length, 64, length_codes);
    write_description(out, l.length, 64);
    stream_codes(l.distance, 64, distance_codes);
    write_description(out, l.distance, 64);
    tokens.for_each(data, [&](const Token& t) {
        if (t.length == 0) {
            if (v.literal_tree) out.put_bits(1u | literal_codes[t.value] << 1, 1 + l.literal[t.value]);
            else out.put_bits(1u | unsigned(t.value) << 1, 9);
            return;
        }
        unsigned d = t.value - 1u;
        out.put_bits(d << 1 & ((1u << (v.low_bits + 1)) - 1), 1 + v.low_bits);
        unsigned upper = d >> v.low_bits;
        out.put_bits(distance_codes[upper], l.distance[upper]);
        unsigned symbol = length_symbol(t.length, v);
        out.put_bits(length_codes[symbol], l.length[symbol]);
        if (symbol == 63) out.put_bits(t.length - v.minimum_match - 63, 8);
    });
    out.finish();
    out.bytes.insert(out.bytes.end(), plan.padding, 0);
    return std::move(out.bytes);
}

constexpr uint16_t AllFlags[] = {6, 4, 2, 0};
// The default level chooses its variant from a quick pass over a sample:
// the whole input up to TrialWhole, else slices of TrialSlice spread evenly
// over it, a sixteenth of it up to TrialMost.
constexpr size_t TrialSlice = size_t{16} * 1024;
constexpr size_t TrialWhole = 2 * TrialSlice;
constexpr size_t TrialMost = size_t{256} * 1024;
// The estimate with the literal tree keeps the parse without it, whose
// matches of 2 the tree's own parse would mostly cover with longer ones:
// it comes out this much too large.
constexpr double CodedEstimateSlackPercent = 1.5;
// An input no larger than the small dictionary gains nothing from the large one.
constexpr size_t SmallDictionary = 4096;

// The sample's bytes, followed by CompareSlack zeros.
struct TrialSample {
    std::vector<uint8_t> bytes;
    size_t size;
};

TrialSample trial_sample(const uint8_t* data, size_t size) {
    TrialSample sample;
    if (size <= TrialWhole) {
        sample.size = size;
        sample.bytes.resize(size + CompareSlack);
        std::copy(data, data + size, sample.bytes.begin());
        return sample;
    }
    const size_t wanted = std::clamp(size / 16, TrialWhole, TrialMost);
    const size_t slices = wanted / TrialSlice;
    sample.size = slices * TrialSlice;
    sample.bytes.resize(sample.size + CompareSlack);
    for (size_t k = 0; k < slices; ++k) {
        const size_t start = (size - TrialSlice) / (slices - 1) * k;
        std::copy(data + start, data + start + TrialSlice, sample.bytes.begin() + ptrdiff_t(k * TrialSlice));
    }
    return sample;
}

// The trial's parse, counted for both variants at once: greedy, each
// place matched against the nearest earlier place with the same three bytes
// (else two), one table each and no chains. A match of 2 is two literals
// to the variant with the literal tree.
struct TrialCounts {
    SymbolCounts plain{}, coded{};
    Token plain_last{}, coded_last{};
};

// Each table holds a place plus one, 0 for none: two bytes a place where
// the sample is short enough, so that the tables take half the pages.
template <class Place>
TrialCounts trial_counts_in(const TrialSample& sample, const Variant& plain, const Variant& coded) {
    TrialCounts t;
    const size_t size = sample.size;
    const uint8_t* b = sample.bytes.data();
    const unsigned bits = hash_bits_for(size);
    const size_t entries = size_t(2) << bits;
    const auto tables = std::make_unique_for_overwrite<Place[]>(entries);
    std::memset(tables.get(), 0, entries * sizeof(Place));
    Place* three = tables.get();
    Place* two = three + (size_t(1) << bits);
    auto insert = [&](size_t p) {
        const uint32_t word = word_at(b, p);
        three[hash_of(word, 3, bits)] = Place(p + 1);
        two[hash_of(word, 2, bits)] = Place(p + 1);
    };
    auto length_from = [&](Place stored, size_t p, size_t limit) -> size_t {
        if (stored == 0 || p - (stored - 1u) > plain.dictionary) return 0;
        return common_length(b + (stored - 1u), b + p, limit);
    };
    for (size_t p = 0; p < size;) {
        const size_t limit = std::min<size_t>(plain.longest_match, size - p);
        const uint32_t word = word_at(b, p);
        Place stored = three[hash_of(word, 3, bits)];
        size_t length = p + 3 <= size ? length_from(stored, p, limit) : 0;
        if (length < 3) {
            stored = two[hash_of(word, 2, bits)];
            length = p + 2 <= size ? std::min<size_t>(length_from(stored, p, limit), 2) : 0;
        }
        if (length < 2) {
            const Token literal{0, b[p]};
            count_token(t.plain, t.plain_last = literal, plain);
            count_token(t.coded, t.coded_last = literal, coded);
            insert(p++);
            continue;
        }
        const Token match{uint16_t(length), uint16_t(p + 1 - stored)};
        count_token(t.plain, t.plain_last = match, plain);
        if (length >= coded.minimum_match) {
            count_token(t.coded, t.coded_last = match, coded);
        } else {
            for (size_t k = 0; k < length; ++k) count_token(t.coded, t.coded_last = Token{0, b[p + k]}, coded);
        }
        for (size_t k = 0; k < length; ++k) insert(p + k);
        p += length;
    }
    return t;
}

TrialCounts trial_counts(const TrialSample& sample, const Variant& plain, const Variant& coded) {
    return sample.size < UINT16_MAX ? trial_counts_in<uint16_t>(sample, plain, coded)
                                    : trial_counts_in<uint32_t>(sample, plain, coded);
}

// The large dictionary, unless the whole input fits in the small one (each
// match then saves a bit). The literal tree or not: the trial's counts of
// a sample, with and without it; the smaller of the two estimates wins.
uint16_t chosen_flags(const uint8_t* data, size_t size) {
    const uint16_t dictionary = size <= SmallDictionary ? 0 : ImplodeLargeDictionary;
    const Variant plain = variant_for(dictionary), coded = variant_for(dictionary | ImplodeLiteralTree);
    const TrialSample sample = trial_sample(data, size);
    const TrialCounts t = trial_counts(sample, plain, coded);
    const SymbolCounts& plain_counts = t.plain;
    const SymbolCounts& coded_counts = t.coded;
    const Token plain_last = t.plain_last, coded_last = t.coded_last;
    // The sample's symbols stand for the whole input's; the trees are described once.
    const double scale = double(size) / double(std::max<size_t>(sample.size, 1));
    auto whole_bytes = [&](const SymbolCounts& counts, const Token& last, const Variant& v) {
        const Plan plan = plan_stream(counts, last, v, false, false);
        const double descriptions = all_descriptions(plan.lengths, v);
        return (double(plan.bytes) - descriptions) * scale + descriptions;
    };
    const double plain_bytes = whole_bytes(plain_counts, plain_last, plain);
    const double coded_bytes = whole_bytes(coded_counts, coded_last, coded);
    return plain_bytes * 100 < coded_bytes * (100 - CodedEstimateSlackPercent)
               ? dictionary
               : uint16_t(dictionary | ImplodeLiteralTree);
}

std::vector<uint8_t> compress_at(const uint8_t* data, size_t size, uint16_t flags, const Effort& effort) {
    const Variant v = variant_for(flags);
    TokenStore tokens;
    Token last;
    const SymbolCounts counts = parse_all(data, size, v, effort, &tokens, last);
    return write_stream(data, tokens, plan_stream(counts, last, v, true, effort.thorough_trees), v);
}

}  // namespace

// The best level's search finds the shortest paths through far more
// matches, but its trees follow from its own parse: where the default's
// lazy pass happens to come out smaller, that stream is kept.
std::vector<uint8_t> implode_compress(const uint8_t* data, size_t size, uint16_t flags, ImplodeLevel level) {
    std::vector<uint8_t> stream = compress_at(data, size, flags, DefaultEffort);
    if (level != ImplodeLevel::Best) return stream;
    std::vector<uint8_t> best = compress_at(data, size, flags, BestEffort);
    return best.size() <= stream.size() ? best : stream;
}

ImplodedStream implode_smallest(const uint8_t* data, size_t size, ImplodeLevel level) {
    if (level != ImplodeLevel::Best) {
        const uint16_t flags = chosen_flags(data, size);
        return ImplodedStream{flags, implode_compress(data, size, flags, level)};
    }
    ImplodedStream best{0, {}};
    for (uint16_t flags : AllFlags) {
        std::vector<uint8_t> stream = implode_compress(data, size, flags, level);
        if (best.stream.empty() || stream.size() < best.stream.size()) best = ImplodedStream{flags, std::move(stream)};
    }
    return best;
}
