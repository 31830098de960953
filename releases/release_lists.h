// SPDX-License-Identifier: MIT
// The rule of the release lists, which the menus follow and the issue
// builder checks an issue's sources by: the list a release goes in under a
// sort type, when the "Other" list is offered, and how many rows of a list
// the reader sees.
#pragma once
#include <cstdint>

#include "releases/releases.h"
#include "shell/state.h"

// A named release list starts with its heading and an empty line; an
// "Other" list, which has neither, is offered only from this many releases.
constexpr uint8_t ListHeadingItems = 2;
constexpr uint8_t OtherListMinimumItems = 3;

// The chooser's named entries: the 11 groups or the 17 game types. The
// "Other" entry comes after them.
uint8_t named_list_count(SortType sort_type);
// The chooser entry a release goes under: its group or game type, or the
// "Other" entry for 0 and for a value no table names.
uint8_t list_entry_of(SortType sort_type, const ReleaseRecord& record);
// Whether a release of that number goes in a list by group or game type at
// all: a release of another platform goes in the other platforms' menu, and
// one past the last release page in none.
bool goes_in_sorted_list(uint32_t release_number, const ReleaseRecord& record);
bool other_list_offered(int other_list_items);
// The rows of a menu that its panel shows: fewer in a group's release list,
// which leaves room for the group's figures. Items past them cannot be chosen.
uint8_t menu_rows_shown(SortType sort_type, uint8_t menu);
