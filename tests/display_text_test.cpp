// SPDX-License-Identifier: MIT
// Colour-coded font text: cells, fonts, the colour rule and the colour kept
// between calls, drawn with a fixture glyph set.
#include <gtest/gtest.h>

#include <string>

#include "display/colour_codes.h"
#include "tests/display_text_fixture.h"

namespace {

// Draws strings with draw_text on a flat background and compares the whole page with one painted
// from a list of expected glyphs. Each case names the colour before the call, the glyphs that must
// appear and the colour left behind. Two closing tests make separate calls to show that the colour
// carries over while the font starts again at 1.
struct Cell {
    int left;  // first column of the glyph's drawn part
    int font;
    char ch;  // the glyph drawn
    Ink ink;
};

// Only glyphs that leave pixels are listed. Spaces and bytes without a glyph show up as a shift in
// the `left` of the cells after them.
struct TextCase {
    const char* name;
    uint16_t x, y;
    std::string text;
    uint8_t colour_before;
    std::vector<Cell> cells;
    uint8_t colour_after;
};

// An offset is added to the glyph's shade, so Red turns font 1's top row, shade 1, into entry 11.
// A flat ink replaces every shade with one entry.
constexpr Ink Green{false, 0}, Grey{false, 15}, Red{false, 10}, Colour7{false, 30}, AsStored{false, 0}, Black{true, 0},
    FlatRed{true, 21};

const std::string F2 = FONT_CODE("2"), F1 = FONT_CODE("1");
// The digit is joined on at run time, because inside a literal "\xFA3" the 3 would be read as part
// of the hex escape.
std::string colour(char digit) { return std::string("\xFA") + digit; }

// A glyph's left is x + index * cell width + 1, with the width of the current font, 6 or 7,
// applied to all cells before it. Codes take no cell. After "AB" and a switch to font 2, 'C' is
// therefore at 10 + 2 * 7 + 1 = 25, not 23, and a 'B' after switching back is at 10 + 6 + 1 = 17.
const TextCase TextCases[] = {
    {"empty string", 10, 20, "", 3, {}, 3},
    {"one letter", 10, 20, "A", 1, {{11, 1, 'A', Green}}, 1},
    {"lower case as upper", 10, 20, "ab", 4, {{11, 1, 'A', Grey}, {17, 1, 'B', Grey}}, 4},
    {"bytes outside the glyphs take a cell",
     0,
     0,
     "{|}~\x7F\x80\xFE\xFF"
     "Z",
     1,
     {{49, 1, 'Z', Green}},
     1},
    {"font 2 throughout", 10, 20, F2 + "AB", 1, {{11, 2, 'A', AsStored}, {18, 2, 'B', AsStored}}, 1},
    {"font code in mid-string",
     10,
     20,
     "AB" + F2 + "CD",
     1,
     {{11, 1, 'A', Green}, {17, 1, 'B', Green}, {25, 2, 'C', AsStored}, {32, 2, 'D', AsStored}},
     1},
    {"back to font 1", 10, 20, F2 + "A" + F1 + "B", 1, {{11, 2, 'A', AsStored}, {17, 1, 'B', Green}}, 1},
    {"colour 0 draws black", 10, 20, colour('0') + "A", 1, {{11, 1, 'A', Black}}, 0},
    {"colour 9 flat in font 1", 10, 20, colour('9') + "A", 1, {{11, 1, 'A', FlatRed}}, 9},
    {"colour 9 flat in font 2", 10, 20, F2 + colour('9') + "A", 1, {{11, 2, 'A', FlatRed}}, 9},
    {"font 2 ignores colours 1 to 8", 10, 20, F2 + colour('3') + "A", 1, {{11, 2, 'A', AsStored}}, 3},
    {"colour 7 in font 1", 10, 20, colour('7') + "A", 1, {{11, 1, 'A', Colour7}}, 7},
    {"colour change mid-string", 10, 20, "A" + colour('3') + "B", 1, {{11, 1, 'A', Green}, {17, 1, 'B', Red}}, 3},
    {"non-digit colour code gives 0", 10, 20, COLOUR_CODE("x") "A", 2, {{11, 1, 'A', Black}}, 0},
    {"non-digit font code keeps font 1", 10, 20, FONT_CODE("x") "A", 1, {{11, 1, 'A', Green}}, 1},
    {"code at the very end ends the string", 10, 20, "A\xFA", 4, {{11, 1, 'A', Grey}}, 4},
    {"the last cell of a pager line", 10, 100, std::string(50, ' ') + "`", 4, {{311, 1, '`', Grey}}, 4},
    {"pixels off the right edge are dropped", 316, 20, "AB", 1, {{317, 1, 'A', Green}, {323, 1, 'B', Green}}, 1},
    {"pixels below the page are dropped", 0, 196, "M", 1, {{1, 1, 'M', Green}}, 1},
    {"font 2 against the right edge", 312, 20, F2 + "A", 1, {{313, 2, 'A', AsStored}}, 1},
    {"font 2 against the bottom", 0, 193, F2 + "M", 1, {{1, 2, 'M', AsStored}}, 1},
    {"the bottom right corner", 312, 195, "AB", 3, {{313, 1, 'A', Red}, {319, 1, 'B', Red}}, 3},
    {"a string far off the page", 65000, 65000, "WXYZ", 1, {}, 1},
};

}  // namespace

TEST_F(TextScreen, DrawTextDrawsEachCaseAsTheCellAndColourRulesGive) {
    for (const TextCase& c : TextCases) {
        // Redrawn for each case, or the glyphs of the previous one would still be on the page.
        start_text_screen();
        current_text_colour = c.colour_before;
        std::vector<uint8_t> expected = current_frame();
        for (const Cell& cell : c.cells)
            paint_expected_glyph(expected, cell.left, c.y + 1, cell.font, cell.ch - 0x20, cell.ink);
        draw_text(c.x, c.y, c.text);
        EXPECT_TRUE(current_frame() == expected) << c.name;
        EXPECT_EQ(current_text_colour, c.colour_after) << c.name;
    }
}

TEST_F(TextScreen, DrawTextColourCodeCarriesToTheNextCall) {
    current_text_colour = 1;
    // The string is only a code, so it draws nothing but still changes the colour.
    draw_text(0, 0, colour('3'));
    std::vector<uint8_t> expected = current_frame();
    draw_text(10, 20, "A");
    paint_expected_glyph(expected, 11, 21, 1, 'A' - 0x20, Red);
    EXPECT_TRUE(current_frame() == expected);
}

TEST_F(TextScreen, DrawTextFontIsNotKeptBetweenCalls) {
    draw_text(0, 0, F2);
    std::vector<uint8_t> expected = current_frame();
    draw_text(10, 20, "A");
    // Green, as the colour is still the 1 set at the start, and on font 1's narrower cells.
    paint_expected_glyph(expected, 11, 21, 1, 'A' - 0x20, Green);
    EXPECT_TRUE(current_frame() == expected);
}
