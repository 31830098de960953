// SPDX-License-Identifier: MIT
// Readers of the display's art sources under issue/: the palette text, the
// two hand-drawn glyph fonts and the 8x16 bitmap font. Each fails with a
// message that names the file and the line or glyph at fault.
#pragma once
#include <cstdint>
#include <string>

// 256 lines "R G B" of 6-bit DAC values (0..63), entry 0 first; '#' starts a
// comment, blank lines are ignored.
bool read_palette_file(const std::string& path, uint8_t out[768], std::string& error);

// A glyph font source: 65 glyphs, space to the grave accent, each a header
// line "glyph C" (C the character itself, or the word "space") followed by
// the rows of the drawn part in '#' (set) and '.' (clear): font 1 has 5 rows
// of 5, font 2 6 rows of 6. Lines starting with ';' are comments. The output
// is 65 glyphs of 8x8 bytes with the font's shades applied: font 1 gives
// every set pixel of row r the value r + 1, font 2 gives rows 0..5 the
// values 34, 33, 32, 33, 34, 34.
bool read_glyph_font(const std::string& path, int font_number, uint8_t out[4160], std::string& error);

// The bitmap font source: 256 glyphs, each a header line "glyph 0xHH" (the
// CP437 code; anything after it is a note) followed by 16 rows of 8 '#'/'.'.
// Lines starting with ';' are comments. The output is 16 bytes per glyph,
// one per row, the leftmost pixel in the most significant bit.
bool read_bitmap_font(const std::string& path, uint8_t out[4096], std::string& error);
