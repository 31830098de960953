// SPDX-License-Identifier: MIT
// A known glyph set for the text and panel tests, and a painter of the
// pixels a glyph is expected to leave.
#pragma once
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "display/display.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

constexpr uint8_t Background = 200;

// Glyph g (but the space) of either font has ink where the hash below says so, over all
// 8x8 bytes (also outside the drawn part, which must stay undrawn). Font 1
// ink has shade r + 1 in row r, font 2 ink 32 + r % 3.
inline bool fixture_ink(int glyph, int r, int c) {
    return glyph != 0 && ((r * 8 + c) * 7 + glyph * 13) % 5 < 3;  // the space is blank
}

inline void load_fixture_fonts() {
    for (int font = 0; font < 2; ++font)
        for (int g = 0; g < 65; ++g)
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c)
                    GlyphFontSet[font * 4160 + g * 64 + r * 8 + c] =
                        fixture_ink(g, r, c) ? static_cast<uint8_t>(font == 0 ? r + 1 : 32 + r % 3) : 0;
    glyph_fonts_changed();
}

inline void start_text_screen() {
    headless::reset();
    initialise_display();
    set_video_mode(GraphicsMode);
    std::memset(frame_buffer(), Background, FrameBytes);
    load_fixture_fonts();
}

// How a glyph's ink is coloured: a flat index, or an offset added to the
// glyph byte.
struct Ink {
    bool flat;
    int value;
};

// Paints into `frame` the drawn part of glyph `glyph` of `font` whose cell
// has its top-left pixel at (left, top); pixels off the page are dropped.
inline void paint_expected_glyph(std::vector<uint8_t>& frame, int left, int top, int font, int glyph, Ink ink) {
    int size = font == 1 ? 6 : 7;
    for (int r = 0; r < size; ++r)
        for (int c = 0; c < size; ++c) {
            if (!fixture_ink(glyph, r, c)) continue;
            int x = left + c, y = top + r;
            if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) continue;
            int shade = font == 1 ? r + 1 : 32 + r % 3;
            frame[y * ScreenWidth + x] = static_cast<uint8_t>(ink.flat ? ink.value : ink.value + shade);
        }
}

// Puts the stored fonts back after each test.
struct TextScreen : ::testing::Test {
    void SetUp() override { start_text_screen(); }
    void TearDown() override { initialise_display(); }
};

inline std::vector<uint8_t> current_frame() { return {frame_buffer(), frame_buffer() + FrameBytes}; }
