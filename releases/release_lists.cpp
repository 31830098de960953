// SPDX-License-Identifier: MIT
#include "releases/release_lists.h"

#include "menus/menu_numbers.h"
#include "menus/menus.h"
#include "pages/pages.h"

// Places a release under a chooser entry by its type or group number and settles which lists and
// rows are offered, with a sort type other than ByGameType counted here as by group.
uint8_t named_list_count(SortType sort_type) { return sort_type == SortType::ByGameType ? GameTypeCount : GroupCount; }

uint8_t list_entry_of(SortType sort_type, const ReleaseRecord& record) {
    const uint8_t named = named_list_count(sort_type);
    const uint8_t entry = sort_type == SortType::ByGameType ? record.game_type : record.group;
    // With 17 game types, types 0 and 18 both go to entry 18.
    return entry >= 1 && entry <= named ? entry : static_cast<uint8_t>(named + 1);
}

bool goes_in_sorted_list(uint32_t release_number, const ReleaseRecord& record) {
    return release_number <= LastReleasePage && record.platform == 0;
}

bool other_list_offered(int other_list_items) { return other_list_items >= OtherListMinimumItems; }

uint8_t menu_rows_shown(SortType sort_type, uint8_t menu) {
    return shows_group_footer(menu, sort_type) ? MenuRowsShownAboveFooter : MenuRowsShown;
}
