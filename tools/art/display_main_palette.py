#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes issue/palettes/MAIN.pal, the main palette of menus and pages.

usage: tools/art/display_main_palette.py [OUT.pal]
The fixed ranges are the roles other parts of the program draw with; only
entries 35..49 are free colours.
"""
import sys


def main_palette():
    p = [None] * 256
    notes = {}
    p[0] = (0, 0, 0)
    notes[0] = "black"
    levels = [63, 55, 47, 39, 31]
    for k, level in enumerate(levels):
        p[1 + k] = (0, level, 0)
        p[6 + k] = (0, 0, level)
        p[11 + k] = (level, 0, 0)
    notes[1], notes[6], notes[11] = "text colour 1: green, bright top to dark bottom", "text colour 2: blue", "text colour 3: red"
    for k, grey in enumerate([35, 31, 27, 23, 19]):
        p[16 + k] = (grey, grey, grey)
    notes[16] = "text colour 4: grey"
    for k in range(10):
        p[21 + k] = (63 - 5 * k, 0, 0)
    notes[21] = "reds: colour 9 and the score bars"
    p[31] = (40, 40, 40)
    p[32], p[33], p[34] = (63, 63, 63), (48, 48, 48), (33, 33, 33)
    notes[32] = "panel light, face and shadow; the greys of glyph font 2"
    # Free colours: 35 a dark grey that ends the grey band 31..35, a cyan
    # band 36..40 and an orange band 41..45 shaded like the text colours,
    # then four accents.
    p[35] = (24, 24, 24)
    for k, level in enumerate(levels):
        p[36 + k] = (0, level, level)
        p[41 + k] = (level, level * 2 // 3, 0)
    p[46] = (56, 20, 56)   # magenta
    p[47] = (36, 14, 50)   # violet
    p[48] = (40, 26, 12)   # brown
    p[49] = (63, 58, 40)   # cream
    notes[35] = "free colours: dark grey, cyan band, orange band, magenta, violet, brown, cream"
    for i in range(50, 101):
        p[i] = (0, 0, i - 40)
    notes[50] = "page backdrop: blue ramp"
    for k in range(15):
        p[101 + k] = (7 + 4 * k, 7 + 4 * k, 0)
    notes[101] = "scroller: yellow ramp"
    for i in range(116, 121):
        p[i] = (0, 0, 0)
    for k in range(9):
        p[121 + k] = (0, 0, 1 + k)
    notes[116], notes[121] = "black", "dark blues"
    p[130] = p[131] = (63, 0, 0)
    notes[130] = "menu backdrop colours"
    for i in range(132, 256):
        p[i] = ((i - 132) // 2, 0, 0)
    notes[132] = "menu backdrop: red ramp"
    return p, notes


def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "issue/palettes/MAIN.pal"
    p, notes = main_palette()
    lines = ["# The main palette of menus, pages and the options screen: 256 lines",
             "# \"R G B\" of 6-bit DAC values (0..63), entry 0 first. '#' starts a",
             "# comment. Written by tools/art/display_main_palette.py.", ""]
    for i, (r, g, b) in enumerate(p):
        if i in notes:
            lines.append(f"# {i}: {notes[i]}")
        lines.append(f"{r} {g} {b}")
    open(out, "w").write("\n".join(lines) + "\n")


if __name__ == "__main__":
    main()
