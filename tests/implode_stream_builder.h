// SPDX-License-Identifier: MIT
// Hand-built imploded streams for the unpacker's tests: bits are written in
// the order the decoder reads them.
#pragma once
#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "codecs/implode.h"

struct HandStream {
    std::vector<uint8_t> bytes;  // the flags word, then the stream
    unsigned used = 8;

    explicit HandStream(uint16_t flags) : bytes{uint8_t(flags), uint8_t(flags >> 8)} {}

    void bit(unsigned b) {
        if (used == 8) {
            bytes.push_back(0);
            used = 0;
        }
        bytes.back() |= uint8_t((b & 1u) << used++);
    }
    // A code as the tree sees it: the first character is the first bit read.
    HandStream& code(const char* bits) {
        for (; *bits; ++bits)
            if (*bits != ' ') bit(*bits == '1');
        return *this;
    }
    // A value read with plain bits, least significant first.
    HandStream& value(unsigned v, unsigned count) {
        for (unsigned i = 0; i < count; ++i) bit(v >> i);
        return *this;
    }
    // A tree description: one byte per run of (count, bit length).
    HandStream& tree(std::initializer_list<std::pair<unsigned, unsigned>> runs) {
        value(unsigned(runs.size() - 1), 8);
        for (auto [count, length] : runs) value((count - 1) << 4 | (length - 1), 8);
        return *this;
    }
    // Every symbol of a 64- or 256-symbol tree with 6 or 8 bits.
    HandStream& flat_tree(unsigned symbols) {
        if (symbols == 64) return tree({{16, 6}, {16, 6}, {16, 6}, {16, 6}});
        value(15, 8);
        for (int i = 0; i < 16; ++i) value(0xF7, 8);
        return *this;
    }
    size_t packed_size() const { return bytes.size() - 2; }
    const uint8_t* stream() const { return bytes.data() + 2; }
};

// In a flat tree the sorted order is the symbol order, and codes count up
// from the last entry: symbol s of N gets the code N - 1 - s.
inline std::string flat_code(unsigned symbol, unsigned symbols) {
    unsigned bits = symbols == 64 ? 6 : 8;
    unsigned c = symbols - 1 - symbol;
    std::string out;
    for (unsigned i = bits; i-- > 0;) out += char('0' + ((c >> i) & 1));
    return out;
}

// Decodes into an area of `capacity` bytes followed by guard bytes and
// reports whether the guard bytes survived.
struct Decoded {
    UnpackReport report;
    std::vector<uint8_t> output;  // the bytes produced
    bool guard_intact;
};

inline Decoded decode_bounded(const uint8_t* stream, size_t packed_size, uint32_t capacity) {
    constexpr size_t Guard = 32;
    std::vector<uint8_t> area(capacity + Guard, 0xA5);
    Decoded d;
    d.report = unpack_stream_counted(stream, area.data(), uint32_t(packed_size), capacity);
    d.guard_intact = true;
    for (size_t i = capacity; i < area.size(); ++i) d.guard_intact &= area[i] == 0xA5;
    d.output.assign(area.begin(), area.begin() + std::min<size_t>(d.report.produced, capacity));
    return d;
}

inline Decoded decode_bounded(const HandStream& s, uint32_t capacity) {
    // The stream goes into a buffer of its own exact size, so a read past its
    // end is caught by the sanitizer build.
    std::vector<uint8_t> exact(s.bytes);
    return decode_bounded(exact.data() + 2, s.packed_size(), capacity);
}
