# SPDX-License-Identifier: MIT
"""Shots 18, 19: Corsair Tides, strategy game."""
import math

from .toolkit import H, W, BandedFigure, Figure, banded_level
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
    # the company's convoys on the routes it covers, and the corsairs'
    # last sighting, inked in red with the date
    corsair_sail = s.colour((10, 8, 8))
    sailing_ship(s, 196, 110, hull, corsair_sail, flags[0], 0.6)
    s.ellipse((184, 92, 210, 116), None, outline=flags[0])
    s.small(176, 120, "12 JUN", flags[0])
    # compass rose
    s.line([(200, 10), (200, 40)], ink)
    s.line([(185, 25), (215, 25)], ink)
    s.poly([(200, 8), (203, 25), (197, 25)], flags[0])
    s.panel((226, 0, W, H), grey)
    s.text(232, 6, "PORT SABLE", text)
    s.panel((230, 18, 316, 120), grey, inset=True)
    s.small(234, 21, "COVER", text)
    s.small(255, 30, "RISK", text)
    s.small(287, 30, "RATE", text)
    for i, (cargo, risk, rate) in enumerate([("SUGAR", 2, 6), ("RUM", 3, 9), ("TOBACCO", 2, 7), ("CLOTH", 1, 4),
                                              ("POWDER", 5, 21)]):
        s.small(234, 40 + i * 16, cargo, text)
        s.small(268, 47 + i * 16, "%d" % risk, flags[2] if risk < 3 else flags[0])
        s.small(290, 47 + i * 16, "%2d%%" % rate, text)
    s.small(232, 128, "FUNDS 1,420", text)
    s.small(232, 142, "AT SEA   6", text)
    for i, label in enumerate(["COVER", "ESCORT", "CHART"]):
        s.panel((232, 156 + i * 14, 312, 168 + i * 14), grey)
        s.small(272 - (len(label) * 7 - 1) // 2, 159 + i * 14, label, text)


def topdown_ship(s, cx, cy, angle, length, hull, deck, canvas, flag, outline, shadow, masts=2, broken=False):
    """A square-rigged ship seen from above, heading angle (0 is east): a
    shaded hull and deck, the sails bellied towards the bow across the
    yards, a streamer at the masthead; its shadow falls down and right."""
    ca, sa = math.cos(angle), math.sin(angle)

    def rot(px, py):
        return (cx + px * ca - py * sa, cy + px * sa + py * ca)

    beam = length * 0.3
    f = BandedFigure(s, light=(-0.6, -0.6, 0.55), soft=0.1)
    half = length / 2
    f.slab([rot(half, 0), rot(half * 0.55, -beam / 2), rot(-half * 0.8, -beam / 2), rot(-half, -beam * 0.34),
            rot(-half, beam * 0.34), rot(-half * 0.8, beam / 2), rot(half * 0.55, beam / 2)], hull, bulge=0.9, gloss=0.4)
    f.slab([rot(half * 0.8, 0), rot(half * 0.45, -beam * 0.36), rot(-half * 0.75, -beam * 0.36),
            rot(-half * 0.85, 0), rot(-half * 0.75, beam * 0.36), rot(half * 0.45, beam * 0.36)], deck, bulge=0.5,
           fn=lambda x, y: -0.18 if int((x - cx) * -sa + (y - cy) * ca + 40) % 3 == 0 else 0)
    spots = [half * 0.2, -half * 0.3] if masts == 2 else [0.0]
    if broken:
        spots = spots[1:]
    span = beam * 1.05
    for k, mx in enumerate(spots):
        belly, depth = length * 0.1, length * 0.17
        outer = [rot(mx + belly * (1 - (i / 8) ** 2), (i / 8) * span) for i in range(-8, 9)]
        inner = [rot(mx - depth + belly * 0.6 * (1 - (i / 8) ** 2), (i / 8) * span * 0.92) for i in range(8, -9, -1)]
        f.slab(outer + inner, canvas, bulge=1.0, gloss=0.7, lo=0.25)
        f.line([rot(mx - 1.5, -span - 1), rot(mx - 1.5, span + 1)], outline)
    top = rot(spots[-1] - 2, 0)
    f.pixel(top[0], top[1], outline)
    for k in range(5):                                                       # the streamer, blown downwind
        px, py = rot(spots[-1] - 3 - k, -1 - k * 0.6)
        f.pixel(px, py, flag)
    for (x, y) in list(f.px):                                               # its shadow on the water, solid
        if (x + 3, y + 3) not in f.px:
            s.put(x + 3, y + 3, shadow)
    f.paint(outline)
    return rot


def shoal_depth(x, y):
    """Depth of the water over the banks, 0 at the sand's edge: a channel
    winding from the bottom left to the top right between two banks."""
    c = 100 - (x - 160) * 0.42 + 14 * math.sin(x / 37.0)
    d = 1 - abs(y - c) / 72.0
    d += 0.1 * math.sin(x / 23.0 + y / 31.0) + 0.03 * math.sin(x / 7.0 - y / 11.0)
    for bx, by, r in ((256, 140, 34), (60, 40, 30)):                         # sandbars in the fairway
        d -= max(0.0, 1 - math.hypot((x - bx) / r, (y - by) / (r * 0.55))) * 1.2
    return d


@scene(19)
def corsair_battle(s):
    deep = s.ramp((2, 12, 20), (4, 22, 30), (8, 34, 40), (16, 46, 46), (30, 54, 50), n=9)
    sand = s.ramp((30, 24, 12), (42, 34, 18), (52, 44, 26), (58, 52, 34), (62, 58, 44), n=7)
    wet = s.ramp((22, 20, 14), (30, 28, 20), (38, 36, 26), n=3)
    foam = s.colour((58, 62, 60))
    hull = s.ramp((8, 4, 2), (18, 10, 4), (30, 18, 8), (42, 28, 14), (52, 38, 20), n=12)
    deck = s.ramp((26, 18, 8), (38, 28, 14), (50, 40, 22), (58, 50, 32), n=8)
    canvas = s.ramp((24, 24, 22), (38, 38, 34), (50, 50, 46), (58, 58, 54), (63, 63, 60), n=12)
    black_sail = s.ramp((6, 6, 8), (14, 14, 16), (24, 24, 26), (34, 34, 36), (44, 42, 40), n=9)
    smoke = s.ramp((20, 20, 22), (34, 34, 36), (46, 46, 48), (58, 58, 58), n=8)
    fire = s.ramp((50, 20, 2), (63, 44, 8), (63, 60, 36), n=3)
    blue, red = s.colour((16, 30, 62)), s.colour((60, 8, 6))
    hud = s.colour((62, 58, 40))
    outline = s.colour((2, 3, 4))
    shadow = s.colour((1, 8, 14))
    black = s.colour((2, 2, 4))
    tide_ramp = s.ramp((6, 20, 40), (16, 40, 58), (40, 56, 63), n=3)

    # the water over the banks, the sand where the ebb has bared it, a wet
    # rim and a line of surf along every edge
    def paint(x, y):
        d = shoal_depth(x, y)
        if d > 0.08:
            return deep[1] if d > 0.45 else banded_level(s, deep, x, y, 1.05 - d * 1.8, soft=0.0)
        if d > -0.02:
            return foam
        if d > -0.12:
            return banded_level(s, wet, x, y, 0.3 - d * 3, soft=0.0)
        return sand[5] if d < -0.5 else banded_level(s, sand, x, y, 0.45 - d * 0.6, soft=0.0)
    for y in range(180):
        for x in range(W):
            s.px[x, y] = paint(x, y)
    for _ in range(20):                                                        # ripples on the channel
        x, y = s.rng.randrange(0, W - 6), s.rng.randrange(0, 176)
        if shoal_depth(x, y) > 0.3 and shoal_depth(x + 5, y) > 0.3:
            s.line([(x, y), (x + 2, y - 1), (x + 4, y)], deep[7])
    # the convoy coming up the channel: two merchantmen behind their escort
    topdown_ship(s, 66, 150, -0.5, 54, hull, deck, canvas, blue, outline, shadow)
    topdown_ship(s, 130, 114, -0.45, 54, hull, deck, canvas, blue, outline, shadow)
    rot = topdown_ship(s, 192, 80, -0.42, 40, hull, deck, canvas, blue, outline, shadow, masts=1)
    # one corsair aground on the bar, her foremast gone over the side
    wreck = topdown_ship(s, 258, 140, 0.5, 48, hull, deck, black_sail, red, outline, shadow, broken=True)
    s.line([wreck(8, 0), wreck(14, 16), wreck(16, 22)], hull[1], 2)
    for k in range(7):                                                         # her crew over the side, wading
        px, py = wreck(-10 + k * 4, 14 + (k % 2) * 3)
        s.put(int(px), int(py), outline)
    # the other corsair firing across the escort's bow from the channel mouth
    enemy = topdown_ship(s, 272, 36, 2.55, 40, hull, deck, black_sail, red, outline, shadow)
    for k, gx in enumerate((-8, -1, 6)):
        x, y = enemy(gx, 9)
        for j in range(3):
            banded = (x - 5 - j * 5, y + 1 + j * 3, x + 5 - j * 5, y + 9 + j * 3)
            s.ellipse_shade(banded, smoke, lo=0.3)
        s.ellipse((x - 2, y - 1, x + 2, y + 3), fire[1])
        s.put(int(x), int(y) + 1, fire[2])
    for x, y in ((232, 58), (220, 66), (209, 73)):                             # the shot in flight
        s.ellipse((x - 1, y - 1, x + 1, y + 1), black)
    for r in (3, 5):                                                           # and a splash short of the escort
        s.ellipse((200 - r, 70 - r // 2, 200 + r, 70 + r // 2), None, outline=foam)
    # escort's reply, a broadside just fired
    for gx in (-6, 2, 10):
        x, y = rot(gx, -7)
        s.ellipse_shade((x - 4, y - 9, x + 5, y - 1), smoke, lo=0.3)

    s.rect((0, 180, W, H), black)
    s.line([(0, 180), (W, 180)], hud)
    s.text(4, 186, "TIDE", hud)
    s.rect((40, 185, 122, 195), outline)
    s.hgrad((41, 186, 41 + int(80 * 0.38), 194), tide_ramp, 0.0, 1.0)
    s.poly([(128, 184), (134, 184), (131, 194)], hud)
    s.text(138, 186, "EBB", hud)
    s.text(180, 186, "WIND", hud)
    s.poly([(230, 190), (252, 184), (248, 190), (252, 196)], hud)
    s.text(262, 186, "NE 3", hud)
