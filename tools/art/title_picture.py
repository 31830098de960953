#!/usr/bin/python3
"""Draws the title picture, issue/pictures/TITLE.png (320x200, its own
palette): the magazine's name in chrome letters over a starry night sky and
a glowing grid floor, the issue and its date in gold beneath.

Palette: 0 black; 1..48 the sky from near-black navy to violet at the
horizon; 49..56 star greys; 64..95 the chrome ramp (sky-blue top, white
rim, dark band, warm bottom); 96..127 gold; 128..159 the floor and its
grid lines; 200 the letters' dark outline; 255 white.

usage: tools/art/title_picture.py [ISSUE_DIR]
"""
import math
import os
import random
import sys

import lettering as L

W, H = 320, 200
HORIZON = 132
SKY, STARS, CHROME, GOLD, FLOOR = 1, 49, 64, 96, 128
OUTLINE, WHITE = 200, 255


def lerp(a, b, t):
    return tuple(round(a[i] + (b[i] - a[i]) * t) for i in range(3))


def ramp(stops, n):
    """n colours through the (position, colour) stops."""
    out = []
    for i in range(n):
        t = i / (n - 1)
        colour = stops[-1][1]
        for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
            if p0 <= t <= p1:
                colour = lerp(c0, c1, (t - p0) / (p1 - p0) if p1 > p0 else 0)
                break
        out.append(colour)
    return out


def palette():
    p = [(0, 0, 0)] * 256
    sky = ramp([(0, (0, 0, 5)), (0.55, (4, 5, 24)), (0.85, (18, 6, 34)), (1, (34, 10, 40))], 48)
    p[SKY:SKY + 48] = sky
    p[STARS:STARS + 8] = [(v, v, min(63, v + 4)) for v in (14, 21, 28, 35, 42, 49, 56, 63)]
    chrome = ramp([(0, (22, 34, 54)), (0.44, (60, 62, 63)), (0.5, (63, 63, 63)), (0.52, (12, 8, 10)),
                   (0.62, (30, 16, 8)), (0.85, (58, 40, 14)), (1, (63, 58, 36))], 32)
    p[CHROME:CHROME + 32] = chrome
    p[GOLD:GOLD + 32] = ramp([(0, (24, 10, 0)), (0.5, (56, 36, 4)), (0.8, (63, 56, 20)), (1, (63, 63, 50))], 32)
    p[FLOOR:FLOOR + 16] = ramp([(0, (10, 2, 16)), (1, (2, 0, 6))], 16)      # floor, far to near
    p[FLOOR + 16:FLOOR + 32] = ramp([(0, (20, 4, 28)), (1, (63, 20, 60))], 16)  # grid, dim to bright
    p[OUTLINE] = (2, 1, 8)
    p[WHITE] = (63, 63, 63)
    return p


def sky(canvas):
    random.seed(1993)
    for y in range(HORIZON):
        for x in range(W):
            level = 47.0 * (y / (HORIZON - 1)) ** 1.25
            canvas.put(x, y, SKY + min(47, L.dither(level, x, y)))
    for _ in range(150):
        x, y = random.randrange(W), random.randrange(HORIZON - 12)
        canvas.put(x, y, STARS + random.choice([0, 0, 1, 1, 2, 3, 4]))
    for (x, y) in [(27, 18), (288, 30), (250, 96), (60, 104), (172, 10)]:
        canvas.put(x, y, WHITE)
        for d in (1, 2):
            for sx, sy in ((d, 0), (-d, 0), (0, d), (0, -d)):
                canvas.put(x + sx, y + sy, STARS + 7 - 2 * d)


def floor(canvas):
    cx = W / 2
    for y in range(HORIZON, H):
        depth = (y - HORIZON + 1) / (H - HORIZON)       # 0 far .. 1 near
        z = 40.0 / (y - HORIZON + 0.8)                  # distance into the floor
        base = FLOOR + min(15, int(depth * 15.99))
        for x in range(W):
            u = (x - cx) * z / 14.0
            # lines closer together than a few pixels are left out: far off
            # the floor is a haze, not a moire
            line_u = z < 4.5 and abs(u - round(u)) * 14.0 / z < 0.6
            line_z = z < 14 and abs(z - round(z)) < 0.03 * z + 0.02
            index = base
            if line_u or line_z:
                glow = min(15, L.dither(15 * depth ** 0.7 + 1, x, y))
                index = FLOOR + 16 + glow
            canvas.put(x, y, index)
    for x in range(W):
        canvas.put(x, HORIZON, FLOOR + 31)


def chrome_word(canvas, text, face, size, top, tracking=1):
    pixels, width, height = L.ttf_mask(text, face, size, tracking)
    left = L.centred(width)
    canvas.stamp(L.shift(L.dilate(pixels, 2), 3, 3), left, top, 0)
    canvas.stamp(L.dilate(pixels, 1), left, top, OUTLINE)

    def shade(x, y):
        t = (y - top) / max(1, height - 1)
        return CHROME + min(31, max(0, L.dither(31 * t, x, y)))

    canvas.stamp(pixels, left, top, shade)
    # a rim of light along the upper left edges
    for (x, y) in pixels:
        if (x - 1, y) not in pixels or (x, y - 1) not in pixels:
            t = y / max(1, height - 1)
            if t < 0.48:
                canvas.put(left + x, top + y, CHROME + 15)
    return left, width, height


def gold_line(canvas, text, face, size, top, tracking=1):
    pixels, width, height = L.ttf_mask(text, face, size, tracking)
    left = L.centred(width)
    canvas.stamp(L.shift(L.dilate(pixels, 1), 2, 2), left, top, 0)
    canvas.stamp(L.dilate(pixels, 1), left, top, OUTLINE)
    canvas.stamp(pixels, left, top, lambda x, y: GOLD + min(31, 8 + int(23 * (1 - (y - top) / height))))
    return height


def glint(canvas, x, y, length):
    for d in range(-length, length + 1):
        level = 7 - min(7, abs(d) * 8 // (length + 1))
        canvas.put(x + d, y, STARS + level)
        canvas.put(x, y + d, STARS + level)
    canvas.put(x, y, WHITE)


def main():
    issue = sys.argv[1] if len(sys.argv) > 1 else L.ISSUE
    canvas = L.Canvas(W, H)
    canvas.palette = palette()
    sky(canvas)
    floor(canvas)
    left, width, height = chrome_word(canvas, "DIGITAL", "DejaVuSans-Bold.ttf", 54, 14, tracking=2)
    glint(canvas, left + width - 6, 16, 6)
    chrome_word(canvas, "RELEASE REVIEW", "DejaVuSansCondensed-Bold.ttf", 31, 14 + height + 8)
    gold_line(canvas, "ISSUE #6  \u2022  AUGUST 1993", "DejaVuSans-Bold.ttf", 14, 118)
    font = L.bitmap_font(issue)
    credit, cw, _ = L.bitmap_text_mask("a KRO production", font)
    canvas.stamp(L.shift(credit, 1, 1), W - cw - 6, H - 20, 0)
    canvas.stamp(credit, W - cw - 7, H - 21, STARS + 6)
    canvas.save(os.path.join(issue, "pictures", "TITLE.png"))


if __name__ == "__main__":
    main()
