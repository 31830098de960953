// SPDX-License-Identifier: MIT
// The terminal copy of the last text screen.
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "platform/sdl/terminal_text.h"

namespace {

// Builds an 80x25 text screen, each cell a character byte followed by its attribute, for
// terminal_text to turn into lines. It starts as grey blanks, and the tests write a few words and
// compare the returned string.
struct Page {
    uint8_t cells[4000];
    Page() {
        for (int i = 0; i < 2000; ++i) cells[i * 2] = ' ', cells[i * 2 + 1] = 0x07;
    }
    void write(int row, int column, const char* text, uint8_t attribute) {
        for (int i = 0; text[i]; ++i) {
            // Rows and columns count from 1: row 2, column 3 is cell 82, byte 164.
            cells[((row - 1) * 80 + column - 1 + i) * 2] = static_cast<uint8_t>(text[i]);
            cells[((row - 1) * 80 + column - 1 + i) * 2 + 1] = attribute;
        }
    }
};

TEST(TerminalText, KeepsTheRowsAboveTheCursorAndTrimsTheRest) {
    Page page;
    page.write(1, 1, "Closing", 0x0F);
    page.write(2, 3, "lines", 0x07);
    // Cursor row 4 keeps the three rows above it, even the blank third.
    EXPECT_EQ(terminal_text(page.cells, 4, false), "Closing\n  lines\n\n") << "an empty line written last stays";
    EXPECT_EQ(terminal_text(page.cells, 1, false), "Closing\n  lines\n") << "nothing below the last line otherwise";
    EXPECT_EQ(terminal_text(page.cells, 0, false), "Closing\n  lines\n") << "no cursor known";
}

TEST(TerminalText, ColoursOnlyWhenAsked) {
    Page page;
    page.write(1, 1, "A", 0x0F);     // bright white on black
    page.write(1, 2, "b", 0x1C);     // light red on blue
    page.write(2, 1, "\xB0", 0x07);  // a shade block, in UTF-8
    // 0x1C splits into foreground 12, bright red (91), and background 1, blue (44).
    EXPECT_EQ(terminal_text(page.cells, 0, true),
              "\x1b[0;97;40mA\x1b[0;91;44mb\x1b[0m\n\x1b[0;37;40m\xE2\x96\x91\x1b[0m\n");
    EXPECT_EQ(terminal_text(page.cells, 0, false), "Ab\n\xE2\x96\x91\n");
}

}  // namespace
