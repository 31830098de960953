// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "display/colour_codes.h"
#include "display/display.h"
#include "menus/menus.h"
#include "menus_screen_capture.h"
#include "platform/platform.h"
#include "shell/state.h"
#include "tests/built_issue.h"

namespace {

class MenuPanel : public ::testing::Test {
protected:
    void SetUp() override {
        start_scripted_screen("");
        settings = Settings{};
        build_menu_tree();
        clear_hot_regions();
        // These two take entries 1 and 2, so the first region of a menu is entry 3.
        append_hot_region(HotRegion{8, 191, 36, 199, 0, 0, 0, 27});
        append_hot_region(HotRegion{40, 191, 158, 199, 0, 0, 0, 66});
    }
};

// A menu's panel as its item regions place it: the titles stand 15 pixels
// in, the regions reach one pixel past the right edge, the first row 5
// pixels down, one row every 7 pixels and 5 pixels below the last.
struct PanelPlace {
    int width, height, left, top;
};
PanelPlace panel_of_regions(int items) {
    const HotRegion& first = HotRegionList[3];
    const int left = first.x1 - 15;
    return {first.x2 - left, 7 * items + 10, left, first.y1 - 5};
}

TEST_F(MenuPanel, MainMenuIsCentredWithOneRegionPerItem) {
    current_menu = 1;
    draw_menu();
    const int items = MenuTable[1].count;
    ASSERT_EQ(hot_region_count, 2 + items);
    const PanelPlace panel = panel_of_regions(items);
    for (int i = 1; i <= items; ++i) {
        const HotRegion& region = HotRegionList[i + 2];
        SCOPED_TRACE(i);
        EXPECT_EQ(region.item, i);
        EXPECT_EQ(region.x1, panel.left + 15);
        EXPECT_EQ(region.x2, panel.left + panel.width);
        EXPECT_EQ(region.y1, panel.top + 5 + 7 * (i - 1));
        EXPECT_EQ(region.y2, region.y1 + 6);
        EXPECT_EQ(region.marker_x, panel.left + 5);
        EXPECT_EQ(region.marker_y, region.y1 + 1);
        EXPECT_EQ(region.key, 0);
    }
    // Centred in the 320 by 175 menu area, rounded towards the top left.
    EXPECT_EQ(panel.left, (320 - panel.width) / 2);
    EXPECT_EQ(panel.top, (175 - panel.height) / 2);
    // Light top-left, dark bottom-right, the face between.
    const uint8_t* screen = frame_buffer();
    EXPECT_EQ(screen[panel.top * 320 + panel.left], 32);
    EXPECT_EQ(screen[(panel.top + panel.height - 1) * 320 + panel.left + panel.width - 1], 34);
    EXPECT_EQ(screen[(panel.top + panel.height / 2) * 320 + panel.left + 3], 33);
    if (built_for_own_issue()) {
        // The issue's six items under "General Notes", its longest title.
        EXPECT_EQ(panel.width, 113);
        EXPECT_EQ(panel.height, 52);
        EXPECT_EQ(panel.left, 103);
        EXPECT_EQ(panel.top, 61);
    }
}

// The panel and every title, selectable or not, in colour 0 at x + 15, one
// row every 7 pixels from y + 5: the screen is exactly that panel with those
// texts drawn on it.
TEST_F(MenuPanel, TitlesStandInColourZeroSevenPixelsApart) {
    current_menu = 1;
    draw_menu();
    const PanelPlace main_menu = panel_of_regions(MenuTable[1].count);
    const struct {
        uint8_t menu;
        PanelPlace panel;
    } cases[] = {
        {1, main_menu}, {12, {7 * 9 + 22, 7 * 5 + 10, (320 - 85) / 2, (175 - 45) / 2}},  // "\xFB2Heading" is 9 bytes
    };
    settings.sort_type = SortType::ByGameType;
    fill_release_list(12, 3);
    for (const auto& c : cases) {
        SCOPED_TRACE(int(c.menu));
        std::memset(frame_buffer(), 140, FrameBytes);
        current_text_colour = 7;
        current_menu = c.menu;
        draw_menu();
        const std::vector<uint8_t> shown(frame_buffer(), frame_buffer() + FrameBytes);

        std::memset(frame_buffer(), 140, FrameBytes);
        draw_panel(c.panel.width, c.panel.height, c.panel.left, c.panel.top);
        for (int i = 1; i <= MenuTable[c.menu].count; ++i)
            draw_text(c.panel.left + 15, c.panel.top + 7 * (i - 1) + 5,
                      COLOUR_CODE("0") + std::string(menu_item(c.menu, i).title.view()));
        EXPECT_TRUE(shown == std::vector<uint8_t>(frame_buffer(), frame_buffer() + FrameBytes));
    }
}

TEST_F(MenuPanel, LabelsGetNoRegionsAndTheHighlightStartsAtTheFirstRelease) {
    settings.sort_type = SortType::ByGameType;
    current_menu = 12;
    fill_release_list(12, 3);
    draw_menu();
    ASSERT_EQ(hot_region_count, 5);
    EXPECT_EQ(HotRegionList[3].item, 3);
    EXPECT_EQ(HotRegionList[5].item, 5);
    update_highlight(0, true);
    EXPECT_EQ(highlighted_region[12], 3);
}

TEST_F(MenuPanel, GroupListsLeaveRoomForTheFooter) {
    struct Case {
        SortType sort_type;
        uint8_t menu;
        bool footer;
    };
    constexpr SortType ByGroup = SortType::ByGroup, ByGameType = SortType::ByGameType;
    const Case cases[] = {{ByGroup, 10, true},     {ByGroup, 20, true},     {ByGroup, 21, false},
                          {ByGameType, 10, false}, {ByGameType, 20, false}, {ByGameType, 27, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "sort " << int(c.sort_type) << " menu " << int(c.menu));
        settings.sort_type = c.sort_type;
        current_menu = c.menu;
        fill_release_list(c.menu, 4);  // h = 7 * 6 + 10 = 52
        clear_hot_regions();
        draw_menu();
        const int top = c.footer ? (150 - 52) / 2 : (175 - 52) / 2;
        ASSERT_EQ(hot_region_count, 4);
        EXPECT_EQ(HotRegionList[1].y1, top + 7 * 2 + 5);
    }
}

TEST_F(MenuPanel, SlotsAboveTheCountAreNeverShown) {
    current_menu = 6;
    append_menu_item(6, "A much longer title than the others", MenuKind::Page, 1);
    MenuTable[6].count = 2;
    clear_hot_regions();
    draw_menu();
    EXPECT_EQ(hot_region_count, 2);
    // Width from "Group Rankings by Score" (23 characters): 7 * 23 + 22.
    EXPECT_EQ(HotRegionList[1].x2 - HotRegionList[1].x1, 7 * 23 + 22 - 15);
}

TEST_F(MenuPanel, AListTallerThanTheAreaShowsTheRowsThatFit) {
    settings.sort_type = SortType::ByGameType;
    current_menu = 11;
    fill_release_list(11, 29);  // 31 rows
    clear_hot_regions();
    draw_menu();
    EXPECT_EQ(hot_region_count, 21);  // rows 3..23
    EXPECT_EQ(HotRegionList[1].y1, (175 - 171) / 2 + 7 * 2 + 5);
    EXPECT_LE(HotRegionList[21].y2, 175);
}

}  // namespace
