// SPDX-License-Identifier: MIT
// The numbered menus of the menu table by what each holds, and how deep the
// reader can go into them.
#pragma once
#include <cstdint>

#include "platform/platform.h"
#include "shell/state.h"

namespace MenuNumber {
constexpr uint8_t Main = 1;  // the root, shown first
constexpr uint8_t GeneralNotes = 2;
constexpr uint8_t Adverts = 3;
constexpr uint8_t TradeShow = 4;
// Menu 5 holds nothing and no item leads to it.
constexpr uint8_t GroupScoring = 6;
constexpr uint8_t Groups = 7;     // the release groups: the chooser when sorted by group
constexpr uint8_t GameTypes = 8;  // the game types: the chooser when sorted by game type
// The release lists, rebuilt from the release index for each sort type.
constexpr uint8_t FirstReleaseList = 9;
constexpr uint8_t OtherPlatforms = 9;   // the releases of a platform other than 0; no item leads here
constexpr uint8_t FirstNamedList = 10;  // group 1 or game type 1; entry n is menu n + 9
constexpr uint8_t LastGroupList = 20;   // group 11
constexpr uint8_t OtherGroups = 21;     // the groups without a name of their own
constexpr uint8_t OtherGameTypes = 27;  // the game types without a name of their own
constexpr uint8_t LastReleaseList = 27;
}  // namespace MenuNumber

// The menu that lists the releases of a named chooser entry (a group or a
// game type, from 1).
constexpr uint8_t named_list_menu(uint8_t entry) {
    return static_cast<uint8_t>(MenuNumber::FirstNamedList - 1 + entry);
}

// The chooser entry whose releases a named list menu lists.
constexpr uint8_t named_list_entry(uint8_t menu) {
    return static_cast<uint8_t>(menu - (MenuNumber::FirstNamedList - 1));
}

// The chooser of the release lists under a sort type.
constexpr uint8_t chooser_menu(SortType sort_type) {
    return sort_type == SortType::ByGameType ? MenuNumber::GameTypes : MenuNumber::Groups;
}

// The "Other" list of the chooser under a sort type.
constexpr uint8_t chooser_other_menu(SortType sort_type) {
    return sort_type == SortType::ByGameType ? MenuNumber::OtherGameTypes : MenuNumber::OtherGroups;
}

// A named group's release list, sorted by group, leaves room below it for
// the group's figures.
constexpr bool shows_group_footer(uint8_t menu, SortType sort_type) {
    return sort_type == SortType::ByGroup && menu >= MenuNumber::FirstNamedList && menu <= MenuNumber::LastGroupList;
}

// The menu stack holds five parents: a submenu five deep opens no further.
constexpr uint8_t MenuDepthLimit = 5;
// A reader's place is the item chosen in each parent, then the highlighted one.
static_assert(ReaderPathCapacity == MenuDepthLimit + 1);
