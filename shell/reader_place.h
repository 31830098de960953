// SPDX-License-Identifier: MIT
// Where the reader is, told to the platform (reader_moved): at a menu after
// each redraw and highlight move, on a page each time it is drawn. Below the
// screens, so that a page tells its place without knowing the menus.
#pragma once
#include <cstdint>

void tell_menu_place();
void tell_page_place(uint8_t page_code, int16_t top_line);
