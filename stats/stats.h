// SPDX-License-Identifier: MIT
// Group statistics: the statistics footer of a group's list and the rankings.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

void draw_group_footer(uint8_t group, uint16_t panel_top, uint8_t panel_rows);
// The five lines of a group's footer (group 1..11), codes included.
void group_footer_lines(uint8_t group, std::string lines[5]);
// One row of a rankings page: the name in 32 columns, ": ", the value
// right-aligned in its field.
std::string ranking_row(std::string_view name, const std::string& value, int value_width);
void build_rankings_by_score();
void build_rankings_by_size();
std::string pad_spaces(int width, int length);
