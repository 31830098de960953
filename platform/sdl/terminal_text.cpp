// SPDX-License-Identifier: MIT
#include "platform/sdl/terminal_text.h"

#include "codecs/cp437.h"
#include "platform/platform.h"

namespace {

// ANSI colour numbers of the eight base colours (the PC orders blue and red
// the other way round).
const int AnsiColour[8] = {0, 4, 2, 6, 1, 5, 3, 7};

// The foreground is ignored, as these characters show no ink: a space in 0x07 is blank, one in
// 0x17 keeps its coloured background.
bool blank(const uint8_t* cell) {
    uint8_t character = cell[0];
    uint8_t background = (cell[1] >> 4) & 7;
    return (character == ' ' || character == 0 || character == 0xFF) && background == 0;
}

// The leading 0 resets what the run before set. Attribute 0x1E gives foreground 90 + 3 and
// background 40 + 4, so "0;93;44".
std::string ansi_colours(uint8_t attribute) {
    int foreground = attribute & 15, background = (attribute >> 4) & 7;
    return "\x1b[0;" + std::to_string((foreground & 8 ? 90 : 30) + AnsiColour[foreground & 7]) + ";" +
           std::to_string(40 + AnsiColour[background]) + "m";
}

}  // namespace

std::string terminal_text(const uint8_t* cells, int cursor_row, bool colours) {
    auto cell = [&](int row, int column) { return cells + cell_offset(column, row); };
    // The cursor's row counts from 1; at row 1 this is -1, and a blank screen gives an empty
    // string.
    int last_row = cursor_row - 2;  // 0-based: the row above the cursor's
    if (last_row >= TextRows) last_row = TextRows - 1;
    for (int row = 0; row < TextRows; ++row)
        for (int column = 0; column < TextColumns; ++column)
            if (!blank(cell(row, column)) && row > last_row) last_row = row;

    std::string out;
    for (int row = 0; row <= last_row; ++row) {
        int end = TextColumns;
        while (end > 0 && blank(cell(row, end - 1))) --end;
        // No attribute equals -1, so each row's first cell sets its colours again after the reset
        // that ended the row before.
        int current = -1;
        for (int column = 0; column < end; ++column) {
            const uint8_t* at = cell(row, column);
            // Without the blink bit, blinking alone starts no new run.
            uint8_t attribute = at[1] & 0x7F;
            if (colours && attribute != current) {
                out += ansi_colours(attribute);
                current = attribute;
            }
            out += at[0] == 0 ? std::string(" ") : cp437_to_utf8(std::string(1, static_cast<char>(at[0])));
        }
        out += colours ? "\x1b[0m\n" : "\n";
    }
    return out;
}
