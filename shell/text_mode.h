// SPDX-License-Identifier: MIT
// Text-mode services shared by the start-up report, the closing screen and
// the error screen.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

extern uint8_t text_attribute;  // current foreground and background colours

// Writes a line at the cursor by the text-mode colour codes (colour_codes.h),
// then moves to the start of the next line.
void write_colour_line(std::string_view line);
// Writes characters at the cursor in the current colours, no codes.
void write_text(std::string_view text);
void write_line(std::string_view text);
// Rows first_row .. last_row (from 1) of the text page as a reader reads
// them: blanks at the ends gone, blank rows left out.
std::vector<std::string> text_rows(int first_row, int last_row);
