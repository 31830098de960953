#include "platform/common/screen_render.h"

#include "platform/vga_font.h"

// The cursor shapes that programs set for the 8-line cells of the colour
// adapter (both lines below 8) are stretched to the 16-line cell, as the
// VGA BIOS does: the usual underline 6..7 covers lines 13 and 14.
bool cursor_lines(uint8_t start, uint8_t end, int& first, int& last) {
    if (start > end || start > 15) return false;
    if (end < 8) {
        first = start * 2 + 1;
        last = end * 2;
    } else {
        first = start;
        last = end > 15 ? 15 : end;
    }
    return true;
}

void render_text_page(const TextView& view, uint8_t* rgb) {
    int first_line = 0, last_line = -1;
    bool cursor_on = view.cursor_visible && cursor_lines(view.cursor_start, view.cursor_end, first_line, last_line);
    for (int row = 0; row < 25; ++row) {
        for (int column = 0; column < 80; ++column) {
            uint8_t character = view.cells[(row * 80 + column) * 2];
            uint8_t attribute = view.cells[(row * 80 + column) * 2 + 1];
            const uint8_t* fg = view.dac + TextColourDacEntry[attribute & 15] * 3;
            const uint8_t* bg = view.dac + TextColourDacEntry[(attribute >> 4) & 7] * 3;
            bool hidden = (attribute & 0x80) && !view.blink_visible;
            bool at_cursor = cursor_on && row + 1 == view.cursor_row && column + 1 == view.cursor_column;
            for (int y = 0; y < 16; ++y) {
                uint8_t bits = hidden ? 0 : VgaFont8x16[character * 16 + y];
                bool cursor_line = at_cursor && y >= first_line && y <= last_line;
                uint8_t* out = rgb + ((row * 16 + y) * 640 + column * 8) * 3;
                for (int x = 0; x < 8; ++x) {
                    bool ink = ((bits >> (7 - x)) & 1) || cursor_line;
                    const uint8_t* colour = ink ? fg : bg;
                    out[x * 3 + 0] = dac_to_8bit(colour[0]);
                    out[x * 3 + 1] = dac_to_8bit(colour[1]);
                    out[x * 3 + 2] = dac_to_8bit(colour[2]);
                }
            }
        }
    }
}

void render_graphics_page(const uint8_t* frame, const uint8_t* dac, uint8_t* rgb) {
    for (int i = 0; i < 64000; ++i) {
        const uint8_t* colour = dac + frame[i] * 3;
        rgb[i * 3 + 0] = dac_to_8bit(colour[0]);
        rgb[i * 3 + 1] = dac_to_8bit(colour[1]);
        rgb[i * 3 + 2] = dac_to_8bit(colour[2]);
    }
}
