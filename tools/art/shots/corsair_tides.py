# SPDX-License-Identifier: MIT
"""Shots 18, 19: Corsair Tides, strategy game."""
import math

from .toolkit import H, W
from .common import greys, scene


def sailing_ship(s, x, y, hull, sail, flag, size=1.0, heading=1):
    hw = int(14 * size)
    s.poly([(x - hw, y), (x + hw, y), (x + hw - 4 * size, y + 5 * size), (x - hw + 3 * size, y + 5 * size)], hull)
    s.line([(x, y), (x, y - 20 * size)], hull)
    s.poly([(x - 9 * size, y - 3 * size), (x + 9 * size, y - 3 * size), (x + 7 * size, y - 17 * size), (x - 7 * size, y - 17 * size)], sail)
    s.rect((int(x), int(y - 24 * size), int(x + 6 * size), int(y - 20 * size)), flag)


@scene(18)
def corsair_chart(s):
    sea = s.ramp((34, 36, 30), (50, 50, 40), n=6)
    land = s.ramp((38, 30, 16), (54, 46, 28), n=6)
    palm = s.colour((16, 26, 10))
    ink = s.colour((22, 14, 8))
    hull = s.colour((20, 12, 6))
    sail = s.colour((58, 56, 48))
    flags = [s.colour((54, 8, 6)), s.colour((8, 14, 44)), s.colour((10, 36, 10))]
    grey = greys(s, (4, 2, -2))
    text = s.colour((62, 56, 40))
    # the chart's sea: parchment washed darker at the edges
    s.shade((0, 0, 224, H), sea, lambda x, y: 0.62 - 0.3 * max(abs(x - 112) / 112, abs(y - 100) / 100) ** 3)
    for y in range(6, H, 12):
        for x in range(s.rng.randrange(8), 224, 20):
            s.line([(x, y), (x + 3, y - 1), (x + 6, y)], sea[1])
    islands = [(40, 40, 26, 16), (150, 60, 34, 20), (80, 130, 30, 18), (180, 160, 24, 14), (30, 170, 16, 10)]
    for x, y, rx, ry in islands:
        s.ellipse((x - rx - 3, y - ry - 3, x + rx + 3, y + ry + 3), sea[0])
        s.ellipse_shade((x - rx, y - ry, x + rx, y + ry), land, lo=0.3)
        for _ in range(5):
            px, py = x + s.rng.randrange(-rx // 2, rx // 2 + 1), y + s.rng.randrange(-ry // 2, ry // 2 + 1)
            s.line([(px, py), (px, py - 4)], ink)
            s.line([(px - 3, py - 5), (px + 3, py - 3)], palm)
            s.line([(px + 3, py - 5), (px - 3, py - 3)], palm)
    names = ["Port Sable", "Isla Cana", "Ron Key", "Bahia", ""]
    for (x, y, rx, ry), name in zip(islands, names):
        s.text(x - len(name) * 4, y + ry + 4, name, ink)
    for a, b in (((40, 40), (150, 60)), ((150, 60), (80, 130)), ((80, 130), (180, 160))):
        steps = int(math.hypot(b[0] - a[0], b[1] - a[1]) // 5)
        for k in range(steps):
            t = k / steps
            s.put(int(a[0] + (b[0] - a[0]) * t), int(a[1] + (b[1] - a[1]) * t), ink)
    for (x, y), f in zip(((100, 52), (110, 100), (140, 150)), flags):
        sailing_ship(s, x, y, hull, sail, f, 0.6)
    # compass rose
    s.line([(200, 10), (200, 40)], ink)
    s.line([(185, 25), (215, 25)], ink)
    s.poly([(200, 8), (203, 25), (197, 25)], flags[0])
    s.panel((226, 0, W, H), grey)
    s.text(232, 6, "PORT SABLE", text)
    s.panel((230, 18, 316, 120), grey, inset=True)
    for i, (good, buy, sell) in enumerate([("SUGAR", 12, 16), ("RUM", 31, 38), ("TOBACCO", 22, 27), ("CLOTH", 9, 11), ("POWDER", 40, 52)]):
        s.small(234, 24 + i * 18, good, text)
        s.small(262, 32 + i * 18, "%2d" % buy, flags[2])
        s.small(290, 32 + i * 18, "%2d" % sell, flags[0])
    s.small(232, 128, "GOLD 1,420", text)
    s.small(232, 142, "HOLD 60/80", text)
    for i, label in enumerate(["BUY", "SELL", "SAIL"]):
        s.panel((232, 156 + i * 14, 312, 168 + i * 14), grey)
        s.small(258, 159 + i * 14, label, text)


@scene(19)
def corsair_battle(s):
    sea = s.ramp((2, 10, 20), (10, 28, 38), n=8)
    hull = s.ramp((12, 6, 2), (36, 20, 8), n=5)
    deck = s.ramp((28, 20, 10), (48, 38, 20), n=4)
    sail = s.ramp((40, 40, 34), (62, 62, 56), n=4)
    smoke = s.ramp((20, 20, 22), (52, 52, 52), n=5)
    fire = s.colour((63, 48, 10))
    hud = s.colour((62, 58, 40))
    bar = s.ramp((10, 26, 8), (30, 60, 20), n=4)
    black = s.colour((2, 2, 4))
    # open sea: one flat blue with staggered rows of wave crests, light over shadow
    s.rect((0, 0, W, H), sea[3])
    for row, y in enumerate(range(6, H, 14)):
        for x in range((row % 2) * 16, W, 32):
            s.line([(x, y + 1), (x + 3, y), (x + 8, y), (x + 11, y + 1)], sea[6])
            s.line([(x + 2, y + 2), (x + 9, y + 2)], sea[1])

    def brig(cx, cy, angle):
        ca, sa = math.cos(angle), math.sin(angle)
        def rot(px, py):
            return (cx + px * ca - py * sa, cy + px * sa + py * ca)
        s.poly_shade([rot(-40, 0), rot(-30, -12), rot(30, -12), rot(46, 0), rot(30, 12), rot(-30, 12)], hull, lambda x, y: 0.6)
        s.poly_shade([rot(-28, -8), rot(28, -8), rot(36, 0), rot(28, 8), rot(-28, 8)], deck, lambda x, y: 0.5 + ((int(x) + int(y)) % 4 == 0) * 0.3)
        for mx in (-14, 14):
            s.poly_shade([rot(mx - 4, -18), rot(mx + 4, -18), rot(mx + 4, 18), rot(mx - 4, 18)], sail, lambda x, y: 0.8)
        for gx in range(-24, 30, 10):
            s.put(*map(int, rot(gx, 12)), black)
            s.put(*map(int, rot(gx, -12)), black)
        return rot
    rot_a = brig(100, 120, -0.3)
    rot_b = brig(230, 70, -0.25)
    for gx in range(-20, 30, 10):
        x, y = rot_a(gx, -14)
        for k in range(3):
            s.ellipse_shade((x - 5 + k * 6, y - 6 - k * 6, x + 5 + k * 6, y + 2 - k * 6), smoke)
        s.ellipse((x - 2, y - 2, x + 2, y + 2), fire)
    for x, y in ((160, 96), (180, 88), (200, 80)):
        s.ellipse((x - 1, y - 1, x + 1, y + 1), black)
    for _ in range(10):
        x, y = s.rng.randrange(150, 200), s.rng.randrange(40, 130)
        s.ellipse((x - 2, y - 1, x + 2, y + 1), sea[7])
    s.rect((0, 180, W, H), black)
    s.text(4, 186, "MORALE", hud)
    s.bar((60, 185, 160, 194), 0.64, bar, sea[0])
    s.text(180, 186, "WIND", hud)
    s.poly([(230, 190), (252, 184), (248, 190), (252, 196)], hud)
    s.text(262, 186, "NE 3", hud)
