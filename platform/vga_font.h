// SPDX-License-Identifier: MIT
// The 8x16 character set of the text mode, CP437 layout: 256 glyphs of 16
// rows, most significant bit leftmost.
#pragma once
#include <cstdint>

extern const uint8_t VgaFont8x16[4096];

// The sixteen text colours as the default DAC holds them (6-bit), and the
// DAC entry each text colour is shown through.
extern const uint8_t TextColourDacEntry[16];
void load_default_text_dac(uint8_t* dac768);
void load_default_graphics_dac(uint8_t* dac768);
