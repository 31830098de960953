// SPDX-License-Identifier: MIT
// Where the reader is, told to the platform as it changes: the menu path
// (the items chosen from the main menu down, then the highlighted one) with
// the menu's title and the item's, or the page being read with the lines it
// shows. A page in a browser follows the reader with it (its address, its
// screen reader); elsewhere nothing listens. Also the way to a release by
// its name, for a link that names one.
#include <string>
#include <string_view>
#include <vector>

#include "menus/menus.h"
#include "pages/pages.h"
#include "platform/platform.h"
#include "shell/reader_place.h"

uint8_t ChosenItems[MenuDepthLimit + 1];

namespace {

constexpr std::string_view MainMenuTitle = "Main Menu";
constexpr uint8_t PathCapacity = ReaderPathCapacity;

// The path down to the current menu, without its highlighted item.
uint8_t path_to_current_menu(uint8_t* path) {
    for (uint8_t level = 1; level <= menu_depth; ++level) path[level - 1] = ChosenItems[level];
    return menu_depth;
}

// The item last told as highlighted: a page keeps the item that opened it.
uint8_t told_item = 0;

uint8_t highlighted_item() {
    const uint8_t region = highlighted_region[current_menu];
    return region >= 1 && region <= hot_region_count ? HotRegionList[region].item : 0;
}

// The title of the item that opened the current menu; none where the menu
// was made current without a choice (the export tool does so).
std::string current_menu_title() {
    if (menu_depth == 0) return std::string(MainMenuTitle);
    const uint8_t parent = MenuStack[menu_depth], item = ChosenItems[menu_depth];
    if (parent < 1 || parent > MenuCount || item < 1 || item > MenuTable[parent].count) return "";
    return strip_colour_codes(menu_item(parent, item).title.view());
}

}  // namespace

void tell_menu_place() {
    uint8_t path[PathCapacity];
    uint8_t length = path_to_current_menu(path);
    const uint8_t item = highlighted_item();
    told_item = item;
    ReaderPlace place;
    std::string item_title;
    if (item != 0) {
        path[length++] = item;
        item_title = strip_colour_codes(menu_item(current_menu, item).title.view());
        place.item_kind = static_cast<uint8_t>(menu_item(current_menu, item).kind);
    }
    told_item_title = item_title;  // what opens from here is named by it
    const std::string menu_title = current_menu_title();
    place.path = path;
    place.path_length = length;
    place.menu_title = menu_title;
    place.item_title = item_title;
    reader_moved(place);
}

void tell_page_place(uint8_t page_code, int16_t top_line, std::string_view scores) {
    uint8_t path[PathCapacity];
    uint8_t length = path_to_current_menu(path);
    if (told_item != 0) path[length++] = told_item;
    std::vector<std::string> lines;
    const int16_t per_page = PageBuffer.lines_per_page;
    for (int16_t line = top_line;
         line < top_line + per_page && line <= PageBuffer.line_count && line <= PageLineCapacity; ++line)
        lines.push_back(strip_colour_codes(PageBuffer.lines[line].view()));
    std::vector<std::string_view> views(lines.begin(), lines.end());
    ReaderPlace place;
    place.screen = ReaderScreen::Page;
    place.path = path;
    place.path_length = length;
    place.page_code = page_code;
    place.page_screen = static_cast<uint8_t>(per_page > 0 && top_line > 0 ? (top_line - 1) / per_page + 1 : 1);
    place.lines = views.data();
    place.line_count = static_cast<uint8_t>(views.size());
    place.scores = scores;
    reader_moved(place);
}

namespace {

// A link names a release in any case: "candlewick manor" is Candlewick Manor.
bool same_name(std::string_view a, std::string_view b) {
    const auto upper = [](char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; };
    if (a.size() != b.size()) return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (upper(a[i]) != upper(b[i])) return false;
    return true;
}

// Depth first from `menu`, as a reader would open the submenus.
bool find_page_item(uint8_t menu, std::string_view title, uint8_t* path, uint8_t depth, uint8_t& length) {
    if (depth >= PathCapacity - 1) return false;
    for (uint8_t item = 1; item <= MenuTable[menu].count; ++item) {
        const MenuItem& entry = menu_item(menu, item);
        path[depth] = item;
        if (entry.kind == MenuKind::Page && same_name(entry.title.view(), title)) {
            length = depth + 1;
            return true;
        }
        if (entry.kind == MenuKind::Submenu && entry.value != menu &&
            find_page_item(entry.value, title, path, depth + 1, length))
            return true;
    }
    return false;
}

}  // namespace

bool find_release_path(std::string_view name, uint8_t* path, uint8_t& length) {
    return find_page_item(MenuNumber::Main, name, path, 0, length);
}

bool menu_path_exists(const uint8_t* path, uint8_t length, bool ends_on_page) {
    if (length == 0 || length > PathCapacity) return false;
    uint8_t menu = MenuNumber::Main;
    for (uint8_t level = 0; level < length; ++level) {
        const uint8_t item = path[level];
        if (item < 1 || item > MenuTable[menu].count) return false;
        const MenuItem& entry = menu_item(menu, item);
        if (entry.kind == MenuKind::Label) return false;
        const bool last = level + 1 == length;
        if (!last) {
            if (entry.kind != MenuKind::Submenu) return false;
            menu = entry.value;
        } else if (ends_on_page) {
            return entry.kind == MenuKind::Page || entry.kind == MenuKind::RankingsBySize ||
                   entry.kind == MenuKind::RankingsByScore;
        }
    }
    return true;
}
