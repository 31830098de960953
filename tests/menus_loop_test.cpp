// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "display/colour_codes.h"
#include "display/display.h"
#include "menus/menus.h"
#include "menus_screen_capture.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "shell/state.h"
#include "tests/issue_menus.h"

namespace {

// Feeds scripted keys to menu_loop on the headless platform and checks the screens and menu state
// that result. In a script, shot:NAME captures the screen at that point, and shot(NAME) looks the
// capture up after the run. The loop works on globals such as current_menu, menu_depth, MenuStack
// and highlighted_region, which the tests read afterwards or set beforehand to start inside a
// given menu. Highlights are region numbers: 1 and 2 are the buttons, so a menu's first selectable
// item is region 3.
class MenuLoop : public ::testing::Test {
protected:
    void SetUp() override {
        settings = Settings{};
        settings.scroller_on = 0;  // the strip would change the screen between captures
        build_menu_tree();
    }
    // Runs the loop on the script; true when the loop itself returned.
    static bool run(std::string_view script) {
        start_scripted_screen(script);
        return run_until_script_ends(menu_loop);
    }
};

TEST_F(MenuLoop, ArrowsAndTabsMoveTheHighlightAndWrap) {
    // Regions 1 and 2 are the buttons; the main menu's items follow.
    const int items = selectable_items(MenuNumber::Main);
    struct Case {
        std::string script;
        int steps;  // from the first item, forward; the highlight wraps at either end
    };
    const Case cases[] = {
        {"", 0},
        {"Up", -1},
        {"S-Tab", -1},
        {"Down Down", 2},
        {"Tab", 1},
        {"Up Down", 0},
        {downs(items - 1), items - 1},
        {downs(items), 0},
        {"Up Up Tab S-Tab S-Tab", -3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        // The expected region counts from the first item, so a case must not begin where the one
        // before it left the highlight.
        build_menu_tree();
        EXPECT_FALSE(run(c.script));
        // The remainder of a negative number is negative in C++, so the item count is added and
        // the remainder taken again: with 8 items, -3 steps give 5, region 8.
        EXPECT_EQ(highlighted_region[1], 3 + (c.steps % items + items) % items);
    }
}

TEST_F(MenuLoop, SubmenusAreEnteredAndLeftWithTheParentsHighlightKept) {
    // A submenu of two items or more past the main menu's first item, so
    // that the highlight kept is not the one the menu starts with.
    const uint8_t reviews = menu_item(MenuNumber::Main, 1).value;
    const uint8_t item = first_item_where(MenuNumber::Main, [&](const MenuItem& it) {
        return it.kind == MenuKind::Submenu && it.value != reviews && selectable_items(it.value) >= 2;
    });
    // 0 is the finder's answer for no match, not an item, and must not reach menu_item below.
    ASSERT_NE(item, 0) << "the main menu leads to a submenu of two items";
    const uint8_t submenu = menu_item(MenuNumber::Main, item).value;
    // The Down comes after the first capture, so the submenu shows region 3 there but is left at
    // region 4, which it still remembers at the end.
    EXPECT_FALSE(run(downs_to(MenuNumber::Main, item) + "Enter shot:sub Down Esc shot:main"));
    const ScreenCapture& sub = shot("sub");
    EXPECT_EQ(sub.menu, submenu);
    EXPECT_EQ(sub.depth, 1);
    EXPECT_EQ(sub.highlight, 3);
    const ScreenCapture& main_menu = shot("main");
    EXPECT_EQ(main_menu.menu, 1);
    EXPECT_EQ(main_menu.depth, 0);
    EXPECT_EQ(main_menu.highlight, 2 + item);
    EXPECT_EQ(highlighted_region[submenu], 4);
    EXPECT_EQ(MenuStack[1], 1);
}

TEST_F(MenuLoop, EscAtTheMainMenuEndsTheLoop) {
    EXPECT_TRUE(run("Esc"));
    EXPECT_TRUE(headless::script_finished());
    // The first Esc only leaves the submenu; the second is pressed at the main menu and ends the
    // loop.
    EXPECT_TRUE(run("Enter Esc Esc"));  // into the groups and back out
    EXPECT_EQ(current_menu, 1);
}

TEST_F(MenuLoop, KeysWithoutAMeaningChangeNothing) {
    // One Down first moves the highlight to region 4, so that a key such as Home jumping back to
    // the first item would show.
    EXPECT_FALSE(run("Down shot:before Left Right Home End PgUp PgDn Del A Z 7 0 Space Minus shot:after"));
    EXPECT_EQ(shot("before").frame, shot("after").frame);
    EXPECT_EQ(shot("after").highlight, 4);
    EXPECT_EQ(shot("after").menu, 1);
}

TEST_F(MenuLoop, MovingTheHighlightRedrawsOnlyTheTwoRegions) {
    EXPECT_FALSE(run("shot:before Down shot:after"));
    const ScreenCapture& before = shot("before");
    const ScreenCapture& after = shot("after");
    // The region's corners are inclusive, while the marker is a 5 by 5 square from its own corner:
    // a marker_x of 108 covers 108 to 112.
    auto inside = [&](int x, int y, int region) {
        const HotRegion& r = before.regions[region];
        return (x >= r.x1 && x <= r.x2 && y >= r.y1 && y <= r.y2) ||
               (x >= r.marker_x && x < r.marker_x + 5 && y >= r.marker_y && y < r.marker_y + 5);
    };
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x)
            if (before.frame[y * 320 + x] != after.frame[y * 320 + x]) {
                // Region 3 loses the highlight and region 4 gains it; a changed pixel outside both
                // means that more was redrawn.
                ASSERT_TRUE(inside(x, y, 3) || inside(x, y, 4)) << x << "," << y;
            }
}

TEST_F(MenuLoop, TheButtonReadsQuitAtTheMainMenuAndBackBelowIt) {
    // Goes two levels down, returns with two Escs, and enters the second item, so Back is seen at
    // different depths and in different branches.
    EXPECT_FALSE(run("shot:main Enter shot:groups Enter shot:list Esc Esc Down Enter shot:adverts"));
    // The button as draw_button paints it over the backdrop.
    auto button = [](const char* caption) {
        // Repainting the backdrop first removes the caption drawn by the call before, and the
        // captures are not touched by it.
        screen_transition(TransitionCode::CopyMenuBackdrop);
        draw_button(10, 190, caption);
        return std::vector<uint8_t>(frame_buffer(), frame_buffer() + FrameBytes);
    };
    auto same_box = [](const std::vector<uint8_t>& a, const std::vector<uint8_t>& b) {
        // Only the button's surroundings are compared, 27 by 9 pixels, as the menus make the rest
        // of the frames differ.
        for (int y = 189; y <= 197; ++y)
            for (int x = 9; x <= 35; ++x)
                if (a[y * 320 + x] != b[y * 320 + x]) return false;
        return true;
    };
    const auto quit = button("Quit"), back = button("Back");
    EXPECT_TRUE(same_box(shot("main").frame, quit));
    for (const char* name : {"groups", "list", "adverts"}) {
        SCOPED_TRACE(name);
        EXPECT_GT(shot(name).depth, 0);
        EXPECT_TRUE(same_box(shot(name).frame, back));
    }
}

TEST_F(MenuLoop, TheBackgroundCyclesGreenBlueRedGreen) {
    // The two Downs put the highlight on region 5, which each colour change must leave alone. Both
    // the capital and the small letter are pressed.
    EXPECT_FALSE(run("Down Down B shot:1 b shot:2 B shot:3 B shot:4"));
    const char* colours[] = {"", "green", "blue", "red", "green"};
    // Indexes into red, green, blue order; slot 0 is unused because the cycles count from 1.
    const int channel[] = {0, 1, 2, 0, 1};
    for (int cycle = 1; cycle <= 4; ++cycle) {
        SCOPED_TRACE(colours[cycle]);
        const ScreenCapture& capture = shot(std::to_string(cycle));
        EXPECT_EQ(capture.highlight, 5);
        for (int entry = 130; entry <= 255; ++entry) {
            // Entries 130 and 131 are at full level, 63. The rest rise by one every two entries:
            // 132 and 133 give 0, 134 gives 1 and 255 gives 61.
            const uint8_t level = entry < 132 ? 63 : (entry - 132) / 2;
            for (int component = 0; component < 3; ++component) {
                const uint8_t expected = component == channel[cycle] ? level : 0;
                // The palette kept in memory and the one loaded into the display must agree, so
                // both are checked.
                ASSERT_EQ(capture.main_palette.rgb[entry * 3 + component], expected) << entry;
                ASSERT_EQ(capture.dac[entry * 3 + component], expected) << entry;
            }
        }
    }
    EXPECT_EQ(background_state, 2);
}

TEST_F(MenuLoop, EachCycleLoadsTheEntriesOneByOneTwentyMillisecondsApart) {
    EXPECT_FALSE(run("B B"));
    const std::vector<headless::DacLoad> singles = single_entry_loads();
    // Entries 130 to 255 are 126 loads, for each of the two presses.
    ASSERT_EQ(singles.size(), 2u * 126);
    for (size_t i = 0; i < singles.size(); ++i) {
        EXPECT_EQ(singles[i].first_entry, 130 + i % 126);
        // The first load of a cycle has no predecessor in the same cycle, so its distance is not
        // tested.
        if (i % 126 != 0) {
            EXPECT_EQ(singles[i].time_us - singles[i - 1].time_us, 20000u);
        }
    }
    for (const headless::DelayRecord& delay : headless::delays()) EXPECT_EQ(delay.milliseconds, 20u);
    // No further delay may occur: 252 waits of 20 ms, one for each entry loaded.
    EXPECT_EQ(headless::delays().size(), 2u * 126);
}

TEST_F(MenuLoop, ARemovedHighlightFallsBackToTheFirstSelectableItem) {
    settings.sort_type = SortType::ByGameType;
    fill_release_list(12, 10);
    highlighted_region[12] = 12;  // the tenth release, regions 3..12
    // Three releases use regions 3 to 5, so the remembered 12 now points past the end.
    fill_release_list(12, 3);     // after a rebuild the list is shorter
    // Depth, stack and current menu are set by hand, as if the list had been entered from the main
    // menu.
    menu_depth = 1;
    MenuStack[1] = 1;
    current_menu = 12;
    EXPECT_FALSE(run("shot:list"));
    EXPECT_EQ(shot("list").highlight, 3);
}

TEST_F(MenuLoop, ANoticeCanBeHighlightedButLeadsNowhere) {
    settings.sort_type = SortType::ByGameType;
    // Emptied first, because the items are appended after whatever the menu already holds.
    MenuTable[13].count = 0;
    append_menu_item(13, FONT_CODE("2") "Puzzle Game", MenuKind::Label, 0);
    append_menu_item(13, "", MenuKind::Label, 0);
    append_menu_item(13, "No releases of this type.", MenuKind::Notice, 0);
    menu_depth = 1;
    MenuStack[1] = 8;
    current_menu = 13;
    // The two labels get no region, which leaves the notice as region 3 and the sole stop: Down
    // and Up wrap back to it, and Enter opens nothing.
    EXPECT_FALSE(run("shot:before Enter Down Up shot:after"));
    EXPECT_EQ(shot("before").highlight, 3);
    EXPECT_EQ(shot("after").highlight, 3);
    EXPECT_EQ(shot("after").menu, 13);
    EXPECT_EQ(shot("after").depth, 1);
}

TEST_F(MenuLoop, TheOptionsItemOpensTheOptionsScreen) {
    const uint8_t item = first_item_of(MenuNumber::Main, MenuKind::Options);
    ASSERT_NE(item, 0) << "the main menu has the options";
    EXPECT_FALSE(run(downs_to(MenuNumber::Main, item) + "Enter shot:options Esc shot:menu"));
    const ScreenCapture& options = shot("options");
    ASSERT_EQ(options.region_count, 8);
    EXPECT_EQ(options.regions[8].key, 'T');
    EXPECT_EQ(shot("menu").region_count, 2 + selectable_items(MenuNumber::Main));  // two fixed regions, the items
    // 27 is the code of the Esc key.
    EXPECT_EQ(shot("menu").regions[1].key, 27);
    EXPECT_EQ(shot("menu").highlight, 2 + item);
}

// Drawing the highlight and erasing it again gives back the panel as it was.
TEST(MenuHighlight, EraseRestoresWhatDrawChanged) {
    // This test does not use the fixture, so it resets the platform and sets the graphics mode
    // itself.
    headless::reset();
    set_video_mode(GraphicsMode);
    uint8_t* screen = frame_buffer();
    const HotRegion region{118, 66, 216, 72, 108, 67, 1, 0};
    // A panel face with black ink and a backdrop column at the right edge.
    for (int y = 60; y < 80; ++y)
        for (int x = 100; x <= 216; ++x) screen[y * 320 + x] = x == 216 ? (y % 2 ? 0 : 140 + y) : 33;
    // Black pixels spread over the region's rows, one of them on its bottom row, 72, where the
    // colour comes out unchanged.
    const uint8_t ink[][2] = {{119, 67}, {120, 68}, {121, 71}, {150, 69}, {200, 70}, {130, 72}};
    for (const auto& at : ink) screen[at[1] * 320 + at[0]] = 0;
    const std::vector<uint8_t> panel(screen, screen + FrameBytes);

    draw_highlight(region);
    // Black turns into a colour that falls by one with each row: 5 in row 67, 4 in row 68, 1 in
    // row 71.
    EXPECT_EQ(screen[67 * 320 + 119], 5);
    EXPECT_EQ(screen[68 * 320 + 120], 4);
    EXPECT_EQ(screen[71 * 320 + 121], 1);
    EXPECT_EQ(screen[72 * 320 + 130], 0);   // the bottom row keeps colour 0
    // Column 216 is black in odd rows, and x2 is inclusive, so the pixel in row 67 is recoloured
    // as well.
    EXPECT_EQ(screen[67 * 320 + 216], 5);   // the column beyond the panel too
    EXPECT_EQ(screen[67 * 320 + 108], 33);  // the marker's corner is transparent
    EXPECT_EQ(screen[67 * 320 + 109], 5);
    EXPECT_EQ(screen[70 * 320 + 112], 1);
    EXPECT_EQ(screen[66 * 320 + 150], 33);  // the face keeps its grey

    erase_highlight(region);
    // The whole frame is compared, so the marker beside the region and the column at the edge must
    // be restored too.
    EXPECT_EQ(std::vector<uint8_t>(screen, screen + FrameBytes), panel);
}

}  // namespace
