// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <string>

#include "menus/menus.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "releases/releases.h"
#include "resources/resources.h"
#include "shell/state.h"
#include "tests/built_issue.h"

namespace {

// Checks the global menu table: how its slots are allocated, filled and released, and what
// build_menu_tree puts into them. The fixture resets the headless platform and the settings and
// builds the tree anew before each test, so a test may overwrite menus, highlights and navigation
// state without disturbing the next. Menus and items are numbered from 1. A menu's count says how
// many of its slots are in use, while items above the count stay allocated for reuse, and several
// tests turn on that difference.
std::string title_of(uint8_t menu, uint8_t item) { return std::string(menu_item(menu, item).title.view()); }

class MenuModel : public ::testing::Test {
protected:
    void SetUp() override {
        headless::reset();
        // The settings come before the build because the tree depends on them: the sort type
        // decides which menu the first main item opens.
        settings = Settings{};
        build_menu_tree();
    }
};

TEST_F(MenuModel, AllocatingAnOccupiedSlotKeepsTheItemAndClearsIt) {
    allocate_menu_item(27, 31);
    MenuItem* first = &menu_item(27, 31);
    first->title.assign("left over");
    first->kind = MenuKind::Page;
    first->value = 77;
    allocate_menu_item(27, 31);
    // The same address shows that the second call kept the item object; the checks below show its
    // contents went back to the defaults.
    EXPECT_EQ(&menu_item(27, 31), first);
    EXPECT_TRUE(menu_item(27, 31).title.empty());
    EXPECT_EQ(menu_item(27, 31).kind, MenuKind::Label);
    EXPECT_EQ(menu_item(27, 31).value, 0);
    EXPECT_TRUE(MenuTable[27].slots[31].allocated);
}

TEST_F(MenuModel, AppendRaisesTheCountAndReusesSlotsAboveIt) {
    // With the count at 0 the next append fills slot 1 and the one after it slot 2, whatever the
    // menu held before.
    MenuTable[27].count = 0;
    append_menu_item(27, "First", MenuKind::Page, 3);
    MenuItem* slot_one = &menu_item(27, 1);
    append_menu_item(27, "Second", MenuKind::Notice, 0);
    EXPECT_EQ(MenuTable[27].count, 2);
    EXPECT_EQ(title_of(27, 2), "Second");
    EXPECT_EQ(menu_item(27, 2).kind, MenuKind::Notice);

    MenuTable[27].count = 0;  // emptied: the items stay for the next fill
    append_menu_item(27, "Again", MenuKind::Page, 9);
    EXPECT_EQ(&menu_item(27, 1), slot_one);
    EXPECT_EQ(title_of(27, 1), "Again");
    EXPECT_EQ(menu_item(27, 1).value, 9);
}

TEST_F(MenuModel, AppendToAFullMenuChangesNothing) {
    MenuTable[26].count = 0;
    for (int i = 1; i <= SlotsPerMenu; ++i) append_menu_item(26, "x", MenuKind::Page, i);
    // If this append overwrote the last slot, item 31 would read 99 instead of 31; if it went past
    // the end, the count would exceed SlotsPerMenu.
    append_menu_item(26, "one too many", MenuKind::Page, 99);
    EXPECT_EQ(MenuTable[26].count, SlotsPerMenu);
    EXPECT_EQ(menu_item(26, 31).value, 31);
}

TEST_F(MenuModel, FixedMenusHoldTheirTitlesKindsAndValues) {
    SKIP_UNLESS_OWN_ISSUE();
    struct Row {
        uint8_t menu, item;
        std::string title;
        MenuKind kind;
        uint8_t value;
    };
    // For a Submenu the value is the number of the menu it opens. Items of menus 7 and 8 open the
    // menu 9 above their own number: item 12 of menu 7 opens 21 and item 18 of menu 8 opens 27, so
    // both sort orders share the menus from 10 up.
    const Row rows[] = {
        {1, 1, "IBM Reviews", MenuKind::Submenu, 7},
        {1, 2, "BBS Adverts", MenuKind::Submenu, 3},
        {1, 3, "General Notes", MenuKind::Submenu, 2},
        {1, 4, "Group Scoring", MenuKind::Submenu, 6},
        {1, 5, "CES Updates", MenuKind::Submenu, 4},
        {1, 6, "Options", MenuKind::Options, 1},
        {2, 1, "Notes from the Editor", MenuKind::Page, 200},
        {2, 2, "Programmer's Note", MenuKind::Page, 202},
        {2, 3, "[1/2] Warez in this Issue", MenuKind::Page, 201},
        {2, 4, "[2/2] Warez in this Issue", MenuKind::Page, 208},
        {2, 5, "Kro Review Policy", MenuKind::Page, 204},
        {2, 6, "Disclaimer", MenuKind::Page, 203},
        {3, 1, "Cobalt Mirage           [KRO WHQ]  [VGA]", MenuKind::Advert, 1},
        {3, 2, "Nightjar Station        [KRO CHQ]  [VGA]", MenuKind::Advert, 2},
        {3, 3, "Frost Hollow            [KRO SITE] [VGA]", MenuKind::Advert, 4},
        {4, 1, "CES Notes", MenuKind::Page, 205},
        {4, 2, "Marrowfield Software - 1", MenuKind::Page, 206},
        {4, 3, "Marrowfield Software - 2", MenuKind::Page, 207},
        {4, 4, "Quillon's Descent - 1", MenuKind::ScreenShot, 53},
        {4, 5, "Quillon's Descent - 2", MenuKind::ScreenShot, 54},
        {6, 1, "Group Rankings by Size", MenuKind::RankingsBySize, 0},
        {6, 2, "Group Rankings by Score", MenuKind::RankingsByScore, 0},
        {7, 12, "Other", MenuKind::Submenu, 21},
        {8, 1, "Action/Arcade", MenuKind::Submenu, 10},
        {8, 6, "Shooting/Fighting", MenuKind::Submenu, 15},
        {8, 16, "Updates & Add-Ons", MenuKind::Submenu, 25},
        {8, 17, "Foreign Release", MenuKind::Submenu, 26},
        {8, 18, "Other", MenuKind::Submenu, 27},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "menu " << int(row.menu) << " item " << int(row.item));
        EXPECT_EQ(title_of(row.menu, row.item), row.title);
        EXPECT_EQ(menu_item(row.menu, row.item).kind, row.kind);
        EXPECT_EQ(menu_item(row.menu, row.item).value, row.value);
    }
    // Index 0 is a filler. The entries from 9 on are not listed and so are zero: the build must
    // leave those menus empty.
    const uint8_t counts[MenuCount + 1] = {0, 6, 6, 3, 5, 0, 2, 12, 18};
    for (uint8_t menu = 1; menu <= MenuCount; ++menu) EXPECT_EQ(MenuTable[menu].count, counts[menu]) << int(menu);
}

TEST_F(MenuModel, GroupsAndGameTypesComeFromTheNamingTables) {
    for (uint8_t group = 1; group <= 11; ++group) {
        ASSERT_NE(GroupTable[group].name, nullptr);
        EXPECT_EQ(title_of(7, group), GroupTable[group].name);
        EXPECT_EQ(menu_item(7, group).value, group + 9);
    }
    for (uint8_t type = 1; type <= 17; ++type) {
        ASSERT_NE(GameTypeTable[type], nullptr);
        EXPECT_EQ(title_of(8, type), GameTypeTable[type]);
    }
}

TEST_F(MenuModel, AdvertTitlesAreLaidOutInColumns) {
    SKIP_UNLESS_OWN_ISSUE();
    const char* tags[3] = {"[KRO WHQ]", "[KRO CHQ]", "[KRO SITE]"};
    for (int i = 0; i < 3; ++i) {
        const std::string title = title_of(3, i + 1);
        // The size has to hold before the cuts below, since substr throws when it starts past the
        // end. The name takes columns 0 to 23, the tag 24 to 34 padded with spaces, and "[VGA]" 35
        // to 39, which makes 40.
        ASSERT_EQ(title.size(), 40u) << title;
        EXPECT_EQ(title.substr(24, 11).substr(0, std::string(tags[i]).size()), tags[i]);
        EXPECT_EQ(title.substr(35), "[VGA]");
    }
}

TEST_F(MenuModel, ReviewsFollowTheSortTypeAndTheNavigationStarts) {
    settings.sort_type = SortType::ByGameType;
    build_menu_tree();
    EXPECT_EQ(menu_item(1, 1).value, 8);
    EXPECT_EQ(current_menu, 1);
    EXPECT_EQ(menu_depth, 0);
    for (uint8_t menu = 1; menu <= MenuCount; ++menu) EXPECT_EQ(highlighted_region[menu], 255) << int(menu);
}

TEST_F(MenuModel, BuildingAgainStartsFromAnEmptyTable) {
    const uint8_t main_items = MenuTable[1].count;
    const std::string last_title = title_of(1, main_items);
    append_menu_item(27, "left from a release list", MenuKind::Page, 1);
    highlighted_region[7] = 4;
    current_menu = 12;
    menu_depth = 2;
    build_menu_tree();
    EXPECT_EQ(MenuTable[27].count, 0);
    // A count of 0 alone would not prove the slot was given up, because emptying a menu by its
    // count leaves its items allocated.
    EXPECT_FALSE(MenuTable[27].slots[1].allocated);
    EXPECT_EQ(highlighted_region[7], 255);
    EXPECT_EQ(current_menu, 1);
    EXPECT_EQ(menu_depth, 0);
    EXPECT_EQ(MenuTable[1].count, main_items) << "the main menu once, not twice";
    EXPECT_EQ(title_of(1, main_items), last_title);
}

TEST_F(MenuModel, ReleasingClearsEveryAllocationFlag) {
    // An item above the count is the case that a release stopping at the count would miss.
    append_menu_item(27, "kept above the count", MenuKind::Page, 1);
    MenuTable[27].count = 0;
    release_menu_items();
    for (const Menu& menu : MenuTable)
        for (const MenuSlot& slot : menu.slots) {
            EXPECT_FALSE(slot.allocated);
            EXPECT_EQ(slot.item, nullptr);
        }
}

// Every slot of all 27 menus can hold an item at once, each its own, and the
// items take none of the working blocks.
TEST_F(MenuModel, TheWholeTableCanBeFilled) {
    for (uint8_t menu = 1; menu <= MenuCount; ++menu) {
        MenuTable[menu].count = 0;
        for (int i = 1; i <= SlotsPerMenu; ++i)
            append_menu_item(menu, std::to_string(menu * 100 + i), MenuKind::Page, i);
    }
    // Reading back waits until the whole table is written: if two slots shared an item, the later
    // title would show in both. Menu 27, item 31 must read "2731".
    for (uint8_t menu = 1; menu <= MenuCount; ++menu)
        for (uint8_t i = 1; i <= SlotsPerMenu; ++i) ASSERT_EQ(title_of(menu, i), std::to_string(menu * 100 + i));
    EXPECT_EQ(headless::blocks_in_use(), 0u);
    build_menu_tree();
}

}  // namespace
