// SPDX-License-Identifier: MIT
// Bevelled panels and buttons, pixel for pixel.
#include <gtest/gtest.h>

#include <string>

#include "tests/display_text_fixture.h"

namespace {

// Rows of a box: L light (32), F face (33), S shadow (34).
void paint_rows(std::vector<uint8_t>& frame, int x, int y, const std::vector<std::string>& rows) {
    for (size_t r = 0; r < rows.size(); ++r)
        for (size_t c = 0; c < rows[r].size(); ++c)
            if (x + c < ScreenWidth && y + r < ScreenHeight)  // what is off the page is dropped
                frame[(y + r) * ScreenWidth + x + c] = rows[r][c] == 'L' ? 32 : rows[r][c] == 'F' ? 33 : 34;
}

// One string per row of the box, one letter per pixel, with (x, y) as the top-left corner.
struct PanelCase {
    uint16_t width, height, x, y;
    std::vector<std::string> rows;
};

// The first box is too small to have any face. The third ends exactly at the page's corner, 315 +
// 5 = 320 and 194 + 6 = 200. The last one loses three columns and two rows: 316 + 7 = 323 and 196
// + 6 = 202.
const PanelCase PanelCases[] = {
    {4, 5, 7, 3, {"LLLL", "LLLS", "LLSS", "LSSS", "SSSS"}},
    {9,
     8,
     100,
     50,
     {"LLLLLLLLL", "LLLLLLLLS", "LLFFFFFSS", "LLFFFFFSS", "LLFFFFFSS", "LLFFFFFSS", "LSSSSSSSS", "SSSSSSSSS"}},
    {5, 6, 315, 194, {"LLLLL", "LLLLS", "LLFSS", "LLFSS", "LSSSS", "SSSSS"}},
    {7, 6, 316, 196, {"LLLLLLL", "LLLLLLS", "LLFFFSS", "LLFFFSS", "LSSSSSS", "SSSSSSS"}},
};

}  // namespace

TEST_F(TextScreen, DrawPanelPaintsTheBevelRowByRow) {
    for (const PanelCase& c : PanelCases) {
        start_text_screen();
        std::vector<uint8_t> expected = current_frame();
        paint_rows(expected, c.x, c.y, c.rows);
        draw_panel(c.width, c.height, c.x, c.y);
        EXPECT_TRUE(current_frame() == expected) << c.width << "x" << c.height;
    }
}

TEST_F(TextScreen, DrawButtonBoxesTheCaptionAndDrawsItInGrey) {
    // Neither the starting colour 1 nor the button's 4, so the check at the end proves that the
    // call set it.
    current_text_colour = 2;
    std::vector<uint8_t> expected = current_frame();
    // "Quit" at (10, 190): columns 9..35, rows 189..197
    const std::string face = "L" + std::string(25, 'F') + "S";
    // Four letters of 6 pixels plus 3 make the box 27 wide.
    paint_rows(expected, 9, 189,
               {std::string(26, 'L') + "S", face, face, face, face, face, face, face, "L" + std::string(26, 'S')});
    const char* caption = "QUIT";
    // Lower case is drawn with the upper-case glyphs. The first starts one pixel right of and
    // below the given position.
    for (int i = 0; i < 4; ++i) paint_expected_glyph(expected, 11 + 6 * i, 191, 1, caption[i] - 0x20, Ink{false, 15});
    draw_button(10, 190, "Quit");
    EXPECT_TRUE(current_frame() == expected);
    EXPECT_EQ(current_text_colour, 4);

    // a later call without a colour code draws in grey too
    expected = current_frame();
    draw_text(100, 100, "A");
    paint_expected_glyph(expected, 101, 101, 1, 'A' - 0x20, Ink{false, 15});
    EXPECT_TRUE(current_frame() == expected);
}
