// SPDX-License-Identifier: MIT
#include "tools/lib/art_sources.h"

#include <cstdio>
#include <cstring>
#include <sstream>
#include <vector>

#include "tools/lib/source_file.h"

namespace {

// Reads drawings and colour values kept as text and turns them into the fixed-size byte arrays of
// the display. Each public reader loads its file as numbered lines, so a message can point at the
// line at fault, and the first error ends the read with false. Both font readers go through
// read_glyph_list, steered by a GlyphListFormat, and pack the grids it returns only once the
// entire list has been accepted. The palette reader writes its entries as it goes, so a failed
// read can leave its output partly filled.
struct SourceLine {
    int number;  // 1-based
    std::string text;
};

// The lines of a source file (read as every text source is) with trailing
// blanks removed.
bool read_lines(const std::string& path, std::vector<SourceLine>& lines, std::string& error) {
    std::string source;
    if (!read_source_file(path, source, error)) return false;
    int number = 0;
    // Only spaces are trimmed. A trailing tab stays and counts as a column in a grid row.
    for (std::string& text : split_source_lines(source)) {
        ++number;
        while (!text.empty() && text.back() == ' ') text.pop_back();
        lines.push_back({number, std::move(text)});
    }
    return true;
}

std::string at(const std::string& path, int line) { return path + ":" + std::to_string(line) + ": "; }

// The comment sign may be indented here, whereas read_grid skips a comment between rows only if
// ';' is the first character.
bool is_blank_or_comment(const std::string& text, char comment) {
    size_t first = text.find_first_not_of(" \t");
    return first == std::string::npos || text[first] == comment;
}

std::string glyph_name(int code) {
    if (code == ' ') return "space";
    return std::string(1, static_cast<char>(code));
}

// Reads a grid of '#' and '.' rows after a glyph header; `pixels` gets one
// bool per pixel, row-major.
bool read_grid(const std::string& path, const std::vector<SourceLine>& lines, size_t& index, int columns, int rows,
               const std::string& glyph, std::vector<bool>& pixels, std::string& error) {
    // `index` comes in at the line after the header and, on success, leaves at the line after the
    // last row.
    pixels.assign(static_cast<size_t>(columns * rows), false);
    // Comments may stand between rows, but a blank line is taken as a row of 0 columns and
    // refused.
    for (int r = 0; r < rows; ++r) {
        while (index < lines.size() && lines[index].text.rfind(';', 0) == 0) ++index;
        if (index >= lines.size()) {
            error = path + ": glyph " + glyph + " ends after " + std::to_string(r) + " of " + std::to_string(rows) +
                    " rows";
            return false;
        }
        const SourceLine& line = lines[index++];
        // The exact width is checked first, so the loop below can index every column without a
        // bounds check.
        if (static_cast<int>(line.text.size()) != columns) {
            error = at(path, line.number) + "glyph " + glyph + " row " + std::to_string(r + 1) + " has " +
                    std::to_string(line.text.size()) + " columns, not " + std::to_string(columns);
            return false;
        }
        for (int c = 0; c < columns; ++c) {
            char ch = line.text[static_cast<size_t>(c)];
            if (ch != '#' && ch != '.') {
                error = at(path, line.number) + "glyph " + glyph + " row " + std::to_string(r + 1) + " holds '" +
                        std::string(1, ch) + "'; rows use only '#' and '.'";
                return false;
            }
            pixels[static_cast<size_t>(r * columns + c)] = ch == '#';
        }
    }
    return true;
}

// After a grid, only blank lines or comments may come before the next header.
bool expect_header_next(const std::string& path, const std::vector<SourceLine>& lines, size_t index,
                        const std::string& glyph, int rows, std::string& error) {
    // Without this test a surplus row would reach read_header and be reported as a bad header.
    // `index` is a copy, so the caller still meets this line itself; the end of the file is
    // accepted.
    if (index < lines.size() && !is_blank_or_comment(lines[index].text, ';') &&
        lines[index].text.rfind("glyph ", 0) != 0) {
        error = at(path, lines[index].number) + "glyph " + glyph + " has more than " + std::to_string(rows) + " rows";
        return false;
    }
    return true;
}

int hex_digit(char ch) {
    if (ch >= '0' && ch <= '9') return ch - '0';
    if (ch >= 'A' && ch <= 'F') return ch - 'A' + 10;
    if (ch >= 'a' && ch <= 'f') return ch - 'a' + 10;
    return -1;
}

// Two hex digits as a byte, or -1.
int hex_byte(char high, char low) {
    // "4F" gives 4 * 16 + 15 = 79. Valid bytes are 0 to 255, so -1 cannot be mistaken for one.
    int h = hex_digit(high), l = hex_digit(low);
    return h < 0 || l < 0 ? -1 : h * 16 + l;
}

// How a glyph list names its glyphs and how big they are.
struct GlyphListFormat {
    // read_header must return less than glyph_count, because read_glyph_list uses the result as an
    // index after testing only for a negative value.
    int columns, rows, glyph_count;
    // The glyph number of a header line, or -1 with `error` set; `name`
    // gets the glyph's name for later messages.
    int (*read_header)(const std::string& path, const SourceLine& line, std::string& name, std::string& error);
    std::string (*glyph_name)(int glyph);
};

// Glyph fonts: "glyph C" or "glyph space", C from space to the grave accent.
std::string character_glyph_name(int glyph) { return glyph_name(0x20 + glyph); }

int read_character_header(const std::string& path, const SourceLine& line, std::string& name, std::string& error) {
    if (line.text.rfind("glyph ", 0) != 0) {
        error = at(path, line.number) + "expected a header \"glyph C\", found \"" + line.text + "\"";
        return -1;
    }
    name = line.text.substr(6);
    int code;
    // The word is needed because read_lines trims trailing spaces, so a header naming the space
    // character itself would lose it.
    if (name == "space") code = ' ';
    else if (name.size() == 1) code = static_cast<unsigned char>(name[0]);
    else {
        error = at(path, line.number) + "glyph \"" + name + "\" is not one character or \"space\"";
        return -1;
    }
    // This comes before the range test, which would also refuse 'a' (0x61) but without naming the
    // glyph to use: 97 - 32 = 65, 'A'.
    if (code >= 'a' && code <= 'z') {
        error = at(path, line.number) + "glyph " + name + ": lower case is drawn with the upper-case glyph; name it " +
                glyph_name(code - 32);
        return -1;
    }
    if (code < 0x20 || code > 0x60) {
        error = at(path, line.number) + "glyph " + name + " is outside the font (space to the grave accent)";
        return -1;
    }
    // 'A' gives 0x41 - 0x20 = 33, and the last code, 0x60, gives 64, which fits the list of 65.
    return code - 0x20;
}

// The bitmap font: "glyph 0xHH", then an optional note.
std::string code_glyph_name(int glyph) {
    char name[8];
    std::snprintf(name, sizeof name, "0x%02X", glyph);
    return name;
}

int read_code_header(const std::string& path, const SourceLine& line, std::string& name, std::string& error) {
    // "glyph 0x" takes up positions 0 to 7, so the digits are at 8 and 9; the size is tested
    // before they are read.
    int code =
        line.text.rfind("glyph 0x", 0) == 0 && line.text.size() >= 10 ? hex_byte(line.text[8], line.text[9]) : -1;
    // A note must be set off by a space: "glyph 0x41 A" passes, "glyph 0x412" does not.
    if (code < 0 || (line.text.size() > 10 && line.text[10] != ' ')) {
        error = at(path, line.number) + "expected a header \"glyph 0xHH\", found \"" + line.text + "\"";
        return -1;
    }
    name = line.text.substr(6, 4);
    return code;
}

// Every glyph of the list exactly once, in any order; `glyphs` gets one
// bool per pixel of each, row-major.
bool read_glyph_list(const std::string& path, const GlyphListFormat& format, std::vector<std::vector<bool>>& glyphs,
                     std::string& error) {
    std::vector<SourceLine> lines;
    if (!read_lines(path, lines, error)) return false;
    glyphs.assign(static_cast<size_t>(format.glyph_count), {});
    std::vector<bool> seen(static_cast<size_t>(format.glyph_count), false);
    size_t index = 0;
    // Each round takes one header and read_grid moves `index` past its rows, so the next round
    // starts right after the grid.
    while (index < lines.size()) {
        const SourceLine& header = lines[index++];
        if (is_blank_or_comment(header.text, ';')) continue;
        std::string name;
        int glyph = format.read_header(path, header, name, error);
        if (glyph < 0) return false;
        if (seen[static_cast<size_t>(glyph)]) {
            error = at(path, header.number) + "glyph " + name + " is drawn twice";
            return false;
        }
        seen[static_cast<size_t>(glyph)] = true;
        if (!read_grid(path, lines, index, format.columns, format.rows, name, glyphs[static_cast<size_t>(glyph)],
                       error) ||
            !expect_header_next(path, lines, index, name, format.rows, error))
            return false;
    }
    // Duplicates were refused above, so this only has to look for gaps; the lowest missing glyph
    // is the one reported.
    for (int glyph = 0; glyph < format.glyph_count; ++glyph) {
        if (!seen[static_cast<size_t>(glyph)]) {
            error = path + ": glyph " + format.glyph_name(glyph) + " is missing";
            return false;
        }
    }
    return true;
}

}  // namespace

bool read_palette_file(const std::string& path, uint8_t out[768], std::string& error) {
    std::vector<SourceLine> lines;
    if (!read_lines(path, lines, error)) return false;
    int entry = 0;
    for (const SourceLine& line : lines) {
        // With no '#', find returns npos and substr keeps the entire line.
        std::string text = line.text.substr(0, line.text.find('#'));
        if (is_blank_or_comment(text, '#')) continue;
        // Tested before anything is stored, since entry 256 would begin at out[768], just past the
        // end.
        if (entry == 256) {
            error = at(path, line.number) + "more than 256 palette entries";
            return false;
        }
        std::istringstream fields(text);
        long values[3];
        std::string rest;
        // The extra read must fail: a fourth field, as in "1 2 3 4", makes the line invalid.
        if (!(fields >> values[0] >> values[1] >> values[2]) || (fields >> rest)) {
            error = at(path, line.number) + "entry " + std::to_string(entry) + " is not three numbers \"R G B\"";
            return false;
        }
        for (int k = 0; k < 3; ++k) {
            if (values[k] < 0 || values[k] > 63) {
                error = at(path, line.number) + "entry " + std::to_string(entry) + " value " +
                        std::to_string(values[k]) + " is outside 0..63";
                return false;
            }
            // The range test comes first, so the cast loses nothing. The third value of entry 2
            // goes to out[8].
            out[entry * 3 + k] = static_cast<uint8_t>(values[k]);
        }
        ++entry;
    }
    if (entry != 256) {
        error = path + ": " + std::to_string(entry) + " palette entries, not 256";
        return false;
    }
    return true;
}

bool read_glyph_font(const std::string& path, int font_number, uint8_t out[4160], std::string& error) {
    static const uint8_t Font2RowShades[6] = {34, 33, 32, 33, 34, 34};
    if (font_number != 1 && font_number != 2) {
        error = path + ": there is no glyph font " + std::to_string(font_number);
        return false;
    }
    const int size = font_number == 1 ? 5 : 6;
    const GlyphListFormat format{size, size, 65, read_character_header, character_glyph_name};
    std::vector<std::vector<bool>> glyphs;
    if (!read_glyph_list(path, format, glyphs, error)) return false;
    // Drawings of 5x5 or 6x6 fill only the top left of each 8x8 cell, so the margin and the clear
    // pixels keep this zero.
    std::memset(out, 0, 4160);
    for (int g = 0; g < 65; ++g)
        for (int r = 0; r < size; ++r) {
            // The shade depends on the row alone. In font 1, a set pixel of 'A' (g = 33) at row 2,
            // column 3 stores 3 at 33 * 64 + 2 * 8 + 3 = 2131.
            uint8_t shade = font_number == 1 ? static_cast<uint8_t>(r + 1) : Font2RowShades[r];
            for (int c = 0; c < size; ++c)
                if (glyphs[g][static_cast<size_t>(r * size + c)]) out[g * 64 + r * 8 + c] = shade;
        }
    return true;
}

bool read_bitmap_font(const std::string& path, uint8_t out[4096], std::string& error) {
    const GlyphListFormat format{8, 16, 256, read_code_header, code_glyph_name};
    std::vector<std::vector<bool>> glyphs;
    if (!read_glyph_list(path, format, glyphs, error)) return false;
    for (int code = 0; code < 256; ++code)
        for (int r = 0; r < 16; ++r) {
            // Column c sets bit 7 - c, so the row "#..#...." becomes 0x80 | 0x10 = 0x90. As row 2
            // of glyph 0x41 it lands at 65 * 16 + 2 = 1042.
            uint8_t bits = 0;
            for (int c = 0; c < 8; ++c)
                if (glyphs[code][static_cast<size_t>(r * 8 + c)]) bits |= static_cast<uint8_t>(0x80 >> c);
            out[code * 16 + r] = bits;
        }
    return true;
}
