// SPDX-License-Identifier: MIT
// What the reader saw last, and what must be drawn again to show the pages
// as they are now: nothing, one band of rows that changed, or everything (a
// new mode or new colours). The window and the page convert, scale and
// present only that much.
#pragma once
#include <cstdint>

#include "platform/common/screen_render.h"
#include "platform/common/video_pages.h"

struct ShownScreen {
    bool valid = false;
    uint8_t mode = 0;
    uint8_t frame[FrameBytes];
    uint8_t text[TextPageBytes];
    uint8_t dac[DacBytes];
    uint8_t cursor_column = 0, cursor_row = 0, cursor_start = 0, cursor_end = 0;
    bool blink_visible = true, cursor_visible = true;
};

// Rows of the picture (pixel rows: 200 of the graphics page, 400 of the
// text page), first .. first + count - 1; count 0: nothing changed.
struct ScreenUpdate {
    bool whole = false;
    int first_row = 0, row_count = 0;
};

// The text page's phases of blinking characters and of the cursor are
// part of what is shown.
ScreenUpdate screen_update(const ShownScreen& shown, const VideoPages& video, bool blink_visible, bool cursor_visible);
// Notes what was shown after drawing `update`.
void remember_shown(ShownScreen& shown, const VideoPages& video, bool blink_visible, bool cursor_visible,
                    const ScreenUpdate& update);
// The view of the text page in the given phases.
TextView text_view(const VideoPages& video, bool blink_visible, bool cursor_visible);
