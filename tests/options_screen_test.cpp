// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "display/colour_codes.h"
#include "display/display.h"
#include "menus/menus.h"
#include "menus_screen_capture.h"
#include "options/options.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "releases/releases.h"
#include "shell/state.h"
#include "tests/built_issue.h"

namespace {

// Runs the real options screen in-process on a script of key presses, then checks the frames,
// palette and hot regions captured at its shot:NAME tokens, and the settings left behind. The
// screen is modal, so a run ends either when Esc makes it return (true) or when the script runs
// out (false), which is what most tests expect. Expected status panels are drawn into the same
// frame buffer after the run and compared with the captures, which are copies and so stay intact.
// The derived fixture adds a release index for the sort toggle.
class OptionsScreen : public ::testing::Test {
protected:
    void SetUp() override {
        settings = Settings{};
        settings.scroller_on = 0;  // keeps the top rows still between captures
        build_menu_tree();
    }
    // Runs the screen on the script; true when the screen itself returned.
    static bool run(std::string_view script) {
        start_scripted_screen(script);
        return go();
    }
    // Kept apart from run so that a test can change the display's working copies after they are
    // set up and before the screen starts.
    static bool go() { return run_until_script_ends(run_options_screen); }
};

// The status panel as it must read, drawn from the texts themselves.
std::vector<uint8_t> status_panel(const char* music, const char* sort, const char* scroller, const char* backdrop,
                                  const char* text_colour) {
    screen_transition(TransitionCode::CopyPageBackdrop);
    draw_panel(166, 42, 25, 25);
    const std::string label = COLOUR_CODE("4"), value = COLOUR_CODE("3");
    draw_text(30, 30, label + "Music is       : " + value + music);
    draw_text(30, 36, label + "Sorted by      : " + value + sort);
    draw_text(30, 42, label + "Scroller is    : " + value + scroller);
    // The last two values bring their own colour code, because each colour name is written in a
    // colour of its own.
    draw_text(30, 48, label + "Background is  : " + backdrop);
    draw_text(30, 54, label + "Text Colour is : " + text_colour);
    return std::vector<uint8_t>(frame_buffer(), frame_buffer() + FrameBytes);
}

::testing::AssertionResult panel_matches(const std::vector<uint8_t>& screen, const std::vector<uint8_t>& expected) {
    // The bounds are those of the panel drawn by status_panel: 25 + 42 = 67 and 25 + 166 = 191.
    // The volume bar lies outside them and is not part of the expected picture.
    for (int y = 25; y < 67; ++y)
        for (int x = 25; x < 191; ++x)
            if (screen[y * 320 + x] != expected[y * 320 + x])
                return ::testing::AssertionFailure() << "first difference at " << x << "," << y;
    return ::testing::AssertionSuccess();
}

// Rows of the bar's inside (71..122) filled with colour 15, counted up from
// the bottom; every row is either filled or black, and filled rows are not
// found above a black one.
int filled_rows(const std::vector<uint8_t>& screen) {
    int filled = 0;
    bool reached_top = false;
    for (int y = 122; y >= 71; --y) {
        // Both flags start true and are cleared by the first pixel that disagrees, so a row of
        // mixed colours ends with neither set and fails.
        bool full = true, empty = true;
        for (int x = 80; x <= 98; ++x) {
            full = full && screen[y * 320 + x] == 15;
            empty = empty && screen[y * 320 + x] == 0;
        }
        EXPECT_TRUE(full || empty) << "row " << y;
        if (full) {
            EXPECT_FALSE(reached_top) << "a filled row above the level, row " << y;
        }
        if (full && !reached_top) ++filled;
        // The first row that is not full fixes the level; a full row above it is reported but not
        // counted.
        if (!full) reached_top = true;
    }
    return filled;
}

TEST_F(OptionsScreen, OpensWithTheStartingValuesAndAFullBar) {
    settings.scroller_on = 1;
    EXPECT_FALSE(run("shot:start"));
    const ScreenCapture& start = shot("start");
    const auto expected = status_panel("Off", "Group", "On", COLOUR_CODE("2") "Blue", COLOUR_CODE("1") "Green");
    EXPECT_TRUE(panel_matches(start.frame, expected));
    // The bar has one row for each step of 5 and one that stays at volume 0: 255 / 5 + 1 = 52.
    EXPECT_EQ(filled_rows(start.frame), 52);
    for (int x = 79; x <= 99; ++x) {
        EXPECT_EQ(start.frame[70 * 320 + x], 11);
        EXPECT_EQ(start.frame[123 * 320 + x], 11);
    }
    for (int y = 71; y <= 122; ++y) {
        EXPECT_EQ(start.frame[y * 320 + 79], 11);
        EXPECT_EQ(start.frame[y * 320 + 99], 11);
    }
    ASSERT_EQ(start.region_count, 8);
    // Regions count from 1, so index 0 is a filler. The values are the ASCII codes of Esc, +, -,
    // M, S, K, B and T, in the order the regions are appended.
    const uint16_t keys[9] = {0, 27, 43, 45, 77, 83, 75, 66, 84};
    for (int r = 1; r <= 8; ++r) EXPECT_EQ(start.regions[r].key, keys[r]) << r;
    EXPECT_EQ(start.regions[5].x1, 36);
    EXPECT_EQ(start.regions[5].y2, 158);
    EXPECT_EQ(start.regions[5].item, 0);
    // Row 0 is black; the strip has moved once into rows 1..8.
    for (int x = 0; x < 320; ++x) EXPECT_EQ(start.frame[x], 0);
}

TEST_F(OptionsScreen, MusicTogglesOnAndOffAndSetsTheVolume) {
    // The second press is in lower case, so this also checks that both cases of the letter work.
    EXPECT_FALSE(run("M shot:on m shot:off"));
    EXPECT_TRUE(panel_matches(shot("on").frame,
                              status_panel("On", "Group", "Off", COLOUR_CODE("2") "Blue", COLOUR_CODE("1") "Green")));
    EXPECT_EQ(filled_rows(shot("on").frame), 52);
    EXPECT_TRUE(panel_matches(shot("off").frame,
                              status_panel("Off", "Group", "Off", COLOUR_CODE("2") "Blue", COLOUR_CODE("1") "Green")));
    // Switching the music off takes the volume to 0, which still shows the bottom row.
    EXPECT_EQ(filled_rows(shot("off").frame), 1);
    EXPECT_EQ(settings.volume, 0);
    EXPECT_EQ(settings.music_on, 0);
}

TEST_F(OptionsScreen, VolumeMovesInStepsOfFiveWithinItsLimits) {
    std::string script;
    // It takes 51 presses to go from 255 to 0 in steps of 5; the 52nd runs against the limit and
    // must leave the frame as it was. The way up mirrors this.
    for (int press = 1; press <= 52; ++press) script += "Minus shot:minus" + std::to_string(press) + " ";
    for (int press = 1; press <= 52; ++press) script += "Plus shot:plus" + std::to_string(press) + " ";
    EXPECT_FALSE(run(script));
    for (int press = 1; press <= 51; ++press) {
        EXPECT_EQ(filled_rows(shot("minus" + std::to_string(press)).frame), 52 - press) << press;
        EXPECT_EQ(filled_rows(shot("plus" + std::to_string(press)).frame), 1 + press) << press;
    }
    EXPECT_EQ(shot("minus52").frame, shot("minus51").frame);
    EXPECT_EQ(shot("plus52").frame, shot("plus51").frame);
    EXPECT_EQ(settings.volume, 255);
}

TEST_F(OptionsScreen, BackdropColourRunsOffRedGreenBlue) {
    EXPECT_FALSE(run("B shot:1 b shot:2 B shot:3 B shot:4"));
    const char* names[] = {"", COLOUR_CODE("0") "Off", COLOUR_CODE("3") "Red", COLOUR_CODE("1") "Green",
                           COLOUR_CODE("2") "Blue"};
    // The colour component that each press should raise, indexed by press number. The -1 for "Off"
    // matches no component, so all three are expected to be 0.
    const int channel[] = {0, -1, 0, 1, 2};
    for (int press = 1; press <= 4; ++press) {
        SCOPED_TRACE(press);
        const ScreenCapture& capture = shot(std::to_string(press));
        EXPECT_TRUE(
            panel_matches(capture.frame, status_panel("Off", "Group", "Off", names[press], COLOUR_CODE("1") "Green")));
        for (int entry = 50; entry <= 100; ++entry)
            for (int component = 0; component < 3; ++component) {
                // The ramp runs from 10 at entry 50 to 60 at entry 100. After the second press,
                // Red, entry 50 must hold 10, 0, 0 in both the stored palette and the DAC.
                const uint8_t expected = component == channel[press] ? entry - 40 : 0;
                ASSERT_EQ(capture.main_palette.rgb[entry * 3 + component], expected) << entry;
                ASSERT_EQ(capture.dac[entry * 3 + component], expected) << entry;
            }
    }
    EXPECT_EQ(settings.page_backdrop_colour, 3);
    // Each sweep loads the entries one by one, 20 ms apart.
    const std::vector<headless::DacLoad> singles = single_entry_loads();
    ASSERT_EQ(singles.size(), 4u * 51);
    for (size_t i = 0; i < singles.size(); ++i) {
        EXPECT_EQ(singles[i].first_entry, 50 + i % 51);
        // The first load of a sweep is left out: at i = 0 there is no earlier load, and at 51, 102
        // and 153 the gap spans the change to the next key press.
        if (i % 51 != 0) {
            EXPECT_EQ(singles[i].time_us - singles[i - 1].time_us, 20000u);
        }
    }
}

TEST_F(OptionsScreen, TextColourCyclesBackToGreen) {
    EXPECT_FALSE(run("T shot:1 t shot:2 T shot:3 T shot:4"));
    // Green is the starting colour, so four presses go once round the cycle. Index 0 is a filler
    // that lets the press number pick the name.
    const char* names[] = {"", COLOUR_CODE("2") "Blue", COLOUR_CODE("3") "Red", COLOUR_CODE("4") "Grey",
                           COLOUR_CODE("1") "Green"};
    for (int press = 1; press <= 4; ++press)
        EXPECT_TRUE(panel_matches(shot(std::to_string(press)).frame,
                                  status_panel("Off", "Group", "Off", COLOUR_CODE("2") "Blue", names[press])))
            << press;
    EXPECT_EQ(settings.text_colour, 1);
}

TEST_F(OptionsScreen, ScrollerToggleClearsTheTopRows) {
    settings.scroller_on = 1;
    start_scripted_screen("wait:50 shot:moving K shot:off wait:50 shot:still k shot:on");
    // This must follow start_scripted_screen, which copies the stock strip over ScrollerStrip. The
    // values run from 101 to 112, so moving rows cannot pass for cleared ones.
    for (int i = 0; i < 1752; ++i) ScrollerStrip[i] = 101 + i % 12;
    EXPECT_FALSE(go());
    const ScreenCapture& moving = shot("moving");
    const ScreenCapture& off = shot("off");
    // 2880 bytes are the top nine rows of 320 pixels.
    EXPECT_NE(std::vector<uint8_t>(moving.frame.begin(), moving.frame.begin() + 2880), std::vector<uint8_t>(2880, 0));
    EXPECT_EQ(std::vector<uint8_t>(off.frame.begin(), off.frame.begin() + 2880), std::vector<uint8_t>(2880, 0));
    EXPECT_EQ(shot("still").frame, off.frame);
    EXPECT_TRUE(panel_matches(off.frame,
                              status_panel("Off", "Group", "Off", COLOUR_CODE("2") "Blue", COLOUR_CODE("1") "Green")));
    EXPECT_TRUE(panel_matches(shot("on").frame,
                              status_panel("Off", "Group", "On", COLOUR_CODE("2") "Blue", COLOUR_CODE("1") "Green")));
}

TEST_F(OptionsScreen, EscLeavesAndOtherKeysDoNothing) {
    // True here means that Esc made the screen return before the script ran out.
    EXPECT_TRUE(run("shot:before A Z 7 Enter Up PgDn Space shot:after Esc"));
    EXPECT_EQ(shot("before").frame, shot("after").frame);
    EXPECT_EQ(settings.volume, 255);
    EXPECT_EQ(settings.text_colour, 1);
}

// The sort toggle reads the release index, so these run in a scratch
// directory that holds one.
class OptionsWithReleases : public OptionsScreen {
protected:
    void SetUp() override {
        OptionsScreen::SetUp();
        // Recorded before the assertion below, since TearDown runs even when SetUp fails and needs
        // a directory to go back to.
        previous_ = std::filesystem::current_path();
        // A writable array, because mkdtemp replaces the Xs in place.
        char pattern[] = "/tmp/ziruvazi-options-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        directory_ = pattern;
        std::filesystem::current_path(directory_);
        // Ten releases of group 1: two action games, the rest board games.
        std::string bytes;
        for (int n = 0; n < 10; ++n) {
            ReleaseRecord record{};
            record.name.assign("Release " + std::to_string(n));
            record.group = 1;
            record.game_type = n < 2 ? 1 : 3;
            // The index is the records' memory images one after another, so its layout follows
            // ReleaseRecord.
            bytes.append(reinterpret_cast<const char*>(&record), sizeof record);
        }
        // The name is resolved against the scratch directory, and the temporary stream is flushed
        // and closed at the end of this statement.
        std::ofstream(ReleaseIndexFileName, std::ios::binary) << bytes;
    }
    void TearDown() override {
        // The working directory is restored first so that the scratch directory is no longer in
        // use when it is removed.
        std::filesystem::current_path(previous_);
        std::filesystem::remove_all(directory_);
    }
    std::filesystem::path previous_, directory_;
};

TEST_F(OptionsWithReleases, SortTypeRebuildsTheReleaseMenusEachTime) {
    MenuTable[10].count = 0;  // only a rebuild fills it again
    EXPECT_FALSE(run("S shot:types s shot:groups"));
    EXPECT_TRUE(panel_matches(shot("types").frame, status_panel("Off", "Game Type", "Off", COLOUR_CODE("2") "Blue",
                                                                COLOUR_CODE("1") "Green")));
    EXPECT_TRUE(panel_matches(shot("groups").frame,
                              status_panel("Off", "Group", "Off", COLOUR_CODE("2") "Blue", COLOUR_CODE("1") "Green")));
    EXPECT_EQ(settings.sort_type, SortType::ByGroup);
    // Back to the menu of groups, as the second press undid the first.
    EXPECT_EQ(menu_item(1, 1).value, 7);
    ASSERT_EQ(MenuTable[10].count, 12);  // heading, empty line, ten releases
    EXPECT_EQ(menu_item(10, 12).title.view(), "Release 9");
}

TEST_F(OptionsWithReleases, AHighlightBeyondTheNewListFallsBack) {
    SKIP_UNLESS_OWN_ISSUE();
    rebuild_release_menus(SortType::ByGroup);
    highlighted_region[10] = 12;  // the last of group 1's ten releases
    // To the options, sort by game type, back, and into the action games.
    start_scripted_screen("Up Enter S Esc Up Up Up Up Up Enter Enter shot:list");
    run_until_script_ends(menu_loop);
    const ScreenCapture& list = shot("list");
    EXPECT_EQ(list.menu, 10);
    EXPECT_EQ(list.region_count, 4);  // two fixed regions, two releases
    // Menu 10 serves both sort orders, so the old highlight of 12 meets a list of four rows:
    // heading, empty line and two releases. It falls back to row 3, the first release.
    EXPECT_EQ(list.highlight, 3);
}

TEST(MusicVolume, IsStoredAsTheVolumeSetting) {
    settings = Settings{};
    // With no player active the volume must still reach the settings.
    music_player_active = 0;
    set_music_volume(40);
    EXPECT_EQ(settings.volume, 40);
    settings = Settings{};
}

}  // namespace
