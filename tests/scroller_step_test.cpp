// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <vector>

#include "display/display.h"
#include "menus/menus.h"
#include "menus_screen_capture.h"
#include "options/options.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/state.h"

namespace {

class Scroller : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        set_video_mode(GraphicsMode);
        settings = Settings{};
        scroller_position = 0;
        scroller_direction = 1;
        for (int i = 0; i < 1752; ++i) ScrollerStrip[i] = 101 + (i * 7) % 12;
        fill_block(frame_buffer(), FrameBytes, 77);
    }
    void TearDown() override {
        scroller_position = 0;
        scroller_direction = 1;
    }
    // True when rows 1..8 show the strip with its left edge at `left`.
    static bool strip_at(int left) {
        const uint8_t* screen = frame_buffer();
        for (int row = 1; row <= 8; ++row)
            for (int column = 0; column < 219; ++column)
                if (screen[row * 320 + left + column] != ScrollerStrip[(row - 1) * 219 + column]) return false;
        return true;
    }
    static bool column_black(int column) {
        for (int row = 1; row <= 8; ++row)
            if (frame_buffer()[row * 320 + column] != 0) return false;
        return true;
    }
};

TEST_F(Scroller, TheFirstStepDrawsAtColumnOneAndBlackensColumnZero) {
    scroller_step();
    EXPECT_EQ(scroller_position, 1);
    EXPECT_TRUE(strip_at(1));
    EXPECT_TRUE(column_black(0));
    EXPECT_EQ(frame_buffer()[220 + 320], 77);  // right of the strip
    for (int x = 0; x < 320; ++x) {
        ASSERT_EQ(frame_buffer()[x], 77);            // row 0 untouched
        ASSERT_EQ(frame_buffer()[9 * 320 + x], 77);  // row 9 untouched
    }
    ASSERT_EQ(headless::delays().size(), 1u);
    EXPECT_EQ(headless::delays()[0].milliseconds, 4u);
}

TEST_F(Scroller, TurnsAtTheRightEdge) {
    scroller_position = 101;
    scroller_direction = 1;
    scroller_step();
    EXPECT_EQ(scroller_position, 100);
    EXPECT_EQ(scroller_direction, 0);
    EXPECT_TRUE(strip_at(100));
    EXPECT_TRUE(column_black(319));
}

TEST_F(Scroller, SweepsToAndFro) {
    struct Case {
        int steps;
        uint8_t position;
    };
    // Right to 101 in 101 steps, back to 0 in 101 more, then right again.
    const Case cases[] = {{1, 1}, {100, 100}, {101, 101}, {102, 100}, {201, 1}, {202, 0}, {203, 1}};
    int done = 0;
    for (const Case& c : cases) {
        for (; done < c.steps; ++done) scroller_step();
        EXPECT_EQ(scroller_position, c.position) << c.steps;
        EXPECT_TRUE(strip_at(c.position)) << c.steps;
    }
    // Sweeping leaves black behind on both sides of the strip.
    scroller_position = 50;
    scroller_direction = 0;
    scroller_step();
    EXPECT_TRUE(column_black(49 + 219));
}

TEST_F(Scroller, OffChangesNothing) {
    settings.scroller_on = 0;
    scroller_position = 40;
    const std::vector<uint8_t> before(frame_buffer(), frame_buffer() + FrameBytes);
    scroller_step();
    EXPECT_EQ(scroller_position, 40);
    EXPECT_EQ(std::vector<uint8_t>(frame_buffer(), frame_buffer() + FrameBytes), before);
    EXPECT_TRUE(headless::delays().empty());
}

TEST_F(Scroller, ThePositionCarriesFromScreenToScreen) {
    build_menu_tree();
    start_scripted_screen("Up Enter Esc Esc");  // main menu, options, main menu, out
    for (int i = 0; i < 1752; ++i) ScrollerStrip[i] = 101 + i % 12;
    menu_loop();
    uint8_t after_first_run = scroller_position;
    EXPECT_GT(after_first_run, 4);  // a redraw and a pass per key, on each screen
    start_scripted_screen("Esc");
    menu_loop();
    EXPECT_EQ(scroller_position, after_first_run + 2);  // the redraw and one pass
}

// The strip moves 250 times a second of the clock, whatever the loop around
// it does between its steps: on the main menu and on the options screen.
TEST_F(Scroller, StepsTwoHundredAndFiftyTimesASecond) {
    struct Case {
        const char* screen;
        void (*run)();
    };
    const Case cases[] = {{"main menu", [] { menu_loop(); }}, {"options screen", [] { run_options_screen(); }}};
    for (const Case& c : cases) {
        build_menu_tree();
        start_scripted_screen("wait:500 shot:from wait:2000 shot:to");
        run_until_script_ends(c.run);
        const uint64_t from = shot("from").time_us, to = shot("to").time_us;
        int steps = 0;
        for (const headless::DelayRecord& delay : headless::delays())
            if (delay.time_us >= from && delay.time_us < to && delay.milliseconds == 4) ++steps;
        EXPECT_NEAR(steps * 1e6 / static_cast<double>(to - from), 250.0, 1.0) << c.screen;
    }
}

}  // namespace
