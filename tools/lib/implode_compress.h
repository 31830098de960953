// SPDX-License-Identifier: MIT
// Our Imploding compressor (PKWARE compression method 6), for the host tools.
#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

#include "codecs/implode.h"

// Default packs fast and still small; Best searches and refines much
// harder for the smallest stream.
enum class ImplodeLevel : uint8_t { Default, Best };

// Packs `data` for the given ImplodeFlags (0, 2, 4 or 6; bit 1 selects the
// 8 KB dictionary, bit 2 the literal tree; other bits are ignored) and
// returns the stream only: the two-byte flags word that precedes it is the
// caller's to write. Every tree covers all 256, 64 and 64 symbols with
// lengths of 1 to 16 bits, so any standard decoder accepts the stream, and
// the stream ends so that unpack_stream stops right after the last symbol.
// An empty input gives the tree descriptions alone: a decoder told the size
// 0 accepts that, but unpack_stream always decodes at least one symbol.
// Time grows in proportion to the size; memory beyond the stream's own is
// a fixed part, a bit per token and four bytes per match. The best level's
// stream is never larger than the default level's: it packs both and keeps
// the smaller.
std::vector<uint8_t> implode_compress(const uint8_t* data, size_t size, uint16_t flags,
                                      ImplodeLevel level = ImplodeLevel::Default);

// The variant that packs the data smallest, with its stream. The best
// level packs all four and keeps the smallest; the default level packs
// once, with the variant a quick pass over a sample of the data chooses
// (within a few parts in a thousand of the smallest, as a rule).
struct ImplodedStream {
    uint16_t flags;
    std::vector<uint8_t> stream;
};
ImplodedStream implode_smallest(const uint8_t* data, size_t size, ImplodeLevel level = ImplodeLevel::Default);
