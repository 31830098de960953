// SPDX-License-Identifier: MIT
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "platform/common/pace.h"
#include "platform/common/screen_render.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "platform/vga_font.h"

namespace {

// Checks the simulated machine that stands in for the real one in tests, together with the code
// that turns screen memory into pixels, paces delays and holds the text font. The machine is
// global state, so its tests call headless::reset() first, then feed it a script, bytes or timed
// calls and read back what it recorded. Its clock is virtual: polls, delays and retraces move it
// on, and the tests compare now_us() before and after. The rendering and pace tests work on local
// arrays and objects, and the font tests read the glyph bytes directly.
struct Rgb {
    uint8_t r, g, b;
    bool operator==(const Rgb&) const = default;
};
// Expects three bytes a pixel in rows without padding, and a point inside the picture, as nothing
// is checked. At width 320 the point (7, 5) starts at byte (5 * 320 + 7) * 3 = 4821.
Rgb pixel(const std::vector<uint8_t>& rgb, int width, int x, int y) {
    size_t at = (static_cast<size_t>(y) * width + x) * 3;
    return {rgb[at], rgb[at + 1], rgb[at + 2]};
}

TEST(HeadlessMachine, TextModeClearsThePageAndResetsTheDac) {
    headless::reset();
    set_video_mode(GraphicsMode);
    // DAC entry 0 is made red so that the 0 read back further down can only come from the mode
    // change.
    uint8_t red[3] = {63, 0, 0};
    load_dac(0, red, 1);
    frame_buffer()[100] = 9;
    // The page is 80 x 25 cells of two bytes. It is filled, and the cursor moved and reshaped, so
    // that the defaults checked below cannot be left over from reset().
    std::memset(text_page(), 'x', 4000);
    set_cursor_shape(14, 0);
    set_cursor_position(7, 9);
    set_video_mode(TextMode);
    for (int i = 0; i < 2000; ++i) {
        ASSERT_EQ(text_page()[i * 2], ' ');
        ASSERT_EQ(text_page()[i * 2 + 1], 0x07);
    }
    EXPECT_EQ(cursor_column(), 1);
    EXPECT_EQ(cursor_row(), 1);
    EXPECT_EQ(headless::cursor_start_line(), 6);
    EXPECT_EQ(headless::cursor_end_line(), 7);
    EXPECT_EQ(headless::dac()[0], 0) << "the default text colours are back";
    // The 9 written to the frame at the start is looked for only now, after the graphics mode has
    // been set a second time.
    set_video_mode(GraphicsMode);
    EXPECT_EQ(frame_buffer()[100], 0) << "the graphics mode clears the page";
}

TEST(HeadlessMachine, TheGraphicsPageIsShownThroughTheDac) {
    headless::reset();
    set_video_mode(GraphicsMode);
    // DAC components run from 0 to 63 and are scaled to 0 to 255: 63 gives 255, and 32 gives 32 *
    // 255 / 63 = 129, rounded down.
    uint8_t colours[6] = {63, 0, 0, 0, 32, 63};
    load_dac(200, colours, 2);
    frame_buffer()[5 * 320 + 7] = 200;
    frame_buffer()[5 * 320 + 8] = 201;
    int width = 0, height = 0;
    std::vector<uint8_t> rgb = headless::render_rgb(width, height);
    ASSERT_EQ(width, 320);
    ASSERT_EQ(height, 200);
    EXPECT_EQ(pixel(rgb, width, 7, 5), (Rgb{255, 0, 0}));
    EXPECT_EQ(pixel(rgb, width, 8, 5), (Rgb{0, 129, 255}));
    // A load is recorded with its first entry and its number of colours, not its number of bytes:
    // 6 bytes are 2 entries.
    EXPECT_EQ(headless::dac_loads().back().first_entry, 200);
    EXPECT_EQ(headless::dac_loads().back().entry_count, 2);
}

TEST(HeadlessMachine, TextCellsShowInTheirColoursAndTheFont) {
    headless::reset();
    set_video_mode(TextMode);
    // A start line below the end line hides the cursor, which could otherwise cover one of the
    // cells looked at.
    set_cursor_shape(14, 0);
    text_page()[0] = 0xDB;  // full block
    text_page()[1] = 0x1E;  // yellow on blue
    text_page()[2] = ' ';
    text_page()[3] = 0x1E;
    int width = 0, height = 0;
    std::vector<uint8_t> rgb = headless::render_rgb(width, height);
    ASSERT_EQ(width, 640);
    ASSERT_EQ(height, 400);
    // Cells are 8 pixels wide, so x 3, 11 and 20 fall in cells 0, 1 and 2. Cell 2 was not written
    // and shows the black background of a cleared page.
    EXPECT_EQ(pixel(rgb, width, 3, 8), (Rgb{255, 255, 85})) << "ink of colour 14";
    EXPECT_EQ(pixel(rgb, width, 11, 8), (Rgb{0, 0, 170})) << "background of colour 1";
    EXPECT_EQ(pixel(rgb, width, 20, 8), (Rgb{0, 0, 0}));
}

// The start and end are the lines the program asks for, first and last the lines lit in the
// 16-line cell. For a cursor that is not shown, first and last are not compared.
struct CursorCase {
    uint8_t start, end;
    bool shown;
    int first, last;
};

TEST(ScreenRender, CursorShapesAsTheVgaShowsThem) {
    const CursorCase cases[] = {
        {6, 7, true, 13, 14},    // the usual underline
        {14, 0, false, 0, 0},    // start below end: no cursor
        {0, 7, true, 1, 14},     // a block
        {13, 15, true, 13, 15},  // lines of the 16-line cell as they are
        {16, 17, false, 0, 0},
    };
    for (const CursorCase& c : cases) {
        // Set to -1, which no case expects, so a shape reported as shown without its lines being
        // filled in fails.
        int first = -1, last = -1;
        bool shown = cursor_lines(c.start, c.end, first, last);
        EXPECT_EQ(shown, c.shown) << int(c.start) << ".." << int(c.end);
        // Both must hold: if a cursor is shown against expectation, the check above has already
        // failed and the zeros in the table mean nothing.
        if (shown && c.shown) {
            EXPECT_EQ(first, c.first) << int(c.start) << ".." << int(c.end);
            EXPECT_EQ(last, c.last) << int(c.start) << ".." << int(c.end);
        }
    }
}

TEST(ScreenRender, TheColourTableIsBuiltAgainOnlyWhenTheDacChanges) {
    uint8_t dac[768];
    load_default_graphics_dac(dac);
    ColourTable table{RgbaInMemory};
    EXPECT_TRUE(update_colour_table(table, dac)) << "the first time";
    EXPECT_FALSE(update_colour_table(table, dac)) << "the same DAC";
    // Changes only the green of entry 200. One byte out of 768 has to be enough to cause a
    // rebuild.
    dac[200 * 3 + 1] = 32;
    EXPECT_TRUE(update_colour_table(table, dac)) << "one component changed";
    EXPECT_EQ(table.rgb[200][1], dac_to_8bit(32));
    // Red sits in the lowest byte, which a little-endian machine stores first.
    const uint32_t expected =
        uint32_t{0xFF} << 24 | uint32_t{table.rgb[200][2]} << 16 | uint32_t{table.rgb[200][1]} << 8 | table.rgb[200][0];
    EXPECT_EQ(table.packed[200], expected) << "red first in memory, then green, blue and an opaque alpha";
    ColourTable window_table;
    update_colour_table(window_table, dac);
    // The default layout swaps red and blue: blue is in the lowest byte and red in bits 16 to 23.
    EXPECT_EQ(window_table.packed[200], uint32_t{0xFF} << 24 | uint32_t{table.rgb[200][0]} << 16 |
                                            uint32_t{table.rgb[200][1]} << 8 | table.rgb[200][2]);
}

// A band of rows drawn alone is that band of the whole picture, in either
// pixel layout, and nothing outside the band is written.
TEST(ScreenRender, RowsDrawnAloneMatchTheWholeScreen) {
    uint8_t frame[64000], dac[768];
    // The added row number makes each row start 193 further on (modulo 256) than the one above, so
    // no two of the 200 rows hold the same bytes. With i * 7 alone the step would be 192 and the
    // rows would repeat every four, hiding a band taken from the wrong row.
    for (int i = 0; i < 64000; ++i) frame[i] = static_cast<uint8_t>(i * 7 + i / 320);
    load_default_graphics_dac(dac);
    std::vector<uint8_t> whole(320 * 200 * 3);
    render_graphics_page(frame, dac, whole.data());
    ColourTable table;
    update_colour_table(table, dac);
    // The filling of 0xEE shows up anything written outside the band.
    std::vector<uint8_t> band(320 * 200 * 3, 0xEE);
    std::vector<uint32_t> packed(320 * 200, 0xEEEEEEEE);
    // Both calls get the start of a full-size buffer, and the rows must land at their own height
    // in it, not at the top. The last argument is the length of a row, in bytes for the first call
    // and in pixels for the packed one.
    render_graphics_rows(frame, table, 1, 8, band.data(), 320 * 3);
    render_graphics_rows_packed(frame, table, 1, 8, packed.data(), 320);
    for (int y = 0; y < 200; ++y)
        for (int x = 0; x < 320; ++x) {
            const size_t at = y * 320 + x;
            const bool inside = y >= 1 && y <= 8;
            const Rgb got = pixel(band, 320, x, y), want = inside ? pixel(whole, 320, x, y) : Rgb{0xEE, 0xEE, 0xEE};
            ASSERT_EQ(got, want) << x << "," << y;
            const uint32_t word = packed[at];
            // Outside the band the whole word must be untouched. Inside it only the three colours
            // are compared, not the top byte.
            if (!inside) ASSERT_EQ(word, 0xEEEEEEEEu) << x << "," << y;
            else ASSERT_EQ((Rgb{uint8_t(word >> 16), uint8_t(word >> 8), uint8_t(word)}), want) << x << "," << y;
        }

    uint8_t cells[4000];
    for (int i = 0; i < 4000; ++i) cells[i] = static_cast<uint8_t>(i * 13);
    uint8_t text_dac[768];
    load_default_text_dac(text_dac);
    // The cursor stands at column 5, row 3, counted from 1. That is row 2 for render_text_rows,
    // which counts from 0, so the band drawn below includes the cursor.
    TextView view{cells, text_dac, 5, 3, 6, 7, true, true};
    std::vector<uint8_t> screen(640 * 400 * 3), rows(640 * 400 * 3, 0xEE);
    render_text_page(view, screen.data());
    ColourTable text_table;
    update_colour_table(text_table, text_dac);
    render_text_rows(view, text_table, 2, 1, rows.data(), 640 * 3);  // the cursor's row
    for (int y = 0; y < 400; ++y) {
        // Text row 2 covers pixel rows 2 * 16 = 32 to 47.
        const bool inside = y >= 32 && y < 48;
        for (int x = 0; x < 640; x += 3)
            ASSERT_EQ(pixel(rows, 640, x, y), inside ? pixel(screen, 640, x, y) : (Rgb{0xEE, 0xEE, 0xEE}))
                << x << "," << y;
    }
}

TEST(ScreenRender, BlinkingCharactersAndTheCursorHaveTwoPhases) {
    uint8_t cells[4000];
    // Grey on black throughout, so a pixel with any red in it is ink or cursor; the counting below
    // relies on that.
    for (int i = 0; i < 2000; ++i) {
        cells[i * 2] = 'H';
        cells[i * 2 + 1] = 0x07;
    }
    // The same grey with bit 7 set, which makes the character blink instead of brightening its
    // background.
    cells[1] = 0x87;  // blinking
    uint8_t dac[768];
    load_default_text_dac(dac);
    std::vector<uint8_t> on(640 * 400 * 3), off(640 * 400 * 3);
    // The cursor is at column 2, row 1, so it lies under the second cell, x 8 to 15, and clear of
    // the blinking first one.
    TextView view{cells, dac, 2, 1, 6, 7, true, true};
    render_text_page(view, on.data());
    view.blink_visible = false;
    view.cursor_visible = false;
    render_text_page(view, off.data());
    // Counts the lit pixels of one 8-pixel cell from row y0 to row y1, both included. Red alone is
    // tested, which is enough for grey on black.
    auto lit = [](const std::vector<uint8_t>& rgb, int x0, int y0, int y1) {
        int count = 0;
        for (int y = y0; y <= y1; ++y)
            for (int x = x0; x < x0 + 8; ++x) count += rgb[(y * 640 + x) * 3] != 0;
        return count;
    };
    EXPECT_GT(lit(on, 0, 0, 15), 0) << "a blinking character in its visible phase";
    EXPECT_EQ(lit(off, 0, 0, 15), 0) << "and hidden in the other";
    EXPECT_EQ(lit(on, 8, 13, 14), 16) << "the underline cursor under the second cell";
    // Not compared with 0, because the letter itself may have ink on these two lines.
    EXPECT_LT(lit(off, 8, 13, 14), 16);
    EXPECT_EQ(lit(on, 16, 0, 15), lit(off, 16, 0, 15)) << "a steady cell does not change";
}

// Plain keys arrive as one byte; extended keys such as the arrows as a 0 followed by the scan
// code, in two separate reads.
TEST(HeadlessMachine, ScriptKeysArriveAsTheBiosHandsThemOver) {
    struct Case {
        const char* token;
        std::vector<uint8_t> bytes;
    };
    const Case cases[] = {
        {"Esc", {27}},     {"Enter", {13}},    {"Tab", {9}},       {"Space", {' '}},  {"Plus", {'+'}},
        {"Minus", {'-'}},  {"Up", {0, 72}},    {"Down", {0, 80}},  {"Left", {0, 75}}, {"Right", {0, 77}},
        {"PgUp", {0, 73}}, {"PgDn", {0, 81}},  {"Home", {0, 71}},  {"End", {0, 79}},  {"S-Tab", {0, 15}},
        {"Del", {0, 83}},  {"Alt-Q", {0, 16}}, {"Alt-E", {0, 18}}, {"x", {'x'}},      {"9", {'9'}},
    };
    for (const Case& c : cases) {
        headless::reset();
        headless::set_end_of_script(headless::EndOfScript::Throw);
        ASSERT_TRUE(headless::add_script(c.token)) << c.token;
        std::vector<uint8_t> got;
        // Reads exactly as many bytes as expected. A surplus byte is caught after the loop, where
        // key_waiting would find it and return instead of throwing.
        for (size_t i = 0; i < c.bytes.size(); ++i) got.push_back(read_key_byte());
        EXPECT_EQ(got, c.bytes) << c.token;
        EXPECT_THROW(key_waiting(), headless::ScriptEnded) << c.token << ": nothing more";
    }
}

// As the BIOS buffer: 32 bytes wait at most, an extended key only whole; a
// key that does not fit is lost.
TEST(HeadlessMachine, TheTypeAheadBufferKeepsThirtyTwoBytes) {
    headless::reset();
    // Fills 31 of the 32 places with a to z and then a to e, leaving a single free byte.
    for (int i = 0; i < 31; ++i) headless::type_byte(static_cast<uint8_t>('a' + i % 26));
    headless::type_extended(72);  // two bytes where one is free: lost
    headless::type_byte('!');     // the 32nd byte
    headless::type_byte('?');     // lost
    std::string got;
    // Reading all 32 bytes empties the buffer. The '!' must come last, directly after the 31
    // letters, with no trace of the lost arrow key, not even its leading 0.
    for (int i = 0; i < 32; ++i) got += static_cast<char>(read_key_byte());
    EXPECT_EQ(got, "abcdefghijklmnopqrstuvwxyzabcde!");
    headless::type_extended(72);
    EXPECT_EQ(read_key_byte(), 0);
    EXPECT_EQ(read_key_byte(), 72) << "room again once the buffer was read";
}

TEST(HeadlessMachine, UnknownTokensAreRefused) {
    // The numbers probe the edges: 86400001 is a millisecond over a day, 4294967296 is 2 to the
    // power of 32 and would wrap to 0 in 32 bits, and the twenty nines do not fit 64 bits either.
    // A sign is refused although a number follows.
    for (const char* bad : {"Escape", "wait:", "wait:1x", "shot:", "ab", "F1", "wait:86400001", "wait:4294967296",
                            "wait:99999999999999999999", "wait:+5"}) {
        headless::reset();
        std::string error;
        EXPECT_FALSE(headless::add_script(bad, &error)) << bad;
        // The message has to quote the token, so that a mistake in a long script can be found.
        EXPECT_NE(error.find(bad), std::string::npos) << bad;
    }
}

// Filled by note_token and not touched by headless::reset(), so a test that uses them must clear
// the list itself.
std::vector<std::string> reached;
uint64_t reached_at = 0;
void note_token(std::string_view kind, std::string_view name) {
    reached.push_back(std::string(kind) + ":" + std::string(name));
    reached_at = headless::now_us();
}

TEST(HeadlessMachine, KeysComeWhenTheProgramPollsAndWaitsPassVirtualTime) {
    headless::reset();
    reached.clear();
    headless::set_end_of_script(headless::EndOfScript::Throw);
    headless::set_token_handler(note_token);
    ASSERT_TRUE(headless::add_script("wait:250 shot:after a"));
    uint64_t start = headless::now_us();
    // The poll itself moves the script and the virtual clock on, so this empty loop ends without
    // real waiting.
    while (!key_waiting()) {}
    EXPECT_GE(headless::now_us() - start, 250000u) << "the key came after the wait";
    EXPECT_EQ(reached, (std::vector<std::string>{"shot:after"}));
    // The time is noted inside the handler. Taken after the loop, it could not show that the shot
    // waited for its turn.
    EXPECT_GE(reached_at - start, 250000u) << "the shot is taken when its turn comes";
    EXPECT_EQ(read_key_byte(), 'a');
    // Taken off again so that tokens of later tests are not noted here.
    headless::set_token_handler(nullptr);
}

// A screen that only polls shows nothing new while a wait runs, so a long
// wait passes in a few polls; one that does something timed between its
// polls (a paced step, a retrace) gets every millisecond of it.
TEST(HeadlessMachine, AWaitPassesAtOnceOnlyWhereNothingTimedHappens) {
    // For the still screen the limit is tight: a day of 86,400,000 ms has to pass in 200 polls or
    // fewer.
    struct Case {
        const char* name;
        bool delay_between, retrace_between;
        uint64_t most_polls;
    };
    const Case cases[] = {
        {"polls only", false, false, 200},
        {"a 4 ms step between", true, false, 86400000 / 4},
        {"a retrace between", false, true, 86400000 / 15},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        headless::reset();
        headless::set_end_of_script(headless::EndOfScript::Throw);
        // A minute for the timed loops, a day for the still screen.
        const uint64_t wait_ms = c.delay_between || c.retrace_between ? 60000 : 86400000;
        ASSERT_TRUE(headless::add_script("wait:" + std::to_string(wait_ms) + " a"));
        uint64_t polls = 0, steps = 0;
        const uint64_t start = headless::now_us();
        while (!key_waiting()) {
            ++polls;
            if (c.delay_between) {
                delay_ms(4);
                ++steps;
            }
            if (c.retrace_between) {
                wait_for_retrace();
                ++steps;
            }
        }
        EXPECT_GE(headless::now_us() - start, wait_ms * 1000) << "the key came after the wait";
        // The wait may run over by 20 ms at most, which leaves room for one step that was under
        // way when it ended, a retrace being the longer at about 14 ms.
        EXPECT_LE(headless::now_us() - start, wait_ms * 1000 + 20000);
        EXPECT_LE(polls, c.most_polls);
        // The minute holds 60,000 / 4 = 15,000 delays of 4 ms. The still screen takes no timed
        // steps, so 0 is expected.
        const double every_step = c.delay_between     ? wait_ms / 4.0
                                  : c.retrace_between ? wait_ms * RetracesPerSecond / 1000
                                                      : 0;
        EXPECT_NEAR(static_cast<double>(steps), every_step, 2.0) << "every timed step is taken";
        EXPECT_EQ(read_key_byte(), 'a');
    }
}

// A delay runs from the moment the one before it was due to end, so the
// work and the polls between the steps of a paced loop are not added to
// them; after a longer break, or a wait for the retrace, a delay runs from
// now.
TEST(HeadlessMachine, DelaysTakeTheirTimeFromThePacesBase) {
    // A step_us of 0 marks the cases where the pace is broken and the delay counts from the moment
    // it is asked for.
    struct Case {
        const char* name;
        int empty_polls_between;  // each gives 1 ms away
        int retraces_between;
        uint64_t step_us;  // the time from one delay's end to the next's
    };
    const Case cases[] = {
        {"back to back", 0, 0, 4000},
        {"one empty poll between", 1, 0, 4000},
        {"three empty polls between", 3, 0, 4000},
        {"polls that outlast the step: the delay does not wait", 6, 0, 6000},
        {"a break of 40 ms: from now", 40, 0, 0},
        {"a wait for the retrace between: from now", 0, 1, 0},
    };
    for (const Case& c : cases) {
        headless::reset();
        headless::set_end_of_script(headless::EndOfScript::Throw);
        // The wait has to outlast the whole case, or a poll would throw ScriptEnded instead of
        // returning false. The longest case uses about 10 * (40 + 4) = 440 ms of the 5,000.
        ASSERT_TRUE(headless::add_script("wait:5000"));
        (void)key_waiting();  // takes the wait token
        // Sets the base: with no pace running, this delay starts now, and its end is what the
        // first step is measured from.
        delay_ms(4);
        uint64_t previous_end = headless::now_us();
        for (int step = 0; step < 10; ++step) {
            for (int i = 0; i < c.empty_polls_between; ++i) EXPECT_FALSE(key_waiting());
            for (int i = 0; i < c.retraces_between; ++i) wait_for_retrace();
            const uint64_t asked_at = headless::now_us();
            delay_ms(4);
            // With three polls the delay is asked for at 3,000 and ends at 4,000 after the
            // previous end, so it waits only 1 ms. With six it is already overdue and returns at
            // once. There the due time falls 2 ms further behind at each step, until the tenth
            // delay is asked for 24 ms after the last due time; a break must be longer than that
            // and shorter than 40 ms.
            const uint64_t expected = c.step_us ? previous_end + c.step_us : asked_at + 4000;
            EXPECT_EQ(headless::now_us(), expected) << c.name << ", step " << step;
            previous_end = headless::now_us();
        }
    }
}

// The edge of a break: a delay asked for exactly a break after the last one
// was due still keeps the pace; a microsecond later it starts anew.
TEST(Pace, ADelayAskedAtTheBreaksEdgeKeepsThePace) {
    struct Case {
        const char* name;
        uint64_t after_due_us;
        bool keeps_pace;
    };
    const Case cases[] = {
        {"at once", 0, true},
        {"a millisecond late", 1000, true},
        {"exactly a break late", PaceBreakUs, true},
        {"a microsecond past the break", PaceBreakUs + 1, false},
    };
    for (const Case& c : cases) {
        Pace pace;
        // A new Pace must not be taken for one that was due at time 0, which would make the first
        // delay count from there.
        EXPECT_FALSE(pace_running(pace, 0)) << "a pace that never ran is not running";
        // Returns the time the delay ends: 1,000,000 + 4 * 1000 = 1,004,000, as the first delay
        // counts from now.
        const uint64_t due = pace_delay(pace, 1000000, 4);
        const uint64_t now = due + c.after_due_us;
        // Has to be asked before the next pace_delay, which moves the due time.
        EXPECT_EQ(pace_running(pace, now), c.keeps_pace) << c.name;
        // A millisecond late means asked at 1,005,000 but ending at 1,008,000, 4 ms after the old
        // due time. Past the break the 4 ms are added to now instead.
        EXPECT_EQ(pace_delay(pace, now, 4), (c.keeps_pace ? due : now) + 4000) << c.name;
    }
}

TEST(HeadlessMachine, AStepHeldUpIsMadeUpByTheNextOnes) {
    headless::reset();
    headless::set_end_of_script(headless::EndOfScript::Throw);
    ASSERT_TRUE(headless::add_script("wait:5000"));
    (void)key_waiting();
    delay_ms(4);
    const uint64_t base = headless::now_us();
    // Each poll gives 1 ms away, so the next delay is asked for 10 ms after the base, 6 ms after
    // it should have ended.
    for (int i = 0; i < 10; ++i) key_waiting();  // 10 ms of work in one step
    std::vector<uint64_t> ends;
    for (int step = 0; step < 5; ++step) {
        delay_ms(4);
        ends.push_back(headless::now_us() - base);
        key_waiting();
    }
    // The delays are due at 4,000, 8,000, 12,000, 16,000 and 20,000. The first two are overdue and
    // return at once, at 10,000 and, after a poll of 1 ms, at 11,000. The third is asked for
    // exactly when it is due, and from the fourth on the old rhythm is back.
    EXPECT_EQ(ends, (std::vector<uint64_t>{10000, 11000, 12000, 16000, 20000}));
}

TEST(HeadlessMachine, DelaysAndRetracesTakeNoRealTime) {
    headless::reset();
    delay_ms(1500);
    for (int i = 0; i < 140; ++i) wait_for_retrace();
    EXPECT_EQ(headless::total_delay_ms(), 1500u);
    EXPECT_EQ(headless::retrace_count(), 140u);
    // 1.5 s of delay and 140 retraces at about 70 a second make 3.5 s. The tolerance of 15 ms is
    // about one retrace, as the first wait may begin anywhere between two of them.
    EXPECT_NEAR(static_cast<double>(headless::now_us()), 3.5e6, 15000.0);
    speaker_tone(440);
    speaker_silence();
    // Silence is recorded too, as a tone of 0 hertz, so the order of sound and silence can be read
    // from one list.
    ASSERT_EQ(headless::tones().size(), 2u);
    EXPECT_EQ(headless::tones()[0].hertz, 440u);
    EXPECT_EQ(headless::tones()[1].hertz, 0u);
}

// A run of any length keeps its records to the newest few: memory stays
// flat, while the counts and the clock take in everything.
TEST(HeadlessMachine, RecordsOfALongRunStayBounded) {
    headless::reset();
    const uint8_t black[3] = {0, 0, 0};
    // Goes past the limit several times and stops short of a multiple of it, so that the lists are
    // checked in the middle of being refilled.
    const uint32_t events = 5 * headless::RecordLimit + 7;
    for (uint32_t i = 0; i < events; ++i) {
        load_dac(uint8_t(i), black, 1);
        delay_ms(1);
        // The pitch carries the number of the event, which lets the last record prove that the
        // newest one was kept.
        speaker_tone(100 + i);
    }
    EXPECT_LE(headless::dac_loads().size(), headless::RecordLimit);
    EXPECT_LE(headless::delays().size(), headless::RecordLimit);
    EXPECT_LE(headless::tones().size(), headless::RecordLimit);
    // Old records may be dropped in bulk, but at least half the limit must remain.
    EXPECT_GE(headless::tones().size(), headless::RecordLimit / 2);
    EXPECT_EQ(headless::tones().back().hertz, 100 + events - 1) << "the newest are kept";
    // The entry number is one byte and wraps after 255, so the expected value is cut in the same
    // way.
    EXPECT_EQ(headless::dac_loads().back().first_entry, uint8_t(events - 1));
    EXPECT_EQ(headless::total_delay_ms(), events);
    // One millisecond an event: loading the DAC and sounding a tone do not move the clock.
    EXPECT_EQ(headless::now_us(), uint64_t{events} * 1000);
    // The longest wait a script may ask for is a day.
    EXPECT_TRUE(headless::add_script("wait:86400000 wait:0"));
}

// Kept outside the test because the handler below captures nothing and can reach only what is
// global.
std::vector<std::pair<int, int>> mode_changes;
void note_mode(uint8_t from, uint8_t to) { mode_changes.emplace_back(from, to); }

TEST(HeadlessMachine, ModeChangesAreReportedBeforeThePageGoes) {
    headless::reset();
    mode_changes.clear();
    text_page()[0] = 'K';
    headless::set_mode_change_handler([](uint8_t from, uint8_t to) {
        note_mode(from, to);
        // Checked inside the handler, the last moment at which the old page can still be read. A
        // report made after the change would find the K gone.
        if (from == TextMode) {
            EXPECT_EQ(headless::text_lines()[0], "K");
        }
    });
    set_video_mode(GraphicsMode);
    set_video_mode(TextMode);
    headless::set_mode_change_handler(nullptr);
    // 3 is the text mode and 0x13 the graphics mode. Both directions must be reported, once each
    // and in order.
    EXPECT_EQ(mode_changes, (std::vector<std::pair<int, int>>{{3, 0x13}, {0x13, 3}}));
}

TEST(HeadlessMachine, MemoryBlocksRespectTheLimit) {
    headless::reset();
    headless::set_memory_limit(32000);
    // The limit itself is allowed: 32,000 bytes are granted and one more is refused. The count of
    // 1 further down also shows that the refused request was not counted.
    EXPECT_EQ(take_block(32001), nullptr);
    void* block = take_block(32000);
    ASSERT_NE(block, nullptr);
    EXPECT_EQ(headless::blocks_in_use(), 1u);
    release_block(block);
    EXPECT_EQ(headless::blocks_in_use(), 0u);
}

// Which sides of the cell a line-drawing character must reach, so that the
// boxes of the text screens join without gaps.
struct Joint {
    uint8_t character;
    bool up, down, left, right;
};

// A glyph is 16 bytes, one for each row from the top, so row 0 of character c is at c * 16 and row
// 15 at c * 16 + 15.
bool reaches_top(uint8_t c) { return VgaFont8x16[c * 16] != 0; }
bool reaches_bottom(uint8_t c) { return VgaFont8x16[c * 16 + 15] != 0; }
// Bit 7 is the leftmost pixel. Any row will do, so single and double lines both count, whatever
// their height in the cell.
bool reaches_left(uint8_t c) {
    for (int y = 0; y < 16; ++y)
        if (VgaFont8x16[c * 16 + y] & 0x80) return true;
    return false;
}
// Bit 0 is the rightmost pixel, looked for in any row as on the left side.
bool reaches_right(uint8_t c) {
    for (int y = 0; y < 16; ++y)
        if (VgaFont8x16[c * 16 + y] & 0x01) return true;
    return false;
}

// The comparison works both ways: a side marked 0 must be blank. The corner 0xC0 has to reach the
// top and the right, and would fail if it also touched the bottom or the left.
TEST(VgaFont, LineDrawingCharactersJoinTheirNeighbours) {
    const Joint joints[] = {
        {0xB3, 1, 1, 0, 0}, {0xB4, 1, 1, 1, 0}, {0xBA, 1, 1, 0, 0}, {0xBB, 0, 1, 1, 0}, {0xBC, 1, 0, 1, 0},
        {0xBF, 0, 1, 1, 0}, {0xC0, 1, 0, 0, 1}, {0xC1, 1, 0, 1, 1}, {0xC2, 0, 1, 1, 1}, {0xC3, 1, 1, 0, 1},
        {0xC4, 0, 0, 1, 1}, {0xC5, 1, 1, 1, 1}, {0xC8, 1, 0, 0, 1}, {0xC9, 0, 1, 0, 1}, {0xCD, 0, 0, 1, 1},
        {0xCE, 1, 1, 1, 1}, {0xD9, 1, 0, 1, 0}, {0xDA, 0, 1, 0, 1},
    };
    for (const Joint& j : joints) {
        EXPECT_EQ(reaches_top(j.character), j.up) << std::hex << int(j.character);
        EXPECT_EQ(reaches_bottom(j.character), j.down) << std::hex << int(j.character);
        EXPECT_EQ(reaches_left(j.character), j.left) << std::hex << int(j.character);
        EXPECT_EQ(reaches_right(j.character), j.right) << std::hex << int(j.character);
    }
}

TEST(VgaFont, BlocksFillTheirPartOfTheCell) {
    struct Block {
        uint8_t character;
        uint8_t rows[16];
    };
    // In the half blocks 240 sets the left four pixels and 15 the right four, while the upper and
    // lower halves meet between rows 7 and 8. Together two halves cover the cell without gap or
    // overlap.
    const Block blocks[] = {
        {0xDB, {255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255, 255}},
        {0xDC, {0, 0, 0, 0, 0, 0, 0, 0, 255, 255, 255, 255, 255, 255, 255, 255}},
        {0xDF, {255, 255, 255, 255, 255, 255, 255, 255, 0, 0, 0, 0, 0, 0, 0, 0}},
        {0xDD, {240, 240, 240, 240, 240, 240, 240, 240, 240, 240, 240, 240, 240, 240, 240, 240}},
        {0xDE, {15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15, 15}},
    };
    for (const Block& b : blocks)
        EXPECT_EQ(std::memcmp(VgaFont8x16 + b.character * 16, b.rows, 16), 0) << std::hex << int(b.character);
    // Starts after the space, which is rightly blank, and stops at 0x7E, the last printable ASCII
    // character.
    for (int c = 0x21; c < 0x7F; ++c) {
        bool ink = false;
        for (int y = 0; y < 16; ++y) ink = ink || VgaFont8x16[c * 16 + y];
        EXPECT_TRUE(ink) << "printable character " << char(c) << " has a glyph";
    }
}

}  // namespace
