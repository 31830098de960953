// SPDX-License-Identifier: MIT
// The picture strip that glides to and fro along the top of the menu and
// options screens, one pixel per step.
#include "display/display.h"
#include "options/options.h"
#include "platform/platform.h"
#include "shell/state.h"

namespace {
constexpr int StripWidth = 219;
constexpr int StripRows = 8;
constexpr uint8_t RightmostPosition = ScreenWidth - StripWidth;  // 101
}  // namespace

uint8_t ScrollerStrip[1752];
uint8_t scroller_position = 0;
uint8_t scroller_direction = 1;

void scroller_step() {
    if (!settings.scroller_on) return;
    if (scroller_position == RightmostPosition) scroller_direction = 0;
    else if (scroller_position == 0) scroller_direction = 1;
    scroller_position = static_cast<uint8_t>(scroller_position + (scroller_direction ? 1 : -1));

    // The column the strip leaves turns black.
    uint8_t* screen = frame_buffer();
    const int left_behind = scroller_direction ? scroller_position - 1 : scroller_position + StripWidth;
    for (int row = 1; row <= StripRows; ++row) screen[row * ScreenWidth + left_behind] = 0;

    delay_ms(4);
    for (int row = 1; row <= StripRows; ++row)
        copy_block(ScrollerStrip + static_cast<std::ptrdiff_t>(row - 1) * StripWidth,
                   screen + pixel_offset(scroller_position, row), StripWidth);
}
