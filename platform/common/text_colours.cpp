// SPDX-License-Identifier: MIT
#include <cstring>

#include "platform/platform.h"
#include "platform/vga_font.h"

// The attribute controller of the text mode shows text colour c through
// these DAC entries.
const uint8_t TextColourDacEntry[16] = {0, 1, 2, 3, 4, 5, 20, 7, 56, 57, 58, 59, 60, 61, 62, 63};

// The 64 EGA colours in entries 0..63: bits 0..2 are the strong blue, green
// and red, bits 3..5 the weak ones.
namespace {
uint8_t ega_level(int colour, int strong_bit, int weak_bit) {
    return static_cast<uint8_t>(((colour >> strong_bit) & 1) * 42 + ((colour >> weak_bit) & 1) * 21);
}
}  // namespace

void load_default_text_dac(uint8_t* dac768) {
    std::memset(dac768, 0, DacBytes);
    for (int i = 0; i < 64; ++i) {
        dac768[i * 3 + 0] = ega_level(i, 2, 5);
        dac768[i * 3 + 1] = ega_level(i, 1, 4);
        dac768[i * 3 + 2] = ega_level(i, 0, 3);
    }
}

// The default 256-colour palette: the sixteen text colours, a grey ramp and
// a spread of hues.
void load_default_graphics_dac(uint8_t* dac768) {
    uint8_t text[DacBytes];
    load_default_text_dac(text);
    for (int c = 0; c < 16; ++c)
        for (int k = 0; k < 3; ++k) dac768[c * 3 + k] = text[TextColourDacEntry[c] * 3 + k];
    for (int i = 0; i < 16; ++i)
        for (int k = 0; k < 3; ++k) dac768[(16 + i) * 3 + k] = static_cast<uint8_t>(i * 63 / 15);
    for (int i = 32; i < 256; ++i) {
        int hue = (i - 32) % 24, level = (i - 32) / 24;  // 24 hues, 9 levels
        int bright = 63 - level * 6;
        int rise = hue % 4 * bright / 4, fall = bright - rise;
        int r = 0, g = 0, b = 0;
        switch (hue / 4) {
            case 0:
                r = bright;
                g = rise;
                break;
            case 1:
                r = fall;
                g = bright;
                break;
            case 2:
                g = bright;
                b = rise;
                break;
            case 3:
                g = fall;
                b = bright;
                break;
            case 4:
                b = bright;
                r = rise;
                break;
            default:
                b = fall;
                r = bright;
                break;
        }
        dac768[i * 3 + 0] = static_cast<uint8_t>(r);
        dac768[i * 3 + 1] = static_cast<uint8_t>(g);
        dac768[i * 3 + 2] = static_cast<uint8_t>(b);
    }
}
