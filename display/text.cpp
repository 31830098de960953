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

// How the glyphs of one font in one text colour are drawn. A glyph byte v
// (not 0) gives palette index 0 in colour 0 and 21 in colour 9 whatever v
// is; otherwise v itself in font 2 and 5 x (colour - 1) + v in font 1.
struct Pen {
    const uint8_t* glyphs;  // the font's glyph 0
    int width, height;      // the font's metrics: columns 0..width, rows 0..height are drawn
    uint64_t drawn;         // the drawn columns of a glyph row
    bool flat;
    uint8_t ink;            // flat: the index; else what is added to v
};

Pen pen_for(int font, uint8_t colour) {
    const FontMetrics metrics = font == 2 ? Font2 : Font1;
    Pen pen{GlyphFontSet + (font - 1) * GlyphFontBytes, metrics.width, metrics.height, first_bytes(metrics.width + 1),
            false, 0};
    if (colour == 0 || colour == 9) {
        pen.flat = true;
        pen.ink = colour == 9 ? 21 : 0;
    } else if (font == 1) {
        pen.ink = static_cast<uint8_t>(5 * (colour - 1));
    }
    return pen;
}

uint8_t ink_colour(const Pen& pen, uint8_t shade) {
    return pen.flat ? pen.ink : static_cast<uint8_t>(pen.ink + shade);
}

// Only the glyph's ink is written; the columns and rows off the page are
// dropped. A glyph whose eight columns lie on the page is drawn a whole row
// at a time.
void draw_glyph(uint8_t* frame, const Pen& pen, int left, int top, uint8_t ch) {
    const uint8_t* glyph = pen.glyphs + (ch - FirstGlyphCharacter) * GlyphBytes;
    if (left + GlyphRowBytes <= ScreenWidth && top + pen.height < ScreenHeight) {
        const uint64_t ink = pen.ink * EachByte;
        uint8_t* out = frame + top * ScreenWidth + left;
        for (int r = 0; r <= pen.height; ++r, out += ScreenWidth) {
            const uint64_t shades = load8(glyph + r * GlyphRowBytes);
            const uint64_t mask = nonzero_bytes(shades) & pen.drawn;
            const uint64_t colours = pen.flat ? ink : add_bytes(shades, ink);
            store8(out, (load8(out) & ~mask) | (colours & mask));
        }
        return;
    }
    const int last_column = left + pen.width < ScreenWidth ? pen.width : ScreenWidth - 1 - left;
    if (last_column < 0) return;  // wholly right of the page
    for (int r = 0; r <= pen.height; ++r) {
        const int row = top + r;
        if (!on_page_row(row)) continue;
        const uint8_t* shades = glyph + r * GlyphRowBytes;
        uint8_t* out = frame + row * ScreenWidth + left;
        for (int c = 0; c <= last_column; ++c)
            if (shades[c] != 0) out[c] = ink_colour(pen, shades[c]);
    }
}

}  // namespace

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
