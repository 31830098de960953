// SPDX-License-Identifier: MIT
// Our GIF87a encoder for the screen-shot archive: a global colour table of
// the image's palette, one image at the top-left corner, optionally
// interlaced. The LZW stream keeps a full string table for as long as that
// is shorter than starting a new one, and no string is longer than the
// magazine's decoder can hold.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/lib/png.h"

// Bits per pixel of the colour table: enough for the palette and for every
// pixel value, at least 1.
uint8_t gif_bits_per_pixel(const IndexedImage& image);

std::vector<uint8_t> encode_gif87a(const IndexedImage& image, bool interlaced);

// The same picture with a palette of only the colours its pixels show,
// each once, in the order of their first palette index: as few bits per
// pixel as the picture needs, and every pixel the same colour as before.
IndexedImage with_used_colours(const IndexedImage& image);
