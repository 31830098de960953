// SPDX-License-Identifier: MIT
// Sample screens of the display's art for looking at: both backdrops in
// every recolouring, a panel, buttons and all glyphs of both fonts in the
// text colours, drawn from the issue's sources:
//   ziruvazi-samples OUT_DIR [ISSUE_DIR]    (ISSUE_DIR defaults to issue)
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <new>
#include <string>
#include <vector>

#include "display/colour_codes.h"
#include "display/display.h"
#include "display/text_steps.h"
#include "platform/headless/headless.h"
#include "platform/platform.h"
#include "tools/lib/art_sources.h"
#include "tools/lib/png.h"
#include "tools/lib/out_of_memory.h"

namespace {

// Reads an issue's palette, fonts and two backdrops, draws sample screens on the headless display
// and saves each as an enlarged PNG. main loads the art through read_art, sets the video mode,
// points the display at the backdrops and calls the sample functions, which draw and then finish
// each picture in write_screen. They share the global MainPalette, which both backdrop functions
// overwrite, so main keeps a copy to put back. The first failed read or write prints its message
// and ends the run with status 1.
std::string all_glyphs(int first, int last) {
    std::string text;
    for (int ch = first; ch <= last; ++ch) text += static_cast<char>(ch);
    return text;
}

// Enlarges by whole pixels: output pixel (x, y) copies the three bytes of source pixel (x / scale,
// y / scale), so at scale 3 columns 6 to 8 all come from column 2. render_rgb fills in width and
// height, so it must run before the enlarged buffer is sized.
bool write_screen(const std::string& path, int scale) {
    int width = 0, height = 0;
    std::vector<uint8_t> rgb = headless::render_rgb(width, height);
    std::vector<uint8_t> big(static_cast<size_t>(width * height * scale * scale * 3));
    for (int y = 0; y < height * scale; ++y)
        for (int x = 0; x < width * scale; ++x)
            std::memcpy(&big[(static_cast<size_t>(y) * width * scale + x) * 3],
                        &rgb[(static_cast<size_t>(y / scale) * width + x / scale) * 3], 3);
    std::string error;
    if (write_rgb_png(path, width * scale, height * scale, big, error)) return true;
    std::fprintf(stderr, "ziruvazi-samples: %s\n", error.c_str());
    return false;
}

// Gives true once the message is printed, so that read_art can report and return false in one
// expression.
bool failed(const std::string& error) {
    std::fprintf(stderr, "ziruvazi-samples: %s\n", error.c_str());
    return true;
}

// Both fonts, all glyphs, in the colours the issue draws with: font 1 in
// colours 0 to 4 and 9, font 2 in colour 0 (menu headings) and as stored.
void draw_glyph_sheet(uint16_t top, const std::string& font1_colours, const std::string& font2_colours) {
    // The top of the next block. A font 1 colour takes 13 rows and a font 2 colour 15, so a sheet
    // at 46 with "12349" and "4" ends at 46 + 65 + 15 = 126.
    uint16_t y = top;
    for (char colour : font1_colours) {
        // Braces make a two-character string of the code and the colour digit; parentheses would
        // pick the constructor that repeats one character.
        draw_text(12, y, std::string{static_cast<char>(ColourCode), colour} + all_glyphs(0x20, 0x40));
        draw_text(12, static_cast<uint16_t>(y + 6), all_glyphs(0x41, 0x60));
        y += 13;
    }
    for (char colour : font2_colours) {
        draw_text(12, y, std::string{static_cast<char>(ColourCode), colour} + FONT_CODE("2") + all_glyphs(0x20, 0x3F));
        draw_text(12, static_cast<uint16_t>(y + 7), FONT_CODE("2") + all_glyphs(0x40, 0x60));
        y += 15;
    }
}

// The issue's main palette, glyph fonts and both backdrops.
bool read_art(const std::string& issue, IndexedImage& menu, IndexedImage& page) {
    // The && chain stops at the first failure, so no later read runs after the one that set the
    // error. Font 2 is stored GlyphFontBytes after font 1 in the same array.
    std::string error;
    if (read_palette_file(issue + "/palettes/MAIN.pal", MainPalette.rgb, error) &&
        read_glyph_font(issue + "/fonts/GLYPH1.txt", 1, GlyphFontSet, error) &&
        read_glyph_font(issue + "/fonts/GLYPH2.txt", 2, GlyphFontSet + GlyphFontBytes, error) &&
        read_indexed_png(issue + "/pictures/MENUBACK.png", menu, error) &&
        read_indexed_png(issue + "/pictures/PAGEBACK.png", page, error))
        return true;
    return !failed(error);
}

// The menu screen: a panel with text, the glyph sheet, buttons.
bool write_menu_sample(const std::string& out) {
    screen_transition(TransitionCode::MenuScreen);
    draw_panel(300, 128, 10, 4);
    draw_text(16, 8, COLOUR_CODE("0") FONT_CODE("2") "Lanthanum Crackware");
    // The three sheets cover rows 18 to 46, 59 to 111 and 135 to 163, which keeps them apart and
    // above the buttons at 190.
    draw_glyph_sheet(18, "0", "0");
    draw_glyph_sheet(59, "1234", "");
    draw_glyph_sheet(135, "9", "4");
    draw_button(10, 190, "Quit");
    draw_button(40, 190, "Background");
    return write_screen(out + "/menu.png", 3);
}

// The menu backdrop alone in its three colours.
bool write_menu_backdrops(const std::string& out) {
    const char* menu_names[] = {"green", "blue", "red"};
    for (int state = 1; state <= 3; ++state) {
        for (int i = 130; i <= 255; ++i) {
            // Comes to (i / 2 - 2) % 64, so neighbouring entries share a level: 130 and 131 get
            // 63, 132 and 133 start again at 0, and 254 and 255 reach 61.
            uint8_t v = static_cast<uint8_t>(((i / 2) - 130 + 128) % 64);
            uint8_t rgb[3] = {static_cast<uint8_t>(state == 3 ? v : 0), static_cast<uint8_t>(state == 1 ? v : 0),
                              static_cast<uint8_t>(state == 2 ? v : 0)};
            std::memcpy(MainPalette.rgb + dac_offset(i), rgb, 3);
        }
        screen_transition(TransitionCode::MenuScreen);
        draw_panel(120, 60, 100, 70);
        draw_text(110, 80, COLOUR_CODE("4") "Backdrop test");
        if (!write_screen(out + "/menu_" + menu_names[state - 1] + ".png", 2)) return false;
    }
    return true;
}

// A page over the page backdrop in each of its colours.
bool write_page_backdrops(const std::string& out) {
    const char* page_names[] = {"red", "green", "blue", "off"};
    for (int colour = 1; colour <= 4; ++colour) {
        for (int i = 50; i <= 100; ++i) {
            // A ramp from 10 at entry 50 to 60 at entry 100. Colour 4 matches none of the tests
            // below and is 0 anyway, which gives the black "off" page.
            uint8_t v = static_cast<uint8_t>(colour == 4 ? 0 : i - 40);
            uint8_t* rgb = MainPalette.rgb + dac_offset(i);
            // All three components are written each time, so nothing of the previous colour stays
            // in the entry.
            rgb[0] = colour == 1 ? v : 0;
            rgb[1] = colour == 2 ? v : 0;
            rgb[2] = colour == 3 ? v : 0;
        }
        screen_transition(TransitionCode::PageScreen);
        draw_text(10, 4, COLOUR_CODE("1") "Game Name:" COLOUR_CODE("4") FONT_CODE("2") "Ashen Crown Saga");
        draw_text(10, 16, COLOUR_CODE("4") "Welcome to issue 6! This month we look at 79 new");
        draw_text(10, 22, "releases, from arcade games to flight sims. Scores: 9/10,");
        draw_text(10, 28, COLOUR_CODE("2") "(c) 1993 - \"quotes\", [brackets] & 100% more: #1?");
        draw_text(10, 34,
                  COLOUR_CODE("3") "Red text, " COLOUR_CODE("1") "green labels, " COLOUR_CODE("9") "score 87.5");
        draw_glyph_sheet(46, "12349", "4");
        draw_button(10, 190, "Quit");
        draw_button(40, 190, "Page Up");
        draw_button(88, 190, "Page Down");
        draw_button(148, 190, "Extract");
        draw_button(196, 190, "Screen Shot");
        if (!write_screen(out + "/page_" + page_names[colour - 1] + ".png", colour == 3 ? 3 : 2)) return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) try {
    if (argc < 2 || argc > 3) {
        std::fprintf(stderr, "usage: ziruvazi-samples OUT_DIR [ISSUE_DIR]\n");
        return 2;
    }
    const std::string out = argv[1];
    const std::string issue = argc > 2 ? argv[2] : "issue";
    IndexedImage menu, page;
    if (!read_art(issue, menu, page)) return 1;
    headless::reset();
    set_video_mode(GraphicsMode);
    // The display gets bare pointers into these vectors, so menu and page must stay alive and
    // unresized while anything is drawn.
    MenuBackdrop = menu.pixels.data();
    PageBackdrop = page.pixels.data();
    const Palette stored = MainPalette;
    if (!write_menu_sample(out) || !write_menu_backdrops(out)) return 1;
    // The last menu backdrop leaves entries 130 to 255 red; the page samples need the issue's own
    // colours there.
    MainPalette = stored;
    if (!write_page_backdrops(out)) return 1;
    MainPalette = stored;
    initialise_display();
    return 0;
} catch (const std::bad_alloc&) {
    return report_out_of_memory("ziruvazi-samples");
}
