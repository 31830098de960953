// Block copy and fill: four bytes per step on a 386 or later, two otherwise.
// Both give the same bytes; the units are moved with memcpy so that any
// alignment of the areas is fine.
#include <cstring>

#include "display/display.h"
#include "shell/state.h"

namespace {

void copy_in_words(const uint8_t* source, uint8_t* destination, uint16_t count) {
    for (uint16_t i = 0; i < count / 2; ++i) {
        uint16_t unit;
        std::memcpy(&unit, source + 2 * i, 2);
        std::memcpy(destination + 2 * i, &unit, 2);
    }
    if (count & 1) destination[count - 1] = source[count - 1];
}

void copy_in_double_words(const uint8_t* source, uint8_t* destination, uint16_t count) {
    uint16_t units = count / 4;
    for (uint16_t i = 0; i < units; ++i) {
        uint32_t unit;
        std::memcpy(&unit, source + 4 * i, 4);
        std::memcpy(destination + 4 * i, &unit, 4);
    }
    for (uint16_t i = units * 4; i < count; ++i) destination[i] = source[i];
}

void fill_in_words(uint8_t* destination, uint16_t count, uint8_t value) {
    uint16_t unit = static_cast<uint16_t>(value * 0x0101u);
    for (uint16_t i = 0; i < count / 2; ++i) std::memcpy(destination + 2 * i, &unit, 2);
    if (count & 1) destination[count - 1] = value;
}

void fill_in_double_words(uint8_t* destination, uint16_t count, uint8_t value) {
    uint32_t unit = value * 0x01010101u;
    uint16_t units = count / 4;
    for (uint16_t i = 0; i < units; ++i) std::memcpy(destination + 4 * i, &unit, 4);
    for (uint16_t i = units * 4; i < count; ++i) destination[i] = value;
}

}  // namespace

void copy_block(const void* source, void* destination, uint16_t count) {
    const auto* from = static_cast<const uint8_t*>(source);
    auto* to = static_cast<uint8_t*>(destination);
    if (use_32bit_moves) copy_in_double_words(from, to, count);
    else copy_in_words(from, to, count);
}

void fill_block(void* destination, uint16_t count, uint8_t value) {
    auto* to = static_cast<uint8_t*>(destination);
    if (use_32bit_moves) fill_in_double_words(to, count, value);
    else fill_in_words(to, count, value);
}
