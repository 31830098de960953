// SPDX-License-Identifier: MIT
// The video memory every backend keeps: the graphics page, the text page
// with its cursor, and the DAC, with the mode switch of the VGA BIOS.
#pragma once
#include <cstdint>

#include "platform/platform.h"

struct VideoPages {
    uint8_t mode = 0x03;
    uint8_t frame[FrameBytes] = {};
    uint8_t text[TextPageBytes] = {};
    uint8_t dac[DacBytes] = {};
    uint8_t cursor_column = 1, cursor_row = 1;
    uint8_t cursor_start = 6, cursor_end = 7;
    uint8_t last_text[TextPageBytes] = {};  // the text page as it stood when text mode was left
    bool have_last_text = false;
};

// Text mode: spaces in attribute 7, the cursor home and an underline, the
// default text colours. Graphics mode: a black page, the default palette.
void switch_video_mode(VideoPages& video, uint8_t mode);
// Blank text cells: spaces in light grey on black.
void clear_text_cells(uint8_t* text4000);
// Loads DAC entries from 6-bit components; entries past 255 are dropped.
void load_dac_entries(VideoPages& video, uint8_t first_entry, const uint8_t* rgb, uint16_t entry_count);

// The text page the reader saw last: the current one, or in the graphics
// mode the one that was left for it.
const uint8_t* last_text_screen(const VideoPages& video);

// Told of every mode switch and DAC load before it happens (the headless
// machine records them); nullptr for none.
using ModeSwitchObserver = void (*)(uint8_t from_mode, uint8_t to_mode);
using DacLoadObserver = void (*)(uint8_t first_entry, uint16_t entry_count);
void observe_video(ModeSwitchObserver mode_switch, DacLoadObserver dac_load);

// The pages of the running backend; each backend defines it once. The plain
// platform accessors (frame_buffer, text_page, the cursor, read_dac ...)
// are shared through it.
VideoPages& video_pages();
