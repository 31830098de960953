// SPDX-License-Identifier: MIT
// The graphics page: block moves, backdrops, screen transitions, palettes,
// fades, font text and bevelled panels.
#pragma once
#include <cstdint>
#include <string_view>

#include "display/colour_codes.h"
#include "platform/platform.h"


struct Palette {
    uint8_t rgb[DacBytes];  // 256 entries of red, green, blue, 6-bit
};

extern Palette MainPalette;     // mutable: 130..255 menu backdrop, 50..100 page backdrop
extern Palette AdvertPalette1;  // rotated while advert 1 runs
extern const Palette TitlePalette;
extern const Palette AdvertPalette2;
extern const Palette AdvertPalette4;
extern const uint8_t* MenuBackdrop;  // 64,000 bytes
extern const uint8_t* PageBackdrop;  // 64,000 bytes

void copy_block(const void* source, void* destination, uint16_t count);
void fill_block(void* destination, uint16_t count, uint8_t value);
// The numbered screen changes; any other code does nothing.
enum class TransitionCode : uint8_t {
    CopyPageBackdrop = 1,  // the page backdrop over the whole frame
    ClearFrame = 2,        // the frame filled with 0
    CopyMenuBackdrop = 3,  // the menu backdrop over the whole frame; the palette stays
    LoadMainPalette = 4,   // the main palette loaded (no caller uses it)
    MenuScreen = 5,        // cleared, the main palette loaded, the menu backdrop copied
    PageScreen = 6,        // cleared, the main palette loaded, the page backdrop copied
    BlackOut = 7,          // every DAC entry black at once; the frame kept
};
void screen_transition(TransitionCode code);
void set_palette(const Palette& palette);
void fade_in(const Palette& target);
void fade_out();
void set_palette_entry(uint8_t index, uint8_t red, uint8_t green, uint8_t blue);

// Colour-coded text in the two glyph fonts (the codes: colour_codes.h).
struct FontMetrics {
    uint8_t width;
    uint8_t height;
};
constexpr FontMetrics Font1{5, 5};
constexpr FontMetrics Font2{6, 6};
extern uint8_t current_text_colour;
extern uint8_t GlyphFontSet[8320];  // working copy, filled at program start
// GlyphFontSet was written: the drawing's row masks are worked out afresh.
void glyph_fonts_changed();
void draw_text(uint16_t x, uint16_t y, std::string_view text);

void draw_panel(uint16_t width, uint16_t height, uint16_t x, uint16_t y);
void draw_button(uint16_t x, uint16_t y, std::string_view caption);

// Initialisation: the backdrop references and the working copies. Callable
// again: it puts MainPalette, AdvertPalette1, GlyphFontSet and
// current_text_colour back as the program starts with them.
void initialise_display();
// MainPalette and AdvertPalette1 as stored (part of initialise_display).
void reset_palettes();
