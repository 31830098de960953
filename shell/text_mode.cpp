// SPDX-License-Identifier: MIT
// Text output at the cursor of the colour text page: characters go straight
// into the cells in the current colours, the cursor follows, and the page
// scrolls up when a line runs past the bottom row.
#include "shell/text_mode.h"

#include <cstring>

#include "display/colour_codes.h"
#include "platform/platform.h"

// Prints through a cursor that the platform holds, so no position is kept here and output
// continues wherever the cursor was last set. Both writers end in put_character, which stores a
// character and its colour byte in the page and moves the cursor on; write_colour_line first takes
// out the code pairs and lets them change text_attribute. That colour is shared by all writers and
// stays in force after a line ends. text_rows goes the other way and reads finished text back out
// of the page.
uint8_t text_attribute = 0x07;

namespace {

// Columns and rows count from 1 here, as the cursor does, while cell_offset counts from 0.
uint8_t* cell(int column, int row) { return text_page() + cell_offset(column - 1, row - 1); }

void scroll_up() {
    uint8_t* page = text_page();
    // Source and destination overlap, hence memmove. Rows 2 to TextRows move up by one, and the
    // loop below blanks the bottom row in the current colours.
    std::memmove(page, page + cell_offset(0, 1), static_cast<size_t>(cell_offset(0, TextRows - 1)));
    for (int column = 1; column <= TextColumns; ++column) {
        uint8_t* last = cell(column, TextRows);
        last[0] = ' ';
        last[1] = text_attribute;
    }
}

void new_line() {
    int row = cursor_row() + 1;
    if (row > TextRows) {
        scroll_up();
        row = TextRows;
    }
    set_cursor_position(1, static_cast<uint8_t>(row));
}

// A cursor outside the page is first pulled to the nearest edge, so the write stays within the
// page. Filling the last column wraps at once: a text of exactly TextColumns characters from
// column 1 is already on the next row when write_line adds its own new_line, which leaves an empty
// row.
void put_character(uint8_t character) {
    int column = cursor_column(), row = cursor_row();
    if (column < 1 || column > TextColumns || row < 1 || row > TextRows) {
        column = column < 1 ? 1 : (column > TextColumns ? TextColumns : column);
        row = row < 1 ? 1 : (row > TextRows ? TextRows : row);
    }
    uint8_t* at = cell(column, row);
    at[0] = character;
    at[1] = text_attribute;
    if (column < TextColumns) {
        set_cursor_position(static_cast<uint8_t>(column + 1), static_cast<uint8_t>(row));
    } else {
        set_cursor_position(1, static_cast<uint8_t>(row));
        new_line();
    }
}

// Applies a code byte and the byte after it; the pair is one unit.
void apply_code(uint8_t code, uint8_t argument) {
    if (code == ForegroundCode) {
        if (argument == ForegroundCode) {
            put_character(ForegroundCode);
        } else if (argument >= '0' && argument <= '9') {
            // The mask keeps the background and clears bit 7: 0x17 with argument 'C' becomes 0x10
            // | 12 = 0x1C. An argument outside 0-9 and A-F, lower case included, prints nothing
            // and changes nothing.
            text_attribute = static_cast<uint8_t>((text_attribute & 0x70) | (argument - '0'));
        } else if (argument >= 'A' && argument <= 'F') {
            text_attribute = static_cast<uint8_t>((text_attribute & 0x70) | (argument - 'A' + 10));
        }
    } else {
        if (argument == BackgroundCode) {
            put_character(BackgroundCode);
        } else if (argument >= '0' && argument <= '7') {
            // Here bit 7 and the foreground stay: 0x1C with argument '4' becomes 0x4C.
            text_attribute = static_cast<uint8_t>((text_attribute & 0x8F) | ((argument - '0') << 4));
        }
    }
}

}  // namespace

void write_colour_line(std::string_view line) {
    for (size_t i = 0; i < line.size(); ++i) {
        uint8_t byte = static_cast<uint8_t>(line[i]);
        if (byte == ForegroundCode || byte == BackgroundCode) {
            if (i + 1 < line.size()) apply_code(byte, static_cast<uint8_t>(line[i + 1]));
            ++i;  // a code byte in the last position is ignored
        } else {
            put_character(byte);
        }
    }
    new_line();
}

void write_text(std::string_view text) {
    for (char c : text) put_character(static_cast<uint8_t>(c));
}

void write_line(std::string_view text) {
    write_text(text);
    new_line();
}

std::vector<std::string> text_rows(int first_row, int last_row) {
    std::vector<std::string> rows;
    for (int row = first_row < 1 ? 1 : first_row; row <= last_row && row <= TextRows; ++row) {
        std::string text;
        for (int column = 1; column <= TextColumns; ++column) {
            const uint8_t character = cell(column, row)[0];
            text += static_cast<char>(character == 0 ? ' ' : character);
        }
        const size_t first = text.find_first_not_of(' ');
        // Because blank rows are dropped, an index in the result does not give the row on the
        // screen.
        if (first == std::string::npos) continue;
        rows.push_back(text.substr(first, text.find_last_not_of(' ') - first + 1));
    }
    return rows;
}
