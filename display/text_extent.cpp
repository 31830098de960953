// SPDX-License-Identifier: MIT
// How far right a text reaches when it is drawn: what the issue builder
// checks every line of a release page against.
#include <algorithm>

#include "display/text_steps.h"

int text_right_edge(int x, std::string_view text, const uint8_t* glyph_fonts) {
    int font = 1;
    int edge = x - 1;
    for_each_text_step(text, [&](const TextStep& step) {
        if (step.kind == TextStep::Font) font = step.value;
        if (step.kind != TextStep::Glyph) return;
        const FontMetrics metrics = font == 2 ? Font2 : Font1;
        const uint8_t* glyph = glyph_fonts + glyph_offset(font, step.value - FirstGlyphCharacter);
        const int left = x + step.cell * (metrics.width + 1) + 1;
        for (int r = 0; r <= metrics.height; ++r)
            for (int c = 0; c <= metrics.width; ++c)
                if (glyph[r * GlyphRowBytes + c] != 0) edge = std::max(edge, left + c);
    });
    return edge;
}
