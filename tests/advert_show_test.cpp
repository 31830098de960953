// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "display/display.h"
#include "menus/menus.h"
#include "menus_screen_capture.h"
#include "pages/pages.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "resources/resources.h"
#include "shell/state.h"
#include "tests/built_issue.h"
#include "tests/issue_menus.h"

namespace {

// Fixture for show_advert: a test hands show() a script of key presses, waits and named shots,
// then compares the captures with pictures and palettes it works out itself. Showing advert 1
// changes the global AdvertPalette1, so each test gets a known palette in SetUp and TearDown puts
// the earlier one back.
class Adverts : public ::testing::Test {
protected:
    void SetUp() override {
        settings = Settings{};
        settings.scroller_on = 0;
        build_menu_tree();
        prepare_display();
        saved_ = AdvertPalette1;
        // The values stay within 0..63, the six bits of a VGA palette component, and entries next
        // to each other differ, so a turn of one place shows.
        for (int i = 0; i < 768; ++i) AdvertPalette1.rgb[i] = (i * 5) % 64;  // every entry distinct
    }
    void TearDown() override { AdvertPalette1 = saved_; }
    // Shows the advert on the script; true when it returned.
    static bool show(uint8_t number, std::string_view script) {
        // The script must be in place before the advert runs, as the advert takes its input from
        // it. A false result means the script ran out while the advert still waited.
        start_script(script);
        return run_until_script_ends([number] { show_advert(number); });
    }
    // `palette` with entries 4..255 turned `places` places (entry i takes i - places).
    static Palette rotated(const Palette& palette, int places) {
        Palette turned = palette;
        for (int i = 4; i <= 255; ++i) {
            // The % of a negative number is negative in C++, hence the second + 252 and %. With
            // places = 1, entry 4 gives -1, then 251, and takes from entry 255; entry 5 gives 0
            // and takes from entry 4.
            const int from = 4 + ((i - 4 - places) % 252 + 252) % 252;
            std::memcpy(turned.rgb + i * 3, palette.rgb + from * 3, 3);
        }
        return turned;
    }
    static bool menu_screen_restored() {
        return std::memcmp(frame_buffer(), MenuBackdrop, FrameBytes) == 0 &&
               std::memcmp(headless::dac(), MainPalette.rgb, 768) == 0;
    }
    Palette saved_;
};

TEST_F(Adverts, AnUnknownNumberRestoresTheMenuScreenAtOnce) {
    EXPECT_TRUE(show(3, ""));
    EXPECT_TRUE(menu_screen_restored());
    EXPECT_EQ(headless::retrace_count(), 2u * 64 + 1);  // two fades and the palette load
}

TEST_F(Adverts, StillAdvertsLeaveTheBottomRowBlack) {
    for (uint8_t number : {2, 4}) {
        SCOPED_TRACE(int(number));
        EXPECT_TRUE(show(number, "shot:shown Enter"));
        const ScreenCapture& shown = shot("shown");
        // The picture has 199 rows; the zeroed buffer supplies the last one, 320 bytes from 199 *
        // 320 = 63680.
        std::vector<uint8_t> picture(FrameBytes, 0);
        unpack(number == 2 ? AdvertPicture2 : AdvertPicture4, picture.data());
        EXPECT_EQ(shown.frame, picture);
        EXPECT_EQ(std::vector<uint8_t>(shown.frame.begin() + 199 * 320, shown.frame.end()),
                  std::vector<uint8_t>(320, 0));
        const Palette& palette = number == 2 ? AdvertPalette2 : AdvertPalette4;
        EXPECT_EQ(shown.dac, std::vector<uint8_t>(palette.rgb, palette.rgb + 768));
        EXPECT_TRUE(menu_screen_restored());
    }
}

TEST_F(Adverts, AdvertOneTurnsItsPaletteAndPulsesEntryOne) {
    const Palette start = AdvertPalette1;
    EXPECT_TRUE(show(1, "wait:2500 shot:running Esc"));
    const ScreenCapture& running = shot("running");
    // Two fades, then two retraces a pass; the capture comes after a whole pass.
    const int passes = static_cast<int>(running.retraces - 2 * 64) / 2;
    // The count must lie on the falling half of the pulse, 64..125, or the brightness below would
    // not test the way down.
    ASSERT_GT(passes, 63);  // past the brightest grey
    ASSERT_LT(passes, 126);
    Palette expected = rotated(start, passes);
    // Entry 1 climbs to 63 and comes down again: pass 63 gives 63, pass 70 gives 126 - 70 = 56.
    const int brightness = passes <= 63 ? passes : 126 - passes;
    std::memset(expected.rgb + 3, brightness, 3);
    EXPECT_EQ(std::memcmp(running.advert_palette.rgb, expected.rgb, 768), 0) << passes;
    EXPECT_EQ(running.dac, std::vector<uint8_t>(expected.rgb, expected.rgb + 768));
    EXPECT_EQ(std::memcmp(running.advert_palette.rgb, start.rgb, 3), 0);          // entry 0 stays
    EXPECT_EQ(std::memcmp(running.advert_palette.rgb + 6, start.rgb + 6, 6), 0);  // 2 and 3 too
    EXPECT_TRUE(menu_screen_restored());
}

TEST_F(Adverts, ASecondShowingStartsFromThePaletteTheFirstLeft) {
    const Palette start = AdvertPalette1;
    EXPECT_TRUE(show(1, "Esc"));  // one pass
    EXPECT_TRUE(show(1, "shot:second Esc"));
    // The first pass of the second showing turns the palette once more and
    // begins the pulse again at 1.
    Palette expected = rotated(start, 2);
    std::memset(expected.rgb + 3, 1, 3);
    EXPECT_EQ(shot("second").dac, std::vector<uint8_t>(expected.rgb, expected.rgb + 768));
    // The turned palette stays in the global itself, which is how one showing hands its position
    // to the next.
    EXPECT_EQ(std::memcmp(AdvertPalette1.rgb, expected.rgb, 768), 0);
}

TEST_F(Adverts, TheTickerBringsInTheTextAColumnAtATime) {
    EXPECT_TRUE(show(1, "shot:one wait:1 shot:two Esc"));  // one pass before each capture
    const uint8_t length = AdvertTicker[0];
    auto column_of_text = [&](int column, int row) -> uint8_t {
        if (length == 0) return 0;
        const uint8_t character = AdvertTicker[1 + column / 8];
        // A glyph is 16 bytes, one a row, with the leftmost pixel in the high bit. Column 9 is the
        // second character's second column: AdvertTicker[2], mask 0x40. Ink in row 1 has colour 4,
        // in row 16 colour 19.
        const bool ink = BitmapFont[character * 16 + row - 1] & (0x80 >> (column % 8));
        return ink ? row + 3 : 0;
    };
    const ScreenCapture& one = shot("one");
    const ScreenCapture& two = shot("two");
    for (int row = 1; row <= 16; ++row) {
        const int y = 180 + row;
        EXPECT_EQ(one.frame[y * 320 + 319], column_of_text(0, row)) << row;
        // The second pass has moved column 0 one pixel left and brought column 1 in at the edge.
        EXPECT_EQ(two.frame[y * 320 + 318], column_of_text(0, row)) << row;
        EXPECT_EQ(two.frame[y * 320 + 319], column_of_text(1, row)) << row;
        for (int x = 0; x < 318; ++x) ASSERT_EQ(two.frame[y * 320 + x], 0) << x << "," << y;
    }
    for (int x = 0; x < 320; ++x) EXPECT_EQ(two.frame[197 * 320 + x], 0);
}

TEST_F(Adverts, AKeyOrAClickEndsAdvertOneAndIsNotPassedOn) {
    for (const char* script : {"click", "Esc", "Up", "Enter"}) {
        SCOPED_TRACE(script);
        EXPECT_TRUE(show(1, script));
        EXPECT_FALSE(mouse_pressed());
        // key_waiting throws once the script is used up; a key left over would make it return
        // instead.
        EXPECT_THROW(key_waiting(), headless::ScriptEnded);  // nothing left in the keyboard
    }
    // A key that the same event brings in with the click goes with the click.
    start_script("");
    headless::press_mouse_with_key(27);
    EXPECT_TRUE(run_until_script_ends([] { show_advert(1); }));
    EXPECT_FALSE(mouse_pressed());
    EXPECT_THROW(key_waiting(), headless::ScriptEnded);
}

TEST_F(Adverts, TheMenuGetsBackItsScreenAfterAnAdvert) {
    const MenuWay advert = first_way_to(MenuKind::Advert);
    // An issue may have no advert in its menus; FAIL is reached only if the macro before it does
    // not skip the test.
    if (!advert.item) {
        SKIP_UNLESS_OWN_ISSUE();
        FAIL() << "the issue's menus hold no advert";
    }
    // Main menu, the adverts, an advert ended by Esc: the adverts menu stays.
    start_script(advert.keys() + "Esc shot:menu");
    run_until_script_ends(menu_loop);
    EXPECT_EQ(shot("menu").menu, advert.submenu());
    EXPECT_EQ(shot("menu").depth, 1);
    EXPECT_EQ(shot("menu").dac, std::vector<uint8_t>(MainPalette.rgb, MainPalette.rgb + 768));
}

}  // namespace
