// SPDX-License-Identifier: MIT
// How a ColourText is laid out, shared by the drawing and the measuring of
// text: a code byte and its character change the colour or the font and
// take no cell; every other byte takes one cell, and a byte with a glyph
// (lower case read as upper case) is drawn in it.
#pragma once
#include <cstdint>
#include <string_view>

#include "display/colour_codes.h"
#include "display/display.h"

constexpr uint8_t FirstGlyphCharacter = 0x20;
constexpr uint8_t LastGlyphCharacter = 0x60;
constexpr int GlyphBytes = 64;
constexpr int GlyphRowBytes = 8;
constexpr int GlyphFontBytes = 65 * GlyphBytes;
// Where glyph `glyph` (from 0) of font 1 or 2 lies in the two fonts' bytes.
constexpr std::ptrdiff_t glyph_offset(int font, int glyph) {
    return static_cast<std::ptrdiff_t>(font - 1) * GlyphFontBytes + static_cast<std::ptrdiff_t>(glyph) * GlyphBytes;
}

struct TextStep {
    enum Kind : uint8_t { Colour, Font, Glyph } kind;
    uint8_t value;  // the colour, the font (1 or 2) or the glyph's character
    int cell;       // Glyph: the cell it is drawn in
};

// Calls `step` for every colour code, font code and drawn glyph, in order.
template <typename Step> void for_each_text_step(std::string_view text, Step&& step) {
    int cell = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        uint8_t byte = static_cast<uint8_t>(text[i]);
        if (byte == ColourCode || byte == FontCode) {
            if (i + 1 == text.size()) break;  // a code without its character ends the string
            const uint8_t ch = static_cast<uint8_t>(text[++i]);
            const uint8_t value = ch >= '0' && ch <= '9' ? static_cast<uint8_t>(ch - '0') : 0;  // else 0
            if (byte == ColourCode) step(TextStep{TextStep::Colour, value, cell});
            else step(TextStep{TextStep::Font, static_cast<uint8_t>(value == 2 ? 2 : 1), cell});  // fonts 1 and 2 only
            continue;
        }
        if (byte >= 'a' && byte <= 'z') byte = static_cast<uint8_t>(byte - 'a' + 'A');
        if (byte >= FirstGlyphCharacter && byte <= LastGlyphCharacter) step(TextStep{TextStep::Glyph, byte, cell});
        ++cell;
    }
}

// The rightmost page column that draw_text would ink for the text at x in
// the given glyph fonts (8,320 bytes, font 1 then font 2); x - 1 when it
// inks nothing. Columns past the page count as well: that is what it tells.
int text_right_edge(int x, std::string_view text, const uint8_t* glyph_fonts);
