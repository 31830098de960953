// SPDX-License-Identifier: MIT
// The working blocks of every backend: at most `limit` bytes each, and a
// record of those the program holds, so that a run that ends while it holds
// some gives them back, as the end of a DOS process gives back its memory.
#pragma once
#include <cstdint>

// The largest block the machine gives (64,000 bytes unless set).
void set_block_limit(uint32_t largest_block);
// Blocks taken and not released since the last release_all_blocks.
uint32_t blocks_held();
void release_all_blocks();
