// SPDX-License-Identifier: MIT
// The release lists of the menu tree, by group or by game type, built from
// the release index; reading the index also gathers the group totals.
#include <string>

#include "display/colour_codes.h"
#include "menus/menus.h"
#include "pages/pages.h"
#include "releases/release_lists.h"
#include "releases/releases.h"
#include "shell/files.h"
#include "shell/state.h"

namespace {

struct SortLayout {
    uint8_t chooser;     // the groups' menu or the game types'
    uint8_t named;       // its named entries: 11 groups or 17 game types
    const char* notice;  // for a named list without releases
};

SortLayout layout_of(SortType sort_type) {
    const char* notice =
        sort_type == SortType::ByGameType ? "No releases of this type." : "This group has not released any warez.";
    return {chooser_menu(sort_type), named_list_count(sort_type), notice};
}

const char* list_name(SortType sort_type, uint8_t entry) {
    return sort_type == SortType::ByGameType ? GameTypeTable[entry] : GroupTable[entry].name;
}

bool is_list_menu(uint8_t menu) { return menu >= MenuNumber::FirstReleaseList && menu <= MenuNumber::LastReleaseList; }

uint8_t list_menu_of(const SortLayout& layout, uint8_t entry) { return menu_item(layout.chooser, entry).value; }

void append_headings(SortType sort_type, const SortLayout& layout) {
    for (uint8_t entry = 1; entry <= layout.named; ++entry) {
        uint8_t menu = list_menu_of(layout, entry);
        if (!is_list_menu(menu)) continue;
        std::string heading = FONT_CODE("2");
        heading += list_name(sort_type, entry);
        append_menu_item(menu, heading, MenuKind::Label, 0);
        append_menu_item(menu, "", MenuKind::Label, 0);
    }
}

void append_releases(SortType sort_type, const SortLayout& layout) {
    DosFile index;
    must(file_open_read(index, ReleaseIndexFileName, ReleaseRecordSize));
    for (uint32_t number = 0;; ++number) {
        bool at_end = false;
        must(file_at_end(index, at_end));
        if (at_end) break;
        must(file_read(index, &CurrentRelease, 1));
        add_release_to_group_totals(CurrentRelease);
        if (number > LastReleasePage) continue;
        uint8_t menu = goes_in_sorted_list(number, CurrentRelease)
                           ? list_menu_of(layout, list_entry_of(sort_type, CurrentRelease))
                           : MenuNumber::OtherPlatforms;
        if (!is_list_menu(menu)) continue;
        append_menu_item(menu, CurrentRelease.name.view(), MenuKind::Page, static_cast<uint8_t>(number));
    }
    must(file_close(index));
}

void append_notices(const SortLayout& layout) {
    for (uint8_t entry = 1; entry <= layout.named; ++entry) {
        uint8_t menu = list_menu_of(layout, entry);
        if (is_list_menu(menu) && MenuTable[menu].count == ListHeadingItems)
            append_menu_item(menu, layout.notice, MenuKind::Notice, 0);
    }
    // An "Other" list of fewer than three releases is not offered. Once the
    // entry is gone the count no longer matches, so it stays gone.
    uint8_t other = layout.named + 1;
    if (MenuTable[layout.chooser].count == other) {
        uint8_t menu = list_menu_of(layout, other);
        if (!is_list_menu(menu) || !other_list_offered(MenuTable[menu].count))
            MenuTable[layout.chooser].count = layout.named;
    }
}

}  // namespace

void rebuild_release_menus(SortType sort_type) {
    const SortLayout layout = layout_of(sort_type);
    menu_item(MenuNumber::Main, 1).value = layout.chooser;
    for (uint8_t menu = MenuNumber::FirstReleaseList; menu <= MenuNumber::LastReleaseList; ++menu)
        MenuTable[menu].count = 0;
    reset_group_totals();
    append_headings(sort_type, layout);
    append_releases(sort_type, layout);
    append_notices(layout);
}
