# SPDX-License-Identifier: MIT
"""Shot 17: Cobalt Lancer, vertical scrolling shoot-em-up."""
import math

from .toolkit import H, W, Figure, banded_shade
from .common import scene


def lancer_platform(s, x, y, r, deck, glass, lights, outline, shadow):
    """A round platform of the ocean city seen from above: a deck on the
    water, a glass dome, its windows lit in rings."""
    s.shade((int(x - r + 4), int(y - r * 0.8 + 5), int(x + r + 5), int(y + r * 0.8 + 6)), [shadow], lambda px, py: 0,
            mask=lambda px, py: ((px - x - 4) / r) ** 2 + ((py - y - 5) / (r * 0.8)) ** 2 < 1 and (px + py) % 2 == 0)
    f = Figure(s)
    f.ellipsoid(x, y, r, r * 0.8, deck, lo=0.0, hi=0.9)
    f.ellipsoid(x, y, r * 0.62, r * 0.5, glass, gloss=1.0)
    f.paint(outline)
    for k in range(int(r * 1.2)):
        a = k * 2 * math.pi / int(r * 1.2)
        s.put(int(x + math.cos(a) * r * 0.8), int(y + math.sin(a) * r * 0.64), lights[k % 2])


def lancer_boss(s, cx, cy, armour, steel, core, outline):
    """The level's boss: an armoured crab half the width of the screen, its
    shell of riveted plates with a spiked rim, two great claws open, eyes on
    stalks and a glowing core in its back."""
    b = Figure(s, light=(-0.4, -0.6, 0.7))
    for side in (-1, 1):
        for k in range(3):                                                 # the legs
            hip = (cx + side * 30, cy + 2 + k * 7)
            knee = (cx + side * (50 + k * 6), cy + 10 + k * 10)
            foot = (cx + side * (54 + k * 6), cy + 24 + k * 10)
            b.capsule(hip, knee, 3.2, 2.4, steel, gloss=0.6)
            b.capsule(knee, foot, 2.4, 1.0, steel, gloss=0.6)
        arm = (cx + side * 44, cy - 4)
        b.capsule((cx + side * 34, cy - 8), arm, 5.0, 4.5, steel, gloss=0.6)
        claw = (cx + side * 64, cy + 26)
        b.capsule(arm, (cx + side * 60, cy + 14), 5.0, 6.0, steel, gloss=0.6)
        b.ellipsoid(claw[0], claw[1] - 4, 11, 13, armour, gloss=0.9)
        for finger, lean in ((-1, -5), (1, 6)):                            # the pincer, open
            base = (claw[0] + finger * side * 6, claw[1] + 6)
            tip = (claw[0] + finger * side * 8 + side * lean * 0.3, claw[1] + 26)
            b.capsule(base, tip, 4.0, 1.0, armour, gloss=0.8)
    for side in (-1, 1):                                                   # eyes on their stalks
        b.capsule((cx + side * 14, cy + 10), (cx + side * 21, cy + 23), 1.6, 1.4, steel)
    b.ellipsoid(cx, cy + 14, 26, 7, steel, lo=0.1, hi=0.6, mask=lambda x, y: y > cy + 14)
    ox, oy, rx, ry = cx, cy - 6, 50, 26

    def shell(x, y):
        u, v = (x + 0.5 - ox) / rx, (y + 0.5 - oy) / ry
        d = u * u + v * v
        if d < 1:
            return True
        # the spikes round the front of the rim
        if v > 0.15 and d < 1.8:
            a = math.atan2(v, u)
            return abs((a * 7 / math.pi) % 1 - 0.5) * 2 * 0.75 > d - 1
        return False

    def plates(x, y):
        u, v = (x + 0.5 - ox) / rx, (y + 0.5 - oy) / ry
        d = min(1.0, u * u + v * v)
        h = 16 * math.sqrt(1 - d)
        seam = abs(((u + 1) * 3.5) % 1 - 0.5)
        h -= 2.2 * math.exp(-(seam / 0.06) ** 2) * (1 - d)
        h -= 1.8 * math.exp(-((math.sqrt(d) - 0.62) / 0.05) ** 2)
        return h
    b.relief((ox - rx - 8, oy - ry - 2, ox + rx + 9, oy + ry + 12), shell, plates, armour, ambient=0.08, gloss=0.6, depth=0.9,
             tone=lambda x, y: 0.35 if (x - ox) % 14 == 7 and (y - oy) % 8 == 0 else 0)
    b.paint(outline)
    glow = Figure(s)
    glow.ellipsoid(cx, cy - 10, 9, 6.5, core, ambient=0.2, gloss=1.0)
    for side in (-1, 1):
        glow.ellipsoid(cx + side * 21, cy + 24, 2.8, 2.6, core, ambient=0.5, gloss=1.0)
    glow.paint(outline)


def lancer_fighter(s, x, y, hull, canopy, flame, outline):
    """The Cobalt Lancer: a swept blue fighter, wing cannons either side."""
    f = Figure(s, light=(-0.5, -0.6, 0.6))
    f.slab([(x, y - 22), (x + 4, y - 10), (x + 20, y + 4), (x + 20, y + 8), (x + 5, y + 6), (x + 3, y + 12), (x - 3, y + 12),
            (x - 5, y + 6), (x - 20, y + 8), (x - 20, y + 4), (x - 4, y - 10)], hull, bulge=0.85, gloss=0.9)
    f.slab([(x - 1, y - 20), (x + 1, y - 20), (x + 2, y + 8), (x - 2, y + 8)], hull, bulge=0.5, lo=0.6, hi=1.0)
    for side in (-1, 1):
        f.capsule((x + side * 14, y - 6), (x + side * 14, y + 6), 1.6, 1.8, hull, gloss=0.9)
        f.slab([(x + side * 6, y + 4), (x + side * 9, y + 4), (x + side * 10, y + 12), (x + side * 7, y + 12)], hull, bulge=0.6, lo=0.2)
    f.ellipsoid(x, y - 7, 2.4, 5, canopy, gloss=1.0)
    for side in (-1, 1):
        f.ellipsoid(x + side * 2, y + 14, 1.6, 3.5, flame, ambient=0.9)
    f.paint(outline)


@scene(17)
def cobalt_lancer(s):
    sea = s.ramp((1, 3, 10), (2, 8, 18), (4, 14, 26), (8, 22, 34), (14, 30, 42), (24, 40, 50), n=12)
    foam = s.ramp((20, 38, 46), (36, 52, 56), n=2)
    deck = s.ramp((6, 8, 12), (14, 18, 24), (24, 30, 36), (36, 42, 48), (50, 54, 58), n=8)
    glass = s.ramp((4, 12, 16), (8, 26, 30), (16, 42, 44), (40, 60, 58), (60, 63, 63), n=6)
    beacon = s.ramp((24, 2, 2), (46, 6, 4), (63, 24, 14), (63, 54, 44), n=4)
    lights = [s.colour((63, 54, 20)), s.colour((40, 63, 56))]
    cloud = s.ramp((22, 30, 40), (34, 42, 50), (46, 52, 58), (58, 62, 63), n=6)
    armour = s.ramp((8, 3, 3), (18, 7, 5), (30, 12, 8), (42, 20, 12), (52, 30, 18), (60, 42, 28), (63, 56, 44), n=14)
    steel = s.ramp((4, 4, 8), (10, 10, 18), (18, 18, 28), (28, 28, 38), (40, 40, 50), (56, 56, 63), n=8)
    core = s.ramp((26, 0, 26), (48, 8, 50), (63, 30, 63), (63, 56, 63), n=5)
    hull = s.ramp((1, 3, 12), (4, 8, 26), (8, 16, 40), (14, 26, 52), (24, 38, 60), (40, 50, 63), (58, 62, 63), n=10)
    canopy = s.ramp((18, 4, 2), (46, 22, 4), (63, 50, 16), (63, 62, 44), n=4)
    laser = s.ramp((8, 30, 40), (20, 50, 60), (44, 62, 63), (63, 63, 63), n=4)
    flame = s.ramp((40, 16, 0), (63, 44, 8), (63, 63, 40), n=3)
    bullet = s.ramp((40, 4, 30), (63, 28, 56), (63, 58, 63), n=3)
    spark = s.ramp((63, 40, 8), (63, 60, 30), n=2)
    outline = s.colour((0, 1, 4))
    shadow = s.colour((1, 2, 8))
    hudback = s.ramp((2, 2, 8), (6, 6, 16), (12, 12, 26), n=3)
    hud = s.colour((63, 63, 40))
    label = s.colour((40, 50, 63))
    bar = s.ramp((10, 24, 6), (24, 46, 10), (44, 62, 20), n=4)
    charge = s.ramp((10, 20, 40), (24, 44, 60), (50, 62, 63), n=4)

    # the alien ocean in long swells, scrolling under us
    def swell(x, y):
        return 0.52 + 0.3 * math.sin(y / 9.0 + 1.4 * math.sin(x / 31.0)) + 0.12 * math.sin(y / 3.5 + x / 57.0) - y / 900
    banded_shade(s, (0, 0, 260, H), sea, swell, soft=0.15)
    for y in range(4, H, 9):
        for x in range((y * 7) % 23, 260, 23):
            if swell(x, y) > 0.62:
                s.line([(x, y), (x + 3, y)], foam[(x // 23) % 2])
    # the ocean city: platforms on the water joined by causeways
    platforms = [(40, 150, 16), (96, 182, 12), (190, 160, 18), (228, 112, 12), (30, 92, 11), (142, 122, 10), (210, 40, 10),
                 (60, 30, 9)]
    for (ax, ay, _), (bx, by, _) in zip(platforms, platforms[1:]):
        if abs(ax - bx) + abs(ay - by) < 120:
            s.line([(ax + 3, ay + 4), (bx + 3, by + 4)], shadow, 3)
            s.line([(ax, ay), (bx, by)], deck[2], 3)
            s.line([(ax, ay - 1), (bx, by - 1)], deck[5])
    for x, y, r in platforms:
        lancer_platform(s, x, y, r, deck, glass, lights, outline, shadow)
    for x, y, r in platforms[::2]:                              # masts with their warning lights
        mast = Figure(s)
        mast.capsule((x + r * 0.5, y - r * 0.2), (x + r * 0.5 + 3, y - r * 0.2 - 7), 1.0, 0.8, deck, gloss=0.6)
        mast.ellipsoid(x + r * 0.5 + 3, y - r * 0.2 - 8, 1.8, 1.8, beacon, ambient=0.5, gloss=1.0)
        mast.paint(outline)
    # the parallax clouds of level three, thin enough to see the city through
    for cx, cy, w, h in ((60, 120, 46, 9), (210, 76, 40, 8), (150, 188, 50, 8)):
        puff = Figure(s)
        for k in range(4):
            puff.ellipsoid(cx - w * 0.6 + k * w * 0.4, cy + (k % 2) * 3 - 2, w * 0.45, h, cloud, ambient=0.1)
        puff.thin(lambda px, py: (px + py) % 2 == 0)
        puff.paint()
    # the boss and its spread of shots
    lancer_boss(s, 130, 40, armour, steel, core, outline)
    for k in range(7):
        a = math.radians(60 + k * 10)
        for j in (1, 2):
            bx, by = 130 + math.cos(a) * (30 + j * 22), 52 + math.sin(a) * (30 + j * 22)
            b = Figure(s)
            b.ellipsoid(bx, by, 2.6, 2.6, bullet, ambient=0.3, gloss=1.0)
            b.paint(outline)
    # the Cobalt Lancer firing its twin lasers into the boss's belly
    fx, fy = 124, 168
    for side in (-1, 1):
        lx = fx + side * 14
        s.shade((lx - 2, 64, lx + 3, fy - 8), laser, lambda x, y, lx=lx: 1.0 - abs(x - lx) * 0.3 - (fy - y) / 900)
        for k in range(3):
            s.put(lx + (k - 1) * 2, 62 - k % 2, spark[k % 2])
        hit = Figure(s)
        hit.ellipsoid(lx, 62, 4, 3, spark, ambient=0.9)
        hit.paint()
    lancer_fighter(s, fx, fy, hull, canopy, flame, outline)

    # the panel: scores, the weapon's level, the lance's charge, ships left
    s.shade((260, 0, W, H), hudback, lambda x, y: 0.5 + (0.5 if x == 261 else 0) - (0.5 if x == 260 else 0))
    s.text(264, 6, "1UP", label)
    s.text(264, 16, "082400", hud)
    s.text(264, 34, "HI", label)
    s.text(264, 44, "150000", hud)
    s.text(264, 66, "WEAPON", label)
    for k in range(5):
        s.shade((266 + k * 10, 78, 274 + k * 10, 88), bar if k < 3 else hudback, lambda x, y: 0.9 - (y - 78) / 12)
    s.small(266, 92, "LV 3", hud)
    s.text(264, 108, "LANCE", label)
    s.rect((265, 119, 315, 127), outline)
    s.shade((266, 120, 302, 126), charge, lambda x, y: 0.3 + (x - 266) / 50 + (0.2 if y == 121 else 0))
    s.text(264, 140, "SHIPS", label)
    for k in range(3):
        ship = Figure(s, light=(-0.5, -0.6, 0.6))
        sx, sy = 272 + k * 15, 160
        ship.slab([(sx, sy - 7), (sx + 6, sy + 4), (sx, sy + 2), (sx - 6, sy + 4)], hull, bulge=0.8, gloss=0.8)
        ship.paint(outline)
