# SPDX-License-Identifier: MIT
"""Shot 01: Abbey of Salt, graphic adventure."""
import math

from .toolkit import W, Figure
from .common import greys, scene, verb_bar


ABBEY_ARCHES = (40, 120, 200, 280)
ABBEY_SPAN, ABBEY_SPRING, ABBEY_FLOOR = 31, 70, 118


def abbey_opening(x, y):
    """Whether (x, y) looks out through one of the cloister's arches."""
    for ax in ABBEY_ARCHES:
        dx = x + 0.5 - ax
        if abs(dx) < ABBEY_SPAN and y < ABBEY_FLOOR and (y >= ABBEY_SPRING or dx * dx + (y + 0.5 - ABBEY_SPRING) ** 2 < ABBEY_SPAN ** 2):
            return True
    return False


def abbey_view(s, sky, cloud, sun, sea, marsh, pans):
    """The world beyond the arches: a dusk sky with long clouds, the sun on
    the sea, the salt marsh with its brine pans and channels."""
    horizon, shore = 90, 97
    s.vgrad((0, 0, W, 36), sky, 0.0, 0.0)
    s.vgrad((0, 36, W, horizon), sky, 0.0, 1.0)
    for cx, cy, w, h in ((60, 30, 90, 4), (170, 22, 120, 3), (250, 46, 80, 3), (110, 58, 110, 3), (230, 66, 70, 2),
                         (20, 72, 60, 2), (300, 18, 60, 3)):
        s.shade((cx - w, cy - h, cx + w, cy + h + 1), cloud,
                lambda x, y, cy=cy, h=h: 0.25 + 0.75 * (y - cy + h) / (2 * h + 1) * (0.4 + 0.6 * cy / horizon),
                mask=lambda x, y, cx=cx, cy=cy, w=w, h=h: ((x - cx) / w) ** 2 + ((y - cy) / (h + 0.5)) ** 2 < 1)
    sx, sy = 206, horizon
    s.shade((sx - 9, sy - 9, sx + 10, sy), sun, lambda x, y: 0.5 + (sy - y) / 18,
            mask=lambda x, y: (x + 0.5 - sx) ** 2 + (y + 0.5 - sy) ** 2 < 81)
    s.line([(sx - 30, sy - 4), (sx + 26, sy - 4)], cloud[2])
    # the grey sea, the sun's road across it
    s.vgrad((0, horizon, W, shore), sea, 0.9, 0.0)
    for y in range(horizon + 1, shore, 2):
        half = 4 + (y - horizon) * 2
        for x in range(sx - half, sx + half, 4):
            s.line([(x + (y * 3) % 4, y), (x + (y * 3) % 4 + 1, y)], sun[1] if abs(x - sx) < half // 2 else sea[7])
    # the marsh: banded flats, tussocks, a channel, the rectangular brine pans
    s.shade((0, shore, W, ABBEY_FLOOR), marsh, lambda x, y: 0.25 + 0.5 * (y - shore) / (ABBEY_FLOOR - shore)
            + (0.12 if ((y - shore) // 3) % 2 else 0))
    channel = [(x, 101 + 3 * math.sin(x / 23.0) + 2 * math.sin(x / 9.0)) for x in range(0, W + 8, 8)]
    for (ax, ay), (bx, by) in zip(channel, channel[1:]):
        s.line([(ax, ay), (bx, by)], sky[12], 2)
        s.line([(ax, ay + 2), (bx, by + 2)], marsh[0])
    for k, (px, py, pw) in enumerate(((14, 107, 34), (58, 108, 26), (96, 106, 40), (150, 109, 30), (186, 106, 38),
                                      (236, 108, 30), (274, 107, 36))):
        s.rect((px - 1, py - 1, px + pw + 1, py + 5), marsh[6])
        s.vgrad((px, py, px + pw, py + 4), pans, 0.9 - (k % 3) * 0.15, 0.3)
    for y in range(shore + 2, ABBEY_FLOOR, 4):
        for x in range((y * 5) % 11, W, 11):
            if s.get(x, y) in marsh:
                s.line([(x, y), (x + 1, y - 2), (x + 2, y)], marsh[7] if y > 110 else marsh[5])
    # the sea wall along the shore, holed by the gale, the sea pouring in
    breach = range(52, 70)
    for x in range(W):
        if x in breach:
            continue
        s.line([(x, shore - 1), (x, shore + 1)], marsh[1])
        s.put(x, shore - 2, marsh[4] if x % 6 else marsh[2])
    for y in range(shore - 1, shore + 9):
        spread = (y - shore + 2) * 1.5
        s.line([(52 - spread, y), (69 + spread * 0.6, y)], sea[3 + (y + 1) % 3])
    for x in (52, 69):
        s.line([(x - 1, shore - 3), (x - 1 + (1 if x > 60 else -1), shore + 2)], marsh[0])


def abbey_cloister(s, stone, lit, floor, beam):
    """The cloister wall in shadow with its arches (their soffits catching
    the last light) and the flagged walk with the arches' light on it."""
    def wall(x, y):
        row = y // 9
        col = (x + (row % 2) * 9) // 18
        v = 0.28 + 0.3 * y / ABBEY_FLOOR + ((col * 5 + row * 3) % 4) * 0.035
        if y % 9 == 0 or (x + (row % 2) * 9) % 18 == 0:
            v -= 0.14
        elif y % 9 == 1:
            v += 0.05
        return v
    s.shade((0, 0, W, ABBEY_FLOOR), stone, wall, mask=lambda x, y: not abbey_opening(x, y))
    # the voussoirs: a ring of wedge stones round each arch, lit inside
    for ax in ABBEY_ARCHES:
        def ring(x, y, ax=ax):
            dx, dy = x + 0.5 - ax, y + 0.5 - ABBEY_SPRING
            r = math.hypot(dx, dy)
            return dy < 0 and ABBEY_SPAN <= r < ABBEY_SPAN + 6
        def ring_shade(x, y, ax=ax):
            dx, dy = x + 0.5 - ax, y + 0.5 - ABBEY_SPRING
            a = math.degrees(math.atan2(-dy, dx))
            joint = int(a) % 15 < 2
            return 0.5 + 0.18 * (math.hypot(dx, dy) < ABBEY_SPAN + 2) - (0.25 if joint else 0)
        s.shade((ax - ABBEY_SPAN - 6, ABBEY_SPRING - ABBEY_SPAN - 6, ax + ABBEY_SPAN + 7, ABBEY_SPRING), stone, ring_shade, mask=ring)
        # the soffit: the arch's thickness, warm where the sunset reaches it
        for side in (-1, 1):
            jamb = ax + side * ABBEY_SPAN
            s.shade((jamb - (3 if side > 0 else 0), ABBEY_SPRING, jamb + (3 if side < 0 else 0), ABBEY_FLOOR), lit,
                    lambda x, y, side=side: 0.35 + 0.4 * (y - ABBEY_SPRING) / 48 + (0.15 if side < 0 else -0.1))
        s.shade((ax - ABBEY_SPAN, ABBEY_SPRING - ABBEY_SPAN, ax + ABBEY_SPAN, ABBEY_SPRING), lit,
                lambda x, y, ax=ax: 0.2 + 0.5 * (y - ABBEY_SPRING + ABBEY_SPAN) / ABBEY_SPAN,
                mask=lambda x, y, ax=ax: ABBEY_SPAN - 3 <= math.hypot(x + 0.5 - ax, y + 0.5 - ABBEY_SPRING) < ABBEY_SPAN)
    # the capitals where the arches spring
    for px in (0, 80, 160, 240, 320):
        s.shade((px - 13, ABBEY_SPRING - 4, px + 13, ABBEY_SPRING + 3), stone,
                lambda x, y: 1.0 - (y - ABBEY_SPRING + 4) * 0.1)
        s.line([(px - 13, ABBEY_SPRING + 3), (px + 12, ABBEY_SPRING + 3)], stone[1])
        s.shade((px - 11, ABBEY_FLOOR - 5, px + 11, ABBEY_FLOOR), stone, lambda x, y: 0.7 - (y - ABBEY_FLOOR + 5) * 0.08)
    # the roof's beams in the dark overhead
    s.rect((0, 0, W, 6), beam[0])
    for x in range(6, W, 40):
        s.shade((x, 0, x + 10, 9), beam, lambda x_, y: 0.3 + 0.5 * (y / 9) + (0.2 if x_ == x + 1 else 0))
    # the walk: flags in perspective, the arches' light laid across them
    vx, vy = 160, 40
    rows = [118, 121, 125, 130, 136, 143, 151]

    def flag(x, y):
        row = max(k for k, r in enumerate(rows) if r <= y)
        u = (x - vx) * (vy - ABBEY_FLOOR) / (vy - y)
        joint = y in rows or int(u + row * 9) % 22 == 0
        return 0.22 + (y - ABBEY_FLOOR) / 50 + ((int(u + row * 9) // 22 + row) % 3) * 0.04 - (0.15 if joint else 0)
    s.shade((0, ABBEY_FLOOR, W, 150), floor, flag)

    def pool(x, y):
        for ax in ABBEY_ARCHES:
            grow = (y - ABBEY_FLOOR) * 0.55
            if ax - ABBEY_SPAN + 3 + grow * 0.3 <= x <= ax + ABBEY_SPAN - 3 + grow:
                return True
        return False
    s.shade((0, ABBEY_FLOOR, W, 150), lit, lambda x, y: flag(x, y) * 0.8 + 0.1 - (y - ABBEY_FLOOR) / 60, mask=pool)


def abbey_novice(s, x, y, habit, skin, cord, outline):
    """Brother Aldric, a hooded novice, looking out to the left with his
    hands in his sleeves; lit from the arches behind and to the left."""
    f = Figure(s, light=(-0.75, -0.45, 0.45))
    f.capsule((x - 6, y), (x - 2, y), 1.6, 1.6, skin, lo=0.1, hi=0.6)                    # bare feet in sandals
    f.slab([(x - 7, y - 46), (x + 6, y - 46), (x + 9, y - 20), (x + 12, y - 1), (x + 8, y + 1), (x - 11, y + 1),
            (x - 13, y - 1), (x - 9, y - 20)], habit,
           bulge=0.85, fn=lambda px, py: -0.22 * (abs(math.sin((px - x) * 0.7 + (py - y) * 0.04)) ** 3) if py > y - 26 else 0)
    f.capsule((x + 3, y - 43), (x + 4, y - 32), 3.2, 3.6, habit, lo=0.0, hi=0.7)          # the far sleeve
    f.slab([(x - 8, y - 44), (x - 3, y - 45), (x - 1, y - 34), (x + 1, y - 28), (x - 11, y - 27), (x - 10, y - 36)], habit,
           bulge=0.9, gloss=0.2)                                                           # the near sleeve, hands inside
    f.line([(x - 10, y - 28), (x, y - 29)], habit[1])
    f.capsule((x - 9, y - 25), (x + 9, y - 24), 0.9, 0.9, cord, hi=0.7)                   # the cord belt and its knots
    f.capsule((x - 5, y - 24), (x - 6, y - 8), 0.7, 0.7, cord, hi=0.7)
    for k in (y - 18, y - 13, y - 8):
        f.ellipsoid(x - 5.5 - (k - y + 18) * 0.05, k, 1.3, 1.1, cord, hi=0.8)
    f.ellipsoid(x, y - 45, 8.5, 4.5, habit, lo=0.1)                                       # the cowl on the shoulders
    f.slab([(x - 5, y - 58), (x + 2, y - 60), (x + 7, y - 54), (x + 8, y - 46), (x - 6, y - 45), (x - 8, y - 52)], habit,
           bulge=0.9, gloss=0.3)                                                           # the hood, peaked at the back
    f.ellipsoid(x - 4.5, y - 52, 3.0, 4.6, habit, lo=0.0, hi=0.15)                         # its dark inside
    f.ellipsoid(x - 5.2, y - 51.5, 2.2, 3.8, skin, lo=0.1, hi=0.75)                        # his face turned to the sea
    f.pixel(x - 7.5, y - 52, skin[4])                                                      # the tip of the nose
    f.pixel(x - 7, y - 53, skin[3])
    f.pixel(x - 5, y - 53, outline)                                                        # an eye
    f.pixel(x - 6, y - 49, skin[1])
    f.paint(outline)


def abbey_inventory_candle(s, x, y, wax, flame, outline):
    f = Figure(s)
    f.ellipsoid(x + 8, y + 15, 6, 1.6, flame, lo=0.0, hi=0.5)
    f.capsule((x + 8, y + 14), (x + 8, y + 8), 2.6, 2.6, wax, gloss=0.4)
    f.line([(x + 8, y + 6), (x + 8, y + 7)], outline)
    f.ellipsoid(x + 8, y + 3, 1.5, 2.8, flame, ambient=0.3, lo=0.0, hi=1.0)
    f.paint(outline)


def abbey_inventory_spade(s, x, y, wood, iron, outline):
    f = Figure(s)
    f.capsule((x + 13, y + 1), (x + 7, y + 9), 0.9, 0.9, wood, gloss=0.3)
    f.capsule((x + 11.5, y + 1), (x + 15, y + 2.5), 0.8, 0.8, wood)
    f.slab([(x + 6, y + 8), (x + 9, y + 10), (x + 5, y + 16), (x + 1, y + 14)], iron, bulge=0.8, gloss=0.8)
    f.paint(outline)


def abbey_inventory_bell(s, x, y, bronze, outline):
    f = Figure(s)
    f.slab([(x + 5, y + 4), (x + 11, y + 4), (x + 14, y + 13), (x + 2, y + 13)], bronze, bulge=0.9, gloss=0.9)
    f.ellipsoid(x + 8, y + 4, 3, 2, bronze, gloss=0.6)
    f.ellipsoid(x + 8, y + 14, 1.5, 1.5, bronze, lo=0.0, hi=0.4)
    f.paint(outline)


@scene(1)
def abbey_of_salt(s):
    sky = s.ramp((12, 8, 22), (26, 14, 30), (44, 22, 32), (58, 34, 28), (62, 46, 28), (63, 56, 38), n=16)
    cloud = s.ramp((10, 7, 16), (22, 13, 24), (38, 20, 28), (54, 32, 30), (62, 46, 36), n=6)
    sun = s.ramp((63, 44, 20), (63, 56, 32), (63, 62, 48), n=4)
    sea = s.ramp((8, 10, 14), (16, 18, 22), (26, 27, 30), (36, 34, 34), n=8)
    marsh = s.ramp((6, 7, 5), (14, 15, 9), (24, 24, 14), (32, 30, 18), (40, 36, 26), n=8)
    pans = s.ramp((22, 20, 26), (44, 36, 40), (58, 52, 48), n=5)
    stone = s.ramp((4, 4, 6), (12, 11, 14), (22, 20, 22), (32, 29, 29), (42, 38, 36), n=10)
    lit = s.ramp((20, 12, 10), (38, 24, 18), (52, 36, 24), (62, 50, 34), n=7)
    floor = s.ramp((5, 4, 6), (14, 12, 14), (24, 21, 21), (34, 30, 28), n=8)
    beam = s.ramp((2, 1, 1), (8, 5, 4), (16, 10, 6), n=4)
    habit = s.ramp((3, 2, 2), (9, 7, 6), (17, 13, 10), (26, 20, 14), (36, 28, 19), (48, 38, 26), n=8)
    skin = s.ramp((12, 6, 5), (28, 16, 12), (44, 28, 20), (58, 42, 30), n=6)
    cord = s.ramp((18, 16, 10), (36, 32, 20), (54, 50, 36), n=4)
    wax = s.ramp((28, 24, 14), (48, 44, 30), (62, 60, 48), n=4)
    iron = s.ramp((8, 9, 10), (22, 23, 26), (40, 41, 44), (58, 58, 60), n=4)
    bronze = s.ramp((12, 7, 2), (30, 19, 6), (48, 34, 12), (62, 54, 30), n=5)
    outline = s.colour((1, 1, 2))
    grey = greys(s, (2, 0, -1))
    text = s.colour((60, 56, 40))
    abbey_view(s, sky, cloud, sun, sea, marsh, pans)
    abbey_cloister(s, stone, lit, floor, beam)
    abbey_novice(s, 132, 149, habit, skin, cord, outline)
    verb_bar(s, 160, ["LOOK", "TAKE", "USE", "TALK", "GIVE"], grey, text,
             inventory=[lambda s, x, y: abbey_inventory_candle(s, x, y, wax, [lit[2], lit[4], lit[6], sun[1], sun[3]], outline),
                        lambda s, x, y: abbey_inventory_spade(s, x, y, cord, iron, outline),
                        lambda s, x, y: abbey_inventory_bell(s, x, y, bronze, outline)],
             label="Walk to sea wall")
