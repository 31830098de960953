#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Draws the title picture, issue/pictures/TITLE.png (320x200, its own
palette): the magazine's name in chrome letters over a starry night sky and
the limb of a moon with its glowing rim, the issue and its date in gold
beneath.

Palette: 0 black; 1..48 the sky from near-black navy to violet at the
horizon; 49..56 star greys; 64..95 the chrome ramp (sky-blue top, white
rim, dark band, warm bottom); 96..127 gold; 128..151 the moon's surface,
shadow to rim; 152..159 its atmosphere; 200 the letters' dark outline;
255 white.

usage: tools/art/title_picture.py [ISSUE_DIR]
"""
import math
import os
import random
import sys

import issue_identity
import lettering as L

W, H = 320, 200
HORIZON = 160            # where the sky reaches its violet
SKY, STARS, CHROME, GOLD, LAND, GLOW = 1, 49, 64, 96, 128, 152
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
    # the moon's surface, shadow to the lit rim: slate, then violet grey
    p[LAND:LAND + 24] = ramp([(0, (1, 1, 4)), (0.4, (8, 7, 16)), (0.75, (22, 18, 34)), (1, (44, 38, 52))], 24)
    # its atmosphere, from the sky at the horizon up to a pale cyan edge
    p[GLOW:GLOW + 8] = ramp([(0, (30, 10, 40)), (0.6, (40, 30, 56)), (1, (52, 58, 63))], 8)
    p[OUTLINE] = (2, 1, 8)
    p[WHITE] = (63, 63, 63)
    return p


def sky(canvas):
    random.seed(1993)
    for y in range(H):
        for x in range(W):
            level = min(47.0, 47.0 * (y / (HORIZON - 1)) ** 1.25)
            canvas.put(x, y, SKY + min(47, L.dither(level, x, y)))
    for _ in range(150):
        x, y = random.randrange(W), random.randrange(HORIZON - 12)
        canvas.put(x, y, STARS + random.choice([0, 0, 1, 1, 2, 3, 4]))
    for (x, y) in [(27, 18), (288, 30), (250, 96), (60, 104), (172, 10)]:
        canvas.put(x, y, WHITE)
        for d in (1, 2):
            for sx, sy in ((d, 0), (-d, 0), (0, d), (0, -d)):
                canvas.put(x + sx, y + sy, STARS + 7 - 2 * d)


PLANET_R = 560.0
PLANET_TOP = 146.0          # the limb's highest row, in the middle
PLANET_CY = PLANET_TOP + PLANET_R
CRATERS = [(34, 186, 16), (92, 163, 9), (128, 178, 13), (205, 160, 7), (238, 181, 18),
           (292, 170, 10), (64, 196, 11), (172, 194, 9), (310, 194, 8), (150, 156, 5)]


def limb(x):
    """The planet's edge: the row where its surface starts in column x."""
    return PLANET_CY - math.sqrt(PLANET_R ** 2 - (x - W / 2) ** 2)


def planet(canvas):
    """A moon's limb across the lower part, drawn as a 1993 painter would:
    an airbrushed atmosphere glow along the edge, the surface falling away
    from a lit rim into shadow in dithered steps, a few broad mare patches
    and craters squashed flat by the curve, each with a dark upper wall and a
    lit lower lip (the light comes from above and behind)."""
    def mare(x, y):
        return (0.5 + 0.25 * math.sin(x / 37.0 + y / 23.0) + 0.25 * math.sin(x / 17.0 - y / 41.0 + 2.0)
                + 0.15 * math.sin((x + 2 * y) / 9.0 + 1.0))

    for x in range(W):
        edge = limb(x)
        # the atmosphere: twelve rows above the limb, brightest at the edge
        for y in range(max(0, int(edge) - 12), int(edge) + 1):
            d = edge - y
            level = 7.0 * math.exp(-d / 3.2)
            if level > 0.3:
                canvas.put(x, y, GLOW + min(7, L.dither(level, x, y)))
        for y in range(int(edge) + 1, H):
            depth = y - edge                                   # rows below the limb
            lit = 0.85 * math.exp(-depth / 14.0) + 0.22 * max(0.0, 1 - depth / 70.0)
            lit *= 0.72 + 0.28 * mare(x, y)
            canvas.put(x, y, LAND + min(23, max(0, L.dither(23 * lit, x, y))))
    for cx, cy, r in CRATERS:
        edge = limb(cx)
        squash = max(0.18, min(0.55, (cy - edge) / 90.0))       # flatter near the limb
        ry = max(2.0, r * squash)
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(cx - r - 1, cx + r + 2):
                if not (0 <= x < W and 0 <= y < H) or y <= limb(x) + 1:
                    continue
                u, v = (x - cx) / r, (y - cy) / ry
                d = math.hypot(u, v)
                if d > 1.08:
                    continue
                here = canvas.get(x, y) - LAND
                if d > 0.9:                                    # the raised lip
                    level = here + (6 if v > 0 else 3)
                elif v < 0:                                    # the shadowed upper wall
                    level = here * (0.35 + 0.45 * (1 + v))
                else:                                          # the lit floor and lower wall
                    level = here + 3 * v
                canvas.put(x, y, LAND + min(23, max(0, L.dither(level, x, y))))


def sunrise(canvas, x):
    """The sun about to rise behind the limb: a white point on the edge, a
    halo above it and a long flat streak along the edge."""
    y = int(limb(x)) - 1
    for gy in range(y - 16, y + 1):                    # the halo above the edge
        for gx in range(x - 30, x + 31):
            r = math.hypot((gx - x) / 2.0, gy - y)
            if gy < limb(gx) and r < 16:
                level = 7.5 * (1 - r / 16) ** 1.6
                if level > 0.5:
                    canvas.put(gx, gy, max(canvas.get(gx, gy), GLOW + min(7, L.dither(level, gx, gy))))
    for d in range(-70, 71):
        level = 7 - min(7, abs(d) * 8 // 71)
        ey = int(limb(x + d)) - 1
        if level > 1:
            canvas.put(x + d, ey, max(canvas.get(x + d, ey), GLOW + level))
    for dx in (-1, 0, 1):
        canvas.put(x + dx, y, WHITE)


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
    planet(canvas)
    sunrise(canvas, 214)
    left, width, height = chrome_word(canvas, "DIGITAL", "DejaVuSans-Bold.ttf", 54, 14, tracking=2)
    glint(canvas, left + width - 6, 16, 6)
    chrome_word(canvas, "RELEASE REVIEW", "DejaVuSansCondensed-Bold.ttf", 31, 14 + height + 8)
    identity = issue_identity.read(issue)
    issue_line = "ISSUE #%d  \u2022  %s" % (identity["number"], identity["month_year"].upper())
    gold_line(canvas, issue_line, "DejaVuSans-Bold.ttf", 14, 118)
    font = L.bitmap_font(issue)
    credit, cw, _ = L.bitmap_text_mask("a KRO production", font)
    canvas.stamp(L.shift(credit, 1, 1), W - cw - 6, H - 20, 0)
    canvas.stamp(credit, W - cw - 7, H - 21, STARS + 6)
    canvas.save(os.path.join(issue, "pictures", "TITLE.png"))


if __name__ == "__main__":
    main()
