// SPDX-License-Identifier: MIT
// The table of numbered menus and their item slots, and the navigation
// state that the menu loop keeps with it.
#include "menus/menus.h"

Menu MenuTable[MenuCount + 1];

namespace {
// One record for every slot of the table (27 x 31), so storage for an item
// can always be had and the items stay out of the working blocks that the
// screens take and release.
MenuItem ItemStore[MenuCount][SlotsPerMenu];
}  // namespace

uint8_t current_menu = MenuNumber::Main;
uint8_t menu_depth = 0;
uint8_t MenuStack[MenuDepthLimit + 1];
uint8_t highlighted_region[MenuCount + 1];
uint8_t background_state = 1;

void allocate_menu_item(uint8_t menu, uint8_t item) {
    MenuSlot& slot = MenuTable[menu].slots[item];
    if (!slot.allocated) {
        slot.item = &ItemStore[menu - 1][item - 1];
        slot.allocated = true;
    }
    *slot.item = MenuItem{};
}

MenuItem& menu_item(uint8_t menu, uint8_t item) { return *MenuTable[menu].slots[item].item; }

void append_menu_item(uint8_t menu, std::string_view title, MenuKind kind, uint8_t value) {
    Menu& table = MenuTable[menu];
    if (table.count >= SlotsPerMenu) return;  // a menu holds 31 items at most
    ++table.count;
    allocate_menu_item(menu, table.count);
    MenuItem& entry = menu_item(menu, table.count);
    entry.title.assign(title);
    entry.kind = kind;
    entry.value = value;
}

void release_menu_items() {
    for (uint8_t menu = 1; menu <= MenuCount; ++menu) {
        for (uint8_t item = 1; item <= SlotsPerMenu; ++item) {
            MenuSlot& slot = MenuTable[menu].slots[item];
            if (!slot.allocated) continue;
            *slot.item = MenuItem{};
            slot.item = nullptr;
            slot.allocated = false;
        }
    }
}
