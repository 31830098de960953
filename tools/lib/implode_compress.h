// Our Imploding compressor (PKWARE compression method 6), for the host tools.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

// Packs `data` for the given ImplodeFlags (0, 2, 4 or 6; bit 1 selects the
// 8 KB dictionary, bit 2 the literal tree; other bits are ignored) and
// returns the stream only: the two-byte flags word that precedes it is the
// caller's to write. Every tree covers all 256, 64 and 64 symbols with
// lengths of 1 to 16 bits, so any standard decoder accepts the stream, and
// the stream ends so that unpack_stream stops right after the last symbol.
// An empty input gives the tree descriptions alone: a decoder told the size
// 0 accepts that, but unpack_stream always decodes at least one symbol.
std::vector<uint8_t> implode_compress(const uint8_t* data, size_t size, uint16_t flags);

// The shortest of the four variants.
struct ImplodedStream {
    uint16_t flags;
    std::vector<uint8_t> stream;
};
ImplodedStream implode_smallest(const uint8_t* data, size_t size);
