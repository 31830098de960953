// SPDX-License-Identifier: MIT
// Where the reader is, told to the platform (reader_moved): at a menu after
// each redraw and highlight move, on a page each time it is drawn, and at
// every other screen the words it shows when it shows them. Below the
// screens, so that a screen tells its place without knowing the menus.
#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"

void tell_menu_place();
// `scores`: a release page's four scores as words ("" on any other page).
void tell_page_place(uint8_t page_code, int16_t top_line, std::string_view scores);
// A screen that is neither a menu nor a page, with the words it shows (CP437,
// no codes), named by the item last told at a menu, which opened it.
void tell_screen(ReaderScreen screen, const std::vector<std::string>& lines);
extern std::string told_item_title;
