// SPDX-License-Identifier: MIT
// Where the built issue's menus hold what a test goes to, found in the live
// menu model (after build_menu_tree, and before a run releases it), so that
// the keys a test types reach the same kind of item in any issue.
#pragma once
#include <cstdint>
#include <string>

#include "menus/menus.h"

// The first item of the menu that satisfies the condition; 0 when none does.
template <typename Condition> uint8_t first_item_where(uint8_t menu, Condition condition) {
    for (uint8_t item = 1; item <= MenuTable[menu].count; ++item)
        if (condition(menu_item(menu, item))) return item;
    return 0;
}

// The first item of the menu of that kind (and that value, when one is given).
inline uint8_t first_item_of(uint8_t menu, MenuKind kind, int value = -1) {
    return first_item_where(menu,
                            [&](const MenuItem& it) { return it.kind == kind && (value < 0 || it.value == value); });
}

// The items of a menu that the highlight stops at (all but its labels).
inline int selectable_items(uint8_t menu) {
    int count = 0;
    for (uint8_t item = 1; item <= MenuTable[menu].count; ++item)
        count += menu_item(menu, item).kind != MenuKind::Label;
    return count;
}

inline std::string downs(int count) {
    std::string keys;
    for (int i = 0; i < count; ++i) keys += "Down ";
    return keys;
}

// The keys that move a menu's highlight from its first selectable item to
// the item, each followed by a space.
inline std::string downs_to(uint8_t menu, uint8_t item) {
    int before = 0;
    for (uint8_t at = 1; at < item; ++at) before += menu_item(menu, at).kind != MenuKind::Label;
    return downs(before);
}

// The way from the main menu to an item of one of its fixed submenus; the
// keys reach it from menus that show their first items.
struct MenuWay {
    uint8_t item = 0, sub_item = 0;  // 0 when there is none
    uint8_t value = 0;               // the item's: an article's page code, an advert's number
    uint8_t submenu() const { return menu_item(MenuNumber::Main, item).value; }
    std::string keys() const {
        return downs_to(MenuNumber::Main, item) + "Enter " + downs_to(submenu(), sub_item) + "Enter ";
    }
};

// The first item of that kind in the main menu's fixed submenus whose value
// satisfies the condition.
template <typename Condition> MenuWay first_way_to(MenuKind kind, Condition condition) {
    const uint8_t reviews = menu_item(MenuNumber::Main, 1).value;
    for (uint8_t item = 1; item <= MenuTable[MenuNumber::Main].count; ++item) {
        const MenuItem& entry = menu_item(MenuNumber::Main, item);
        if (entry.kind != MenuKind::Submenu || entry.value == reviews) continue;
        const uint8_t sub_item =
            first_item_where(entry.value, [&](const MenuItem& it) { return it.kind == kind && condition(it.value); });
        if (sub_item) return {item, sub_item, menu_item(entry.value, sub_item).value};
    }
    return {};
}

inline MenuWay first_way_to(MenuKind kind) {
    return first_way_to(kind, [](uint8_t) { return true; });
}
