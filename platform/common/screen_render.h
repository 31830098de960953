// SPDX-License-Identifier: MIT
// Drawing the screen as the VGA shows it, shared by every backend: the
// graphics page through the DAC at 320x200, and the text page in the 8x16
// font at 640x400 with blinking characters and the cursor. The colours come
// from a table of the 256 DAC entries that is built again only when the DAC
// changes; a backend that shows only what changed draws some rows at a time.
#pragma once
#include <cstdint>

#include "platform/platform.h"

struct TextView {
    const uint8_t* cells;               // 4,000 bytes
    const uint8_t* dac;                 // DacBytes six-bit components
    uint8_t cursor_column, cursor_row;  // 1-based
    uint8_t cursor_start, cursor_end;   // scan lines
    bool blink_visible;                 // the blinking characters' phase
    bool cursor_visible;                // the cursor's phase
};

constexpr int TextCellHeight = 16;  // pixel rows of one row of text cells

// The screen colours of the DAC's 256 entries: 8-bit red, green and blue,
// and the same packed into 32 bits at the shifts the backend's pixels use
// (the alpha byte, if any, fully opaque).
struct PixelPacking {
    uint8_t red_shift, green_shift, blue_shift, alpha_shift;
};
constexpr PixelPacking Xrgb8888{16, 8, 0, 24};      // 0xAARRGGBB in a 32-bit word
constexpr PixelPacking RgbaInMemory{0, 8, 16, 24};  // bytes R, G, B, A on a little-endian machine

struct ColourTable {
    PixelPacking packing = Xrgb8888;
    bool built = false;
    uint8_t dac[DacBytes] = {};  // the DAC the table was built from
    uint8_t rgb[256][3] = {};
    uint32_t packed[256] = {};
};

// Builds the table again when `dac` differs from the one it was built from;
// true when it did.
bool update_colour_table(ColourTable& table, const uint8_t* dac);

// Rows first_row .. first_row + row_count - 1 of the picture. `out` points
// at the output's row 0, `pitch` is the output's row length in bytes (rgb)
// or in pixels (packed). The text page is drawn in whole rows of cells.
void render_graphics_rows(const uint8_t* frame, const ColourTable& table, int first_row, int row_count, uint8_t* rgb,
                          int pitch);
void render_graphics_rows_packed(const uint8_t* frame, const ColourTable& table, int first_row, int row_count,
                                 uint32_t* out, int pitch);
void render_text_rows(const TextView& view, const ColourTable& table, int first_cell_row, int cell_row_count,
                      uint8_t* rgb, int pitch);
void render_text_rows_packed(const TextView& view, const ColourTable& table, int first_cell_row, int cell_row_count,
                             uint32_t* out, int pitch);

// The whole screen at once, 3 bytes a pixel: rgb holds TextPixelWidth *
// TextPixelHeight * 3 bytes for the text page, FrameBytes * 3 for the
// graphics page.
void render_text_page(const TextView& view, uint8_t* rgb);
void render_graphics_page(const uint8_t* frame, const uint8_t* dac, uint8_t* rgb);
// The 8-bit value of a 6-bit DAC component.
inline uint8_t dac_to_8bit(uint8_t value) { return static_cast<uint8_t>((value & 63) * 255 / 63); }
// The scan lines of the 16-line cell that the cursor covers; false when the
// shape shows no cursor (start below end, or start beyond the cell).
bool cursor_lines(uint8_t start, uint8_t end, int& first, int& last);
