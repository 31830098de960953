// SPDX-License-Identifier: MIT
// Raised, bevelled boxes in the three panel greys: light top and left,
// shadow bottom and right.
#include <cstring>

#include "display/colour_codes.h"
#include "display/display.h"
#include "display/frame_rows.h"
#include "platform/platform.h"

namespace {

constexpr uint8_t Light = 32;
constexpr uint8_t Face = 33;
constexpr uint8_t Shadow = 34;

}  // namespace

void draw_panel(uint16_t width, uint16_t height, uint16_t x, uint16_t y) {
    uint8_t* frame = frame_buffer();
    // Both ends are inclusive, hence the - 1: x 10 and width 20 give columns 10 to 29.
    const int left = x, top = y, right = x + width - 1, bottom = y + height - 1;
    fill_row_span(frame, left, right, top, Light);
    fill_row_span(frame, left, right - 1, top + 1, Light);
    // The two-pixel bevel is mitred: light gives up the last pixel of the second row, as shadow
    // gives up the first pixel of the last row but one.
    put_page_pixel(frame, right, top + 1, Shadow);
    // Two rows at each end are bevel, so a height of 4 leaves no face rows.
    for (int row = top + 2; row <= bottom - 2; ++row) {
        fill_row_span(frame, left, left + 1, row, Light);
        fill_row_span(frame, left + 2, right - 2, row, Face);
        fill_row_span(frame, right - 1, right, row, Shadow);
    }
    put_page_pixel(frame, left, bottom - 1, Light);
    fill_row_span(frame, left + 1, right, bottom - 1, Shadow);
    fill_row_span(frame, left, right, bottom, Shadow);
}

void draw_button(uint16_t x, uint16_t y, std::string_view caption) {
    uint8_t* frame = frame_buffer();
    // Six columns per caption byte, code bytes included: three bytes at x 10 give w 20, a box from
    // column 9 to 29.
    const int w = 6 * static_cast<int>(caption.size()) + 2;
    const int left = x - 1, right = left + w;
    fill_row_span(frame, left, right - 1, y - 1, Light);
    put_page_pixel(frame, right, y - 1, Shadow);
    for (int row = y; row <= y + 6; ++row) {
        put_page_pixel(frame, left, row, Light);
        fill_row_span(frame, left + 1, right - 1, row, Face);
        put_page_pixel(frame, right, row, Shadow);
    }
    put_page_pixel(frame, left, y + 7, Light);
    fill_row_span(frame, left + 1, right, y + 7, Shadow);

    // The caption in grey, which stays the current text colour.
    std::string text = COLOUR_CODE("4");
    text.append(caption.substr(0, 255));
    // Comes after the fills, which would cover it; only glyph ink is written, so the face shows
    // around the letters.
    draw_text(x, y, text);
}
