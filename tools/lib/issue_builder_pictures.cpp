// SPDX-License-Identifier: MIT
// The pictures: indexed PNGs of a fixed size whose pixels may use
// only the palette indices their screen gives them.
#include <algorithm>
#include <cstring>

#include "tools/lib/issue_builder.h"

namespace {

// Checks each pixel of an indexed picture against the colours it may use, and converts a picture's
// palette to 6-bit values. An empty list of ranges passes everything here, because
// read_checked_picture then measures the pixels against the picture's own palette instead. The
// first bad pixel ends the check with its position and colour.
bool index_allowed(uint8_t index, const std::vector<IndexRange>& allowed) {
    if (allowed.empty()) return true;
    for (const IndexRange& range : allowed)
        if (index >= range.first && index <= range.last) return true;
    return false;
}

// Words the ranges for a message: 0 to 15 and the single index 32 become "0..15 and 32".
std::string describe(const std::vector<IndexRange>& allowed) {
    std::string text;
    for (const IndexRange& range : allowed) {
        if (!text.empty()) text += " and ";
        text += std::to_string(range.first);
        if (range.last != range.first) text += ".." + std::to_string(range.last);
    }
    return text;
}

}  // namespace

bool read_checked_picture(const std::string& path, const PictureRule& rule, IndexedImage& image, std::string& error) {
    // The size is checked from the header, before the pixels are read.
    const PngLimits size{static_cast<uint32_t>(rule.width), static_cast<uint32_t>(rule.height), true};
    if (!read_indexed_png(path, image, error, size)) {
        if (error.compare(0, path.size(), path) != 0) error = path + ": " + error;
        return false;
    }
    const size_t palette_entries = image.palette.size() / 3;
    // A picture with its own palette: the VGA's DAC holds 6 bits of each
    // component, the PNG 8; a value that is not 4 x v loses its low bits.
    for (size_t i = 0; rule.allowed.empty() && i < image.palette.size(); ++i) {
        if (image.palette[i] % 4 == 0) continue;
        static const char* const Components[3] = {"red", "green", "blue"};
        error = path + ": palette entry " + std::to_string(i / 3) + " has " + Components[i % 3] + " " +
                std::to_string(image.palette[i]) + ", not a multiple of 4: the screen shows 6 bits of it (store " +
                std::to_string(image.palette[i] / 4 * 4) + " or " +
                std::to_string(std::min(252, image.palette[i] / 4 * 4 + 4)) + ", 4 times a value 0..63)";
        return false;
    }
    for (size_t i = 0; i < image.pixels.size(); ++i) {
        if (rule.allowed.empty() && image.pixels[i] >= palette_entries) {
            error = path + ": pixel (" + std::to_string(i % image.width) + ", " + std::to_string(i / image.width) +
                    ") uses colour " + std::to_string(image.pixels[i]) + ", but the palette has only " +
                    std::to_string(palette_entries) + " entries";
            return false;
        }
        if (index_allowed(image.pixels[i], rule.allowed)) continue;
        error = path + ": pixel (" + std::to_string(i % image.width) + ", " + std::to_string(i / image.width) +
                ") uses colour " + std::to_string(image.pixels[i]) + "; this picture may use only colours " +
                describe(rule.allowed);
        return false;
    }
    return true;
}

void picture_palette(const IndexedImage& image, uint8_t palette[768]) {
    std::memset(palette, 0, 768);
    const size_t components = image.palette.size() < 768 ? image.palette.size() : 768;
    // Dropping the two low bits maps 0..255 to 0..63, so 255 becomes 63.
    for (size_t i = 0; i < components; ++i) palette[i] = image.palette[i] >> 2;
}
