// SPDX-License-Identifier: MIT
// Colour-coded text in the two shaded glyph fonts. The colour chosen by a
// code stays in force after the call; the font starts at 1 in every call.
// Glyphs go straight into the page a row at a time.
#include <cstring>

#include "display/display.h"
#include "display/frame_rows.h"
#include "display/text_steps.h"
#include "platform/platform.h"

uint8_t current_text_colour = 1;
uint8_t GlyphFontSet[8320];

namespace {

// Eight pixels at a time: a glyph row is eight bytes, and so are the page
// pixels it covers.
constexpr uint64_t Low7 = 0x7F7F7F7F7F7F7F7Full, High = 0x8080808080808080ull, EachByte = 0x0101010101010101ull;
uint64_t load8(const uint8_t* p) {
    uint64_t v;
    std::memcpy(&v, p, 8);
    return v;
}
void store8(uint8_t* p, uint64_t v) { std::memcpy(p, &v, 8); }
// 0xFF in every byte of v that is not 0, 0 in the others.
uint64_t nonzero_bytes(uint64_t v) { return (((((v & Low7) + Low7) | v) & High) >> 7) * 0xFF; }
// Each byte of v plus the same byte of w, modulo 256.
uint64_t add_bytes(uint64_t v, uint64_t w) { return ((v & Low7) + (w & Low7)) ^ ((v ^ w) & High); }
// 0xFF in the first `count` bytes in memory.
uint64_t first_bytes(int count) {
    uint8_t bytes[8] = {};
    std::memset(bytes, 0xFF, static_cast<size_t>(count));
    return load8(bytes);
}

// The inked pixels of every glyph row and their shades, worked out from
// GlyphFontSet whenever the fonts are loaded, so that drawing a row is a
// few operations on eight pixels at once.
struct GlyphRow {
    uint64_t inked;   // 0xFF in the pixels with ink, in the font's drawn columns only
    uint64_t shades;  // the glyph bytes of those pixels, 0 elsewhere
};
constexpr int GlyphCount = LastGlyphCharacter - FirstGlyphCharacter + 1;
constexpr int FontRows = 8;
GlyphRow GlyphRows[2][GlyphCount][FontRows];
bool GlyphBlank[2][GlyphCount];

// How the glyphs of one font in one text colour are drawn. A glyph byte v
// (not 0) gives palette index 0 in colour 0 and 21 in colour 9 whatever v
// is; otherwise v itself in font 2 and 5 x (colour - 1) + v in font 1.
struct Pen {
    const GlyphRow (*rows)[FontRows];  // the font's glyph 0
    const bool* blank;
    int width, height;    // the font's metrics: columns 0..width, rows 0..height are drawn
    uint64_t ink;         // flat: the index in every byte; else what is added to v
    uint64_t shade_kept;  // 0 when flat: the shade is not added
};

Pen pen_for(int font, uint8_t colour) {
    const FontMetrics metrics = font == 2 ? Font2 : Font1;
    Pen pen{GlyphRows[font - 1], GlyphBlank[font - 1], metrics.width, metrics.height, 0, ~uint64_t{0}};
    if (colour == 0 || colour == 9) {
        pen.shade_kept = 0;
        pen.ink = (colour == 9 ? 21 : 0) * EachByte;
    } else if (font == 1) {
        pen.ink = uint64_t{5} * (colour - 1) * EachByte;
    }
    return pen;
}

// A glyph's rows, eight pixels at a time. The number of rows is known when
// compiled, so nothing but the pixels is worked out per row.
template <int Rows> void draw_rows(uint8_t* out, const GlyphRow* rows, const Pen& pen) {
#pragma GCC unroll 8
    for (int r = 0; r < Rows; ++r, out += ScreenWidth) {
        const uint64_t colours = add_bytes(rows[r].shades & pen.shade_kept, pen.ink);
        store8(out, (load8(out) & ~rows[r].inked) | (colours & rows[r].inked));
    }
}

// Only the glyph's ink is written; the columns and rows off the page are
// dropped. A glyph whose eight columns lie on the page is drawn a whole row
// at a time.
void draw_glyph(uint8_t* frame, const Pen& pen, int left, int top, uint8_t ch) {
    const int glyph = ch - FirstGlyphCharacter;
    if (pen.blank[glyph]) return;
    const GlyphRow* rows = pen.rows[glyph];
    if (left + GlyphRowBytes <= ScreenWidth && top + pen.height < ScreenHeight) {
        uint8_t* out = frame + pixel_offset(left, top);
        if (pen.height == Font2.height) draw_rows<Font2.height + 1>(out, rows, pen);
        else draw_rows<Font1.height + 1>(out, rows, pen);
        return;
    }
    const int last_column = left + pen.width < ScreenWidth ? pen.width : ScreenWidth - 1 - left;
    if (last_column < 0) return;  // wholly right of the page
    for (int r = 0; r <= pen.height; ++r) {
        const int row = top + r;
        if (!on_page_row(row)) continue;
        uint8_t inked[8], colours[8];
        store8(inked, rows[r].inked);
        store8(colours, add_bytes(rows[r].shades & pen.shade_kept, pen.ink));
        uint8_t* out = frame + pixel_offset(left, row);
        for (int c = 0; c <= last_column; ++c)
            if (inked[c] != 0) out[c] = colours[c];
    }
}

}  // namespace

void glyph_fonts_changed() {
    for (int font = 0; font < 2; ++font) {
        const FontMetrics metrics = font == 1 ? Font2 : Font1;
        const uint64_t drawn = first_bytes(metrics.width + 1);
        for (int glyph = 0; glyph < GlyphCount; ++glyph) {
            const uint8_t* bytes = GlyphFontSet + glyph_offset(font + 1, glyph);
            uint64_t any = 0;
            for (int r = 0; r < FontRows; ++r) {
                const uint64_t shades = load8(bytes + static_cast<std::ptrdiff_t>(r) * GlyphRowBytes);
                const uint64_t inked = r <= metrics.height ? nonzero_bytes(shades) & drawn : 0;
                GlyphRows[font][glyph][r] = {inked, shades & inked};
                any |= inked;
            }
            GlyphBlank[font][glyph] = any == 0;
        }
    }
}

void draw_text(uint16_t x, uint16_t y, std::string_view text) {
    uint8_t* frame = frame_buffer();
    int font = 1;
    Pen pen = pen_for(font, current_text_colour);
    for_each_text_step(text, [&](const TextStep& step) {
        if (step.kind == TextStep::Glyph) {
            draw_glyph(frame, pen, x + step.cell * (pen.width + 1) + 1, y + 1, step.value);
            return;
        }
        if (step.kind == TextStep::Colour) current_text_colour = step.value;
        else font = step.value;
        pen = pen_for(font, current_text_colour);
    });
}
