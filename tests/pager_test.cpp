// SPDX-License-Identifier: MIT
// The pager: paging by whole pages, the keys, the buttons with their hot
// regions, the score area and the colour the lines start in.
#include "tests/built_issue.h"
#include "tests/skip_outside_ci.h"
#include <string>
#include <vector>

#include "pages_fixture.h"

namespace {

using pages_test::FixtureRelease;
using pages_test::ScratchDirectory;

std::vector<uint8_t> screen() {
    const uint8_t* frame = frame_buffer();
    return {frame, frame + FrameBytes};
}

uint8_t pixel(int x, int y) { return frame_buffer()[y * ScreenWidth + x]; }

// The marker lets a test see whether the pager redrew: a redraw puts the
// page backdrop back over it.
constexpr int MarkerX = 315, MarkerY = 2;
constexpr uint8_t MarkerColour = 255;
void mark_screen(std::string_view, std::string_view) { frame_buffer()[MarkerY * ScreenWidth + MarkerX] = MarkerColour; }

class Pager : public ScratchDirectory {
protected:
    void SetUp() override {
        ScratchDirectory::SetUp();
        initialise_display();
        set_video_mode(GraphicsMode);
        headless::set_end_of_script(headless::EndOfScript::Throw);
    }

    // Runs the pager on the page until the script is used up; the screen
    // then shows what the pager drew last.
    static void run_pager(uint8_t code, const std::string& script) {
        ASSERT_TRUE(headless::add_script(script));
        EXPECT_THROW(show_page(code), headless::ScriptEnded) << script;
    }

    // The screen draw_page gives for the page at top_line.
    static std::vector<uint8_t> page_at(int16_t top_line) {
        draw_page(top_line);
        return screen();
    }
};

// Release page n of the fixture has 21 + review lines lines, 26 a page.
TEST_F(Pager, MovesByWholePages) {
    write_release_files({{"Twenty Six", 5}, {"Twenty Seven", 6}, {"Long Haul", 60}});
    struct Case {
        uint8_t code;
        const char* keys;
        int16_t top_line;
    } cases[] = {
        {0, "PgDn", 1},  // 26 lines on a 26-line page do not page
        {0, "Down Down", 1},
        {1, "PgDn", 27},  // 27 lines page once, line 27 alone
        {1, "PgDn PgDn Down", 27},
        {1, "PgDn PgUp", 1},
        {2, "Down Down Down", 79},  // 81 lines: pages at 1, 27, 53, 79
        {2, "Down Down Down Down", 79},
        {2, "Down Down Up", 27},
        {2, "PgDn PgDn PgDn Up Up Up Up", 1},
    };
    for (const Case& c : cases) {
        run_pager(c.code, c.keys);
        const std::vector<uint8_t> shown = screen();
        ASSERT_EQ(PageBuffer.line_count, 21 + (c.code == 0 ? 5 : c.code == 1 ? 6 : 60));
        EXPECT_TRUE(shown == page_at(c.top_line)) << c.keys << " on page " << int(c.code);
        if (c.top_line != 1) {
            EXPECT_FALSE(shown == page_at(1)) << "pages must differ to be told apart";
        }
    }
}

// The lines from top_line on stand at x 10, one every 6 pixels from y 10,
// as many as the page shows and no more: the screen is the empty page with
// exactly those lines drawn on it.
TEST_F(Pager, ShowsTheLinesFromTheTopLineSixPixelsApart) {
    const struct {
        uint8_t count, per_page;
        int16_t top_line, first, last;  // first > last: no line shown
    } cases[] = {
        {26, 26, 1, 1, 26},    // the last line at y 160
        {27, 26, 27, 27, 27},  // line 27 alone at the top
        {60, 29, 30, 30, 58},  // the last line at y 178
        {125, 26, 105, 105, 125}, {10, 29, 1, 1, 10}, {5, 26, 27, 1, 0},
    };
    for (const auto& c : cases) {
        settings.text_colour = 3;
        fill_document(0, c.per_page);
        draw_page(c.top_line);
        for (int16_t line = c.first; line <= c.last; ++line)
            draw_text(10, static_cast<uint16_t>(10 + 6 * (line - c.first)), "LINE " + std::to_string(line));
        const std::vector<uint8_t> expected = screen();

        current_text_colour = 1;
        fill_document(c.count, c.per_page);
        draw_page(c.top_line);
        EXPECT_TRUE(screen() == expected) << c.count << " lines, " << int(c.per_page) << " a page, from " << c.top_line;
    }
}

TEST_F(Pager, PageUpOnTheFirstPageDoesNotRedraw) {
    write_release_files({{"Long Haul", 60}});
    headless::set_token_handler(mark_screen);
    const struct {
        const char* keys;
        bool redrawn;
    } cases[] = {
        {"shot:mark PgUp", false},           {"shot:mark Up", false},
        {"PgDn PgUp shot:mark PgUp", false}, {"shot:mark PgDn", true},  // the marker does show a redraw
        {"PgDn shot:mark PgUp", true},
    };
    for (const auto& c : cases) {
        run_pager(0, c.keys);
        EXPECT_EQ(pixel(MarkerX, MarkerY) != MarkerColour, c.redrawn) << c.keys;
    }
    headless::set_token_handler(nullptr);
}

TEST_F(Pager, ArticlePagesMoveByTwentyNineLines) {
    // The longest article of the issue: at least 59 lines, so it has a page at 30.
    uint8_t code = 0;
    for (uint8_t c = 200; c <= 208 && !code; ++c) {
        build_page(c);
        if (PageBuffer.line_count >= 59) code = c;
    }
    if (!code) {
        SKIP_UNLESS_OWN_ISSUE();
        FAIL() << "the issue data holds no article of 59 lines or more";
    }
    run_pager(code, "PgDn");
    EXPECT_TRUE(screen() == page_at(30));
    run_pager(code, "PgDn PgUp");
    EXPECT_TRUE(screen() == page_at(1));
    EXPECT_FALSE(page_at(30) == page_at(1));
}

TEST_F(Pager, QuitKeysLeaveThroughTheMenuScreen) {
    for (const char* key : {"Esc", "Q", "q", "Alt-Q"}) {
        headless::reset();
        set_video_mode(GraphicsMode);
        headless::set_end_of_script(headless::EndOfScript::Throw);
        ASSERT_TRUE(headless::add_script(key));
        EXPECT_NO_THROW(show_page(200)) << key;
        // Transition 5: the main palette loaded and the menu backdrop shown.
        EXPECT_EQ(0, std::memcmp(headless::dac(), MainPalette.rgb, 768)) << key;
        if (MenuBackdrop) {
            EXPECT_EQ(0, std::memcmp(frame_buffer(), MenuBackdrop, FrameBytes)) << key;
        }
    }
}

struct ButtonRegion {
    uint16_t x1, x2, key;
};
std::vector<ButtonRegion> shown_regions() {
    std::vector<ButtonRegion> regions;
    for (int k = 1; k <= hot_region_count; ++k) {
        const HotRegion& r = HotRegionList[k];
        EXPECT_EQ(r.y1, 191);
        EXPECT_EQ(r.y2, 199);
        EXPECT_EQ(r.item, 0);
        regions.push_back({r.x1, r.x2, r.key});
    }
    return regions;
}
bool operator==(const ButtonRegion& a, const ButtonRegion& b) { return a.x1 == b.x1 && a.x2 == b.x2 && a.key == b.key; }
void PrintTo(const ButtonRegion& r, std::ostream* out) {
    *out << "(" << r.x1 << ".." << r.x2 << " key " << r.key << ")";
}

// True when the row of a bar's top edge is drawn in the outline colour.
bool bar_drawn(int x, int y) {
    for (int i = 0; i <= 70; ++i)
        if (pixel(x + i, y) != 21) return false;
    return true;
}

TEST_F(Pager, ButtonsFollowTheReleaseAndTheArchive) {
    const std::vector<ButtonRegion> fixed = {{10, 40, 27}, {45, 95, 327}, {100, 162, 335}};
    const struct {
        const char* what;
        const char* name;
        uint8_t shots;
        uint8_t archive;
        std::vector<ButtonRegion> optional;
    } cases[] = {
        {"ranking or article", "", 0, 1, {}},
        {"release without shots", "Alpha Quest", 0, 1, {{167, 217, 273}}},
        {"release, archive absent", "Alpha Quest", 3, 0, {{167, 217, 273}}},
        {"release with shots", "Alpha Quest", 3, 1, {{167, 217, 273}, {222, 296, 338}}},
    };
    for (const auto& c : cases) {
        CurrentRelease = ReleaseRecord{};
        CurrentRelease.name.assign(c.name);
        CurrentRelease.shot_count = c.shots;
        CurrentRelease.playability = 7;
        screen_shots_available = c.archive;
        fill_document(10, 26);
        std::memset(frame_buffer(), 0, FrameBytes);
        clear_hot_regions();
        draw_page(1);
        std::vector<ButtonRegion> expected = fixed;
        expected.insert(expected.end(), c.optional.begin(), c.optional.end());
        EXPECT_EQ(shown_regions(), expected) << c.what;
        const bool release = *c.name != 0;
        for (auto [x, y] : {std::pair{80, 172}, {80, 181}, {230, 172}, {230, 181}})
            EXPECT_EQ(bar_drawn(x, y), release) << c.what << " bar at " << x << "," << y;
        // A redraw registers the same buttons again, not more of them.
        draw_page(1);
        EXPECT_EQ(hot_region_count, expected.size()) << c.what;
    }
}

TEST_F(Pager, ButtonBoxesStandAtTheirCaptions) {
    CurrentRelease.name.assign("Alpha Quest");
    CurrentRelease.shot_count = 2;
    screen_shots_available = 1;
    fill_document(3, 26);
    draw_page(1);
    // draw_button puts the light top-left corner of its box at (x - 1, 189).
    for (int x : {10, 45, 100, 167, 222}) EXPECT_EQ(pixel(x - 1, 189), 32) << "button at " << x;
}

TEST_F(Pager, NonReleaseLinesStartInTheTextColourSetting) {
    for (uint8_t colour : {uint8_t{1}, uint8_t{2}, uint8_t{3}, uint8_t{4}}) {
        settings.text_colour = colour;
        fill_document(5, 29);
        current_text_colour = 9;
        draw_page(1);
        EXPECT_EQ(current_text_colour, colour);
    }
    // A release page keeps the colour the captions leave, 4, for lines
    // that carry no code of their own.
    settings.text_colour = 2;
    CurrentRelease.name.assign("Alpha Quest");
    fill_document(5, 26);
    draw_page(1);
    EXPECT_EQ(current_text_colour, 4);
}

// A shot viewer run shows up as a switch to the graphics mode and the page
// backdrop screen afterwards; S with nothing to show changes nothing.
TEST_F(Pager, ScreenShotKeysNeedShotsAndTheArchive) {
    const struct {
        const char* what;
        uint8_t shots;
        uint8_t archive;
        const char* keys;
        bool shown;
    } cases[] = {
        {"no shots", 0, 1, "shot:mark S", false},
        {"no archive", 2, 0, "shot:mark S", false},
        {"no archive, Delete", 2, 0, "shot:mark Del", false},
        {"shots and archive, S", 1, 1, "shot:mark S Space", true},
        {"shots and archive, s", 1, 1, "shot:mark s Space", true},
        {"shots and archive, Delete", 1, 1, "shot:mark Del Space", true},
    };
    headless::set_token_handler(mark_screen);
    for (const auto& c : cases) {
        write_release_files({{"Alpha Quest", 2, 1, c.shots}});
        screen_shots_available = c.archive;
        run_pager(0, c.keys);
        EXPECT_EQ(pixel(MarkerX, MarkerY) != MarkerColour, c.shown) << c.what;
    }
    headless::set_token_handler(nullptr);
}

TEST_F(Pager, ExtractKeysSaveReleasePagesOnly) {
    write_release_files({{"Alpha Quest", 2}});
    const struct {
        uint8_t code;
        const char* keys;
        bool written;
    } cases[] = {
        {0, "E", true},    {0, "e", true},    {0, "Alt-E", true},
        {160, "E", false}, {161, "e", false}, {200, "E Alt-E", false},
    };
    for (const auto& c : cases) {
        std::filesystem::remove(here() / "Alpha_Qu.REV");
        headless::reset();
        set_video_mode(GraphicsMode);
        headless::set_end_of_script(headless::EndOfScript::Throw);
        run_pager(c.code, c.keys);
        EXPECT_EQ(std::filesystem::exists(here() / "Alpha_Qu.REV"), c.written) << c.keys << " on page " << int(c.code);
        EXPECT_EQ(!headless::tones().empty(), c.written) << c.keys << " on page " << int(c.code);
    }
}

}  // namespace
