// SPDX-License-Identifier: MIT
// Code lengths and codes for the Imploding compressor's trees.
#pragma once
#include <cstdint>

constexpr unsigned MaximumCodeLength = 16;

// Lengths of 1 to 16 bits for all n symbols (256 or 64), unused ones
// included, so that the code is complete: the cheapest of several
// candidate sets, the tree's description counted in. `thorough` tries more
// candidates (smoothed counts) for the final stream.
void choose_lengths(const uint32_t* counts, unsigned n, bool thorough, uint8_t* lengths);

// Bytes of a tree description: the count byte and one byte per run of up to
// 16 symbols with the same length.
unsigned description_bytes(const uint8_t* lengths, unsigned n);

// Codes as the decoder assigns them: sorted by length, then symbol, and
// counted upwards from the last entry of that order. The first bit of a
// code is its most significant one.
void assign_codes(const uint8_t* lengths, unsigned n, uint16_t* codes);
