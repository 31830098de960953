# SPDX-License-Identifier: MIT
"""Shot 38: Mech Siege 2050, giant robot combat."""
import math

from .toolkit import H, W, banded_shade
from .common import scene


def flat_box(s, x, y, w, h, d, ramp, outline, lit=(5, 3, 1)):
    """A box of flat-shaded faces, as the game's polygons draw it: the front
    face, the top and the right side, each one shade of its ramp."""
    front, top, side = (ramp[i] for i in lit)
    s.poly([(x + d, y - d), (x + w + d, y - d), (x + w, y), (x, y)], top, outline)
    s.poly([(x + w, y), (x + w + d, y - d), (x + w + d, y + h - d), (x + w, y + h)], side, outline)
    s.poly([(x, y), (x + w, y), (x + w, y + h), (x, y + h)], front, outline)


def smoke_column(s, x, y, height, greys, fire, lean=0.3):
    """A column of smoke from a fire, in flat-shaded puffs, lit from the left,
    the flames at its foot."""
    for k in range(height // 6):
        r = 4 + k * 0.9
        cx, cy = x + k * k * lean * 0.2 + 3 * math.sin(k), y - k * 6
        s.ellipse((cx - r, cy - r * 0.8, cx + r, cy + r * 0.8), greys[1 + (k % 2)])
        s.ellipse((cx - r, cy - r * 0.8, cx + r * 0.3, cy + r * 0.2), greys[3 + (k % 2)])
    for k, (dx, hgt) in enumerate(((-4, 10), (0, 16), (4, 11), (-1, 7))):
        s.poly([(x + dx - 3, y + 2), (x + dx, y + 2 - hgt), (x + dx + 3, y + 2)], fire[k % 3])


@scene(38)
def mech_siege(s):
    sky = s.ramp((26, 10, 8), (44, 20, 12), (56, 32, 18), (62, 46, 28), n=10)
    desert = s.ramp((16, 5, 3), (28, 10, 5), (40, 16, 8), (50, 24, 12), (58, 34, 18), n=8)
    mesa = s.ramp((12, 4, 4), (22, 8, 6), (34, 14, 8), (46, 22, 12), (54, 30, 16), n=6)
    walker = s.ramp((6, 7, 9), (14, 15, 18), (24, 26, 30), (34, 36, 40), (44, 46, 50), (54, 56, 58), n=6)
    paint = s.ramp((20, 14, 2), (34, 26, 4), (46, 36, 8), (56, 46, 14), (62, 56, 24), (63, 62, 40), n=6)
    dome = s.ramp((20, 28, 30), (32, 40, 42), (44, 52, 52), (56, 60, 58), n=4)
    greys = s.ramp((10, 9, 9), (20, 18, 18), (30, 28, 27), (40, 38, 36), (50, 48, 46), n=5)
    fire = s.ramp((63, 30, 0), (63, 48, 8), (63, 62, 32), n=3)
    metal = s.ramp((3, 3, 4), (8, 8, 10), (14, 14, 17), (22, 22, 26), (30, 31, 35), (40, 41, 45), n=6)
    glass = s.ramp((2, 8, 6), (4, 16, 12), n=2)
    hud = s.colour((63, 34, 10))
    lock = s.colour((63, 16, 12))
    heat = s.ramp((40, 20, 0), (63, 36, 0), (63, 10, 0), n=4)
    outline = s.colour((2, 1, 1))
    horizon = 88
    # the hazy sky in bands, the plain in flat strips towards the horizon
    banded_shade(s, (0, 0, W, horizon), sky, lambda x, y: 0.15 + 0.85 * y / horizon, soft=0.2)
    for k in range(12):
        y0 = horizon + int(k * k * 0.75)
        y1 = horizon + int((k + 1) * (k + 1) * 0.75)
        s.rect((0, y0, W, y1), desert[min(7, 1 + k // 2 + (k % 2))])
    for k in range(-8, 9):                                              # the polygon grid of the plain
        s.line([(160 + k * 8, horizon), (160 + k * 70, H)], desert[2])
    # mesas on the horizon, lit face and shaded face
    for x, w, h in ((8, 60, 22), (92, 40, 14), (250, 70, 26)):
        s.poly([(x, horizon), (x + 8, horizon - h), (x + w * 0.6, horizon - h), (x + w * 0.6, horizon)], mesa[3])
        s.poly([(x + w * 0.6, horizon - h), (x + w, horizon), (x + w * 0.6, horizon)], mesa[1])
    # the town's dome far off, smoke from the breach in its wall
    s.draw.pieslice((132, horizon - 22, 176, horizon + 22), 180, 360, fill=dome[1], outline=outline)
    s.draw.pieslice((136, horizon - 19, 160, horizon + 19), 200, 270, fill=dome[3])
    for k in range(6):
        s.rect((120 + k * 12, horizon - 5, 130 + k * 12, horizon), mesa[4] if k != 3 else mesa[0])
    smoke_column(s, 160, horizon - 2, 40, greys, fire, lean=0.5)
    # a wrecked militia buggy burning in the foreground
    flat_box(s, 84, 124, 26, 9, 5, walker, outline)
    s.poly([(88, 124), (94, 116), (104, 116), (106, 124)], walker[2], outline)
    smoke_column(s, 98, 122, 90, greys, fire)
    for fx, fy in ((126, 104), (262, 98), (70, 100)):                  # more fires out on the plain
        smoke_column(s, fx, fy, 30, greys, fire, lean=0.8)
    # the company's war walker behind a rock, its rocket pod firing
    wx, wy = 222, 60
    for side, lean in ((-1, -6), (1, 4)):                               # legs: thigh, knee, shin, foot
        kx = wx + side * 12 + lean
        s.poly([(wx + side * 6, wy + 14), (wx + side * 12, wy + 14), (kx + side * 4, wy + 34), (kx - side * 3, wy + 34)],
               walker[3 if side < 0 else 2], outline)
        s.poly([(kx - side * 3, wy + 34), (kx + side * 4, wy + 34), (kx + side * 2, wy + 54), (kx - side * 4, wy + 54)],
               walker[4 if side < 0 else 2], outline)
        s.poly([(kx - 7, wy + 54), (kx + 7, wy + 54), (kx + 9, wy + 58), (kx - 9, wy + 58)], walker[1], outline)
    s.poly([(186, 122), (196, 110), (234, 111), (252, 122)], mesa[2], outline)   # the rock he fires from behind
    s.poly([(196, 110), (212, 105), (234, 111)], mesa[4], outline)
    flat_box(s, wx - 16, wy - 6, 32, 20, 6, paint, outline)            # the hull, in company yellow
    s.rect((wx - 10, wy, wx + 10, wy + 4), glass[0])
    s.line([(wx - 9, wy + 1), (wx - 2, wy + 1)], glass[1])
    flat_box(s, wx + 18, wy - 16, 14, 10, 4, walker, outline)           # the rocket pod on its shoulder
    for k in range(3):
        s.rect((wx + 20 + k * 4, wy - 14, wx + 22 + k * 4, wy - 11), outline)
    for k, (tx, ty) in enumerate(((176, 34), (140, 52), (118, 24))):    # rockets in flight, smoke behind
        px, py = wx + 24, wy - 16
        for j in range(12):
            t = j / 11
            x = px + (tx - px) * t
            y = py + (ty - py) * t - 14 * math.sin(t * math.pi)
            r = 1 + (1 - t) * 3
            s.ellipse((x - r, y - r, x + r, y + r), greys[2 + (j % 2)])
        s.ellipse((tx - 2, ty - 2, tx + 2, ty + 2), fire[2])
        s.line([(tx + 2, ty), (tx + 5, ty)], fire[0])
    # the cockpit: struts and the console, flat-shaded, swaying with the step
    s.poly([(0, 0), (34, 0), (58, 140), (0, 150)], metal[2], outline)
    s.poly([(0, 0), (20, 0), (40, 140), (0, 146)], metal[3])
    s.poly([(W, 0), (W - 34, 0), (W - 58, 140), (W, 150)], metal[1], outline)
    s.poly([(0, 0), (W, 0), (W, 8), (0, 12)], metal[2], outline)
    for y in range(20, 140, 18):
        s.put(10 + y // 7, y, metal[5])
        s.put(W - 12 - y // 7, y, metal[4])
    s.poly([(0, 140), (W, 136), (W, H), (0, H)], metal[1], outline)
    s.poly([(0, 140), (W, 136), (W, 142), (0, 146)], metal[4])
    for k, x in enumerate((20, 244)):                                  # the two console screens
        s.rect((x, 150, x + 56, 194), outline)
        s.rect((x + 2, 152, x + 54, 192), glass[0])
    for k in range(5):                                                  # the radar sweep on the left one
        a = math.radians(200 + k * 12)
        s.line([(48, 188), (48 + math.cos(a) * 26, 188 + math.sin(a) * 26)], glass[1])
    s.rect((50, 168, 53, 171), lock)
    s.text(248, 156, "RKT 20", hud)
    s.text(248, 168, "CAN 10", hud)
    s.text(248, 180, "LAS OK", hud)
    # the sights on the walker, locked
    s.ellipse((140, 40, 180, 80), None, outline=hud)
    s.line([(130, 60), (150, 60)], hud)
    s.line([(170, 60), (190, 60)], hud)
    s.line([(160, 30), (160, 50)], hud)
    s.rect((wx - 22, wy - 22, wx + 36, wy + 62), None, outline=lock)
    s.text(wx - 22, wy - 32, "LOCK", lock)
    s.text(86, 152, "HEAT", hud)
    s.rect((86, 164, 232, 172), outline)
    s.hgrad((87, 165, 87 + int(144 * 0.68), 171), heat, 0.0, 1.0)
    s.text(86, 180, "SPD 54  HDG 088", hud)
