#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes platform/common/vga_font.cpp, the 8x16 text-mode character set in
CP437 order, from an 8x16 console font with a Unicode table (PSF1 or PSF2).

usage: tools/art/vga_font.py [OUT.cpp [FONT.psf.gz...]]
The default fonts are two bold VGA-style sets of Terminus Font 16 from
Debian's console-setup-linux (a glyph comes from the first that has it) (SIL Open Font License 1.1, kept beside the output as
platform/common/TERMINUS-OFL.txt). The block elements the font lacks are
drawn here as the VGA draws them, filling the whole cell so that they join.
Run once; the output is committed.
"""
import sys

from font_sources import CP437, find_glyph, read_console_fonts

DEFAULT_FONTS = ["/usr/share/consolefonts/Uni2-TerminusBoldVGA16.psf.gz",
                 "/usr/share/consolefonts/FullGreek-TerminusBoldVGA16.psf.gz"]

LOOK_ALIKES = {0x25BA: [0x25B6], 0x25C4: [0x25C0], 0x2219: [0x00B7], 0x03A9: [0x2126]}


def rows_of(pattern):
    return bytes(int(line.replace("#", "1").replace(".", "0"), 2) for line in pattern)


HOUSE = rows_of(["........", "........", "........", "........", "...##...", "..####..",
                 ".##..##.", "##....##", "##....##", "##....##", "########", "........",
                 "........", "........", "........", "........"])

DRAWN = {
    0x2584: bytes([0x00] * 8 + [0xFF] * 8),   # lower half block
    0x2580: bytes([0xFF] * 8 + [0x00] * 8),   # upper half block
    0x258C: bytes([0xF0] * 16),               # left half block
    0x2590: bytes([0x0F] * 16),               # right half block
    0x2588: bytes([0xFF] * 16),               # full block
    0x2591: bytes([0x22, 0x88] * 8),          # light shade
    0x2592: bytes([0x55, 0xAA] * 8),          # medium shade
    0x2593: bytes([0xDD, 0x77] * 8),          # dark shade
    0x2302: HOUSE,
    0x00A0: bytes(16),
    0x0000: bytes(16),
}


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "platform/common/vga_font.cpp"
    fonts = read_console_fonts(sys.argv[2:] or DEFAULT_FONTS)
    lines = [
        "// SPDX-License-Identifier: OFL-1.1",
        "// The 8x16 character set of the text mode, CP437 order, 16 rows per",
        "// glyph, most significant bit leftmost. Generated once by",
        "// tools/art/vga_font.py from Terminus Font 16 (bold VGA style),",
        "// Copyright (c) 2010 Dimitar Toshkov Zhekov, under the SIL Open Font",
        "// License 1.1 (platform/common/TERMINUS-OFL.txt); the block elements",
        "// and the house are drawn by the script.",
        '#include "platform/vga_font.h"',
        "",
        "// clang-format off",
        "const uint8_t VgaFont8x16[4096] = {",
    ]
    missing = []
    for code, uni in enumerate(CP437):
        if uni in DRAWN:
            rows = DRAWN[uni]
        else:
            rows = find_glyph(fonts, [uni] + LOOK_ALIKES.get(uni, []))
            if rows is None:
                missing.append(f"0x{code:02X} U+{uni:04X}")
                rows = bytes(16)
        note = f"U+{uni:04X}"
        lines.append(f"    // 0x{code:02X} {note}")
        lines.append("    " + ", ".join(f"0x{b:02X}" for b in rows) + ",")
    lines.append("};")
    lines.append("// clang-format on")
    open(out, "w", encoding="ascii").write("\n".join(lines) + "\n")
    if missing:
        sys.exit("not in the font: " + ", ".join(missing))


main()
