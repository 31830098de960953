// SPDX-License-Identifier: MIT
// The menu model, the menu panel and its highlight, and the main loop.
#pragma once
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "menus/menu_numbers.h"
#include "shell/hot_regions.h"
#include "shell/short_string.h"

enum class MenuKind : uint8_t {
    Label = 0,
    Submenu = 1,
    Advert = 3,
    Page = 4,
    ScreenShot = 5,
    Options = 6,
    RankingsBySize = 9,
    RankingsByScore = 10,
    Notice = 255,
};

struct MenuItem {
    ShortString<40> title;
    MenuKind kind = MenuKind::Label;
    uint8_t value = 0;
};

constexpr uint8_t MenuCount = 27;
// The menus the menus.txt fills, the main menu among them.
constexpr uint8_t FixedMenuNumbers[] = {MenuNumber::Main, MenuNumber::GeneralNotes, MenuNumber::Adverts,
                                        MenuNumber::TradeShow, MenuNumber::GroupScoring};
constexpr size_t MaxMenuTitleBytes = 40;
constexpr uint8_t SlotsPerMenu = 31;
// The rows a menu panel shows at most: those that fit the menu area, and
// those that leave room for a group's figures below a group's release list.
// Items beyond them are not drawn and cannot be chosen.
constexpr uint8_t MenuRowsShown = 23;
constexpr uint8_t MenuRowsShownAboveFooter = 20;

struct MenuSlot {
    MenuItem* item = nullptr;
    bool allocated = false;
};
struct Menu {
    uint8_t count = 0;
    MenuSlot slots[SlotsPerMenu + 1];  // 1..31
};
extern Menu MenuTable[MenuCount + 1];  // 1..27

void allocate_menu_item(uint8_t menu, uint8_t item);  // run ends with 203 when no storage
MenuItem& menu_item(uint8_t menu, uint8_t item);
// Raises the count and fills the new item (allocating it on first use).
void append_menu_item(uint8_t menu, std::string_view title, MenuKind kind, uint8_t value);
void build_menu_tree();
void release_menu_items();

// Navigation state.
extern uint8_t current_menu;
extern uint8_t menu_depth;
extern uint8_t MenuStack[MenuDepthLimit + 1];  // 1..MenuDepthLimit
extern uint8_t highlighted_region[MenuCount + 1];
extern uint8_t background_state;

void draw_menu();
void menu_loop();
uint8_t update_highlight(uint16_t key, bool redraw);
void draw_highlight(const HotRegion& region);
void erase_highlight(const HotRegion& region);
void perform_item(uint8_t item);
void cycle_background();
// Moves the current menu's highlight to a selectable region.
void move_highlight_to(uint8_t region);

// The item chosen in each parent menu on the way to the current one, for
// telling the reader's place (shell/reader_place.h).
extern uint8_t ChosenItems[MenuDepthLimit + 1];  // 1..MenuDepthLimit
