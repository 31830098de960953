# SPDX-License-Identifier: MIT
"""Shot 30: Hex Marshals, fantasy war game."""
import math

from .toolkit import H, W, BandedFigure, banded_shade
from .common import greys, scene

HEX_R = 14                       # centre to corner of a hex, pointy side up
HEX_DX, HEX_DY = 24, 21          # centre to centre along a row, row to row
MAP_W = 244

# The unit pictures printed on the counters, 16x14, facing right: 'o' the
# ink line, 'b'/'B' the side's colour, the rest the unit's own colours.
KNIGHT = [
    "..........s.....",
    ".....bb...s.....",
    "....bosso.s.....",
    "....oSsso.s.....",
    ".....oSo..s.....",
    "...oosssoks..oo.",
    "..obboSssoo.ohHo",
    "..obBbossso.ohho",
    "..obBbhhhhhhhhHo",
    "ooobbhhhhhhhhooo",
    "ohooHhhhhhhhho..",
    "oo..oHhhhhHHo...",
    "...oHo.oo.oHo...",
    "...oo.....oo....",
]
ARCHER = [
    "......oo........",
    ".....oggo..wo...",
    ".....okko...wo..",
    "....ooGkoo..wo..",
    "...ogggggkkkyo..",
    "...ogGgggo..wo..",
    "....ogggo...wo..",
    "....oGGGo..wo...",
    ".....oggo..o....",
    "....og.go.......",
    "....og.go.......",
    "....oH.Ho.......",
    "...oHo.oHo......",
    "................",
]
SPEARMAN = [
    "...........s....",
    "......ooo..s....",
    ".....osSso.s....",
    ".....okkko.s....",
    "...oooSsoookk...",
    "..obbboSsso.s...",
    "..obBbossso.s...",
    "..obBbosSso.s...",
    "..obbbossso.s...",
    "...ooooSSo..s...",
    ".....oS.So..s...",
    ".....oS.So......",
    "....oSo.oSo.....",
    "................",
]
DRAGON = [
    "..o.......o.....",
    ".oRo.....oRo....",
    ".oRRo...oRrRo...",
    "..oRRo.oRrRRo...",
    "..oRrRooRrRo..o.",
    "...oRrrrrRo..oRo",
    "....orrrrrooorre",
    "..oorrrRrrrrrrrF",
    ".orrroorrrrRrro.",
    "orRo..oDrooDro..",
    "oDo..oDo..oDo...",
    ".o....o....o....",
]


def hex_centre(col, row):
    return 12 + col * HEX_DX + (HEX_DX // 2 if row % 2 else 0), 12 + row * HEX_DY


def hex_corners(cx, cy, r=HEX_R):
    return [(cx + r * math.cos(math.radians(a)), cy + r * math.sin(math.radians(a))) for a in range(30, 390, 60)]


def terrain_of(col, row):
    """The land of the scenario: a river winding down the map, a ridge of
    hills, woods either side, a keep on the road."""
    river = 4.6 + math.sin(row / 1.7) * 1.6
    if abs(col - river) < 0.55:
        return "w"
    if (col, row) == (7, 2):
        return "k"
    if (col - 8) ** 2 + (row - 6) ** 2 < 3 or (col, row) in ((1, 1), (2, 0)):
        return "h"
    if (col * 7 + row * 3) % 5 == 0 or (col, row) in ((0, 5), (1, 6), (0, 7), (9, 1)):
        return "f"
    return "g"


def draw_hex(s, cx, cy, kind, land, line):
    pts = hex_corners(cx, cy)
    s.poly(pts, land[kind][1])
    if kind == "g":
        for dx, dy in ((-6, -3), (4, -6), (5, 4), (-3, 6)):
            s.line([(cx + dx, cy + dy), (cx + dx + 1, cy + dy - 1)], land["g"][2])
    elif kind == "w":
        for dy in (-5, 1, 7):
            for dx in (-6, 1):
                s.line([(cx + dx, cy + dy), (cx + dx + 2, cy + dy - 1), (cx + dx + 4, cy + dy)], land["w"][2])
    elif kind == "h":
        for hx, hy, r in ((-5, 4, 6), (4, 1, 6)):
            hx, hy = cx + hx, cy + hy
            inside = lambda x, y, hx=hx, hy=hy, r=r: y <= hy and (x - hx) ** 2 + (y - hy) ** 2 * 2.2 <= r * r
            banded_shade(s, (hx - r, hy - r, hx + r + 1, hy + 1), land["h"],
                         lambda x, y, hx=hx, hy=hy, r=r: 1.0 - (x - hx + r) / (2 * r) - (y - hy + r) / (4 * r),
                         mask=inside, soft=0.0)
            for x in range(hx - r, hx + r + 1):
                top = [y for y in range(hy - r, hy + 1) if inside(x, y)]
                if top:
                    s.put(x, top[0] - 1, land["h"][0])
            s.line([(hx - r, hy + 1), (hx + r, hy + 1)], land["h"][0])
    elif kind == "f":
        for tx, ty in ((-5, -2), (3, -4), (-1, 4), (6, 3)):
            s.rect((cx + tx, cy + ty + 2, cx + tx + 1, cy + ty + 4), land["h"][0])
            s.ellipse((cx + tx - 3, cy + ty - 3, cx + tx + 3, cy + ty + 2), land["f"][0])
            s.ellipse((cx + tx - 2, cy + ty - 3, cx + tx + 2, cy + ty), land["f"][2])
            s.put(cx + tx - 1, cy + ty - 2, land["f"][3])
    elif kind == "k":
        s.rect((cx - 7, cy - 3, cx + 7, cy + 6), land["k"][2], outline=line)
        for tx in (-8, 5):
            s.rect((cx + tx, cy - 8, cx + tx + 4, cy + 6), land["k"][3], outline=line)
            s.rect((cx + tx, cy - 10, cx + tx + 1, cy - 8), land["k"][3])
            s.rect((cx + tx + 3, cy - 10, cx + tx + 4, cy - 8), land["k"][3])
        s.rect((cx - 2, cy + 1, cx + 2, cy + 6), line)
        s.line([(cx - 6, cy - 2), (cx + 6, cy - 2)], land["k"][1])
    s.line(pts + [pts[0]], line)


def counter(s, cx, cy, picture, colours, side, banner, face, line, flip):
    """A unit counter: a square of card in the side's colour with its
    picture printed on a pale face, and a banner on a staff at its corner."""
    x0, y0 = cx - 10, cy - 9
    s.rect((x0 + 2, y0 + 2, x0 + 22, y0 + 20), line)                   # its shadow on the map
    s.rect((x0, y0, x0 + 20, y0 + 18), banner[1], outline=line)
    s.rect((x0 + 2, y0 + 2, x0 + 18, y0 + 16), face)
    s.line([(x0 + 1, y0 + 1), (x0 + 18, y0 + 1)], banner[2])
    keys = dict(colours, b=banner[2], B=banner[0], o=line)
    s.sprite(x0 + 2, y0 + 2 + (14 - len(picture)) // 2, picture, keys, flip=flip)
    staff = x0 + 19 if side == 0 else x0
    s.line([(staff, y0 - 8), (staff, y0)], line)
    d = 1 if side == 0 else -1
    s.poly([(staff + d, y0 - 8), (staff + d * 7, y0 - 6), (staff + d, y0 - 3)], banner[2], outline=line)


def dragon_portrait(s, box, scales, belly, wing, fire, out, sky):
    """The selected unit as the panel shows it: the dragon rearing with its
    wings up, lit from the left, breathing a tongue of fire."""
    x0, y0, x1, y1 = box
    banded_shade(s, box, sky, lambda x, y: 0.9 - (y - y0) / (y1 - y0) * 0.8, soft=0.5)
    f = BandedFigure(s, light=(-0.6, -0.6, 0.5), soft=0.35)
    cx, cy = x0 + 24, y0 + 30
    f.slab([(cx - 2, cy - 8), (cx - 18, cy - 30), (cx - 12, cy - 12), (cx - 22, cy - 14), (cx - 8, cy - 2)], wing,
           bulge=0.5, fn=lambda x, y: -0.25 if (x + y) % 7 == 0 else 0)
    for k in range(3):                                                  # the tail curling down behind
        a0, a1 = 0.9 + k * 0.8, 1.7 + k * 0.8
        f.capsule((cx - 6 - k * 6, cy + 8 + k * 2), (cx - 12 - k * 5, cy + 10 - k * 2 + (k == 2) * 4),
                  3.5 - k, 2.8 - k * 0.9, scales)
    f.ellipsoid(cx, cy + 4, 10, 8, scales, gloss=0.6)
    f.ellipsoid(cx + 3, cy + 6, 5, 5, belly, gloss=0.4)
    f.capsule((cx + 6, cy - 2), (cx + 14, cy - 14), 4, 3, scales, gloss=0.5)
    f.ellipsoid(cx + 17, cy - 16, 5, 4, scales, gloss=0.9)
    f.capsule((cx + 19, cy - 16), (cx + 24, cy - 14), 2.5, 1.8, scales, gloss=0.6)
    for hx in (13, 16):
        f.capsule((cx + hx, cy - 19), (cx + hx - 4, cy - 24), 1.2, 0.4, belly, gloss=0.8)
    f.slab([(cx + 6, cy - 6), (cx + 22, cy - 30), (cx + 18, cy - 12), (cx + 28, cy - 18), (cx + 12, cy)], wing,
           bulge=0.5, fn=lambda x, y: -0.25 if (x - y) % 7 == 0 else 0)
    for lx in (-4, 6):
        f.capsule((cx + lx, cy + 8), (cx + lx + 2, cy + 13), 2.2, 1.8, scales)
    f.pixel(cx + 18, cy - 17, fire[-1])
    f.paint(out)
    banded_shade(s, (cx + 25, cy - 19, x1, cy - 9), fire, lambda x, y: 1 - (x - cx - 25) / 12 - abs(y - cy + 14) / 6,
                 mask=lambda x, y: abs(y - cy + 14) <= 1 + (x - cx - 25) / 3, soft=0.5)


@scene(30)
def hex_marshals(s):
    land = {"g": s.ramp((12, 28, 6), (22, 40, 12), (30, 48, 16), n=3),
            "h": s.ramp((22, 18, 8), (34, 29, 14), (46, 40, 22), (56, 50, 32), n=4),
            "f": s.ramp((2, 14, 4), (8, 24, 8), (16, 36, 12), (28, 46, 18), n=4),
            "w": s.ramp((6, 14, 34), (12, 24, 46), (30, 42, 56), n=3),
            "k": s.ramp((12, 12, 12), (26, 26, 26), (38, 37, 34), (48, 47, 44), n=4)}
    land["k"] = [land["k"][0], land["g"][1], land["k"][2], land["k"][3]]
    line = s.colour((8, 10, 6))
    face = s.colour((50, 45, 34))
    red = s.ramp((24, 4, 4), (44, 8, 6), (58, 14, 10), n=3)
    blue = s.ramp((4, 6, 24), (10, 16, 44), (20, 30, 60), n=3)
    unit = {"s": s.colour((56, 57, 58)), "S": s.colour((32, 34, 38)), "h": s.colour((42, 27, 14)),
            "H": s.colour((26, 15, 7)), "k": s.colour((58, 44, 34)), "w": s.colour((36, 24, 10)),
            "g": s.colour((14, 36, 12)), "G": s.colour((6, 20, 6)), "y": s.colour((60, 60, 54)),
            "r": s.colour((52, 14, 10)), "R": s.colour((34, 6, 6)), "D": s.colour((18, 3, 4)),
            "e": s.colour((63, 58, 20)), "F": s.colour((62, 32, 4))}
    gold = s.colour((62, 54, 12))
    grey = greys(s, (2, 1, -1))
    text = s.colour((62, 58, 40))

    s.rect((0, 0, MAP_W, H), land["g"][0])
    for row in range(10):
        for col in range(11):
            cx, cy = hex_centre(col, row)
            draw_hex(s, cx, cy, terrain_of(col, row), land, line)
    # the road to the keep and its ford over the river
    road = [hex_centre(c, r) for c, r in ((0, 3), (1, 3), (2, 2), (3, 3), (4, 3), (5, 3), (6, 2), (7, 2))]
    for (ax, ay), (bx, by) in zip(road, road[1:]):
        steps = int(math.hypot(bx - ax, by - ay))
        for k in range(0, steps, 3):
            t = k / steps
            s.rect((int(ax + (bx - ax) * t), int(ay + (by - ay) * t) + 5, int(ax + (bx - ax) * t) + 2,
                    int(ay + (by - ay) * t) + 7), land["h"][3])
    units = [(2, 4, 0, KNIGHT), (3, 5, 0, ARCHER), (2, 6, 0, SPEARMAN), (3, 3, 0, SPEARMAN), (1, 5, 0, KNIGHT),
             (7, 3, 1, ARCHER), (8, 4, 1, KNIGHT), (7, 6, 1, SPEARMAN), (6, 5, 1, DRAGON), (8, 2, 1, SPEARMAN)]
    for col, row, side, picture in sorted(units, key=lambda u: (u[1], u[0])):
        cx, cy = hex_centre(col, row)
        counter(s, cx, cy, picture, unit, side, red if side == 0 else blue, face, line, flip=side == 1)
    sx, sy = hex_centre(6, 5)                                          # the selected counter's hex
    s.line(hex_corners(sx, sy, HEX_R - 1) + [hex_corners(sx, sy, HEX_R - 1)[0]], gold)

    s.panel((MAP_W, 0, W, H), grey)
    s.text(250, 5, "DRAGON", unit["r"], grey[1])
    s.small(250, 15, "OF VELL", text)
    s.rect((250, 23, 314, 69), line)
    scales = s.ramp((14, 2, 2), (36, 8, 6), (54, 18, 10), (62, 40, 24), n=6)
    belly = s.ramp((30, 18, 6), (52, 38, 14), (62, 56, 32), n=4)
    wing = s.ramp((16, 4, 8), (34, 10, 14), (50, 22, 22), n=4)
    fire = s.ramp((44, 10, 0), (62, 36, 4), (63, 60, 36), n=4)
    sky = s.ramp((8, 10, 20), (18, 22, 36), (30, 34, 46), n=4)
    dragon_portrait(s, (251, 24, 313, 68), scales, belly, wing, fire, line, sky)
    rows = [("STR", "12"), ("MOV", "6"), ("ATK", "9"), ("DEF", "4"), ("EXP", "3")]
    for i, (key, value) in enumerate(rows):
        s.small(252, 76 + i * 12, key, text)
        s.small(307 - len(value) * 7, 76 + i * 12, value, text)
    s.panel((250, 150, 312, 166), grey)
    s.small(256, 155, "MOVE", text)
    s.panel((250, 172, 312, 188), grey)
    s.small(256, 177, "ATTACK", text)
