#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Draws picture advert 4, issue/pictures/ADVERT4.png (320x199, its own
palette): the KRO distribution site "Frost Hollow". Snow peaks under a
pale winter dawn, snow falling, the board's name in ice-blue letters and
its number, nodes and sysop on a frosted bar.

Palette: 0 black; 1..32 the dawn sky, deep blue at the top to pale rose at
the horizon; 33..48 the far peaks; 49..72 the near slopes, shadowed blue to
sunlit white; 80..95 the ice ramp of the lettering; 100 the letters' dark
outline; 101 the bar; 102 its text; 110..113 the snowflakes.

usage: tools/art/advert_frost_hollow.py [ISSUE_DIR]
"""
import math
import os
import random
import sys

import lettering as L

W, H = 320, 199
SKY, FAR, NEAR, ICE, OUTLINE, BAR, BAR_TEXT, SNOW = 1, 33, 49, 80, 100, 101, 102, 110


def lerp(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def palette():
    p = [(0, 0, 0)] * 256
    for i in range(32):
        t = i / 31
        p[SKY + i] = lerp((6, 10, 30), (50, 40, 48), t ** 1.4) if t < 0.85 else lerp((44, 36, 46), (60, 48, 44), (t - 0.85) / 0.15)
    for i in range(16):
        p[FAR + i] = lerp((18, 22, 40), (44, 46, 56), i / 15)
    for i in range(24):
        p[NEAR + i] = lerp((8, 14, 32), (62, 63, 63), (i / 23) ** 0.8)
    for i in range(16):
        p[ICE + i] = lerp((10, 26, 48), (63, 63, 63), (i / 15) ** 0.7)
    p[OUTLINE] = (2, 4, 14)
    p[BAR] = (6, 12, 28)
    p[BAR_TEXT] = (52, 60, 63)
    for i in range(4):
        v = 40 + 7 * i
        p[SNOW + i] = (v, v, 63)
    return p


def mountains(seed, peaks, wobble):
    """A range of peaks: for each column the height of the highest slope
    over it and whether that slope faces the light (the left)."""
    random.seed(seed)
    noise = [0.0] * W
    level = 0.0
    for x in range(W):
        level = level * 0.8 + (random.random() - 0.5) * wobble
        noise[x] = level
    line, lit = [], []
    for x in range(W):
        best, facing = H, True
        for (px, py, steep) in peaks:
            y = py + abs(x - px) * steep
            if y < best:
                best, facing = y, x <= px
        line.append(best + noise[x])
        lit.append(facing)
    return line, lit


def main():
    issue = sys.argv[1] if len(sys.argv) > 1 else L.ISSUE
    canvas = L.Canvas(W, H)
    canvas.palette = palette()
    for y in range(H):
        for x in range(W):
            canvas.put(x, y, SKY + min(31, L.dither(31 * min(1, y / 120), x, y)))
    far, _ = mountains(503, [(30, 84, 0.9), (120, 70, 0.8), (205, 80, 0.95), (290, 66, 0.85)], 2.0)
    near, lit = mountains(163, [(-20, 100, 0.6), (80, 96, 0.75), (170, 108, 0.7), (262, 92, 0.8),
                                (350, 100, 0.6)], 3.0)
    for x in range(W):
        for y in range(int(far[x]), H):
            level = 15 - min(15, (y - far[x]) / 3)
            canvas.put(x, y, FAR + max(0, L.dither(level, x, y)))
        for y in range(int(near[x]), H):
            depth = (y - near[x]) / 60
            light = (0.95 if lit[x] else 0.45) - depth * 0.5
            canvas.put(x, y, NEAR + max(0, min(23, L.dither(23 * light, x, y))))
    random.seed(4)
    for _ in range(160):
        x, y = random.randrange(W), random.randrange(H)
        canvas.put(x, y, SNOW + random.randrange(4))
        if random.random() < 0.3:
            for sx, sy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                canvas.put(x + sx, y + sy, SNOW)

    for text, size, top in (("FROST", 40, 10), ("HOLLOW", 40, 52)):
        mask, mw, mh = L.ttf_mask(text, "DejaVuSerif-Bold.ttf", size, tracking=2)
        left = L.centred(mw)
        canvas.stamp(L.shift(L.dilate(mask, 2), 2, 3), left, top, OUTLINE)
        canvas.stamp(L.dilate(mask, 1), left, top, OUTLINE)
        canvas.stamp(mask, left, top, lambda x, y, top=top, mh=mh: ICE + max(0, 15 - int(12 * (y - top) / mh)))

    font = L.bitmap_font(issue)
    for y in range(140, 196):
        for x in range(0, W):
            canvas.put(x, y, OUTLINE if y in (140, 195) else BAR)
    lines = [("KRO DISTRIBUTION SITE \u2219 (503) 555-0163", 144), ("2 NODES \u2219 14400 BPS \u2219 1.2 GIGS", 161),
             ("SYSOP: TALLOWJACK \u2219 FREE ACCESS FOR KRO", 178)]
    for text, top in lines:
        mask, mw, _ = L.bitmap_text_mask(text, font)
        canvas.stamp(mask, L.centred(mw), top, BAR_TEXT)
    canvas.save(os.path.join(issue, "pictures", "ADVERT4.png"))


if __name__ == "__main__":
    main()
