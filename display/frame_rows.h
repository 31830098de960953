// SPDX-License-Identifier: MIT
// Direct writes into the FrameBuffer for the text and the panels: whole row
// spans at memory speed. What falls outside the 320x200 page is dropped, so
// nothing wraps into the next row or runs past the page.
#pragma once
#include <cstdint>
#include <cstring>

#include "display/display.h"

inline bool on_page_row(int y) { return y >= 0 && y < ScreenHeight; }

// Columns first .. last of row y in one colour.
inline void fill_row_span(uint8_t* frame, int first, int last, int y, uint8_t colour) {
    if (!on_page_row(y)) return;
    if (first < 0) first = 0;
    if (last >= ScreenWidth) last = ScreenWidth - 1;
    if (first <= last) std::memset(frame + pixel_offset(first, y), colour, static_cast<size_t>(last - first + 1));
}

inline void put_page_pixel(uint8_t* frame, int x, int y, uint8_t colour) {
    if (x >= 0 && x < ScreenWidth && on_page_row(y)) frame[y * ScreenWidth + x] = colour;
}
