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
uint8_t reviews_menu_for(SortType sort_type) { return chooser_menu(sort_type); }

std::string_view text_or_empty(const char* text) { return text ? text : ""; }

struct FixedItem {
    const char* title;
    uint8_t kind;
    uint8_t value;
};

constexpr FixedItem MainMenu[] = {
    {"IBM Reviews", Submenu, MenuNumber::Groups},  // or the game types: set from the sort type
    {"BBS Adverts", Submenu, MenuNumber::Adverts},
    {"General Notes", Submenu, MenuNumber::GeneralNotes},
    {"Group Scoring", Submenu, MenuNumber::GroupScoring},
    {"CES Updates", Submenu, MenuNumber::TradeShow},
    {"Options", Options, 1},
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
    add_all(MenuNumber::Main, MainMenu);
    menu_item(MenuNumber::Main, 1).value = reviews_menu_for(settings.sort_type);
}

void build_adverts() {
    constexpr uint8_t AdvertNumbers[3] = {1, 2, 4};
    for (int i = 0; i < 3; ++i)
        append_menu_item(MenuNumber::Adverts, text_or_empty(AdvertMenuTitles[i]), Advert, AdvertNumbers[i]);
}

void build_trade_show() {
    const std::string publisher(text_or_empty(TradeShowPublisher));
    const std::string game(text_or_empty(TradeShowGame));
    append_menu_item(MenuNumber::TradeShow, "CES Notes", Page, 205);
    append_menu_item(MenuNumber::TradeShow, publisher + " - 1", Page, 206);
    append_menu_item(MenuNumber::TradeShow, publisher + " - 2", Page, 207);
    append_menu_item(MenuNumber::TradeShow, game + " - 1", ScreenShot, 53);
    append_menu_item(MenuNumber::TradeShow, game + " - 2", ScreenShot, 54);
}

// Groups 1..11 lead to menus 10..20, the other groups to menu 21.
void build_groups() {
    for (uint8_t group = 1; group <= GroupCount; ++group)
        append_menu_item(MenuNumber::Groups, text_or_empty(GroupTable[group].name), Submenu, named_list_menu(group));
    append_menu_item(MenuNumber::Groups, "Other", Submenu, MenuNumber::OtherGroups);
}

// Game types 1..17 lead to menus 10..26, the other types to menu 27.
void build_game_types() {
    for (uint8_t type = 1; type <= GameTypeCount; ++type)
        append_menu_item(MenuNumber::GameTypes, text_or_empty(GameTypeTable[type]), Submenu, named_list_menu(type));
    append_menu_item(MenuNumber::GameTypes, "Other", Submenu, MenuNumber::OtherGameTypes);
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

    build_main_menu();
    add_all(MenuNumber::GeneralNotes, GeneralNotes);
    build_adverts();
    build_trade_show();
    add_all(MenuNumber::GroupScoring, GroupScoring);
    build_groups();
    build_game_types();
}
