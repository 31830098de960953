# SPDX-License-Identifier: MIT
"""Shot 20: Crown & Furrow, medieval strategy game."""
import math

from .toolkit import H, W, BandedFigure, banded_shade
from .common import greys, scene

MAP_W = 240


def strip_field(s, box, ramp, across, edge):
    """One strip of the open field seen from above: its crop in rows (the
    furrows run along the strip), a darker balk of turf at its edge."""
    x0, y0, x1, y1 = box
    for y in range(y0, y1):
        for x in range(x0, x1):
            along = (x - x0) if across else (y - y0)
            s.put(x, y, ramp[1] if along % 3 == 0 else ramp[2])
    if across:
        s.line([(x0, y1 - 1), (x1 - 1, y1 - 1)], edge)
    else:
        s.line([(x1 - 1, y0), (x1 - 1, y1 - 1)], edge)


def cottage(s, x, y, w, h, thatch, wall, out, door):
    """A cottage from above and a little to the south: its thatched roof
    in two slopes, the sunny one light, the ridge between, and the wall
    below the eaves with its door."""
    s.rect((x, y + h, x + w, y + h + 4), wall[1])
    s.line([(x, y + h + 3), (x + w - 1, y + h + 3)], wall[0])
    s.rect((x + w // 2 - 1, y + h + 1, x + w // 2 + 2, y + h + 4), door)
    banded_shade(s, (x, y, x + w, y + h // 2), thatch, lambda px, py: 0.85 - (py - y) / h * 0.4, soft=0.0)
    banded_shade(s, (x, y + h // 2, x + w, y + h), thatch, lambda px, py: 0.35 - (py - y - h / 2) / h * 0.3, soft=0.0)
    s.line([(x, y + h // 2), (x + w - 1, y + h // 2)], thatch[-1])
    s.rect((x - 1, y - 1, x + w + 1, y + h + 5), None, outline=out)


def church(s, x, y, stone, roof, out):
    """The church, the bishop's pride: a long nave roofed in red tile and a
    square stone tower at its west end with its pyramid roof."""
    s.rect((x, y + 10, x + 34, y + 16), stone[1])
    s.line([(x, y + 15), (x + 33, y + 15)], stone[0])
    for wx in range(x + 4, x + 32, 7):
        s.rect((wx, y + 11, wx + 2, y + 14), out)
    banded_shade(s, (x, y, x + 34, y + 5), roof, lambda px, py: 0.9 - (py - y) / 10, soft=0.0)
    banded_shade(s, (x, y + 5, x + 34, y + 10), roof, lambda px, py: 0.35 - (py - y - 5) / 12, soft=0.0)
    s.rect((x - 1, y - 1, x + 35, y + 17), None, outline=out)
    tx, ty = x - 12, y - 6
    s.rect((tx, ty + 12, tx + 13, ty + 22), stone[2])
    s.line([(tx, ty + 21), (tx + 12, ty + 21)], stone[0])
    s.rect((tx + 5, ty + 15, tx + 8, ty + 19), out)
    for k, (pts) in enumerate(([(tx, ty), (tx + 6, ty + 6), (tx, ty + 12)], [(tx, ty), (tx + 13, ty), (tx + 6, ty + 6)],
                               [(tx + 13, ty), (tx + 13, ty + 12), (tx + 6, ty + 6)],
                               [(tx, ty + 12), (tx + 6, ty + 6), (tx + 13, ty + 12)])):
        s.poly(pts, stone[(3, 3, 1, 0)[k]])
    s.rect((tx - 1, ty - 1, tx + 14, ty + 23), None, outline=out)
    s.put(tx + 6, ty + 6, stone[-1])


def mill(s, x, y, stone, thatch, wood, water, out):
    """The water mill on the stream, its wheel turning in the race."""
    cottage(s, x, y, 18, 12, thatch, stone, out, out)
    s.rect((x + 19, y + 2, x + 23, y + 16), wood[1], outline=out)
    for k in range(y + 3, y + 16, 3):
        s.line([(x + 19, k), (x + 22, k)], wood[2])
    for k in range(3):
        s.put(x + 24 + k, y + 6 + k * 3, water[-1])


def ox(s, x, y, hide, horn, out):
    """An ox of the plough team seen from above, walking to the right: a
    long body, the head down under the yoke, horns either side."""
    f = BandedFigure(s, light=(-0.6, -0.6, 0.5), soft=0.0)
    f.ellipsoid(x, y, 5, 2.8, hide, gloss=0.3)
    f.ellipsoid(x + 5.5, y, 2.2, 1.8, hide)
    f.pixel(x + 7, y - 2, horn)
    f.pixel(x + 7, y + 2, horn)
    f.pixel(x - 5.5, y, hide[0])
    f.paint(out)


def peasant(s, x, y, tunic, skin, hoe, out, leaning=False):
    """A peasant at his strip, seen from above: shoulders in his tunic, a
    hooded head, his hoe; the idle ones lean on it."""
    f = BandedFigure(s, light=(-0.6, -0.6, 0.5), soft=0.0)
    if leaning:
        f.line([(x + 2, y - 1), (x + 5, y + 5)], hoe)
        f.pixel(x + 6, y + 5, hoe)
    else:
        f.line([(x + 2, y + 1), (x + 2, y + 6)], hoe)
        f.line([(x + 1, y + 6), (x + 3, y + 6)], hoe)
    f.ellipsoid(x, y + 1, 2.4, 2.8, tunic)
    f.ellipsoid(x, y - 1.5, 1.5, 1.5, skin)
    f.paint(out)


@scene(20)
def crown_furrow(s):
    out = s.colour((6, 5, 3))
    wheat = s.ramp((34, 26, 6), (48, 38, 10), (58, 50, 20), (62, 58, 34), n=4)
    barley = s.ramp((20, 30, 6), (30, 40, 10), (40, 48, 16), n=3)
    grass = s.ramp((10, 24, 6), (16, 32, 8), (24, 40, 12), (34, 48, 18), n=4)
    ploughed = s.ramp((14, 9, 4), (22, 14, 7), (30, 20, 10), n=3)
    stubble = s.ramp((38, 32, 14), (46, 40, 20), (54, 48, 28), n=3)
    balk = s.colour((12, 20, 6))
    track = s.ramp((30, 24, 14), (40, 32, 20), (50, 42, 28), n=3)
    water = s.ramp((8, 16, 30), (14, 26, 42), (30, 42, 54), (50, 56, 60), n=4)
    thatch = s.ramp((24, 18, 6), (38, 30, 12), (50, 42, 20), (60, 54, 32), n=4)
    stone = s.ramp((20, 19, 18), (32, 31, 29), (44, 42, 39), (54, 52, 48), n=4)
    roof = s.ramp((26, 8, 4), (40, 14, 8), (54, 24, 14), n=3)
    wood = s.ramp((14, 8, 4), (28, 18, 8), (42, 30, 14), n=3)
    hide = s.ramp((18, 10, 6), (32, 20, 10), (44, 30, 16), n=3)
    skin = s.ramp((36, 24, 14), (56, 42, 30), n=2)
    horn = s.colour((56, 52, 44))
    tunics = [s.ramp((10, 12, 24), (26, 30, 46), n=2), s.ramp((24, 8, 4), (46, 22, 14), n=2),
              s.ramp((16, 16, 10), (34, 34, 24), n=2)]
    grey = greys(s, (3, 2, -2))
    text = s.colour((62, 56, 38))
    gold = wheat[2]

    # the open fields: a furlong of strips running down the valley on the
    # left, one running across it on the right, each strip its own crop
    crops = [wheat, barley, wheat, stubble, grass, wheat, ploughed, barley, stubble, wheat]
    for k, x in enumerate(range(0, 120, 12)):
        strip_field(s, (x, 0, x + 12, H), crops[k % len(crops)], True, balk)
    for k, y in enumerate(range(0, H, 12)):
        strip_field(s, (120, y, MAP_W, y + 12), crops[(k * 3 + 1) % len(crops)], False, balk)
    # the half-ploughed strip: the team at its end, the turned earth behind
    strip_field(s, (120, 144, 168, 156), ploughed, False, balk)
    # the stream down the valley, and the track from the fields to the village
    for y in range(H):
        cx = 214 + 10 * math.sin(y / 23.0)
        for x in range(int(cx - 5), int(cx + 6)):
            s.put(x, y, water[1] if abs(x - cx) > 3 else water[2])
        s.put(int(cx + 1), y, water[3] if y % 7 == 0 else water[2])
        s.put(int(cx - 5), y, grass[0])
        s.put(int(cx + 6), y, grass[0])
    for k in range(0, 120):
        tx = 58 + k * 1.2
        ty = 190 - k * 0.9 + 4 * math.sin(k / 9.0)
        s.rect((int(tx) - 2, int(ty) - 2, int(tx) + 3, int(ty) + 2), track[1])
        s.put(int(tx), int(ty) - 2, track[2])
    # the village inside its low wall: the green, the cottages in their
    # tofts, the church, the well, the mill on the stream
    s.ellipse((38, 30, 188, 150), stone[0])
    s.ellipse((40, 32, 186, 148), stone[2])
    s.ellipse((43, 35, 183, 145), grass[1])
    s.ellipse((96, 84, 126, 104), grass[3])
    s.ellipse((108, 90, 114, 96), stone[1], outline=out)
    s.put(111, 93, water[0])
    for hx, hy in ((62, 56), (88, 46), (140, 46), (160, 66), (58, 96), (70, 120), (100, 126), (134, 122), (160, 104)):
        for gx in range(hx, hx + 18, 3):                                # the toft's garden rows
            s.line([(gx, hy + 16), (gx, hy + 19)], grass[0])
        cottage(s, hx, hy, 18, 10, thatch, stone, out, wood[0])
    church(s, 118, 72, stone, roof, out)
    mill(s, 190, 22, stone, thatch, wood, water, out)
    # the plough team on the half-ploughed strip, and the peasants at their strips
    for px, py in ((182, 147), (182, 153)):
        ox(s, px, py, hide, horn, out)
    s.line([(188, 146), (188, 154)], wood[2])                           # the yoke
    s.line([(170, 150), (177, 150)], wood[2])                           # the plough beam
    peasant(s, 167, 150, tunics[0], skin, wood[2], out)
    for k, (px, py, lean) in enumerate(((18, 30, False), (30, 66, True), (6, 140, False), (78, 176, True),
                                        (150, 20, False), (170, 178, True), (54, 12, False))):
        peasant(s, px, py, tunics[k % 3], skin, wood[2], out, leaning=lean)

    s.panel((MAP_W, 0, W, H), grey)
    # the season wheel
    cx, cy = 280, 40
    for q, c in enumerate([grass[3], gold, ploughed[2], s.colour((50, 54, 60))]):
        s.draw.pieslice((cx - 30, cy - 30, cx + 30, cy + 30), q * 90 - 90, q * 90, fill=c, outline=grey[0])
    s.line([(cx, cy), (cx + 22, cy + 10)], grey[0], 2)
    s.small(252, 76, "HARVEST", text)
    s.small(248, 92, "GRANARY", text)
    s.rect((260, 104, 300, 170), grey[0])
    banded_shade(s, (262, 130, 298, 168), wheat, lambda x, y: 1 - (y - 130) / 38, soft=0.4)
    s.small(258, 176, "620 BU", gold)
