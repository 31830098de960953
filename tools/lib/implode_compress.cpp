// Our Imploding compressor. The data is parsed into literals and matches
// (hash chains over a window preceded by zeros, as the decoder's cleared
// window is), the parse is refined by a shortest-path search over the bit
// costs of the previous round's trees, and each tree gets optimal code
// lengths limited to 16 bits. The smallest stream measured wins.
#include "tools/lib/implode_compress.h"

#include <algorithm>
#include <cstring>
#include <limits>
#include <numeric>

#include "resources/implode.h"

namespace {

constexpr unsigned MaximumCodeLength = 16;

struct Variant {
    bool literal_tree;
    unsigned dictionary;     // 4096 or 8192
    unsigned low_bits;       // distance bits stored directly: 6 or 7
    unsigned minimum_match;  // 2 or 3
    unsigned longest_match;  // minimum + 63 + 255
};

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

struct Match {
    uint16_t length;
    uint16_t distance;  // 1..dictionary
};

// length 0: a literal, `value` the byte; otherwise a match, `value` its distance.
struct Token {
    uint16_t length;
    uint16_t value;
};

// ---- match finder ----------------------------------------------------------

// For every position, the matches found nearest first, each longer than
// the one before; position i owns matches[first[i] .. first[i + 1]).
struct MatchTable {
    std::vector<Match> matches;
    std::vector<uint32_t> first;
    // The window with its leading zeros and the hash chains (each position's
    // link to the one before with the same hash), for choosing distances again.
    std::vector<uint8_t> buffer;
    std::vector<int32_t> previous;
    size_t lead;
};

MatchTable find_matches(const uint8_t* data, size_t size, const Variant& v) {
    const size_t lead = v.dictionary;  // the zeros the decoder's window starts with
    const size_t end = lead + size;
    std::vector<uint8_t> buffer(end, 0);
    if (size) std::memcpy(buffer.data() + lead, data, size);
    const uint8_t* b = buffer.data();

    auto hash = [&](size_t p) -> uint32_t {
        if (v.minimum_match == 2) return uint32_t(b[p]) << 8 | b[p + 1];
        return ((uint32_t(b[p]) << 16 | uint32_t(b[p + 1]) << 8 | b[p + 2]) * 2654435761u) >> 16;
    };
    std::vector<int32_t> head(65536, -1);
    std::vector<int32_t> previous(end, -1);
    auto insert = [&](size_t p) {
        uint32_t h = hash(p);
        previous[p] = head[h];
        head[h] = int32_t(p);
    };
    const unsigned chain_limit = size > (1u << 20) ? 96 : 4096;

    MatchTable table;
    table.first.resize(size + 1);
    for (size_t p = 0; p < lead && p + v.minimum_match <= end; ++p) insert(p);
    for (size_t p = lead; p < end; ++p) {
        table.first[p - lead] = uint32_t(table.matches.size());
        if (p + v.minimum_match > end) continue;
        const size_t limit = std::min<size_t>(v.longest_match, end - p);
        size_t best = v.minimum_match - 1;
        unsigned chain = chain_limit;
        for (int32_t q = head[hash(p)]; q >= 0 && p - size_t(q) <= v.dictionary && chain-- > 0;
             q = previous[q]) {
            if (b[q + best] != b[p + best]) continue;
            size_t length = 0;
            while (length < limit && b[q + length] == b[p + length]) ++length;
            if (length > best) {
                best = length;
                table.matches.push_back(Match{uint16_t(length), uint16_t(p - size_t(q))});
                if (length == limit) break;
            }
        }
        insert(p);
    }
    table.first[size] = uint32_t(table.matches.size());
    table.buffer = std::move(buffer);
    table.previous = std::move(previous);
    table.lead = lead;
    return table;
}

// ---- code lengths ----------------------------------------------------------

struct TreeLengths {
    uint8_t literal[256];
    uint8_t length[64];
    uint8_t distance[64];
};

struct SymbolCounts {
    uint32_t literal[256];
    uint32_t length[64];
    uint32_t distance[64];
};

unsigned length_symbol(unsigned length, const Variant& v) { return std::min(length - v.minimum_match, 63u); }
unsigned distance_symbol(unsigned distance, const Variant& v) { return (distance - 1) >> v.low_bits; }

SymbolCounts count_symbols(const std::vector<Token>& tokens, const Variant& v) {
    SymbolCounts counts{};
    for (const Token& t : tokens) {
        if (t.length == 0) {
            ++counts.literal[t.value];
        } else {
            ++counts.length[length_symbol(t.length, v)];
            ++counts.distance[distance_symbol(t.value, v)];
        }
    }
    return counts;
}

// Optimal prefix-code lengths of at most `limit` bits for all n symbols,
// unused ones included (package-merge).
void limited_lengths(const uint32_t* counts, unsigned n, unsigned limit, uint8_t* lengths) {
    struct Item {
        uint64_t weight;
        int32_t left, right;  // packages: the two items merged
        int32_t symbol;       // leaves: the symbol; packages: -1
    };
    std::vector<unsigned> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](unsigned a, unsigned b) { return counts[a] < counts[b]; });
    std::vector<Item> pool;
    pool.reserve(n * (limit + 1) * 2);
    std::vector<int32_t> leaves;
    for (unsigned s : order) {
        leaves.push_back(int32_t(pool.size()));
        pool.push_back(Item{counts[s], -1, -1, int32_t(s)});
    }
    std::vector<int32_t> list = leaves;
    for (unsigned level = 1; level < limit; ++level) {
        std::vector<int32_t> packages;
        for (size_t j = 0; j + 1 < list.size(); j += 2) {
            packages.push_back(int32_t(pool.size()));
            pool.push_back(Item{pool[list[j]].weight + pool[list[j + 1]].weight, list[j], list[j + 1], -1});
        }
        std::vector<int32_t> merged;
        merged.reserve(leaves.size() + packages.size());
        std::merge(leaves.begin(), leaves.end(), packages.begin(), packages.end(), std::back_inserter(merged),
                   [&](int32_t a, int32_t b) { return pool[a].weight < pool[b].weight; });
        list.swap(merged);
    }
    std::fill(lengths, lengths + n, 0);
    std::vector<int32_t> stack;
    for (size_t i = 0; i < 2 * size_t(n) - 2; ++i) {
        stack.push_back(list[i]);
        while (!stack.empty()) {
            const Item& item = pool[stack.back()];
            stack.pop_back();
            if (item.symbol >= 0) {
                ++lengths[item.symbol];
            } else {
                stack.push_back(item.left);
                stack.push_back(item.right);
            }
        }
    }
}

// Huffman's lengths (two queues over the sorted weights), or package-merge
// when they come out longer than `limit`.
void optimal_lengths(const uint32_t* counts, unsigned n, unsigned limit, uint8_t* lengths) {
    std::vector<unsigned> order(n);
    std::iota(order.begin(), order.end(), 0u);
    std::stable_sort(order.begin(), order.end(), [&](unsigned a, unsigned b) { return counts[a] < counts[b]; });
    std::vector<uint64_t> weight(2 * n - 1);
    std::vector<unsigned> parent(2 * n - 1), depth(2 * n - 1);
    for (unsigned i = 0; i < n; ++i) weight[i] = counts[order[i]];
    unsigned next_leaf = 0, next_node = n, created = n;
    auto smallest = [&]() {
        if (next_leaf < n && (next_node >= created || weight[next_leaf] <= weight[next_node])) return next_leaf++;
        return next_node++;
    };
    for (; created < 2 * n - 1; ++created) {
        unsigned a = smallest(), b = smallest();
        weight[created] = weight[a] + weight[b];
        parent[a] = parent[b] = created;
    }
    depth[2 * n - 2] = 0;
    unsigned longest = 0;
    for (unsigned i = 2 * n - 2; i-- > 0;) longest = std::max(longest, depth[i] = depth[parent[i]] + 1);
    if (longest > limit) return limited_lengths(counts, n, limit, lengths);
    for (unsigned i = 0; i < n; ++i) lengths[order[i]] = uint8_t(depth[i]);
}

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

// The cheapest of several candidate length sets, description included: a
// description byte costs as much as 8 bits of data, so for small inputs a
// smoother set of lengths with fewer runs is often worth more than the
// optimal one.
void choose_lengths(const uint32_t* counts, unsigned n, bool thorough, uint8_t* lengths) {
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
    optimal_lengths(counts, n, MaximumCodeLength, candidate.data());
    order_unused(counts, candidate.data(), n);
    consider();
    sort_by_symbol(candidate.data(), n);
    consider();
    std::fill(candidate.begin(), candidate.end(), uint8_t(n == 256 ? 8 : 6));
    consider();
    if (!thorough) return;
    // Counts spread over their neighbours: lengths that change less often.
    for (unsigned width : {1u, 2u, 4u, 8u, 16u, 32u}) {
        for (unsigned i = 0; i < n; ++i) {
            uint64_t sum = 0;
            for (unsigned j = i >= width ? i - width : 0; j <= std::min(n - 1, i + width); ++j) sum += counts[j];
            weights[i] = uint32_t(std::min<uint64_t>(sum + 8ull * counts[i], 0xFFFFFFFFu / 1024));
        }
        optimal_lengths(weights.data(), n, MaximumCodeLength, candidate.data());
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
std::vector<Token> lazy_parse(const uint8_t* data, size_t size, const MatchTable& table) {
    std::vector<Token> tokens;
    auto longest = [&](size_t i) -> Match {
        if (table.first[i] == table.first[i + 1]) return Match{0, 0};
        return table.matches[table.first[i + 1] - 1];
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

// The cheapest path through all positions under the bit costs of `l`.
std::vector<Token> optimal_parse(const uint8_t* data, size_t size, const MatchTable& table, const TreeLengths& l,
                                 const Variant& v) {
    constexpr uint32_t Unreached = std::numeric_limits<uint32_t>::max();
    std::vector<uint32_t> cost(size + 1, Unreached);
    std::vector<Token> step(size + 1);
    std::vector<uint32_t> length_cost(v.longest_match + 1, 0);
    for (unsigned n = v.minimum_match; n <= v.longest_match; ++n) {
        unsigned symbol = length_symbol(n, v);
        length_cost[n] = l.length[symbol] + (symbol == 63 ? 8 : 0);
    }
    std::vector<uint32_t> distance_cost(v.dictionary + 1, 0);
    for (unsigned d = 1; d <= v.dictionary; ++d)
        distance_cost[d] = 1 + v.low_bits + l.distance[distance_symbol(d, v)];

    cost[0] = 0;
    for (size_t i = 0; i < size; ++i) {
        const uint32_t here = cost[i];
        uint32_t literal = here + literal_bits(data[i], l, v);
        if (literal < cost[i + 1]) {
            cost[i + 1] = literal;
            step[i + 1] = Token{0, data[i]};
        }
        unsigned shortest = v.minimum_match;
        for (uint32_t m = table.first[i]; m < table.first[i + 1]; ++m) {
            const Match match = table.matches[m];
            const uint32_t base = here + distance_cost[match.distance];
            for (unsigned n = shortest; n <= match.length; ++n) {
                uint32_t c = base + length_cost[n];
                if (c < cost[i + n]) {
                    cost[i + n] = c;
                    step[i + n] = Token{uint16_t(n), match.distance};
                }
            }
            shortest = match.length + 1;
        }
    }
    std::vector<Token> tokens;
    for (size_t i = size; i > 0;) {
        tokens.push_back(step[i]);
        i -= step[i].length == 0 ? 1 : step[i].length;
    }
    std::reverse(tokens.begin(), tokens.end());
    return tokens;
}

// The parse keeps the nearest distance for each length; a farther one of
// the same length may have a shorter code under the trees of `l`. Walks each
// match's hash chain for the cheapest distance that still covers it.
void cheapest_distances(std::vector<Token>& tokens, const MatchTable& table, const TreeLengths& l,
                        const Variant& v) {
    const uint8_t* b = table.buffer.data();
    size_t p = table.lead;
    for (Token& t : tokens) {
        if (t.length != 0) {
            unsigned best_cost = l.distance[distance_symbol(t.value, v)];
            unsigned chain = 4096;
            for (int32_t q = table.previous[p]; q >= 0 && p - size_t(q) <= v.dictionary && chain-- > 0;
                 q = table.previous[q]) {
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

uint64_t data_bits(const SymbolCounts& c, const TreeLengths& l, const std::vector<Token>& tokens,
                   const Variant& v) {
    uint64_t bits = 0;
    for (unsigned s = 0; s < 64; ++s) bits += uint64_t(c.length[s]) * l.length[s] + uint64_t(c.distance[s]) * l.distance[s];
    if (v.literal_tree)
        for (unsigned s = 0; s < 256; ++s) bits += uint64_t(c.literal[s]) * l.literal[s];
    for (const Token& t : tokens) {
        bits += 1;
        if (t.length == 0) {
            if (!v.literal_tree) bits += 8;
        } else {
            bits += v.low_bits + (length_symbol(t.length, v) == 63 ? 8 : 0);
        }
    }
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

// The quick plan compares parses: a few length sets per tree, and a stream
// that needs the swap below counted one byte longer. The final plan tries
// them all.
Plan plan_stream(const std::vector<Token>& tokens, const Variant& v, bool final) {
    const SymbolCounts counts = count_symbols(tokens, v);
    Plan plan{};
    if (v.literal_tree) choose_lengths(counts.literal, 256, final, plan.lengths.literal);
    choose_lengths(counts.length, 64, final, plan.lengths.length);
    choose_lengths(counts.distance, 64, final, plan.lengths.distance);

    const uint64_t body = data_bits(counts, plan.lengths, tokens, v);
    const uint64_t total = 8ull * all_descriptions(plan.lengths, v) + body;
    const uint64_t last_bits = tokens.empty() ? 0 : token_bits(tokens.back(), plan.lengths, v);
    int padding = padding_needed(total, last_bits, tokens.size());
    size_t best = padding < 0 ? std::numeric_limits<size_t>::max() : plan_size(total, padding);
    plan.padding = unsigned(std::max(padding, 0));
    plan.bytes = padding < 0 ? plan_size(total, 1) : best;
    if (padding == 0 || !final || tokens.back().length != 0 || !v.literal_tree) return plan;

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
    const unsigned last = tokens.back().value;
    for (unsigned other = 0; other < 256; ++other) {
        if (trial.literal[other] == trial.literal[last]) continue;
        std::swap(trial.literal[other], trial.literal[last]);
        int64_t change = (int64_t(counts.literal[last]) - int64_t(counts.literal[other])) *
                         (int64_t(trial.literal[last]) - int64_t(trial.literal[other]));
        uint64_t trial_total = 8ull * all_descriptions(trial, v) + uint64_t(int64_t(body) + change);
        int trial_padding = padding_needed(trial_total, token_bits(tokens.back(), trial, v), tokens.size());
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

// ---- writing ---------------------------------------------------------------

struct BitWriter {
    std::vector<uint8_t> bytes;
    unsigned used = 8;  // bits used in the last byte

    void put_bit(unsigned bit) {
        if (used == 8) {
            bytes.push_back(0);
            used = 0;
        }
        bytes.back() |= uint8_t((bit & 1u) << used);
        ++used;
    }
    void put_bits(unsigned value, unsigned count) {
        for (unsigned i = 0; i < count; ++i) put_bit(value >> i);
    }
    // The decoder walks its tree from the code's most significant bit.
    void put_code(uint16_t code, unsigned length) {
        for (unsigned i = length; i-- > 0;) put_bit(code >> i);
    }
};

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

std::vector<uint8_t> write_stream(const std::vector<Token>& tokens, const Plan& plan, const Variant& v) {
    const TreeLengths& l = plan.lengths;
    uint16_t literal_codes[256], length_codes[64], distance_codes[64];
    BitWriter out;
    if (v.literal_tree) {
        assign_codes(l.literal, 256, literal_codes);
        write_description(out, l.literal, 256);
    }
    assign_codes(l.length, 64, length_codes);
    write_description(out, l.length, 64);
    assign_codes(l.distance, 64, distance_codes);
    write_description(out, l.distance, 64);
    for (const Token& t : tokens) {
        if (t.length == 0) {
            out.put_bit(1);
            if (v.literal_tree)
                out.put_code(literal_codes[t.value], l.literal[t.value]);
            else
                out.put_bits(t.value, 8);
            continue;
        }
        out.put_bit(0);
        unsigned d = t.value - 1u;
        out.put_bits(d, v.low_bits);
        unsigned upper = d >> v.low_bits;
        out.put_code(distance_codes[upper], l.distance[upper]);
        unsigned symbol = length_symbol(t.length, v);
        out.put_code(length_codes[symbol], l.length[symbol]);
        if (symbol == 63) out.put_bits(t.length - v.minimum_match - 63, 8);
    }
    out.bytes.insert(out.bytes.end(), plan.padding, 0);
    return std::move(out.bytes);
}

}  // namespace

std::vector<uint8_t> implode_compress(const uint8_t* data, size_t size, uint16_t flags) {
    const Variant v = variant_for(flags);
    const MatchTable table = find_matches(data, size, v);

    std::vector<Token> best_tokens = lazy_parse(data, size, table);
    Plan best_plan = plan_stream(best_tokens, v, false);
    TreeLengths model = best_plan.lengths;
    const int rounds = size > (1u << 20) ? 3 : 8;
    for (int round = 0; round < rounds; ++round) {
        std::vector<Token> tokens = optimal_parse(data, size, table, model, v);
        cheapest_distances(tokens, table, model, v);
        Plan plan = plan_stream(tokens, v, false);
        model = plan.lengths;
        if (plan.bytes < best_plan.bytes) {
            best_plan = plan;
            best_tokens = std::move(tokens);
        } else if (round > 1) {
            break;
        }
    }
    return write_stream(best_tokens, plan_stream(best_tokens, v, true), v);
}

ImplodedStream implode_smallest(const uint8_t* data, size_t size) {
    ImplodedStream best{0, {}};
    for (uint16_t flags : {uint16_t(6), uint16_t(4), uint16_t(2), uint16_t(0)}) {
        std::vector<uint8_t> stream = implode_compress(data, size, flags);
        if (best.stream.empty() || stream.size() < best.stream.size()) best = ImplodedStream{flags, std::move(stream)};
    }
    return best;
}

UnpackReport explode_stream(uint16_t flags, const uint8_t* stream, size_t packed_size, uint8_t* destination,
                            size_t capacity) {
    if (packed_size > 0xFFFFFFFFu - 2) return UnpackReport{UnpackResult::StreamEnded, 0};
    std::vector<uint8_t> framed(packed_size + 2);
    framed[0] = uint8_t(flags);
    framed[1] = uint8_t(flags >> 8);
    if (packed_size) std::memcpy(framed.data() + 2, stream, packed_size);
    uint32_t room = uint32_t(std::min<size_t>(capacity, 0xFFFFFFFFu));
    return unpack_stream_counted(framed.data() + 2, destination, uint32_t(packed_size), room);
}

bool explode_unsized(uint16_t flags, const uint8_t* stream, size_t packed_size, std::vector<uint8_t>& data,
                     std::string& error) {
    // No symbol yields more than 320 bytes from 17 bits, so a stream cannot
    // grow beyond 160 bytes per packed byte.
    const size_t most = packed_size * 160 + 1024;
    size_t capacity = std::min(most, packed_size * 4 + 65536);
    for (;;) {
        data.assign(capacity, 0);
        UnpackReport report = explode_stream(flags, stream, packed_size, data.data(), capacity);
        if (report.result == UnpackResult::OutputFull && capacity < most) {
            capacity = std::min(most, capacity * 2);
            continue;
        }
        data.resize(report.produced);
        if (report.result == UnpackResult::Ok) return true;
        error = unpack_failure_text(report.result);
        return false;
    }
}

const char* unpack_failure_text(UnpackResult result) {
    switch (result) {
        case UnpackResult::Ok: return "unpacked";
        case UnpackResult::OutputFull: return "the stream unpacks to more than its size";
        case UnpackResult::StreamEnded: return "the stream is cut short";
        case UnpackResult::BadCode: return "the stream holds an invalid code tree or code";
    }
    return "the stream is damaged";
}
