// Colour-coded text in the two shaded glyph fonts. The colour chosen by a
// code stays in force after the call; the font starts at 1 in every call.
#include "display/display.h"
#include "platform/platform.h"

uint8_t current_text_colour = 1;
uint8_t GlyphFontSet[8320];

namespace {

constexpr int GlyphBytes = 64;
constexpr int FontBytes = 65 * GlyphBytes;
constexpr uint8_t FirstGlyph = 0x20;
constexpr uint8_t LastGlyph = 0x60;

// A code's character as a digit; anything else reads as 0.
uint8_t digit_value(uint8_t ch) { return ch >= '0' && ch <= '9' ? ch - '0' : 0; }

// The palette index of a glyph byte (not 0) in a text colour.
uint8_t ink_colour(uint8_t colour, int font, uint8_t shade) {
    if (colour == 0) return 0;
    if (colour == 9) return 21;
    if (font == 2) return shade;
    return static_cast<uint8_t>(5 * (colour - 1) + shade);
}

void draw_glyph(int x, int y, int font, int cell, uint8_t ch) {
    const FontMetrics metrics = font == 2 ? Font2 : Font1;
    const uint8_t* glyph = GlyphFontSet + (font - 1) * FontBytes + (ch - FirstGlyph) * GlyphBytes;
    const int left = x + cell * (metrics.width + 1) + 1;
    for (int r = 0; r <= metrics.height; ++r)
        for (int c = 0; c <= metrics.width; ++c) {
            uint8_t shade = glyph[r * 8 + c];
            if (shade != 0) put_frame_pixel(left + c, y + 1 + r, ink_colour(current_text_colour, font, shade));
        }
}

}  // namespace

void put_frame_pixel(int x, int y, uint8_t colour) {
    if (x < 0 || x >= ScreenWidth || y < 0 || y >= ScreenHeight) return;
    frame_buffer()[y * ScreenWidth + x] = colour;
}

void draw_text(uint16_t x, uint16_t y, std::string_view text) {
    int font = 1;
    int cell = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        uint8_t byte = static_cast<uint8_t>(text[i]);
        if (byte == ColourCode || byte == FontCode) {
            if (i + 1 == text.size()) break;  // a code without its character ends the string
            uint8_t value = digit_value(static_cast<uint8_t>(text[++i]));
            if (byte == ColourCode) current_text_colour = value;
            else font = value == 2 ? 2 : 1;  // only fonts 1 and 2 exist
            continue;
        }
        if (byte >= 'a' && byte <= 'z') byte = static_cast<uint8_t>(byte - 'a' + 'A');
        if (byte >= FirstGlyph && byte <= LastGlyph) draw_glyph(x, y, font, cell, byte);
        ++cell;
    }
}
