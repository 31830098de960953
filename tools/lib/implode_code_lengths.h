// SPDX-License-Identifier: MIT
// Code lengths and codes for the Imploding compressor's trees.
#pragma once
#include <cstdint>

constexpr unsigned MaximumCodeLength = 16;

// How hard choose_lengths works: Quick brings over-long Huffman codes
// within 16 bits by a cheap repair (for the parse's estimates), Exact by
// package-merge (for the stream itself), Thorough also tries smoothed
// counts.
enum class LengthSearch : uint8_t { Quick, Exact, Thorough };

// Lengths of 1 to 16 bits for all n symbols (256 or 64), unused ones
// included, so that the code is complete: the cheapest of several
// candidate sets, the tree's description counted in.
void choose_lengths(const uint32_t* counts, unsigned n, LengthSearch search, uint8_t* lengths);

// Bytes of a tree description: the count byte and one byte per run of up to
// 16 symbols with the same length.
unsigned description_bytes(const uint8_t* lengths, unsigned n);

// Codes as the decoder assigns them: sorted by length, then symbol, and
// counted upwards from the last entry of that order. The first bit of a
// code is its most significant one.
void assign_codes(const uint8_t* lengths, unsigned n, uint16_t* codes);
