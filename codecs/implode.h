// SPDX-License-Identifier: MIT
// Unpacking of Imploded streams (PKWARE compression method 6).
#pragma once
#include <cstdint>

enum class UnpackResult : uint8_t { Ok, OutputFull, StreamEnded, BadCode };

// Bits of the ImplodeFlags word; all other bits are ignored.
constexpr uint16_t ImplodeLargeDictionary = 2;  // 8 KB sliding dictionary instead of 4 KB
constexpr uint16_t ImplodeLiteralTree = 4;      // three trees: literals are coded too

// `source` points at the stream's first byte; the 16-bit ImplodeFlags word
// lies in the two bytes before it. Output goes to `destination`, never more
// than `capacity` bytes. Works without heap memory.
//   Ok          the stream's bits are used up (the stop rule held)
//   OutputFull  the stream wanted to write beyond `capacity`; the first
//               `capacity` bytes were written
//   StreamEnded a symbol needed bits past the stream's last byte
//   BadCode     a tree description that no prefix code has, or a code that
//               leads to an empty tree slot
// Nothing is read outside source[-2 .. packed_size) and the output already
// written (a match copies from it), and nothing is written outside
// destination[0 .. capacity).
UnpackResult unpack_stream(const uint8_t* source, uint8_t* destination, uint32_t packed_size, uint32_t capacity);

// The same call, also telling how many bytes it wrote.
struct UnpackReport {
    UnpackResult result;
    uint32_t produced;
};
UnpackReport unpack_stream_counted(const uint8_t* source, uint8_t* destination, uint32_t packed_size,
                                   uint32_t capacity);

// One entry of a tree description: a symbol and its code's length; the
// code is filled in by build_code_tree.
struct CodeEntry {
    uint8_t bit_length;
    uint8_t symbol;
    uint16_t code;
};
// Node n of a tree has child slots nodes[n][0] and nodes[n][1]; EmptyCodeSlot
// marks a slot no code reaches.
constexpr uint16_t EmptyCodeSlot = 0xFFFF;
// Gives the `count` entries their codes (shortest lengths get the highest
// codes, symbols in order within a length) and inserts them into the
// cleared nodes below `root`; a child at or below `largest_leaf` is a
// symbol, inner nodes are taken downwards from `root - 1`. False when the
// lengths form no prefix code or run out of nodes.
bool build_code_tree(uint16_t (*nodes)[2], uint16_t root, uint16_t largest_leaf, CodeEntry* list, unsigned count);
