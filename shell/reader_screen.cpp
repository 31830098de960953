// SPDX-License-Identifier: MIT
// The screens that are neither a menu nor a page tell the words they show;
// the menus keep the title of the item that opened them.
#include <string>
#include <string_view>
#include <vector>

#include "platform/platform.h"
#include "shell/reader_place.h"

std::string told_item_title;

void tell_screen(ReaderScreen screen, const std::vector<std::string>& lines) {
    const size_t count = lines.size() < 255 ? lines.size() : 255;
    std::vector<std::string_view> views(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(count));
    ReaderPlace place;
    place.screen = screen;
    place.item_title = told_item_title;
    place.lines = views.data();
    place.line_count = static_cast<uint8_t>(count);
    reader_moved(place);
}
