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
// a fixed part and a few bytes per token.
std::vector<uint8_t> implode_compress(const uint8_t* data, size_t size, uint16_t flags,
                                      ImplodeLevel level = ImplodeLevel::Default);

// The variant that packs the data smallest with its stream. At the Best
// level all four are packed; at the default level, inputs up to 256 KiB
// are packed with all four, larger ones with the one or two that a quick
// trial parse finds smallest.
struct ImplodedStream {
    uint16_t flags;
    std::vector<uint8_t> stream;
};
ImplodedStream implode_smallest(const uint8_t* data, size_t size, ImplodeLevel level = ImplodeLevel::Default);
