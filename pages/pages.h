// SPDX-License-Identifier: MIT
// Reading pages: the page document, the pager, extracting a review, adverts.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>

#include "shell/short_string.h"

struct PageDocument {
    ShortString<60> lines[126];  // 1..125
    uint8_t line_count = 0;
    uint8_t lines_per_page = 26;
};
extern PageDocument PageBuffer;
constexpr uint8_t PageLineCapacity = 125;
constexpr uint16_t PageTextLeft = 10;  // the pager draws every line from here

// Page codes: 0..150 a release's page (the code is its release number), 160
// and 161 the two rankings, 200..208 the articles. Pages above 170 show 29
// lines at a time, the others 26.
constexpr uint8_t LastReleasePage = 150;
constexpr uint8_t RankingsBySizePage = 160;
constexpr uint8_t RankingsByScorePage = 161;
constexpr uint8_t LastShortPage = 170;
constexpr uint8_t FirstArticlePage = 200;
constexpr uint8_t LastArticlePage = 208;

void build_page(uint8_t page_code);
// An article block (a 16-bit count L, then L - 2 shown bytes) broken into
// the lines of the empty document: a CR starts a line, LF and bytes past the
// 60th of a line are dropped.
void lay_out_article(const uint8_t* article_block);
void show_page(uint8_t page_code);
void draw_page(int16_t top_line);
// A score of 1 to ScoreBarPoints fills that many points of its bar.
constexpr uint8_t ScoreBarPoints = 10;
void draw_score_bar(uint16_t x, uint16_t y, uint8_t score);
void extract_review();
// The Extract file of a release: its first 8 characters, those DOS takes
// badly and path separators as '_', then ".REV".
std::string review_file_name(std::string_view release_name);
// A line as Extract writes it: each colour or font code removed with the byte after it.
std::string strip_colour_codes(std::string_view line);
void show_advert(uint8_t number);
