// SPDX-License-Identifier: MIT
// The release lists of the menu tree, by group or by game type, built from
// the release index; reading the index also gathers the group totals.
#include <string>

#include "display/colour_codes.h"
#include "menus/menus.h"
#include "pages/pages.h"
#include "releases/releases.h"
#include "shell/files.h"
#include "shell/state.h"

namespace {

constexpr uint8_t MainMenu = 1;
constexpr uint8_t GroupMenu = 7;
constexpr uint8_t GameTypeMenu = 8;
constexpr uint8_t PlatformMenu = 9;
constexpr uint8_t FirstListMenu = 9;
constexpr uint8_t LastListMenu = 27;

struct SortLayout {
    uint8_t chooser;     // menu 7 or 8
    uint8_t named;       // its named entries: 11 groups or 17 game types
    const char* notice;  // for a named list without releases
};

SortLayout layout_of(uint8_t sort_type) {
    if (sort_type == 2) return {GameTypeMenu, GameTypeCount, "No releases of this type."};
    return {GroupMenu, GroupCount, "This group has not released any warez."};
}

const char* list_name(uint8_t sort_type, uint8_t entry) {
    return sort_type == 2 ? GameTypeTable[entry] : GroupTable[entry].name;
}

// The chooser entry a record belongs to: its group or game type, or the
// "Other" entry for 0 and for a value no table has.
uint8_t chooser_entry(uint8_t sort_type, const ReleaseRecord& record) {
    const SortLayout layout = layout_of(sort_type);
    uint8_t entry = sort_type == 2 ? record.game_type : record.group;
    return entry >= 1 && entry <= layout.named ? entry : layout.named + 1;
}

bool is_list_menu(uint8_t menu) { return menu >= FirstListMenu && menu <= LastListMenu; }

uint8_t list_menu_of(const SortLayout& layout, uint8_t entry) { return menu_item(layout.chooser, entry).value; }

void append_headings(uint8_t sort_type, const SortLayout& layout) {
    for (uint8_t entry = 1; entry <= layout.named; ++entry) {
        uint8_t menu = list_menu_of(layout, entry);
        if (!is_list_menu(menu)) continue;
        std::string heading = FONT_CODE("2");
        heading += list_name(sort_type, entry);
        append_menu_item(menu, heading, Label, 0);
        append_menu_item(menu, "", Label, 0);
    }
}

void append_releases(uint8_t sort_type, const SortLayout& layout) {
    DosFile index;
    must(file_open_read(index, ReleaseIndexFileName, ReleaseRecordSize));
    for (uint32_t number = 0;; ++number) {
        bool at_end = false;
        must(file_at_end(index, at_end));
        if (at_end) break;
        must(file_read(index, &CurrentRelease, 1));
        add_release_to_group_totals(CurrentRelease);
        if (number > LastReleasePage) continue;
        uint8_t menu = CurrentRelease.platform != 0 ? PlatformMenu
                                                    : list_menu_of(layout, chooser_entry(sort_type, CurrentRelease));
        if (!is_list_menu(menu)) continue;
        append_menu_item(menu, CurrentRelease.name.view(), Page, static_cast<uint8_t>(number));
    }
    must(file_close(index));
}

void append_notices(const SortLayout& layout) {
    for (uint8_t entry = 1; entry <= layout.named; ++entry) {
        uint8_t menu = list_menu_of(layout, entry);
        if (is_list_menu(menu) && MenuTable[menu].count == ListHeadingItems)
            append_menu_item(menu, layout.notice, Notice, 0);
    }
    // An "Other" list of fewer than three releases is not offered. Once the
    // entry is gone the count no longer matches, so it stays gone.
    uint8_t other = layout.named + 1;
    if (MenuTable[layout.chooser].count == other) {
        uint8_t menu = list_menu_of(layout, other);
        if (!is_list_menu(menu) || MenuTable[menu].count < OtherListMinimumItems)
            MenuTable[layout.chooser].count = layout.named;
    }
}

}  // namespace

void rebuild_release_menus(uint8_t sort_type) {
    const SortLayout layout = layout_of(sort_type);
    menu_item(MainMenu, 1).value = layout.chooser;
    for (uint8_t menu = FirstListMenu; menu <= LastListMenu; ++menu) MenuTable[menu].count = 0;
    reset_group_totals();
    append_headings(sort_type, layout);
    append_releases(sort_type, layout);
    append_notices(layout);
}
