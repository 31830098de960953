// SPDX-License-Identifier: MIT
// The score bars of a release page: a 71 x 6 outline with a red fill that
// brightens from left to right, 7 columns per point.
#include "display/display.h"
#include "pages/pages.h"
#include "platform/platform.h"

namespace {

constexpr uint8_t BarOutlineColour = 21;
constexpr uint8_t BarDarkestColour = 30;
constexpr uint16_t BarWidth = 70;  // the right edge, counted from x
constexpr uint16_t BarHeight = 5;  // the bottom edge, counted from y

void put_pixel(uint16_t x, uint16_t y, uint8_t colour) {
    if (x >= ScreenWidth || y >= ScreenHeight) return;
    frame_buffer()[y * ScreenWidth + x] = colour;
}

}  // namespace

void draw_score_bar(uint16_t x, uint16_t y, uint8_t score) {
    for (uint16_t i = 0; i <= BarWidth; ++i) {
        put_pixel(x + i, y, BarOutlineColour);
        put_pixel(x + i, y + BarHeight, BarOutlineColour);
    }
    for (uint16_t row = 1; row < BarHeight; ++row) {
        put_pixel(x, y + row, BarOutlineColour);
        put_pixel(x + BarWidth, y + row, BarOutlineColour);
    }
    if (score < 1 || score > ScoreBarPoints) return;
    for (uint16_t i = 1; i <= 7 * score - 1; ++i) {
        const uint8_t colour = static_cast<uint8_t>(BarDarkestColour - i / 7);
        for (uint16_t row = 1; row < BarHeight; ++row) put_pixel(x + i, y + row, colour);
    }
}
