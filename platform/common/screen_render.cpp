// SPDX-License-Identifier: MIT
#include "platform/common/screen_render.h"

#include <cstring>

#include "platform/platform.h"
#include "platform/vga_font.h"

// The cursor shapes that programs set for the 8-line cells of the colour
// adapter (both lines below 8) are stretched to the 16-line cell, as the
// VGA BIOS does: the usual underline 6..7 covers lines 13 and 14.
bool cursor_lines(uint8_t start, uint8_t end, int& first, int& last) {
    // On false, first and last are left as they were.
    if (start > end || start > 15) return false;
    // start is not above end here, so testing end alone puts both below 8.
    if (end < 8) {
        first = start * 2 + 1;
        last = end * 2;
    } else {
        first = start;
        last = end > 15 ? 15 : end;
    }
    return true;
}

// The built flag matters on the first call: the stored DAC starts as zeros and would otherwise
// match an all-black one. Only the DAC is compared, so packing must be set before the first build.
bool update_colour_table(ColourTable& table, const uint8_t* dac) {
    if (table.built && std::memcmp(table.dac, dac, DacBytes) == 0) return false;
    std::memcpy(table.dac, dac, DacBytes);
    const PixelPacking& p = table.packing;
    for (int entry = 0; entry < 256; ++entry) {
        uint8_t* rgb = table.rgb[entry];
        // The full range is stretched: 63 becomes 255 and 42 becomes 170.
        for (int k = 0; k < 3; ++k) rgb[k] = dac_to_8bit(dac[entry * 3 + k]);
        // Each part is widened to 32 unsigned bits first, since 0xFF shifted by 24 does not fit a
        // signed int. With Xrgb8888, red 170, green 85 and blue 0 pack to 0xFFAA5500.
        table.packed[entry] = uint32_t{rgb[0]} << p.red_shift | uint32_t{rgb[1]} << p.green_shift |
                              uint32_t{rgb[2]} << p.blue_shift | uint32_t{0xFF} << p.alpha_shift;
    }
    table.built = true;
    return true;
}

namespace {

// Where the pixels go: three bytes each, or one packed word each.
struct RgbOut {
    const ColourTable& table;
    uint8_t* base;
    int pitch;  // bytes
    uint8_t* row(int y) const { return base + static_cast<long>(y) * pitch; }
    static void put(uint8_t* row, int x, const ColourTable& table, uint8_t entry) {
        std::memcpy(row + static_cast<std::ptrdiff_t>(x) * 3, table.rgb[entry], 3);
    }
};
// Offers the same row and put as RgbOut, so the templates below serve both formats and the choice
// is made at compile time, not for each pixel.
struct PackedOut {
    const ColourTable& table;
    uint32_t* base;
    int pitch;  // pixels
    uint32_t* row(int y) const { return base + static_cast<long>(y) * pitch; }
    static void put(uint32_t* row, int x, const ColourTable& table, uint8_t entry) { row[x] = table.packed[entry]; }
};

// Rows are not clipped: first_row + row_count may not exceed ScreenHeight. A count of 0 draws
// nothing.
template <class Out> void graphics_rows(const uint8_t* frame, int first_row, int row_count, const Out& out) {
    for (int y = first_row; y < first_row + row_count; ++y) {
        const uint8_t* in = frame + pixel_offset(0, y);
        auto* line = out.row(y);
        for (int x = 0; x < ScreenWidth; ++x) Out::put(line, x, out.table, in[x]);
    }
}

// Each cell is drawn whole, its 16 lines one after another, so the output needs room for full rows
// of cells.
template <class Out> void text_rows(const TextView& view, int first_cell_row, int cell_row_count, const Out& out) {
    int first_line = 0, last_line = -1;
    bool cursor_on = view.cursor_visible && cursor_lines(view.cursor_start, view.cursor_end, first_line, last_line);
    for (int row = first_cell_row; row < first_cell_row + cell_row_count; ++row) {
        for (int column = 0; column < 80; ++column) {
            uint8_t character = view.cells[cell_offset(column, row)];
            uint8_t attribute = view.cells[(row * 80 + column) * 2 + 1];
            const uint8_t fg = TextColourDacEntry[attribute & 15];
            // Bit 7 means blinking, which leaves three bits for the background. Attribute 0x9E is
            // text colour 14 on colour 1, blinking.
            const uint8_t bg = TextColourDacEntry[(attribute >> 4) & 7];
            // A hidden character keeps its background; only its font bits are dropped.
            bool hidden = (attribute & 0x80) && !view.blink_visible;
            bool at_cursor = cursor_on && row + 1 == view.cursor_row && column + 1 == view.cursor_column;
            for (int y = 0; y < TextCellHeight; ++y) {
                uint8_t bits = hidden ? 0 : VgaFont8x16[character * 16 + y];
                // This comes after the blink test, so the cursor shows even over a hidden
                // character, in that cell's foreground colour.
                if (at_cursor && y >= first_line && y <= last_line) bits = 0xFF;
                auto* line = out.row(row * TextCellHeight + y);
                // Bit 7 of a font byte is the leftmost pixel.
                for (int x = 0; x < 8; ++x) Out::put(line, column * 8 + x, out.table, (bits >> (7 - x)) & 1 ? fg : bg);
            }
        }
    }
}

}  // namespace

void render_graphics_rows(const uint8_t* frame, const ColourTable& table, int first_row, int row_count, uint8_t* rgb,
                          int pitch) {
    graphics_rows(frame, first_row, row_count, RgbOut{table, rgb, pitch});
}

void render_graphics_rows_packed(const uint8_t* frame, const ColourTable& table, int first_row, int row_count,
                                 uint32_t* out, int pitch) {
    graphics_rows(frame, first_row, row_count, PackedOut{table, out, pitch});
}

// Rows here are cell rows, while a ScreenUpdate counts pixel rows: its first_row 32 and row_count
// 48 become 2 and 3 after dividing by TextCellHeight.
void render_text_rows(const TextView& view, const ColourTable& table, int first_cell_row, int cell_row_count,
                      uint8_t* rgb, int pitch) {
    text_rows(view, first_cell_row, cell_row_count, RgbOut{table, rgb, pitch});
}

void render_text_rows_packed(const TextView& view, const ColourTable& table, int first_cell_row, int cell_row_count,
                             uint32_t* out, int pitch) {
    text_rows(view, first_cell_row, cell_row_count, PackedOut{table, out, pitch});
}

void render_text_page(const TextView& view, uint8_t* rgb) {
    // A local table starts unbuilt, so all 256 entries are computed on each call.
    ColourTable table;
    update_colour_table(table, view.dac);
    render_text_rows(view, table, 0, TextRows, rgb, TextPixelWidth * 3);
}

void render_graphics_page(const uint8_t* frame, const uint8_t* dac, uint8_t* rgb) {
    static ColourTable table;  // most renders in a row share their DAC
    update_colour_table(table, dac);
    render_graphics_rows(frame, table, 0, ScreenHeight, rgb, ScreenWidth * 3);
}
