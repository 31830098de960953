// SPDX-License-Identifier: MIT
// The display's art: the readers of its sources, the invariants the program
// relies on (palette roles, backdrop index sets, font shades), and that the
// built-in data is what the sources say.
#include "tests/skip_outside_ci.h"
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "display/display.h"
#include "resources/resources.h"
#include "tools/lib/art_sources.h"
#include "tools/lib/png.h"

namespace {

// Follows the display's art from the text and picture sources under the issue directory to the
// arrays the program draws from. The reader tests build small sources in memory, write them to
// temporary files and check either the error text or the bytes read. The tests of the real art
// share one parsed copy, loaded by art() on first use, and measure it against palette ramps, index
// ranges, brightness limits and glyph shades. The last two tests compare the built-in arrays with
// that parsed copy, and the working copies with the built-in arrays after a second
// initialise_display().
const std::string Issue = ZIRUVAZI_SOURCE_DIR "/issue";

// The file is named after the case, so a reader's error message can be matched on that name.
// Writing the same name again replaces the earlier contents.
std::string temp_file(const std::string& name, const std::string& text) {
    std::string path = ::testing::TempDir() + name;
    // The stream is a temporary that is destroyed at the end of this statement, so the text is
    // flushed and closed before a reader opens the path. Binary mode keeps each newline a single
    // byte on every platform.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

// The sizes are 256 entries x 3 components = 768, 2 fonts x 65 glyphs x 64 bytes = 8320, and 256
// characters x 16 rows = 4096. They match the lengths compared with the built-in arrays at the
// end.
struct Art {
    uint8_t palette[768];
    uint8_t fonts[8320];
    uint8_t bitmap[4096];
    IndexedImage menu, page;
};

// Reads the sources once and hands every caller the same object. The references and pointers that
// the tests take into it stay valid, because it is static.
const Art& art() {
    static Art loaded;
    static bool done = false;
    if (!done) {
        std::string error;
        // The chain stops at the first reader that fails, so error still holds that reader's
        // message when it is reported. Font 2 goes 4160 bytes in, just behind font 1's 65 glyphs
        // of 64 bytes.
        if (!read_palette_file(Issue + "/palettes/MAIN.pal", loaded.palette, error) ||
            !read_glyph_font(Issue + "/fonts/GLYPH1.txt", 1, loaded.fonts, error) ||
            !read_glyph_font(Issue + "/fonts/GLYPH2.txt", 2, loaded.fonts + 4160, error) ||
            !read_bitmap_font(Issue + "/fonts/BITMAP.txt", loaded.bitmap, error) ||
            !read_indexed_png(Issue + "/pictures/MENUBACK.png", loaded.menu, error) ||
            !read_indexed_png(Issue + "/pictures/PAGEBACK.png", loaded.page, error))
            ADD_FAILURE() << error;
        // Set after a failure too, so that the failure is reported once, in the test that asked
        // first, and the files are not read again by each later test.
        done = true;
    }
    return loaded;
}

// Every row ends in a newline, the last one too, so results can be joined directly to a following
// header or row.
std::string glyph_rows(const std::string& rows, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += rows + "\n";
    return text;
}

// A complete font 1 source with `changed` put in place of glyph 'A'.
std::string font1_source(const std::string& changed) {
    std::string text = "; test font\n";
    // 0x20 to 0x60 is 65 characters, the full set of a glyph font. A gap here would make the
    // reader complain about a missing glyph instead of the fault a case is about.
    for (int ch = 0x20; ch <= 0x60; ++ch) {
        // An empty `changed` leaves 'A' out altogether. One that draws another character, say 'B',
        // makes that glyph appear twice, because the loop still adds its own 'B' afterwards.
        if (ch == 'A') {
            text += changed;
            continue;
        }
        // The space has to be spelled out, since a bare blank after "glyph" could not be told from
        // an empty name.
        text += "glyph " + (ch == ' ' ? std::string("space") : std::string(1, char(ch))) + "\n";
        text += glyph_rows("#.#.#", 5) + "\n";
    }
    return text;
}

}  // namespace

TEST(ArtSources, ReadersRejectBrokenSourcesNamingWhereAndWhat) {
    // The name serves as the file name as well, which is why a message such as "pal_range:2: ..."
    // can be expected: the path in the error ends in the name, followed by the line number.
    struct BrokenCase {
        const char* name;
        std::string text;
        int kind;             // 0 palette, 1 glyph font 1, 2 bitmap font
        std::string message;  // part of the error
    };
    // One entry short on purpose: alone it is too short, and with one more line it reaches the
    // point where entry 255 is read.
    std::string palette255;
    for (int i = 0; i < 255; ++i) palette255 += "1 2 3\n";
    const BrokenCase cases[] = {
        {"pal_short", palette255, 0, "255 palette entries, not 256"},
        {"pal_range", "# head\n1 2 64\n" + palette255, 0, "pal_range:2: entry 0 value 64 is outside 0..63"},
        {"pal_words", palette255 + "1 2\n", 0, ":256: entry 255 is not three numbers"},
        {"pal_long", palette255 + "0 0 0\n0 0 0\n", 0, ":257: more than 256"},
        {"f_wide", font1_source("glyph A\n" + glyph_rows("#.#.#", 2) + "#.#.#.\n" + glyph_rows("#.#.#", 2)), 1,
         "glyph A row 3 has 6 columns, not 5"},
        {"f_char", font1_source("glyph A\n" + glyph_rows("#.#.#", 4) + "#.x.#\n"), 1, "glyph A row 5 holds 'x'"},
        {"f_tall", font1_source("glyph A\n" + glyph_rows("#.#.#", 6)), 1, "glyph A has more than 5 rows"},
        {"f_missing", font1_source(""), 1, "f_missing: glyph A is missing"},
        {"f_twice", font1_source("glyph B\n" + glyph_rows("#####", 5)), 1, "glyph B is drawn twice"},
        {"f_lower", font1_source("glyph a\n" + glyph_rows("#####", 5)), 1, "name it A"},
        {"f_header", font1_source("glyph AB\n" + glyph_rows("#####", 5)), 1, "\"AB\" is not one character"},
        {"f_outside", font1_source("glyph {\n" + glyph_rows("#####", 5)), 1, "outside the font"},
        {"bm_header", "glyph 0xZZ\n", 2, "bm_header:1: expected a header \"glyph 0xHH\""},
        {"bm_short", "glyph 0x41 A\n" + glyph_rows("########", 15), 2, "glyph 0x41 ends after 15 of 16 rows"},
        {"bm_missing", "glyph 0x41 A\n" + glyph_rows("........", 16), 2, "glyph 0x00 is missing"},
    };
    for (const BrokenCase& c : cases) {
        std::string path = temp_file(c.name, c.text), error;
        // Large enough for whichever reader the case picks: 768 bytes for a palette, 4160 for one
        // glyph font, 4096 for the bitmap font.
        uint8_t out[8320];
        bool ok = c.kind == 0   ? read_palette_file(path, out, error)
                  : c.kind == 1 ? read_glyph_font(path, 1, out, error)
                                : read_bitmap_font(path, out, error);
        EXPECT_FALSE(ok) << c.name;
        // The full path must be in the message as well as the reason, so that a broken source can
        // be found from the error alone.
        EXPECT_NE(error.find(path), std::string::npos) << c.name << ": " << error;
        EXPECT_NE(error.find(c.message), std::string::npos) << c.name << ": " << error;
    }
}

TEST(ArtSources, GlyphReaderAppliesEachFontsShades) {
    // every glyph the same: ink in the first and last column of every row
    std::string font1, font2;
    for (int ch = 0x20; ch <= 0x60; ++ch) {
        std::string header = "glyph " + (ch == ' ' ? std::string("space") : std::string(1, char(ch))) + "\n";
        // Font 1 is written with no gap between glyphs and font 2 with a comment and a blank line
        // after each, so both layouts have to be accepted.
        font1 += header + glyph_rows("#...#", 5);
        font2 += header + glyph_rows("#....#", 6) + "; a comment\n\n";
    }
    std::string error;
    uint8_t out1[4160], out2[4160];
    ASSERT_TRUE(read_glyph_font(temp_file("shades1", font1), 1, out1, error)) << error;
    ASSERT_TRUE(read_glyph_font(temp_file("shades2", font2), 2, out2, error)) << error;
    // Shade by row for font 2, whereas font 1 simply uses the row number plus one.
    const uint8_t font2_shades[6] = {34, 33, 32, 33, 34, 34};
    // The first glyph, one in the middle and the last: the space, 'A' (0x20 + 33) and the
    // backquote (0x20 + 64). Even the space has ink here.
    for (int g : {0, 33, 64})
        for (int r = 0; r < 8; ++r)
            for (int c = 0; c < 8; ++c) {
                // A drawing of 5x5 or 6x6 sits at the top left of an 8x8 cell and the rest must be
                // zero. In row 2, for example, font 1 has 3 in columns 0 and 4, while font 2 has
                // 32 in columns 0 and 5.
                uint8_t want1 = r < 5 && (c == 0 || c == 4) ? r + 1 : 0;
                uint8_t want2 = r < 6 && (c == 0 || c == 5) ? font2_shades[r] : 0;
                ASSERT_EQ(out1[g * 64 + r * 8 + c], want1) << g << " " << r << " " << c;
                ASSERT_EQ(out2[g * 64 + r * 8 + c], want2) << g << " " << r << " " << c;
            }
    // The source is valid for font 1, so the font number 3 is what gets refused.
    EXPECT_FALSE(read_glyph_font(temp_file("shades3", font1), 3, out1, error));
}

TEST(IssueArt, MainPaletteHoldsEveryFixedRange) {
    // Describes a ramp: entry i is the starting colour plus (i - first) times the change. For {1,
    // 5, 0, 63, 0, 0, -8, 0} entry 5 is green 63 - 4 * 8 = 31.
    struct Range {
        int first, last;
        int r, g, b;     // entry `first`
        int dr, dg, db;  // change per entry
    };
    // Entries 35 to 49 are left out because only their being distinct and not black matters;
    // entries from 132 up are checked by formula below.
    const Range ranges[] = {
        {0, 0, 0, 0, 0, 0, 0, 0},      {1, 5, 0, 63, 0, 0, -8, 0},       {6, 10, 0, 0, 63, 0, 0, -8},
        {11, 15, 63, 0, 0, -8, 0, 0},  {16, 20, 35, 35, 35, -4, -4, -4}, {21, 30, 63, 0, 0, -5, 0, 0},
        {31, 31, 40, 40, 40, 0, 0, 0}, {32, 32, 63, 63, 63, 0, 0, 0},    {33, 33, 48, 48, 48, 0, 0, 0},
        {34, 34, 33, 33, 33, 0, 0, 0}, {50, 100, 0, 0, 10, 0, 0, 1},     {101, 115, 7, 7, 0, 4, 4, 0},
        {116, 120, 0, 0, 0, 0, 0, 0},  {121, 129, 0, 0, 1, 0, 0, 1},     {130, 131, 63, 0, 0, 0, 0, 0},
    };
    const uint8_t* p = art().palette;
    for (const Range& range : ranges)
        for (int i = range.first; i <= range.last; ++i) {
            int k = i - range.first;
            EXPECT_EQ(p[3 * i], range.r + k * range.dr) << "entry " << i;
            EXPECT_EQ(p[3 * i + 1], range.g + k * range.dg) << "entry " << i;
            EXPECT_EQ(p[3 * i + 2], range.b + k * range.db) << "entry " << i;
        }
    // Red rises by one every two entries: 132 and 133 give 0, and 255 gives 61.
    for (int i = 132; i <= 255; ++i) {
        EXPECT_EQ(p[3 * i], (i - 132) / 2) << "entry " << i;
        // The OR of green and blue is zero only if both are.
        EXPECT_EQ(p[3 * i + 1] | p[3 * i + 2], 0) << "entry " << i;
    }
    // the recolourings of the menu and options screens start from these values
    for (int i = 130; i <= 255; ++i) EXPECT_EQ(p[3 * i], ((i / 2 - 130) % 64 + 64) % 64) << i;
    // Entry 50 has blue 10 and entry 100 has blue 60. The readability test below turns backdrop
    // indices into brightness with this same i - 40.
    for (int i = 50; i <= 100; ++i) EXPECT_EQ(p[3 * i + 2], i - 40) << i;
    // fifteen distinct colours in 35..49, none black
    std::set<std::vector<uint8_t>> free_colours;
    // The set drops duplicates, so its size falls below 15 if two of these entries share a colour.
    for (int i = 35; i <= 49; ++i) {
        std::vector<uint8_t> rgb(p + 3 * i, p + 3 * i + 3);
        EXPECT_NE(rgb, std::vector<uint8_t>(3, 0)) << i;
        free_colours.insert(rgb);
    }
    EXPECT_EQ(free_colours.size(), 15u);
}

TEST(IssueArt, BackdropsUseOnlyTheirRecolouredIndices) {
    struct BackdropCase {
        const char* name;
        const IndexedImage& image;
        int first, last;
        bool black_allowed;
    };
    // Only the menu picture may also use index 0, which lies outside its range 132 to 255.
    const BackdropCase cases[] = {{"MENUBACK", art().menu, 132, 255, true}, {"PAGEBACK", art().page, 50, 100, false}};
    for (const BackdropCase& c : cases) {
        // The size is settled before the contents, because the tests below compute offsets as y *
        // 320 + x.
        ASSERT_EQ(c.image.width, 320) << c.name;
        ASSERT_EQ(c.image.height, 200) << c.name;
        for (uint8_t index : c.image.pixels)
            ASSERT_TRUE((index >= c.first && index <= c.last) || (c.black_allowed && index == 0))
                << c.name << " uses index " << int(index);
    }
}

TEST(IssueArt, MenuBackdropGlowsInTheMiddleAndDarkensToTheEdge) {
    const IndexedImage& menu = art().menu;
    // Red alone measures the brightness here, since entries 132 to 255 have no green or blue.
    auto red = [&](int x, int y) {
        uint8_t index = menu.pixels[y * 320 + x];
        return index == 0 ? 0 : art().palette[3 * index];
    };
    // Both are averages: the middle over 20 x 20 = 400 pixels, the edge over the top and bottom
    // rows, 2 x 320 = 640 pixels. The ramp tops out at 61, so a middle above 50 means indices of
    // about 233 and more on average.
    double middle = 0, edge = 0;
    for (int y = 90; y < 110; ++y)
        for (int x = 150; x < 170; ++x) middle += red(x, y) / 400.0;
    for (int x = 0; x < 320; ++x) edge += (red(x, 0) + red(x, 199)) / 640.0;
    EXPECT_GT(middle, 50);
    EXPECT_LT(edge, 3);
}

// Every page backdrop colour the options offer (red, green, blue: entry i is
// i - 40 in that channel) against the dimmest shade of every text colour
// band and of the score bars: the brightest backdrop pixel behind them must
// stay clearly apart, the blue text on the blue backdrop and the dark start
// of a score bar on the red backdrop too.
TEST(IssueArt, PageBackdropLeavesEveryTextColourAndScoreBarReadable) {
    const IndexedImage& page = art().page;
    // Finds the highest backdrop level in a rectangle whose x1 and y1 are exclusive. A level is
    // the index minus 40, so index 50 counts as 10 and index 100 as 60.
    auto brightest = [&](int x0, int x1, int y0, int y1) {
        int top = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) top = std::max(top, page.pixels[y * 320 + x] - 40);
        return top;
    };
    // Text is held against the whole page, but the score bars only against the two areas they
    // cover, columns 80 to 150 and 230 to 300 in rows 172 to 186.
    const int behind_text = brightest(0, 320, 0, 200);
    const int behind_bars = std::max(brightest(80, 151, 172, 187), brightest(230, 301, 172, 187));
    struct Band {
        const char* name;
        int dimmest;    // palette entry of the band's darkest shade
        int min_apart;  // in 6-bit steps, in the channel where they differ most
        int backdrop;   // the brightest backdrop level behind it
    };
    // Each entry named is the last and darkest of its ramp in the main palette: 5, 10 and 15 have
    // 31 in their own channel, 20 is grey 19 and 30 is red 18.
    const Band bands[] = {{"green text", 5, 12, behind_text},
                          {"blue text", 10, 12, behind_text},
                          {"red text", 15, 12, behind_text},
                          {"grey text", 20, 12, behind_text},
                          {"score bar", 30, 4, behind_bars}};
    const char* backdrops[] = {"red", "green", "blue"};
    for (const Band& band : bands)
        for (int channel = 0; channel < 3; ++channel) {
            // The channel with the largest difference decides. Blue text on the red backdrop is at
            // least 31 apart through blue alone. On the blue backdrop it is |31 - back|, so a
            // level of up to 19 passes. A score bar on the red backdrop needs |18 - back| >= 4, so
            // a level of up to 14 passes.
            int apart = 0;
            for (int c = 0; c < 3; ++c) {
                const int back = c == channel ? band.backdrop : 0;
                apart = std::max(apart, std::abs(art().palette[3 * band.dimmest + c] - back));
            }
            EXPECT_GE(apart, band.min_apart) << band.name << " on the " << backdrops[channel] << " backdrop";
        }
}

TEST(IssueArt, GlyphFontsFollowTheirShadeRulesAndDrawEveryCharacter) {
    const uint8_t font2_shades[6] = {34, 33, 32, 33, 34, 34};
    for (int font = 1; font <= 2; ++font) {
        const uint8_t* glyphs = art().fonts + (font - 1) * 4160;
        int size = font == 1 ? 5 : 6;
        std::set<std::vector<uint8_t>> shapes;
        // Glyph g is character 0x20 + g, so 0 is the space and 64 the last one.
        for (int g = 0; g < 65; ++g) {
            int ink = 0;
            for (int r = 0; r < 8; ++r)
                for (int c = 0; c < 8; ++c) {
                    uint8_t v = glyphs[g * 64 + r * 8 + c];
                    if (v == 0) continue;
                    ++ink;
                    ASSERT_TRUE(r < size && c < size) << "font " << font << " glyph " << g << " outside its cell";
                    ASSERT_EQ(v, font == 1 ? r + 1 : font2_shades[r]) << "font " << font << " glyph " << g;
                }
            // Comparing the two conditions checks both directions: the space must have no ink and
            // every other glyph must have some.
            EXPECT_EQ(ink == 0, g == 0) << "font " << font << ": only the space is blank, glyph " << g;
            shapes.insert(std::vector<uint8_t>(glyphs + g * 64, glyphs + g * 64 + 64));
        }
        EXPECT_EQ(shapes.size(), 65u) << "font " << font << ": two characters look the same";
    }
}

TEST(IssueArt, BitmapFontHasTheTickerCharacters) {
    const uint8_t* font = art().bitmap;
    // A character is 16 bytes, one per row, stored at its code times 16.
    auto blank = [&](int code) {
        return std::all_of(font + code * 16, font + code * 16 + 16, [](uint8_t b) { return b == 0; });
    };
    EXPECT_TRUE(blank(' '));
    EXPECT_TRUE(blank(0));
    for (int code = 0x21; code < 0x7F; ++code) EXPECT_FALSE(blank(code)) << code;
    for (int code : {0x80, 0x81, 0x8E, 0x99, 0x9A, 0xB0, 0xC4, 0xDB, 0xE1}) EXPECT_FALSE(blank(code)) << code;
}

TEST(IssueArt, BuiltInDataIsWhatTheSourcesSay) {
    // A real main palette cannot be all zero, as entry 32 alone must be 63, 63, 63. All zeroes
    // therefore mean that the data has not been generated.
    if (std::all_of(MainPaletteData, MainPaletteData + 768, [](uint8_t b) { return b == 0; }))
        SKIP_OUTSIDE_CI() << "the issue builder of this tree writes no display data yet";
    EXPECT_EQ(0, std::memcmp(MainPaletteData, art().palette, 768));
    EXPECT_EQ(0, std::memcmp(GlyphFontSetData, art().fonts, 8320));
    EXPECT_EQ(0, std::memcmp(BitmapFont, art().bitmap, 4096));
    // 64000 is 320 x 200, one byte per pixel.
    EXPECT_EQ(0, std::memcmp(MenuBackdropPixels, art().menu.pixels.data(), 64000));
    EXPECT_EQ(0, std::memcmp(PageBackdropPixels, art().page.pixels.data(), 64000));
}

TEST(InitialiseDisplay, PutsTheWorkingCopiesBackAsStored) {
    initialise_display();
    // XOR with a nonzero value changes the byte whatever it held, so the second call has something
    // to restore.
    MainPalette.rgb[400] ^= 0x3F;
    AdvertPalette1.rgb[5] ^= 0x3F;
    GlyphFontSet[100] ^= 0xFF;
    // The backdrops are pointers, and further down they are compared by address: they must point
    // at the stored pixels again, not at a copy.
    MenuBackdrop = PageBackdrop = nullptr;
    current_text_colour = 7;
    initialise_display();
    EXPECT_EQ(0, std::memcmp(MainPalette.rgb, MainPaletteData, 768));
    EXPECT_EQ(0, std::memcmp(AdvertPalette1.rgb, AdvertPalette1Data, 768));
    EXPECT_EQ(0, std::memcmp(GlyphFontSet, GlyphFontSetData, 8320));
    EXPECT_EQ(MenuBackdrop, MenuBackdropPixels);
    EXPECT_EQ(PageBackdrop, PageBackdropPixels);
    EXPECT_EQ(current_text_colour, 1);
    // These palettes were not disturbed above; they must simply equal their stored data.
    EXPECT_EQ(0, std::memcmp(TitlePalette.rgb, TitlePaletteData, 768));
    EXPECT_EQ(0, std::memcmp(AdvertPalette2.rgb, AdvertPalette2Data, 768));
    EXPECT_EQ(0, std::memcmp(AdvertPalette4.rgb, AdvertPalette4Data, 768));
}
