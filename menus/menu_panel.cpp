// SPDX-License-Identifier: MIT
// The current menu as one raised panel centred in the area above the button
// line, with a hot region for every selectable item.
#include <algorithm>
#include <string>

#include "display/colour_codes.h"
#include "display/display.h"
#include "menus/menu_numbers.h"
#include "menus/menus.h"
#include "releases/release_lists.h"
#include "shell/state.h"
#include "stats/stats.h"

namespace {

constexpr int MenuAreaHeight = 175;              // the button line lies below, at y 190
constexpr int RowPitch = Font1.height + 2;       // 7
constexpr int CharacterWidth = Font2.width + 1;  // 7
constexpr int MaxRows = (MenuAreaHeight - 10) / RowPitch;
constexpr int MaxRowsAboveFooter = (MenuAreaHeight - 25 - 10) / RowPitch;
static_assert(MaxRows == MenuRowsShown && MaxRowsAboveFooter == MenuRowsShownAboveFooter);

// A place or size on the screen as the drawing takes it; the panel always
// lies within the screen.
uint16_t on_screen(int value) { return static_cast<uint16_t>(value); }

}  // namespace

void draw_menu() {
    const bool footer = shows_group_footer(current_menu, settings.sort_type);
    // A list longer than the area could hold would run off the page; only the
    // rows that fit are shown.
    const int rows = std::min<int>(MenuTable[current_menu].count, menu_rows_shown(settings.sort_type, current_menu));
    if (rows == 0) return;

    int longest = 0;
    for (int i = 1; i <= rows; ++i)
        longest = std::max<int>(longest,
                                static_cast<int>(menu_item(current_menu, static_cast<uint8_t>(i)).title.view().size()));
    const int height = RowPitch * rows + 10;
    const int width = CharacterWidth * longest + 22;
    const int x = (ScreenWidth - width) / 2;
    const int y = footer ? (MenuAreaHeight - height - 5 * RowPitch + 10) / 2 : (MenuAreaHeight - height) / 2;

    draw_panel(on_screen(width), on_screen(height), on_screen(x), on_screen(y));
    for (int i = 1; i <= rows; ++i) {
        const MenuItem& entry = menu_item(current_menu, static_cast<uint8_t>(i));
        const int top = y + RowPitch * (i - 1) + 5;
        if (entry.kind != MenuKind::Label) {
            HotRegion region;
            region.x1 = on_screen(x + 15);
            region.x2 = on_screen(x + width);  // one pixel right of the panel's edge
            region.y1 = on_screen(top);
            region.y2 = on_screen(y + RowPitch * i + 4);
            region.item = static_cast<uint8_t>(i);
            region.marker_x = on_screen(x + 5);
            region.marker_y = on_screen(top + 1);
            append_hot_region(region);
        }
        std::string text = COLOUR_CODE("0");
        text.append(entry.title.view());
        draw_text(on_screen(x + 15), on_screen(top), text);
    }
    if (footer) draw_group_footer(named_list_entry(current_menu), on_screen(y), static_cast<uint8_t>(rows));
}
