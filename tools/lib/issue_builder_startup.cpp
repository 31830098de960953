// SPDX-License-Identifier: MIT
// The start-up logo screen: three grids of the same cells, the characters,
// their foreground and their background colours. The report is written
// below the logo, so the grids cover rows 1..13 only.
#include <filesystem>

#include "codecs/cp437.h"
#include "tools/lib/issue_builder.h"
#include "tools/lib/source_lines.h"

namespace {

constexpr int Columns = 80, Rows = 25, LogoRows = 13;
constexpr uint8_t BlankAttribute = 0x07;  // light grey on black, as the text mode starts

// A grid that is not required may be left out: its cells are all blank.
bool read_grid(const std::string& path, bool required, std::vector<std::string>& rows, std::string& error) {
    std::string source;
    rows.clear();
    std::error_code ec;
    if (!required && !std::filesystem::exists(std::filesystem::symlink_status(path, ec))) return true;
    if (!read_source_file(path, source, error)) return false;
    std::vector<std::string> lines = split_source_lines(source);
    if (lines.size() > LogoRows) {
        error = path + ": " + std::to_string(lines.size()) + " rows; the logo takes rows 1.." +
                std::to_string(LogoRows) + " (the report is written below it)";
        return false;
    }
    for (size_t n = 0; n < lines.size(); ++n) {
        std::string bytes;
        if (!utf8_to_cp437(lines[n], bytes, error)) {
            error = at(path, n + 1) + error;
            return false;
        }
        if (bytes.size() > Columns) {
            error = at(path, n + 1) + std::to_string(bytes.size()) + " cells; a row has " + std::to_string(Columns);
            return false;
        }
        rows.push_back(bytes);
    }
    return true;
}

char cell(const std::vector<std::string>& rows, int row, int column) {
    if (row >= static_cast<int>(rows.size()) || column >= static_cast<int>(rows[row].size())) return ' ';
    return rows[row][column];
}

// A colour digit, or -1 for a blank cell that takes the default; -2 for a
// character that is no colour.
int colour_digit(char c, int highest) {
    if (c == ' ' || c == '.') return -1;
    int value = -2;
    if (c >= '0' && c <= '9') value = c - '0';
    if (c >= 'A' && c <= 'F') value = c - 'A' + 10;
    if (c >= 'a' && c <= 'f') value = c - 'a' + 10;
    return value > highest ? -2 : value;
}

}  // namespace

bool read_startup_screen(const std::string& folder, std::vector<uint8_t>& screen, std::string& error) {
    const std::string logo_path = folder + "/LOGO.txt", fore_path = folder + "/FORE.txt",
                      back_path = folder + "/BACK.txt";
    std::vector<std::string> logo, fore, back;
    if (!read_grid(logo_path, true, logo, error) || !read_grid(fore_path, true, fore, error) ||
        !read_grid(back_path, false, back, error))
        return false;

    screen.assign(6 + Columns * Rows * 2, 0);
    const uint16_t header[3] = {Columns, Rows, Columns * Rows * 2};
    for (int i = 0; i < 3; ++i) {
        screen[size_t{2} * i] = static_cast<uint8_t>(header[i] & 0xFF);
        screen[size_t{2} * i + 1] = static_cast<uint8_t>(header[i] >> 8);
    }
    for (int row = 0; row < Rows; ++row) {
        for (int column = 0; column < Columns; ++column) {
            uint8_t* target = &screen[6 + (row * Columns + column) * 2];
            target[0] = static_cast<uint8_t>(cell(logo, row, column));
            int foreground = colour_digit(cell(fore, row, column), 15);
            int background = colour_digit(cell(back, row, column), 7);
            if (foreground == -2 || background == -2) {
                const bool front = foreground == -2;
                error = at(front ? fore_path : back_path, row + 1) + "column " + std::to_string(column + 1) + ": \"" +
                        cell(front ? fore : back, row, column) + "\" is no colour (" + (front ? "0..9, A..F" : "0..7") +
                        ", or . for the default)";
                return false;
            }
            if (foreground < 0) foreground = BlankAttribute & 0x0F;
            if (background < 0) background = BlankAttribute >> 4;
            target[1] = static_cast<uint8_t>(background << 4 | foreground);
        }
    }
    return true;
}
