#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes issue/fonts/BITMAP.txt, the 8x16 ticker font in CP437 order, from
an 8x16 console font with a Unicode table (PSF1 or PSF2, gzip or plain).

usage: tools/art/display_bitmap_font.py [OUT.txt [FONT.psf.gz...]]
The default fonts are two Terminus 16 sets from Debian's console-setup-linux
(SIL Open Font License 1.1; the licence is kept beside the output): a glyph
comes from the first font that has it or a close stand-in, else it is blank.
"""
import sys

from font_sources import CP437, find_glyph, read_console_fonts

DEFAULT_FONTS = ["/usr/share/consolefonts/Uni2-Terminus16.psf.gz",
                 "/usr/share/consolefonts/FullGreek-Terminus16.psf.gz"]

# Drawn here, for characters the fonts lack or show as something else.
def rows_of(picture):
    return bytes(int(row.replace("#", "1").replace(".", "0"), 2) for row in picture.split())


HAND_DRAWN = {
    0x10: rows_of("........ ........ ........ #....... ##...... ###..... ####.... #####... "
                  "######.. #####... ####.... ###..... ##...... #....... ........ ........"),
    0x11: rows_of("........ ........ ........ .....#.. ....##.. ...###.. ..####.. .#####.. "
                  "######.. .#####.. ..####.. ...###.. ....##.. .....#.. ........ ........"),
}

# Look-alikes for characters a console font may lack.
STAND_INS = {0x2219: [0x00B7], 0x03B2: [0x00DF], 0x00DF: [0x03B2], 0x03A9: [0x2126],
             0x03B5: [0x2208], 0x207F: [0x006E], 0x2302: [0x25B3]}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "issue/fonts/BITMAP.txt"
    fonts = read_console_fonts(sys.argv[2:] or DEFAULT_FONTS)
    lines = [
        "; The ticker font of picture advert 1: 256 glyphs of 8x16 pixels in",
        "; CP437 order. Each glyph is a header line \"glyph 0xHH\" (the CP437 code;",
        "; the rest of the line is a note) and 16 rows of 8 pixels: '#' ink,",
        "; '.' clear. Lines starting with ';' are comments.",
        ";",
        "; Derived from Terminus Font 16 (Copyright (c) 2010 Dimitar Toshkov",
        "; Zhekov), under the SIL Open Font License 1.1: see BITMAP-OFL.txt.",
        "; Written by tools/art/display_bitmap_font.py; edit freely by hand.",
        "",
    ]
    missing = []
    for code, uni in enumerate(CP437):
        rows = None
        if code in HAND_DRAWN:
            rows = HAND_DRAWN[code]
        elif code not in (0x00, 0xFF):
            rows = find_glyph(fonts, [uni] + STAND_INS.get(uni, []))
            if rows is None:
                missing.append(f"0x{code:02X} U+{uni:04X}")
        rows = rows or bytes(16)
        note = chr(uni) if 0x20 < uni and uni != 0x7F and uni != 0xA0 else ""
        lines.append(f"glyph 0x{code:02X} {note}".rstrip())
        for byte in rows:
            lines.append("".join("#" if byte & (0x80 >> c) else "." for c in range(8)))
        lines.append("")
    open(out, "w", encoding="utf-8").write("\n".join(lines))
    if missing:
        print("left blank (not in the font):", ", ".join(missing))


main()
