#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Compares the picture in a window's screenshot with a headless shot.

usage: window_compare.py MODE REFERENCE.png SCREEN.ppm X Y W H [FIRST LAST]

MODE says how the window places the picture in its W x H area at X, Y:
`sharp` fills the largest 4:3 rectangle, `integer` the largest whole
multiple of 320x240; both centre it. A 320x200 reference (graphics) is
compared pixel by pixel at the centres of its pixels, rows FIRST to LAST
(default all); at most 64 may differ. A 640x400 reference (text) is
compared by text rows FIRST to LAST (1-based, default 1 to 25): the picture
is scaled back to 640x400 and each row's mean difference must stay small,
since the scaling blends the one-pixel strokes of the font. Around the
picture everything must be black. Prints the figure and exits 0 when the
screens agree, 1 when not.
"""
import sys
from PIL import Image, ImageChops, ImageStat


def picture_rectangle(mode, x0, y0, w, h):
    if mode == "integer":
        scale = min(w // 320, h // 240)
        pw, ph = (320 * scale, 240 * scale) if scale else (w, w * 3 // 4)
    elif w * 3 <= h * 4:
        pw, ph = w, w * 3 // 4
    else:
        pw, ph = h * 4 // 3, h
    return x0 + (w - pw) // 2, y0 + (h - ph) // 2, pw, ph


def main():
    mode, reference, screen_file = sys.argv[1:4]
    x0, y0, w, h = map(int, sys.argv[4:8])
    ref = Image.open(reference).convert("RGB")
    screen = Image.open(screen_file).convert("RGB")
    left, top, pw, ph = picture_rectangle(mode, x0, y0, w, h)
    # The bars around the picture are black.
    area = screen.crop((x0, y0, x0 + w, y0 + h))
    area.paste((0, 0, 0), (left - x0, top - y0, left - x0 + pw, top - y0 + ph))
    if area.convert("L").point(lambda v: 255 if v > 8 else 0).getbbox():
        print("the bars are not black")
        return 1
    picture = screen.crop((left, top, left + pw, top + ph))
    if ref.size == (320, 200):
        first, last = (int(sys.argv[8]), int(sys.argv[9])) if len(sys.argv) > 9 else (0, 199)
        # Nearest neighbour samples each reference pixel at its centre.
        difference = ImageChops.difference(ref, picture.resize((320, 200), Image.NEAREST))
        worst = difference.crop((0, first, 320, last + 1)).convert("L").point(lambda v: 255 if v > 8 else 0)
        bad = worst.histogram()[255]
        print(bad)
        return 0 if bad <= 64 else 1
    first, last = (int(sys.argv[8]), int(sys.argv[9])) if len(sys.argv) > 9 else (1, 25)
    difference = ImageChops.difference(ref, picture.resize((640, 400), Image.BOX))
    worst = 0.0
    for row in range(first, last + 1):
        stat = ImageStat.Stat(difference.crop((0, (row - 1) * 16, 640, row * 16)))
        worst = max(worst, sum(stat.mean) / 3)
    print(f"{worst:.1f}")
    return 0 if worst <= 10 else 1

sys.exit(main())
