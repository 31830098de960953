// SPDX-License-Identifier: MIT
// Reads an imploded stream back into the literals and matches it is made
// of, as a standard decoder walks it, so that tests can see the choices
// the compressor's parse made and not only the bytes they come to.
#pragma once
#include <algorithm>
#include <cstdint>
#include <numeric>
#include <vector>

#include "codecs/implode.h"

struct StreamToken {
    unsigned length;  // 0: a literal
    unsigned value;   // a literal's byte, a match's distance
    size_t position;  // where in the unpacked bytes it starts
};

class StreamTokenReader {
public:
    StreamTokenReader(const std::vector<uint8_t>& stream, uint16_t flags) : stream_(stream) {
        literal_tree_ = flags & ImplodeLiteralTree;
        low_bits_ = flags & ImplodeLargeDictionary ? 7 : 6;
        minimum_ = literal_tree_ ? 3 : 2;
        if (literal_tree_) literals_ = read_tree(256);
        lengths_ = read_tree(64);
        distances_ = read_tree(64);
    }

    // The tokens that unpack to `size` bytes; fewer when the stream ends early.
    std::vector<StreamToken> tokens(size_t size) {
        std::vector<StreamToken> out;
        size_t at = 0;
        while (at < size && !exhausted()) {
            if (bit()) {
                const unsigned byte = literal_tree_ ? decode(literals_) : bits(8);
                out.push_back({0, byte, at++});
                continue;
            }
            const unsigned low = bits(low_bits_);
            const unsigned distance = (decode(distances_) << low_bits_ | low) + 1;
            const unsigned symbol = decode(lengths_);
            const unsigned length = minimum_ + symbol + (symbol == 63 ? bits(8) : 0);
            out.push_back({length, distance, at});
            at += length;
        }
        return out;
    }

private:
    struct Tree {
        std::vector<uint8_t> length;
        std::vector<uint16_t> code;
    };

    bool exhausted() const { return bit_ >= 8 * stream_.size(); }
    unsigned bit() {
        if (exhausted()) return 0;
        const unsigned b = stream_[bit_ / 8] >> (bit_ % 8) & 1u;
        ++bit_;
        return b;
    }
    unsigned bits(unsigned count) {
        unsigned v = 0;
        for (unsigned i = 0; i < count; ++i) v |= bit() << i;
        return v;
    }

    // Codes as the decoder gives them: sorted by length, then symbol, and
    // counted upwards from the last entry of that order.
    Tree read_tree(unsigned symbols) {
        Tree t;
        const unsigned runs = bits(8) + 1;
        for (unsigned r = 0; r < runs; ++r) {
            const unsigned b = bits(8);
            t.length.insert(t.length.end(), (b >> 4) + 1, uint8_t((b & 15) + 1));
        }
        t.length.resize(symbols, 16);
        std::vector<unsigned> order(symbols);
        std::iota(order.begin(), order.end(), 0u);
        std::stable_sort(order.begin(), order.end(), [&](unsigned a, unsigned b) { return t.length[a] < t.length[b]; });
        t.code.resize(symbols);
        unsigned code = 0, step = 0, last = 0;
        for (unsigned i = symbols; i-- > 0;) {
            const unsigned s = order[i];
            code = (code + step) & 0xFFFF;
            if (t.length[s] != last) {
                last = t.length[s];
                step = 1u << (16 - last);
            }
            t.code[s] = uint16_t(code >> (16 - last));
        }
        return t;
    }

    // The code is read from its most significant bit.
    unsigned decode(const Tree& t) {
        unsigned code = 0;
        for (unsigned length = 1; length <= 16; ++length) {
            code = code << 1 | bit();
            for (unsigned s = 0; s < t.length.size(); ++s)
                if (t.length[s] == length && t.code[s] == code) return s;
        }
        return 0;
    }

    const std::vector<uint8_t>& stream_;
    size_t bit_ = 0;
    bool literal_tree_;
    unsigned low_bits_, minimum_;
    Tree literals_, lengths_, distances_;
};
