// SPDX-License-Identifier: MIT
#include "tools/lib/indexed_from_rgb.h"

namespace {

// Turns RGB triples into palette indices in one pass, numbering colours as they first appear and
// finding known ones again through a small hash table on the stack.
constexpr unsigned MostColours = 256;
constexpr unsigned SlotCount = 1024;  // open addressing, at most a quarter full
// A colour fills only the low 24 bits, so this value can never be one.
constexpr uint32_t FreeSlot = 0xFFFFFFFF;

}  // namespace

bool indexed_from_rgb(int width, int height, const std::vector<uint8_t>& rgb, IndexedImage& image) {
    const size_t count = size_t(width) * size_t(height);
    if (width <= 0 || height <= 0 || rgb.size() < count * 3) return false;
    uint32_t colour_in[SlotCount];
    uint8_t index_in[SlotCount];
    for (uint32_t& slot : colour_in) slot = FreeSlot;
    image = IndexedImage{width, height, std::vector<uint8_t>(count), {}};
    uint32_t last_colour = FreeSlot;
    uint8_t last_index = 0;
    for (size_t i = 0; i < count; ++i) {
        const uint8_t* p = &rgb[3 * i];
        const uint32_t colour = uint32_t(p[0]) << 16 | uint32_t(p[1]) << 8 | p[2];
        if (colour != last_colour) {
            // The top 10 bits of the product give a start slot 0..1023; with at most 256 slots
            // taken, the probe below ends at the colour or at a free slot.
            uint32_t slot = (colour * 2654435761u) >> 22;
            while (colour_in[slot] != FreeSlot && colour_in[slot] != colour) slot = (slot + 1) % SlotCount;
            if (colour_in[slot] == FreeSlot) {
                // The 257th colour ends it here, so every index fits a byte; `image` is then left
                // half filled.
                if (image.palette.size() == size_t{3} * MostColours) return false;
                colour_in[slot] = colour;
                index_in[slot] = uint8_t(image.palette.size() / 3);
                image.palette.insert(image.palette.end(), {p[0], p[1], p[2]});
            }
            last_colour = colour;
            last_index = index_in[slot];
        }
        image.pixels[i] = last_index;
    }
    return true;
}
