// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "display/colour_codes.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/text_mode.h"
#include "case_names.h"

namespace {

// Writes text to the headless text page and checks the cells, the colours and the cursor. The
// table drives one test that sends each line through write_colour_line, where 0xF9 introduces a
// foreground code and 0xFE a background code; the tests after it cover scrolling and wrapping.
// Page, cursor and text_attribute are shared state, so each test resets the platform and sets the
// text mode before writing.
struct ColourLineCase {
    const char* what;
    std::string line;
    uint8_t attribute_before;
    std::string shown;       // the characters written, in order
    std::string attributes;  // their attributes, one byte each
    uint8_t attribute_after;
};

// An attribute holds the foreground in its low four bits, the background in the next three and
// blinking in the top bit. Foreground 2 on 0x97 drops the blink bit and keeps background 1, giving
// 0x12; background 4 on 0x0E gives 0x4E.
const ColourLineCase ColourLineCases[] = {
    {"plain characters in the current colours", "Ab", 0x07, "Ab", "\x07\x07", 0x07},
    {"0xF9 0xF9 writes one 0xF9", "\xF9\xF9", 0x07, "\xF9", "\x07", 0x07},
    {"0xFE 0xFE writes one 0xFE", "\xFE\xFE", 0x1E, "\xFE", "\x1E", 0x1E},
    {"a digit sets the foreground", FOREGROUND_CODE("9") "X", 0x07, "X", "\x09", 0x09},
    {"upper-case A..F set 10..15", FOREGROUND_CODE("A") "X" FOREGROUND_CODE("F") "Y", 0x07, "XY", "\x0A\x0F", 0x0F},
    {"lower-case 'a' changes nothing and both bytes go", FOREGROUND_CODE("a") "X", 0x07, "X", "\x07", 0x07},
    {"a foreground code keeps the background and ends blinking", FOREGROUND_CODE("2") "X", 0x97, "X", "\x12", 0x12},
    {"a background code keeps the foreground", BACKGROUND_CODE("4") "X", 0x0E, "X", "\x4E", 0x4E},
    {"background 8 is no code and both bytes go", BACKGROUND_CODE("8") "X", 0x07, "X", "\x07", 0x07},
    {"both codes in a row", BACKGROUND_CODE("1") FOREGROUND_CODE("C") "X", 0x07, "X", "\x1C", 0x1C},
    {"a code byte in the last position is ignored", "X\xF9", 0x07, "X", "\x07", 0x07},
    {"a background code byte at the end is ignored", "X\xFE", 0x07, "X", "\x07", 0x07},
    {"an empty line writes nothing", "", 0x07, "", "", 0x07},
};

class ColourLine : public ::testing::TestWithParam<ColourLineCase> {};

TEST_P(ColourLine, WritesByTheCodeTable) {
    const ColourLineCase& c = GetParam();
    headless::reset();
    set_video_mode(TextMode);
    set_cursor_position(1, 3);
    text_attribute = c.attribute_before;
    write_colour_line(c.line);
    // Row 3 starts after two rows of 80 cells at two bytes each, at byte 320.
    const uint8_t* row = text_page() + 2 * 80 * 2;
    for (size_t i = 0; i < c.shown.size(); ++i) {
        EXPECT_EQ(row[i * 2], static_cast<uint8_t>(c.shown[i])) << c.what << ", cell " << i;
        EXPECT_EQ(row[i * 2 + 1], static_cast<uint8_t>(c.attributes[i])) << c.what << ", cell " << i;
    }
    // The cell after the last expected one must still be blank, which catches code bytes written
    // as text.
    EXPECT_EQ(row[c.shown.size() * 2], ' ') << c.what << ": nothing more is written";
    EXPECT_EQ(text_attribute, c.attribute_after) << c.what << ": the colours stay in force";
    EXPECT_EQ(cursor_column(), 1) << c.what;
    // An empty line moves the cursor down as well.
    EXPECT_EQ(cursor_row(), 4) << c.what << ": the cursor goes to the next line";
}

INSTANTIATE_TEST_SUITE_P(Text, ColourLine, ::testing::ValuesIn(ColourLineCases), CaseNameFromWhat());

TEST(TextMode, TheLastRowScrollsThePageUp) {
    headless::reset();
    set_video_mode(TextMode);
    text_attribute = 0x07;
    set_cursor_position(1, 1);
    write_line("top");
    // Ending a line in row 25 needs a row below it, so the page moves up by one and "bottom" lands
    // in row 24, index 23.
    set_cursor_position(1, 25);
    write_colour_line("bottom");
    std::vector<std::string> lines = headless::text_lines();
    EXPECT_EQ(lines[0], "") << "the top row scrolled away";
    EXPECT_EQ(lines[23], "bottom");
    EXPECT_EQ(lines[24], "");
    EXPECT_EQ(cursor_row(), 25);
    EXPECT_EQ(cursor_column(), 1);
}

TEST(TextMode, AFullRowWrapsToTheNextOne) {
    headless::reset();
    set_video_mode(TextMode);
    // Columns 78 to 80 take "abc"; "d" goes to column 1 of row 3 and leaves the cursor in column
    // 2.
    set_cursor_position(78, 2);
    write_text("abcd");
    std::vector<std::string> lines = headless::text_lines();
    EXPECT_EQ(lines[1].substr(77), "abc");
    EXPECT_EQ(lines[2], "d");
    EXPECT_EQ(cursor_column(), 2);
    EXPECT_EQ(cursor_row(), 3);
}

}  // namespace
