// SPDX-License-Identifier: MIT
// The score bar: a 71 x 6 outline in colour 21 and, for scores 1 to 10, a
// fill of 7 columns a point that brightens from colour 30 towards 21.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "display/display.h"
#include "pages/pages.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"

namespace {

constexpr uint8_t Background = 200;

uint8_t pixel(int x, int y) { return frame_buffer()[y * ScreenWidth + x]; }

// The colour the bar at (x, y) should leave at (px, py); Background
// outside the bar and in its unfilled part.
uint8_t expected_pixel(int x, int y, int score, int px, int py) {
    const int i = px - x, row = py - y;
    if (i < 0 || i > 70 || row < 0 || row > 5) return Background;
    if (row == 0 || row == 5 || i == 0 || i == 70) return 21;
    if (score >= 1 && score <= 10 && i <= 7 * score - 1) return static_cast<uint8_t>(30 - i / 7);
    return Background;
}

TEST(ScoreBar, FillsSevenColumnsAPointInTheRamp) {
    headless::reset();
    set_video_mode(GraphicsMode);
    const int x = 80, y = 172;
    for (int score : {0, 1, 7, 10, 11, 255}) {
        std::memset(frame_buffer(), Background, FrameBytes);
        draw_score_bar(x, y, static_cast<uint8_t>(score));
        int wrong = 0;
        for (int py = y - 2; py <= y + 7; ++py)
            for (int px = x - 2; px <= x + 72; ++px)
                if (pixel(px, py) != expected_pixel(x, y, score, px, py) && wrong++ < 5)
                    ADD_FAILURE() << "score " << score << " pixel " << px << "," << py << " is " << int(pixel(px, py));
        EXPECT_EQ(wrong, 0) << "score " << score;
    }
}

TEST(ScoreBar, ScoreOfSevenEndsAtColumnFortyEight) {
    headless::reset();
    set_video_mode(GraphicsMode);
    std::memset(frame_buffer(), Background, FrameBytes);
    draw_score_bar(230, 181, 7);
    for (int row = 182; row <= 185; ++row) {
        EXPECT_EQ(pixel(231, row), 30);
        EXPECT_EQ(pixel(236, row), 30);  // the first 6 columns are the darkest
        EXPECT_EQ(pixel(237, row), 29);
        EXPECT_EQ(pixel(278, row), 24);
        EXPECT_EQ(pixel(279, row), Background);
    }
    draw_score_bar(10, 10, 10);
    EXPECT_EQ(pixel(10 + 69, 12), 21);  // a full bar ends in the brightest red
}

}  // namespace
