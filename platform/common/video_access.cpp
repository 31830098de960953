// SPDX-License-Identifier: MIT
// The platform operations that only read or set the video pages, the same
// on every backend.
#include <cstring>

#include "platform/common/video_pages.h"
#include "platform/platform.h"

uint8_t current_video_mode() { return video_pages().mode; }
uint8_t* frame_buffer() { return video_pages().frame; }
void read_dac(uint8_t* rgb768) { std::memcpy(rgb768, video_pages().dac, DacBytes); }

uint8_t* text_page() { return video_pages().text; }
void set_cursor_position(uint8_t column, uint8_t row) {
    video_pages().cursor_column = column;
    video_pages().cursor_row = row;
}
uint8_t cursor_column() { return video_pages().cursor_column; }
uint8_t cursor_row() { return video_pages().cursor_row; }
void set_cursor_shape(uint8_t start_line, uint8_t end_line) {
    video_pages().cursor_start = start_line;
    video_pages().cursor_end = end_line;
}
