// SPDX-License-Identifier: MIT
// Block copy and fill: four bytes per step on a 386 or later, two otherwise.
// Both give the same bytes; only speed differs. The areas of a copy never
// overlap, so the units go through memcpy and memset at memory speed, then
// the bytes that do not fill a whole unit.
#include <cstring>

#include "display/display.h"
#include "shell/state.h"

namespace {

void copy_in_units(const uint8_t* source, uint8_t* destination, uint16_t count, uint16_t unit) {
    const size_t whole = size_t{count} / unit * unit;
    std::memcpy(destination, source, whole);
    for (size_t i = whole; i < count; ++i) destination[i] = source[i];
}

void fill_in_units(uint8_t* destination, uint16_t count, uint8_t value, uint16_t unit) {
    const size_t whole = size_t{count} / unit * unit;
    std::memset(destination, value, whole);
    for (size_t i = whole; i < count; ++i) destination[i] = value;
}

uint16_t unit_bytes() { return use_32bit_moves ? 4 : 2; }

}  // namespace

void copy_block(const void* source, void* destination, uint16_t count) {
    copy_in_units(static_cast<const uint8_t*>(source), static_cast<uint8_t*>(destination), count, unit_bytes());
}

void fill_block(void* destination, uint16_t count, uint8_t value) {
    fill_in_units(static_cast<uint8_t*>(destination), count, value, unit_bytes());
}
