// SPDX-License-Identifier: MIT
// The fixed part of the menu tree: the main menu, the articles, the
// adverts, the trade-show updates, the group scoring, the groups and the
// game types. The release lists behind the last two are filled later.
#include <string_view>

#include "menus/menus.h"
#include "releases/releases.h"
#include "resources/resources.h"
#include "shell/state.h"

namespace {

std::string_view text_or_empty(const char* text) { return text ? text : ""; }

// The menus 1, 2, 3, 4 and 6, menu by menu, as its menus.txt lists
// them; the main menu's first item is the way to the releases.
void build_fixed_menus() {
    for (uint16_t i = 0; i < FixedMenuItemCount; ++i) {
        const FixedMenuItem& item = FixedMenuItems[i];
        append_menu_item(item.menu, text_or_empty(item.title), static_cast<MenuKind>(item.kind), item.value);
    }
    // "IBM Reviews" leads to the groups or to the game types by sort type.
    if (MenuTable[MenuNumber::Main].count > 0) menu_item(MenuNumber::Main, 1).value = chooser_menu(settings.sort_type);
}

// Groups 1..11 lead to menus 10..20, the other groups to menu 21.
void build_groups() {
    for (uint8_t group = 1; group <= GroupCount; ++group)
        append_menu_item(MenuNumber::Groups, text_or_empty(GroupTable[group].name), MenuKind::Submenu,
                         named_list_menu(group));
    append_menu_item(MenuNumber::Groups, "Other", MenuKind::Submenu, MenuNumber::OtherGroups);
}

// Game types 1..17 lead to menus 10..26, the other types to menu 27.
void build_game_types() {
    for (uint8_t type = 1; type <= GameTypeCount; ++type)
        append_menu_item(MenuNumber::GameTypes, text_or_empty(GameTypeTable[type]), MenuKind::Submenu,
                         named_list_menu(type));
    append_menu_item(MenuNumber::GameTypes, "Other", MenuKind::Submenu, MenuNumber::OtherGameTypes);
}

}  // namespace

void build_menu_tree() {
    release_menu_items();  // a build starts from an empty table, also when run again
    for (Menu& menu : MenuTable) menu.count = 0;
    for (uint8_t& highlight : highlighted_region) highlight = 255;
    for (uint8_t& parent : MenuStack) parent = 0;
    current_menu = MenuNumber::Main;
    menu_depth = 0;
    background_state = 1;

    build_fixed_menus();
    build_groups();
    build_game_types();
}
