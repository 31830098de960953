// SPDX-License-Identifier: MIT
// The fixed part of the menu tree: the main menu, the articles, the
// adverts, the trade-show updates, the group scoring, the groups and the
// game types. The release lists behind the last two are filled later.
#include <cstddef>
#include <string>

#include "menus/menus.h"
#include "releases/releases.h"
#include "resources/resources.h"
#include "shell/state.h"

namespace {

// "IBM Reviews" leads to the groups or to the game types by sort type.
uint8_t reviews_menu_for(uint8_t sort_type) { return sort_type == 2 ? 8 : 7; }

std::string_view text_or_empty(const char* text) { return text ? text : ""; }

struct FixedItem {
    const char* title;
    uint8_t kind;
    uint8_t value;
};

constexpr FixedItem MainMenu[] = {
    {"IBM Reviews", Submenu, 7},  // or 8: set from the sort type
    {"BBS Adverts", Submenu, 3}, {"General Notes", Submenu, 2}, {"Group Scoring", Submenu, 6},
    {"CES Updates", Submenu, 4}, {"Options", Options, 1},
};

constexpr FixedItem GeneralNotes[] = {
    {"Notes from the Editor", Page, 200},     {"Programmer's Note", Page, 202},
    {"[1/2] Warez in this Issue", Page, 201}, {"[2/2] Warez in this Issue", Page, 208},
    {"Kro Review Policy", Page, 204},         {"Disclaimer", Page, 203},
};

constexpr FixedItem GroupScoring[] = {
    {"Group Rankings by Size", RankingsBySize, 0},
    {"Group Rankings by Score", RankingsByScore, 0},
};

template <std::size_t N> void add_all(uint8_t menu, const FixedItem (&items)[N]) {
    for (const FixedItem& item : items) append_menu_item(menu, item.title, item.kind, item.value);
}

void build_main_menu() {
    add_all(1, MainMenu);
    menu_item(1, 1).value = reviews_menu_for(settings.sort_type);
}

void build_adverts() {
    constexpr uint8_t AdvertNumbers[3] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) append_menu_item(3, text_or_empty(AdvertMenuTitles[i]), Advert, AdvertNumbers[i]);
}

void build_trade_show() {
    const std::string publisher(text_or_empty(TradeShowPublisher));
    const std::string game(text_or_empty(TradeShowGame));
    append_menu_item(4, "CES Notes", Page, 205);
    append_menu_item(4, publisher + " - 1", Page, 206);
    append_menu_item(4, publisher + " - 2", Page, 207);
    append_menu_item(4, game + " - 1", ScreenShot, 53);
    append_menu_item(4, game + " - 2", ScreenShot, 54);
}

// Groups 1..11 lead to menus 10..20, the other groups to menu 21.
void build_groups() {
    for (uint8_t group = 1; group <= GroupCount; ++group)
        append_menu_item(7, text_or_empty(GroupTable[group].name), Submenu, group + 9);
    append_menu_item(7, "Other", Submenu, 21);
}

// Game types 1..17 lead to menus 10..26, the other types to menu 27.
void build_game_types() {
    for (uint8_t type = 1; type <= GameTypeCount; ++type)
        append_menu_item(8, text_or_empty(GameTypeTable[type]), Submenu, type + 9);
    append_menu_item(8, "Other", Submenu, 27);
}

}  // namespace

void build_menu_tree() {
    release_menu_items();  // a build starts from an empty table, also when run again
    for (Menu& menu : MenuTable) menu.count = 0;
    for (uint8_t& highlight : highlighted_region) highlight = 255;
    for (uint8_t& parent : MenuStack) parent = 0;
    current_menu = 1;
    menu_depth = 0;
    background_state = 1;

    build_main_menu();
    add_all(2, GeneralNotes);
    build_adverts();
    build_trade_show();
    add_all(6, GroupScoring);
    build_groups();
    build_game_types();
}
