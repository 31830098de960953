// The fixed part of the menu tree: the main menu, the articles, the
// adverts, the trade-show updates, the group scoring, the groups and the
// game types. The release lists behind the last two are filled later.
#include <string>

#include "menus/menus.h"
#include "releases/releases.h"
#include "resources/resources.h"
#include "shell/state.h"

namespace {

// "IBM Reviews" leads to the groups or to the game types by sort type.
uint8_t reviews_menu_for(uint8_t sort_type) { return sort_type == 2 ? 8 : 7; }

std::string_view text_or_empty(const char* text) { return text ? text : ""; }

void add(uint8_t menu, std::string_view title, uint8_t kind, uint8_t value) {
    append_menu_item(menu, title, kind, value);
}

void build_main_menu() {
    add(1, "IBM Reviews", Submenu, reviews_menu_for(settings.sort_type));
    add(1, "BBS Adverts", Submenu, 3);
    add(1, "General Notes", Submenu, 2);
    add(1, "Group Scoring", Submenu, 6);
    add(1, "CES Updates", Submenu, 4);
    add(1, "Options", Options, 1);
}

void build_general_notes() {
    add(2, "Notes from the Editor", Page, 200);
    add(2, "Programmer's Note", Page, 202);
    add(2, "[1/2] Warez in this Issue", Page, 201);
    add(2, "[2/2] Warez in this Issue", Page, 208);
    add(2, "Kro Review Policy", Page, 204);
    add(2, "Disclaimer", Page, 203);
}

void build_adverts() {
    constexpr uint8_t AdvertNumbers[3] = {1, 2, 4};
    for (int i = 0; i < 3; ++i) add(3, text_or_empty(AdvertMenuTitles[i]), Advert, AdvertNumbers[i]);
}

void build_trade_show() {
    const std::string publisher(text_or_empty(TradeShowPublisher));
    const std::string game(text_or_empty(TradeShowGame));
    add(4, "CES Notes", Page, 205);
    add(4, publisher + " - 1", Page, 206);
    add(4, publisher + " - 2", Page, 207);
    add(4, game + " - 1", ScreenShot, 53);
    add(4, game + " - 2", ScreenShot, 54);
}

void build_group_scoring() {
    add(6, "Group Rankings by Size", RankingsBySize, 0);
    add(6, "Group Rankings by Score", RankingsByScore, 0);
}

// Groups 1..11 lead to menus 10..20, the other groups to menu 21.
void build_groups() {
    for (uint8_t group = 1; group <= 11; ++group)
        add(7, text_or_empty(GroupTable[group].name), Submenu, group + 9);
    add(7, "Other", Submenu, 21);
}

// Game types 1..17 lead to menus 10..26, the other types to menu 27.
void build_game_types() {
    for (uint8_t type = 1; type <= 17; ++type)
        add(8, text_or_empty(GameTypeTable[type]), Submenu, type + 9);
    add(8, "Other", Submenu, 27);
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
    build_general_notes();
    build_adverts();
    build_trade_show();
    build_group_scoring();
    build_groups();
    build_game_types();
}
