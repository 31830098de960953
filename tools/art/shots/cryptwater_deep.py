# SPDX-License-Identifier: MIT
"""Shots 21, 22: Cryptwater Deep, dungeon crawler RPG."""
import math

from .toolkit import H, W, BandedFigure, Figure, banded_shade
from .common import greys, party_faces, portrait_row, scene


def crypt_portraits(s, top, grey, hp_ramp, back, healths):
    """The party of Cryptwater Deep along the bottom, painted busts lit from
    the left: a dwarf in a nasal helm, an elf archer, a hooded priest and an
    old wizard in his hat, each with a health bar."""
    skin = s.ramp((16, 8, 6), (36, 22, 16), (54, 38, 28), (63, 52, 42), n=8)
    pale = s.ramp((20, 16, 14), (40, 34, 30), (56, 50, 46), (63, 60, 56), n=8)
    ginger = s.ramp((16, 4, 1), (38, 14, 4), (56, 30, 8), (63, 48, 20), n=6)
    flax = s.ramp((26, 22, 8), (44, 40, 18), (58, 56, 34), (63, 63, 50), n=6)
    white = s.ramp((24, 24, 26), (42, 42, 44), (56, 56, 58), (63, 63, 63), n=6)
    helm = s.ramp((8, 8, 10), (22, 22, 26), (38, 38, 42), (54, 54, 58), (63, 63, 63), n=7)
    hood = s.ramp((4, 8, 4), (10, 20, 10), (20, 34, 18), (34, 48, 30), n=6)
    robe = s.ramp((6, 4, 16), (14, 10, 34), (26, 20, 50), (44, 38, 60), n=6)
    leather = s.ramp((10, 6, 2), (24, 14, 6), (38, 24, 12), (50, 36, 20), n=6)
    mail = s.ramp((10, 10, 12), (24, 24, 28), (40, 40, 44), (56, 56, 58), n=5)
    outline = s.colour((2, 1, 1))
    eye = s.colour((58, 58, 56))
    width, gap = 60, 2
    x = gap
    for k in range(4):
        s.panel((x - 2, top - 2, x + width + 2, H - 2), grey)
        s.vgrad((x, top, x + width, top + 32), back, 0.2, 0.8)
        f = BandedFigure(s, soft=0.0)
        cx = x + 30
        if k == 0:                                                       # the dwarf: mail, a great beard, a nasal helm
            f.slab([(cx - 22, top + 32), (cx - 16, top + 24), (cx + 16, top + 24), (cx + 22, top + 32)], mail, bulge=0.9,
                   fn=lambda px, py: -0.15 if (px + py) % 3 == 0 else 0)
            f.ellipsoid(cx, top + 16, 9, 10, skin, ambient=0.15)
            f.ellipsoid(cx, top + 24, 10, 8, ginger, gloss=0.4, mask=lambda px, py, t=top: py > t + 18)
            f.ellipsoid(cx, top + 10, 10, 7, helm, gloss=1.0, mask=lambda px, py, t=top: py < t + 12)
            f.capsule((cx, top + 8), (cx, top + 19), 1.2, 1.2, helm, gloss=1.0)
            eyes, nose = (cx - 4, cx + 4), None
        elif k == 1:                                                     # the elf: long fair hair, pointed ears
            f.slab([(cx - 18, top + 32), (cx - 12, top + 25), (cx + 12, top + 25), (cx + 18, top + 32)], leather, bulge=0.9)
            f.ellipsoid(cx, top + 18, 11, 14, flax, gloss=0.6)
            for side in (-1, 1):
                f.slab([(cx + side * 6, top + 12), (cx + side * 13, top + 7), (cx + side * 7, top + 17)], pale, bulge=0.4)
            f.ellipsoid(cx, top + 14, 6.5, 9, pale, ambient=0.2, gloss=0.3)
            f.ellipsoid(cx, top + 7, 7.5, 4, flax, gloss=0.8, mask=lambda px, py, t=top: py < t + 8)
            eyes, nose = (cx - 3, cx + 3), pale
        elif k == 2:                                                     # the priest: a deep green hood
            f.slab([(cx - 20, top + 32), (cx - 13, top + 22), (cx + 13, top + 22), (cx + 20, top + 32)], hood, bulge=0.9)
            f.ellipsoid(cx, top + 15, 12, 14, hood, gloss=0.3)
            f.ellipsoid(cx, top + 17, 6.5, 8, skin, ambient=0.05, hi=0.55)
            f.line([(cx - 2, top + 23), (cx + 2, top + 23)], skin[1])
            eyes, nose = (cx - 3, cx + 3), skin
        else:                                                            # the wizard: a tall hat, a white beard
            f.slab([(cx - 20, top + 32), (cx - 14, top + 24), (cx + 14, top + 24), (cx + 20, top + 32)], robe, bulge=0.9)
            f.ellipsoid(cx, top + 16, 8, 9, skin, ambient=0.15)
            f.slab([(cx - 8, top + 18), (cx + 8, top + 18), (cx + 3, top + 32), (cx - 3, top + 32)], white, bulge=0.7, gloss=0.5)
            f.slab([(cx - 13, top + 9), (cx + 13, top + 9), (cx + 3, top), (cx - 1, top)], robe, bulge=0.6, gloss=0.6)
            f.ellipsoid(cx, top + 9, 14, 2.2, robe, gloss=0.6)
            eyes, nose = (cx - 3, cx + 3), skin
        for ex in eyes:
            f.pixel(ex, top + 14, eye)
            f.pixel(ex + (1 if ex < cx else 0), top + 14, outline)
        if nose is not None:
            f.line([(cx, top + 15), (cx + 1, top + 18)], nose[2])
        f.paint(outline)
        s.bar((x, top + 34, x + width, top + 39), healths[k], hp_ramp, back[0])
        x += width + gap


@scene(21)
def cryptwater_corridor(s):
    stone = s.ramp((2, 2, 3), (14, 12, 11), (30, 26, 22), (42, 36, 28), (52, 44, 32), n=16)
    bone = s.ramp((18, 16, 10), (34, 32, 24), (50, 48, 40), (60, 58, 50), (63, 63, 58), n=8)
    rust = s.ramp((14, 6, 2), (28, 12, 4), (40, 20, 8), (52, 32, 14), n=5)
    flame = s.ramp((40, 10, 0), (56, 26, 0), (63, 46, 8), (63, 60, 32), n=4)
    glow = s.ramp((12, 8, 4), (24, 16, 8), n=2)
    grey = greys(s, (1, 0, 0))
    hp = s.ramp((20, 2, 2), (60, 10, 6), n=4)
    back = s.ramp((4, 3, 3), (20, 14, 10), n=4)
    skin = s.ramp((22, 14, 10), (40, 28, 20), (56, 40, 30), n=6)
    steel = s.ramp((8, 8, 10), (20, 20, 24), (38, 38, 42), (56, 58, 60), (63, 63, 63), n=6)
    leather = s.ramp((10, 6, 2), (24, 14, 6), (38, 24, 12), n=4)
    outline = s.colour((1, 1, 2))

    def lit(x, y):
        d = math.hypot(x - 60, (y - 60) * 1.2)
        return max(0.05, 0.95 - d / 170)
    s.rect((0, 0, W, 140), stone[0])
    # the corridor receding, its blocks picked out in the torchlight
    for depth in range(4, -1, -1):
        k = depth
        x0, x1 = 20 + k * 26, W - 20 - k * 26
        y0, y1 = 4 + k * 14, 136 - k * 10
        nx0, nx1 = x0 + 26, x1 - 26
        ny0, ny1 = y0 + 14, y1 - 10
        def blocks(x, y, k=k):
            return 0.08 if (x // 9 + (y // 6) * 3) % 4 == 0 else (-0.1 if y % 6 == 0 else 0)
        for points, fn in (([(x0, y0), (nx0, ny0), (nx0, ny1), (x0, y1)], lambda x, y, k=k: lit(x, y) - k * 0.12 + blocks(x, y)),
                           ([(x1, y0), (nx1, ny0), (nx1, ny1), (x1, y1)], lambda x, y, k=k: lit(x, y) * 0.6 - k * 0.12 + blocks(x, y)),
                           ([(x0, y1), (x1, y1), (nx1, ny1), (nx0, ny1)], lambda x, y, k=k: 0.35 - k * 0.06 + lit(x, y) * 0.2),
                           ([(x0, y0), (x1, y0), (nx1, ny0), (nx0, ny0)], lambda x, y, k=k: 0.18 - k * 0.04 + lit(x, y) * 0.1)):
            mask, box = s.poly_mask(points)
            banded_shade(s, box, stone, fn, mask, soft=0.1)
    # the torch in its iron bracket, its flame and the warm light round it
    for y in range(34, 90):
        for x in range(30, 90):
            if (x + y) % 2 == 0 and math.hypot(x - 58, y - 56) < 16 and s.get(x, y) in stone[4:10]:
                s.put(x, y, glow[1])
    t = Figure(s)
    t.capsule((58, 62), (58, 78), 2.2, 2.6, leather)
    t.capsule((52, 74), (58, 70), 1.0, 1.0, steel)
    t.paint(outline)
    f = Figure(s)
    f.ellipsoid(58, 56, 5, 8, flame, gloss=1.0, ambient=0.6)
    f.ellipsoid(58, 59, 2.5, 4, flame, lo=0.7, ambient=0.9)
    f.paint()
    # the alcove on the right, a dark arch in the wall, and the skeleton knight stepping out of it
    ax, top_y = 204, 44
    for y in range(top_y, 124):
        for x in range(ax - 22, ax + 23):
            dx = x - ax
            if y > top_y + 14 or dx * dx + ((y - top_y - 14) * 1.6) ** 2 < 22 * 22:
                depth = 0.05 + 0.12 * abs(dx) / 22 + (0.08 if y > 110 else 0)
                s.put(x, y, s.level(stone, x, y, depth))
    for k in range(-22, 23, 4):                                          # the arch's lit stones
        y = top_y + 14 - math.sqrt(max(0, 22 * 22 - k * k)) / 1.6
        s.rect((ax + k - 1, int(y) - 2, ax + k + 2, int(y)), stone[9])
    bx, by = 200, 124                                                    # his feet
    b = BandedFigure(s, light=(-0.7, -0.5, 0.5), soft=0.3)
    for side in (-1, 1):                                                 # legs: thigh, knee, shin, foot
        hx = bx + side * 5
        kx = bx + side * 7
        b.capsule((hx, by - 34), (kx, by - 18), 1.6, 1.4, bone, gloss=0.6)
        b.ellipsoid(kx, by - 18, 2.2, 2.0, bone, gloss=0.8)
        b.capsule((kx, by - 17), (kx + side, by - 2), 1.4, 1.2, bone, gloss=0.6)
        b.capsule((kx + side, by - 1), (kx + side * 5, by - 1), 1.4, 1.2, bone)
    b.slab([(bx - 8, by - 38), (bx + 8, by - 38), (bx + 6, by - 32), (bx - 6, by - 32)], bone, bulge=0.9, gloss=0.5)  # pelvis
    b.capsule((bx, by - 38), (bx, by - 62), 1.4, 1.4, bone, gloss=0.6)                                     # spine
    for k in range(5):                                                   # ribs, curving round
        y = by - 60 + k * 4
        w = 9 - abs(k - 1.5) * 1.2
        b.line([(bx - w, y + 2), (bx - w + 2, y), (bx - 1, y - 1)], bone[5])
        b.line([(bx + 1, y - 1), (bx + w - 2, y), (bx + w, y + 2)], bone[5])
    b.capsule((bx - 11, by - 62), (bx + 11, by - 62), 1.6, 1.6, bone, gloss=0.6)                          # collarbones
    # the sword arm raised, the shield arm across
    b.capsule((bx + 11, by - 62), (bx + 18, by - 74), 1.5, 1.3, bone, gloss=0.6)
    b.capsule((bx + 18, by - 74), (bx + 16, by - 88), 1.3, 1.2, bone, gloss=0.6)
    b.capsule((bx - 11, by - 62), (bx - 16, by - 48), 1.5, 1.3, bone, gloss=0.6)
    b.capsule((bx - 16, by - 48), (bx - 10, by - 40), 1.3, 1.2, bone, gloss=0.6)
    # the skull under a rusted helm, its sockets black
    b.ellipsoid(bx, by - 72, 6.5, 7, bone, gloss=0.8)
    b.capsule((bx - 3, by - 66), (bx + 3, by - 66), 2.2, 2.2, bone, gloss=0.5)
    b.ellipsoid(bx, by - 75, 7.5, 5, rust, gloss=0.7, mask=lambda x, y: y < by - 74)
    b.capsule((bx, by - 79), (bx, by - 70), 0.9, 0.9, rust, gloss=0.6)
    for ex in (bx - 3, bx + 3):
        b.ellipsoid(ex, by - 71, 1.6, 1.6, [outline], ambient=1.0)
    b.pixel(bx + 3, by - 71, flame[2])                                   # a glint of the torch in one socket
    for k in range(-2, 3):
        b.pixel(bx + k, by - 65, outline)
    b.paint(outline, shadow=stone[1], shadow_offset=(4, 2))
    # the sword, raised, and the round shield with its boss
    sw = Figure(s, light=(-0.7, -0.5, 0.5))
    sw.capsule((bx + 16, by - 86), (bx + 32, by - 118), 1.4, 0.6, steel, gloss=1.0)
    sw.capsule((bx + 11, by - 84), (bx + 21, by - 90), 1.0, 1.0, rust)
    sw.ellipsoid(bx + 15, by - 88, 1.8, 1.8, rust, gloss=0.8)
    sw.ellipsoid(bx - 14, by - 48, 10, 11, rust, gloss=0.5)
    sw.ellipsoid(bx - 14, by - 48, 3, 3, steel, gloss=1.0)
    sw.paint(outline)
    # the hands of the party's fighter at the bottom right: a sword ready
    h = Figure(s, light=(-0.6, -0.7, 0.4))
    h.capsule((262, 140), (276, 96), 2.4, 1.0, steel, gloss=1.0)
    h.capsule((250, 110), (286, 118), 1.6, 1.6, steel, gloss=0.7)
    h.ellipsoid(262, 130, 10, 8, skin, gloss=0.4)
    h.capsule((250, 136), (272, 128), 3, 3, skin, gloss=0.3)
    h.paint(outline)
    s.rect((0, 140, W, H), grey[0])
    crypt_portraits(s, 146, grey, hp, back, [0.8, 0.4, 0.95, 0.6])


@scene(22)
def cryptwater_automap(s):
    paper = s.ramp((48, 48, 42), (60, 60, 54), n=4)
    rule = s.colour((36, 44, 52))
    ink = s.colour((12, 12, 22))
    red = s.colour((52, 6, 6))
    wall = s.colour((20, 20, 30))
    grey = greys(s, (1, 0, 0))
    text = s.colour((60, 56, 40))
    s.rect((0, 0, W, 176), paper[2])
    # a thumbed corner and a ring where a mug stood
    s.shade((0, 150, 60, 176), paper, lambda x, y: 0.35, lambda x, y: (x / 60) + (176 - y) / 26 < 1)
    s.ellipse((258, 112, 294, 140), None, outline=paper[0])
    s.ellipse((259, 113, 293, 139), None, outline=paper[1])
    for x in range(0, W, 8):
        s.line([(x, 0), (x, 175)], rule)
    for y in range(0, 176, 8):
        s.line([(0, y), (W, y)], rule)
    cells = set()
    x, y = 4, 10
    for _ in range(160):
        cells.add((x, y))
        dx, dy = s.rng.choice([(1, 0), (-1, 0), (0, 1), (0, -1), (1, 0), (0, 1)])
        x, y = max(1, min(38, x + dx)), max(1, min(20, y + dy))
    for cx, cy in ((10, 4), (24, 14), (30, 6)):
        for i in range(-2, 3):
            for j in range(-1, 2):
                cells.add((cx + i, cy + j))
    for cx, cy in cells:
        s.rect((cx * 8 + 1, cy * 8 + 1, cx * 8 + 8, cy * 8 + 8), paper[3])
    for cx, cy in cells:
        for dx, dy, seg in ((1, 0, ((8, 0), (8, 8))), (-1, 0, ((0, 0), (0, 8))), (0, 1, ((0, 8), (8, 8))), (0, -1, ((0, 0), (8, 0)))):
            if (cx + dx, cy + dy) not in cells:
                (a, b), (c, d) = seg
                s.line([(cx * 8 + a, cy * 8 + b), (cx * 8 + c, cy * 8 + d)], wall, 1)
    # doors and the stair in red ink
    for cx, cy in list(sorted(cells))[::23]:
        s.rect((cx * 8 + 2, cy * 8 + 3, cx * 8 + 7, cy * 8 + 6), red)
    sx, sy = (24, 14)
    for k in range(4):
        s.line([(sx * 8 + 1, sy * 8 + 1 + k * 2), (sx * 8 + 7, sy * 8 + 1 + k * 2)], red)
    s.text(sx * 8 + 10, sy * 8, "DOWN", red)
    s.poly([(4 * 8 + 4, 10 * 8 + 1), (4 * 8 + 7, 10 * 8 + 7), (4 * 8 + 1, 10 * 8 + 7)], ink)
    s.panel((0, 176, W, H), grey)
    s.text(8, 184, "LEVEL 3: THE DROWNED CRYPTS", text)
    s.text(248, 184, "62%", text)
