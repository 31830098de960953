#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Draws the scroller strip, issue/pictures/SCROLLER.png: 219x8 pixels in the
main palette's yellow ramp (entries 101..112, dark to bright) and black.
The magazine's name in its own 6x6 glyph font, lit bright at the top and
darker below with a dark drop shadow, between two diamond studs.

usage: tools/art/scroller_strip.py [ISSUE_DIR]
"""
import os
import sys

import issue_identity
import lettering as L

W, H = 219, 8
NAME = "DIGITAL RELEASE REVIEW"  # then the issue's number
ROW_SHADE = [112, 111, 110, 109, 108, 107]  # glyph rows 0..5, bright top
SHADOW = 102


def read_main_palette(issue):
    entries = []
    for line in open(os.path.join(issue, "palettes", "MAIN.pal")):
        line = line.split("#")[0].split()
        if line:
            entries.append(tuple(int(v) for v in line))
    return entries


def diamond(canvas, cx):
    for dy, half in enumerate([0, 1, 2, 3, 2, 1, 0]):
        for dx in range(-half, half + 1):
            shade = 112 - abs(dx) - abs(dy - 3)
            canvas.put(cx + dx, dy, shade)


def main():
    issue = sys.argv[1] if len(sys.argv) > 1 else L.ISSUE
    canvas = L.Canvas(W, H)
    canvas.palette = read_main_palette(issue)
    pixels, width, _ = L.glyph2_text_mask("%s #%d" % (NAME, issue_identity.read(issue)["number"]), L.glyph_font2(issue))
    left = (W - width) // 2
    canvas.stamp(L.shift(pixels, 1, 1), left, 0, SHADOW)
    canvas.stamp(pixels, left, 0, lambda x, y: ROW_SHADE[y])
    diamond(canvas, left - 9)
    diamond(canvas, left + width + 8)
    canvas.save(os.path.join(issue, "pictures", "SCROLLER.png"))


if __name__ == "__main__":
    main()
