// SPDX-License-Identifier: MIT
#include "platform/common/memory_blocks.h"

#include <cstdlib>
#include <vector>

#include "platform/platform.h"

namespace {

constexpr uint32_t LargestDosBlock = 64000;

// The destructor runs at normal program exit and frees whatever is still listed then.
struct HeldBlocks : std::vector<void*> {
    ~HeldBlocks() {
        for (void* block : *this) std::free(block);
    }
};

uint32_t limit = LargestDosBlock;
uint32_t held_count = 0;
HeldBlocks held_blocks;

}  // namespace

void set_block_limit(uint32_t largest_block) { limit = largest_block; }
uint32_t blocks_held() { return held_count; }

void release_all_blocks() {
    for (void* block : held_blocks) std::free(block);
    // The list must be emptied here, or the destructor would free the same blocks a second time.
    held_blocks.clear();
    held_count = 0;
}

uint32_t largest_free_block() { return limit; }

void* take_block(uint32_t bytes) {
    if (bytes > limit) return nullptr;
    // malloc(0) may return null, which a caller could not tell from a refusal, so an empty request
    // takes one byte.
    void* block = std::malloc(bytes ? bytes : 1);
    if (block) {
        ++held_count;
        held_blocks.push_back(block);
    }
    return block;
}

void release_block(void* block) {
    if (!block) return;
    for (void*& held : held_blocks) {
        if (held == block) {
            // The order of the list carries no meaning, so the last entry fills the gap and
            // nothing has to shift.
            held = held_blocks.back();
            held_blocks.pop_back();
            break;
        }
    }
    std::free(block);
    --held_count;
}
