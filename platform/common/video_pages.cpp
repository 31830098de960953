// SPDX-License-Identifier: MIT
#include "platform/common/video_pages.h"

#include <cstring>

#include "platform/platform.h"
#include "platform/vga_font.h"

// Changes a VideoPages in place for mode switches and DAC loads; set_video_mode must save the old
// text page first, because nothing here does.
void clear_text_cells(uint8_t* text4000) {
    for (int row = 0; row < TextRows; ++row)
        for (int column = 0; column < TextColumns; ++column) {
            text4000[cell_offset(column, row)] = ' ';
            text4000[cell_offset(column, row) + 1] = 0x07;
        }
}

void switch_video_mode(VideoPages& video, uint8_t mode) {
    video.mode = mode;
    if (mode == GraphicsMode) {
        std::memset(video.frame, 0, sizeof video.frame);
        load_default_graphics_dac(video.dac);
    } else {
        clear_text_cells(video.text);
        video.cursor_column = video.cursor_row = 1;
        video.cursor_start = 6;
        video.cursor_end = 7;
        load_default_text_dac(video.dac);
    }
}

void load_dac_entries(VideoPages& video, uint8_t first_entry, const uint8_t* rgb, uint16_t entry_count) {
    // Stops at the end of the request or of the DAC: 4 entries from 254 write only 6 bytes, since
    // 762 + 6 is 768.
    for (uint32_t i = 0; i < entry_count * 3u && first_entry * 3u + i < DacBytes; ++i)
        video.dac[first_entry * 3 + i] = rgb[i] & 0x3F;
}

// In graphics mode with no page saved yet, this falls back to the current text page.
const uint8_t* last_text_screen(const VideoPages& video) {
    return video.mode != GraphicsMode || !video.have_last_text ? video.text : video.last_text;
}
