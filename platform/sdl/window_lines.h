// SPDX-License-Identifier: MIT
// Sharp scaling worked out on the processor: each window line is one page
// row or a blend of two neighbouring rows, and each window column likewise
// one page column or a blend of two. These are the pixels SDL's software
// renderer draws when it scales the page up by nearest neighbour to the
// next whole multiples and then down to the picture with linear filtering,
// made in one pass from the page's rows (and lines of the same rows copied),
// so that a frame whose every colour changed costs one write of the picture.
#pragma once
#include <cstdint>
#include <vector>

// Where a window line (or column) takes its colour from: `weight` / 128 of
// row (column) `second` and the rest of `first`.
struct LineTaps {
    uint16_t first, second;
    uint8_t weight;
};

struct WindowLines {
    int page_width = 0, page_height = 0;
    int width = 0, height = 0;              // the picture in the window
    std::vector<LineTaps> taps;             // one per window line
    std::vector<LineTaps> columns;          // one per window column
    std::vector<uint16_t> blended_columns;  // the columns that blend two page columns
    std::vector<uint32_t> row;              // room for a blend of two rows
};

// The plan for a picture of width x height; false when it is larger than
// SDL scales.
bool plan_window_lines(WindowLines& lines, int page_width, int page_height, int width, int height);
// The window lines from .. to - 1 that show any of the page's rows
// first_row .. first_row + row_count - 1.
void lines_showing_rows(const WindowLines& lines, int first_row, int row_count, int& from, int& to);
// Draws window lines from .. to - 1 of the picture: `page` holds the page's
// rows of 32-bit pixels, page_pitch pixels apart; `out` is window line
// `from` of the picture, the next one out_pitch bytes on.
void draw_window_lines(WindowLines& lines, const uint32_t* page, int page_pitch, int from, int to, uint8_t* out,
                       int out_pitch);
