#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Draws picture advert 2, issue/pictures/ADVERT2.png (320x199, its own
palette): the KRO courier headquarters board "Nightjar Station". A radio
mast and a low skyline against a moonlit night, the board's name in amber
neon, its number, nodes and sysop on a dark sign below.

Palette: 0 black; 1..40 the night sky, teal at the horizon to black; 41..48
the moon; 56..71 the amber neon from its faint glow to its white-hot core;
80 the silhouettes; 81 their lit windows; 90 the mast's red light; 96..103
star greys; 110 the sign's face; 111 its frame.

usage: tools/art/advert_nightjar_station.py [ISSUE_DIR]
"""
import math
import os
import random
import sys

import lettering as L

W, H = 320, 199
SKY, MOON, NEON, SILHOUETTE, WINDOW, RED, STAR, SIGN, FRAME = 1, 41, 56, 80, 81, 90, 96, 110, 111


def palette():
    p = [(0, 0, 0)] * 256
    for i in range(40):
        t = i / 39
        p[SKY + i] = (round(2 + 4 * t * t), round(3 + 17 * t * t), round(8 + 22 * t * t))
    for i in range(8):
        v = 40 + 3 * i
        p[MOON + i] = (v, v, min(63, v - 4 + i))
    for i in range(16):
        t = i / 15
        p[NEON + i] = (round(20 + 43 * min(1, t * 1.3)), round(6 + 40 * t ** 1.6 + 17 * t ** 6),
                       round(2 + 50 * t ** 5))
    p[SILHOUETTE] = (1, 2, 5)
    p[WINDOW] = (50, 42, 16)
    p[RED] = (63, 8, 4)
    for i in range(8):
        v = 20 + 6 * i
        p[STAR + i] = (v, v, min(63, v + 6))
    p[SIGN] = (3, 2, 6)
    p[FRAME] = (36, 22, 6)
    return p


def sky(canvas, horizon):
    random.seed(612)
    for y in range(horizon):
        for x in range(W):
            canvas.put(x, y, SKY + min(39, L.dither(39 * (y / horizon) ** 1.6, x, y)))
    for _ in range(110):
        x, y = random.randrange(W), random.randrange(horizon - 30)
        canvas.put(x, y, STAR + random.randrange(8))
    # the moon: a lit disc with a few darker seas
    mx, my, r = 262, 34, 17
    for y in range(my - r, my + r + 1):
        for x in range(mx - r, mx + r + 1):
            d = math.hypot(x - mx, y - my)
            if d <= r:
                sea = 0.5 + 0.5 * math.sin(x * 0.45) * math.cos(y * 0.38 + 1)
                level = 7 * (1 - 0.55 * (d / r) ** 3) - 2.2 * sea
                canvas.put(x, y, MOON + max(0, min(7, L.dither(level, x, y))))


def skyline(canvas, horizon):
    random.seed(187)
    x = 0
    while x < W:
        width = random.randint(14, 34)
        height = random.randint(10, 38)
        for bx in range(x, min(W, x + width)):
            for by in range(horizon - height, H):
                canvas.put(bx, by, SILHOUETTE)
        for wy in range(horizon - height + 3, horizon - 2, 4):
            for wx in range(x + 2, x + width - 2, 4):
                if random.random() < 0.22:
                    canvas.put(wx, wy, WINDOW)
                    canvas.put(wx + 1, wy, WINDOW)
        x += width + random.randint(0, 3)
    # the mast: a tapering lattice with its red light at the top
    base_x, top_y = 58, 18
    for y in range(top_y, horizon):
        half = 1 + (y - top_y) * 9 // (horizon - top_y)
        canvas.put(base_x - half, y, SILHOUETTE)
        canvas.put(base_x + half, y, SILHOUETTE)
        if (y - top_y) % 8 < 1 or abs(((y - top_y) % 8) - 4) < 1:
            for x in range(base_x - half, base_x + half + 1):
                canvas.put(x, y, SILHOUETTE)
        step = (y - top_y) % 8
        canvas.put(base_x - half + step * half // 4, y, SILHOUETTE)
    for y in range(top_y - 8, top_y):
        canvas.put(base_x, y, SILHOUETTE)
    for dy in range(-1, 2):
        for dx in range(-1, 2):
            canvas.put(base_x + dx, top_y - 9 + dy, RED)


def neon(canvas, pixels, left, top):
    for radius, level in ((4, 1), (3, 3), (2, 6), (1, 10)):
        canvas.stamp(L.dilate(pixels, radius), left, top, NEON + level)
    canvas.stamp(pixels, left, top, NEON + 15)


def main():
    issue = sys.argv[1] if len(sys.argv) > 1 else L.ISSUE
    canvas = L.Canvas(W, H)
    canvas.palette = palette()
    horizon = 118
    sky(canvas, horizon)
    skyline(canvas, horizon)
    font = L.bitmap_font(issue)

    for text, size, top in (("NIGHTJAR", 36, 40), ("STATION", 26, 80)):
        mask, mw, _ = L.ttf_mask(text, "DejaVuSans-Bold.ttf", size, tracking=3)
        neon(canvas, mask, L.centred(mw) + 14, top)

    for y in range(124, 194):
        for x in range(14, 306):
            edge = x in (14, 305) or y in (124, 193)
            inner = x in (16, 303) or y in (126, 191)
            canvas.put(x, y, FRAME if edge or inner else SIGN)
    head, hw, _ = L.bitmap_text_mask("KRO COURIER HEADQUARTERS", font)
    canvas.stamp(head, L.centred(hw), 130, NEON + 12)
    phone, pw, _ = L.ttf_mask("(612) 555-0187", "DejaVuSansMono-Bold.ttf", 18)
    canvas.stamp(phone, L.centred(pw), 149, NEON + 15)
    info, iw, _ = L.bitmap_text_mask("3 NODES \u2219 V.32BIS \u2219 SYSOP: HEXMOTH", font)
    canvas.stamp(info, L.centred(iw), 172, NEON + 11)
    canvas.save(os.path.join(issue, "pictures", "ADVERT2.png"))


if __name__ == "__main__":
    main()
