// Drawing the screen as the VGA shows it, shared by every backend: the
// graphics page through the DAC at 320x200, and the text page in the 8x16
// font at 640x400 with blinking characters and the cursor.
#pragma once
#include <cstdint>

struct TextView {
    const uint8_t* cells;  // 4,000 bytes
    const uint8_t* dac;    // 768 six-bit components
    uint8_t cursor_column, cursor_row;  // 1-based
    uint8_t cursor_start, cursor_end;   // scan lines
    bool blink_visible;   // the blinking characters' phase
    bool cursor_visible;  // the cursor's phase
};

constexpr int TextPixelWidth = 640, TextPixelHeight = 400;
constexpr int GraphicsPixelWidth = 320, GraphicsPixelHeight = 200;

// rgb: 640 * 400 * 3 bytes.
void render_text_page(const TextView& view, uint8_t* rgb);
// rgb: 320 * 200 * 3 bytes.
void render_graphics_page(const uint8_t* frame, const uint8_t* dac, uint8_t* rgb);
// The 8-bit value of a 6-bit DAC component.
inline uint8_t dac_to_8bit(uint8_t value) { return static_cast<uint8_t>((value & 63) * 255 / 63); }
// The scan lines of the 16-line cell that the cursor covers; false when the
// shape shows no cursor (start below end, or start beyond the cell).
bool cursor_lines(uint8_t start, uint8_t end, int& first, int& last);
