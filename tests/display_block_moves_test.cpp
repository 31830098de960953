// SPDX-License-Identifier: MIT
// Block copy and fill: both variants give the same bytes and stop at count.
#include <gtest/gtest.h>

#include <vector>

#include "display/display.h"
#include "shell/state.h"

namespace {

// Runs copy_block and fill_block with use_32bit_moves off and on and compares the whole buffers.
// Each destination has guard bytes on both sides, so a write before the start or past count is
// caught. The helpers check every byte themselves and return the buffer, which the tests then
// compare between the variants. The flag is global, so each helper clears it right after its call.
constexpr size_t Guard = 8;
constexpr uint8_t GuardByte = 0xEE;

struct MoveCase {
    uint16_t count;
    size_t offset;  // misaligns the areas
};
// Covers nothing to move, odd remainders, a full 64000-byte frame and 65535, the largest count a
// uint16_t holds.
const MoveCase MoveCases[] = {{0, 0}, {1, 0}, {2, 1}, {3, 3}, {5, 2}, {7, 1}, {64000, 0}, {64000, 3}, {65535, 1}};

std::vector<uint8_t> guarded(size_t count) { return std::vector<uint8_t>(count + 2 * Guard, GuardByte); }

std::vector<uint8_t> copied(const MoveCase& c, bool wide) {
    use_32bit_moves = wide;
    std::vector<uint8_t> source(c.count + 8);
    // The pattern repeats only after 256 bytes, so data shifted by a few bytes does not match.
    for (size_t i = 0; i < source.size(); ++i) source[i] = static_cast<uint8_t>(i * 7 + 3);
    std::vector<uint8_t> destination = guarded(c.count);
    // The eight spare source bytes leave room for the offset.
    copy_block(source.data() + c.offset, destination.data() + Guard + c.offset % 4, c.count);
    use_32bit_moves = false;
    for (size_t i = 0; i < destination.size(); ++i) {
        size_t at = Guard + c.offset % 4;
        uint8_t expected = i >= at && i < at + c.count ? source[c.offset + i - at] : GuardByte;
        if (destination[i] != expected) {
            ADD_FAILURE() << "count " << c.count << (wide ? " 32-bit" : " 16-bit") << ": byte " << i;
            break;
        }
    }
    return destination;
}

std::vector<uint8_t> filled(const MoveCase& c, bool wide) {
    use_32bit_moves = wide;
    std::vector<uint8_t> destination = guarded(c.count);
    size_t at = Guard + c.offset % 4;
    fill_block(destination.data() + at, c.count, 0x5A);
    use_32bit_moves = false;
    for (size_t i = 0; i < destination.size(); ++i) {
        uint8_t expected = i >= at && i < at + c.count ? 0x5A : GuardByte;
        if (destination[i] != expected) {
            ADD_FAILURE() << "count " << c.count << (wide ? " 32-bit" : " 16-bit") << ": byte " << i;
            break;
        }
    }
    return destination;
}

}  // namespace

TEST(BlockMoves, CopyMovesExactlyCountBytesInBothVariants) {
    for (const MoveCase& c : MoveCases) EXPECT_EQ(copied(c, false), copied(c, true)) << c.count;
}

TEST(BlockMoves, FillStoresExactlyCountBytesInBothVariants) {
    for (const MoveCase& c : MoveCases) EXPECT_EQ(filled(c, false), filled(c, true)) << c.count;
}
