// Group statistics: the statistics footer of a group's list and the rankings.
#pragma once
#include <cstdint>
#include <string>

void draw_group_footer(uint8_t group, uint16_t panel_top, uint8_t panel_rows);
void build_rankings_by_score();
void build_rankings_by_size();
std::string pad_spaces(int width, int length);
