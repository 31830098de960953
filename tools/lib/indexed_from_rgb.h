// SPDX-License-Identifier: MIT
// A picture given as RGB, told as palette indices where it can be: the
// screens the export writes show at most 256 colours, and an indexed PNG of
// them is a third of the data to compress.
#pragma once
#include <cstdint>
#include <vector>

#include "tools/lib/png.h"

// The picture with a palette of its colours in the order they first
// appear; false when it shows more than 256.
bool indexed_from_rgb(int width, int height, const std::vector<uint8_t>& rgb, IndexedImage& image);
