// SPDX-License-Identifier: MIT
// What the window and the page draw again: nothing, the band of rows that
// changed since the last frame, or everything after a new mode or colours.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "platform/common/screen_changes.h"
#include "platform/platform.h"
#include "platform/vga_font.h"

namespace {

// Checks how the rows to redraw are worked out from a remembered screen and the current video
// pages. Each case prepares the pages, has them remembered as shown, makes one change and compares
// the resulting update with the expected one. The update has to be remembered after every draw,
// because the next comparison is made against that copy. Rows are pixel rows in both modes.
struct ChangeCase {
    const char* name;
    uint8_t mode;
    std::function<void(VideoPages&, bool& blink)> change;
    ScreenUpdate expected;
    std::function<void(VideoPages&)> before = [](VideoPages&) {};  // the pages as first shown
};

TEST(ScreenChanges, OnlyTheRowsThatChangedAreDrawnAgain) {
    // The expected values are the whole-screen flag, the first row and the row count. A text row
    // is 16 pixel rows high, so a change in the third one gives first row 32 and count 16, and a
    // cursor moving from row 1 to row 4 covers 0 to 63.
    const ChangeCase cases[] = {
        {"nothing", GraphicsMode, [](VideoPages&, bool&) {}, {false, 0, 0}},
        {"the scroller's band",
         GraphicsMode,
         [](VideoPages& v, bool&) {
             // Pixels in rows 1 and 8 give a band of 8 rows, both ends included.
             v.frame[1 * 320 + 5] = 9;
             v.frame[8 * 320 + 300] = 9;
         },
         {false, 1, 8}},
        {"one pixel of the last row", GraphicsMode, [](VideoPages& v, bool&) { v.frame[63999] = 1; }, {false, 199, 1}},
        {"rows far apart: the band between",
         GraphicsMode,
         [](VideoPages& v, bool&) {
             v.frame[0] = 1;
             v.frame[190 * 320] = 1;
         },
         {false, 0, 191}},
        {"one DAC entry: everything", GraphicsMode, [](VideoPages& v, bool&) { v.dac[3 * 200] = 5; }, {true, 0, 200}},
        {"the mode", GraphicsMode, [](VideoPages& v, bool&) { v.mode = TextMode; }, {true, 0, 400}},
        {"a cell of text row 3", TextMode, [](VideoPages& v, bool&) { v.text[2 * 160 + 10] = 'x'; }, {false, 32, 16}},
        {"the cursor from row 1 to row 4", TextMode, [](VideoPages& v, bool&) { v.cursor_row = 4; }, {false, 0, 64}},
        {"the cursor's shape", TextMode, [](VideoPages& v, bool&) { v.cursor_start = 0; }, {false, 0, 16}},
        {"the blink phase: the rows with blinking cells",
         TextMode,
         [](VideoPages&, bool& blink) { blink = false; },
         {false, 80, 16},
         [](VideoPages& v) { v.text[5 * 160 + 1] |= 0x80; }},
    };
    for (const ChangeCase& c : cases) {
        auto video = std::make_unique<VideoPages>();
        switch_video_mode(*video, c.mode);
        // The pattern differs from every value the cases write at those places, so each write is a
        // real change.
        for (int i = 0; i < 64000; ++i) video->frame[i] = static_cast<uint8_t>(i % 251);
        c.before(*video);
        auto shown = std::make_unique<ShownScreen>();
        const ScreenUpdate first = screen_update(*shown, *video, true, true);
        EXPECT_TRUE(first.whole) << c.name << ": nothing was shown yet";
        // Without this step the pages would still count as never shown, and every case would ask
        // for the whole screen.
        remember_shown(*shown, *video, true, true, first);
        // It starts as it was when first shown, so only a case that clears it changes the blink
        // phase.
        bool blink = true;
        c.change(*video, blink);
        const ScreenUpdate update = screen_update(*shown, *video, blink, true);
        EXPECT_EQ(update.whole, c.expected.whole) << c.name;
        EXPECT_EQ(update.first_row, c.expected.first_row) << c.name;
        EXPECT_EQ(update.row_count, c.expected.row_count) << c.name;
        // Once drawn, nothing is left to draw.
        remember_shown(*shown, *video, blink, true, update);
        EXPECT_EQ(screen_update(*shown, *video, blink, true).row_count, 0) << c.name << ", drawn";
    }
}

}  // namespace
