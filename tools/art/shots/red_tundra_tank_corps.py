# SPDX-License-Identifier: MIT
"""Shot 42: Red Tundra Tank Corps, tank war game."""
import math

from .toolkit import H, W, BandedFigure, Figure, banded_shade
from .common import greys, scene, topdown_vehicle


@scene(42)
def red_tundra(s):
    snow = s.ramp((34, 38, 46), (48, 52, 58), (60, 62, 63), n=8)
    ice = s.ramp((20, 30, 42), (36, 46, 56), (52, 58, 63), n=6)
    birch = s.ramp((6, 10, 6), (14, 20, 12), (26, 30, 20), n=4)
    bark = s.ramp((30, 30, 28), (60, 60, 58), n=3)
    red = s.ramp((16, 4, 2), (38, 10, 6), (56, 22, 14), (63, 44, 36), n=6)
    blue = s.ramp((4, 6, 14), (12, 18, 32), (26, 34, 50), (46, 52, 60), n=6)
    metal = s.ramp((8, 8, 10), (26, 26, 30), (44, 44, 48), n=4)
    track = s.ramp((4, 4, 4), (14, 14, 14), n=3)
    timber = s.ramp((10, 6, 4), (26, 16, 8), (40, 28, 16), n=4)
    fire = s.ramp((40, 10, 0), (60, 36, 4), (63, 60, 30), n=4)
    smoke = s.ramp((10, 10, 12), (24, 24, 26), (36, 36, 38), n=4)
    shadow = s.colour((26, 30, 40))
    outline = s.colour((2, 2, 4))
    arrow = s.colour((60, 14, 8))
    grey = greys(s)
    text = s.colour((60, 60, 54))
    # snowfield with drifts, the frozen river winding across it
    # drifts in broad bands, with wind ridges laid across them by hand
    banded_shade(s, (0, 0, 250, H), snow, lambda x, y: 0.66 + 0.16 * math.sin(x / 19.0 + y / 27.0), soft=0.15)
    for row, y in enumerate(range(8, H, 16)):
        for x in range((row % 2) * 20 + 4, 250, 40):
            s.line([(x, y + 1), (x + 4, y), (x + 10, y)], snow[7])
            s.line([(x + 3, y + 1), (x + 11, y + 1)], snow[2])
    pts = [(0, 40), (60, 60), (110, 50), (160, 90), (200, 80), (250, 120)]
    s.line(pts, snow[1], 13)
    s.line(pts, ice[1], 10)
    s.line(pts, ice[3], 6)
    s.line([(p[0], p[1] - 1) for p in pts], ice[5], 1)
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):               # cracks in the ice
        for t in (0.3, 0.7):
            x, y = int(ax + (bx - ax) * t), int(ay + (by - ay) * t)
            s.line([(x - 2, y - 2), (x, y), (x + 1, y + 2)], ice[0])
    # the birch wood: pale trunks with dark marks under thin crowns
    for _ in range(70):
        x, y = s.rng.randrange(0, 130), s.rng.randrange(108, 200)
        s.ellipse((x - 1, y + 3, x + 5, y + 6), shadow)
        f = BandedFigure(s)                                    # crowns in flat steps of green
        f.ellipsoid(x, y, 4, 3.5, birch)
        f.paint(outline)
        s.line([(x, y + 2), (x, y + 5)], bark[2])
        s.put(x, y + 4, bark[0])
    # the burning village
    for k, (x, y) in enumerate(((176, 150), (192, 160), (208, 148), (222, 164), (186, 176))):
        f = Figure(s)
        f.slab([(x, y), (x + 12, y), (x + 12, y + 8), (x, y + 8)], timber, bulge=0.5)
        f.line([(x, y + 4), (x + 12, y + 4)], timber[0])
        f.paint(outline)
        if k != 3:
            s.shade((x + 1, y - 1, x + 11, y + 8), fire, lambda px, py, x=x, y=y: 0.9 - math.hypot(px - x - 6, py - y - 3) / 7,
                    mask=lambda px, py, x=x, y=y: math.hypot(px - x - 6, py - y - 3) < 5)
            for j in range(4):
                s.ellipse_shade((x + 2 + j * 4, y - 10 - j * 8, x + 10 + j * 5, y - 4 - j * 8), smoke)
    # our platoon with its orders, and the enemy column across the river
    for x, y in ((40, 20), (60, 32), (46, 44)):
        topdown_vehicle(s, x, y, red, metal, track, red, outline, shadow, 14, 10, True, 1)
        s.line([(x + 14, y + 2), (x + 32, y + 11)], arrow, 2)
        s.poly([(x + 31, y + 7), (x + 37, y + 13), (x + 29, y + 15)], arrow)
    for x, y in ((200, 30), (212, 46), (224, 22)):
        topdown_vehicle(s, x, y, blue, metal, track, blue, outline, shadow, 14, 10, True, -1)
    s.panel((250, 0, W, H), grey)
    s.small(256, 6, "1ST PLT", text)
    for i, (k, v) in enumerate([("TANKS", "3"), ("FUEL", "64"), ("AMMO", "80"), ("MORALE", "+")]):
        s.small(256, 22 + i * 12, k, text)
        s.small(314 - len(v) * 7, 22 + i * 12, v, red[2])
    s.panel((256, 180, 314, 196), grey)
    s.small(266, 185, "ORDERS", text)
