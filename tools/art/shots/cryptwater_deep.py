# SPDX-License-Identifier: MIT
"""Shots 21, 22: Cryptwater Deep, dungeon crawler RPG."""
import math

from .toolkit import H, W
from .common import greys, party_faces, portrait_row, scene


@scene(21)
def cryptwater_corridor(s):
    stone = s.ramp((2, 2, 3), (30, 26, 22), (48, 40, 30), n=12)
    bone = s.ramp((30, 28, 22), (60, 58, 50), n=4)
    flame = s.ramp((50, 20, 0), (63, 56, 20), n=3)
    grey = greys(s, (1, 0, 0))
    hp = s.ramp((20, 2, 2), (60, 10, 6), n=4)
    back = s.ramp((4, 3, 3), (20, 14, 10), n=4)
    skin = s.ramp((22, 14, 10), (56, 40, 30), n=6)
    hair = s.ramp((8, 6, 4), (44, 36, 20), n=4)
    steel = s.ramp((20, 20, 24), (56, 58, 60), n=4)
    def lit(x, y):
        d = math.hypot(x - 60, y - 60)
        return max(0.05, 0.9 - d / 180)
    s.rect((0, 0, W, 140), stone[0])
    # frames of the corridor receding
    for depth in range(4, -1, -1):
        k = depth
        x0, x1 = 20 + k * 26, W - 20 - k * 26
        y0, y1 = 4 + k * 14, 136 - k * 10
        nx0, nx1 = x0 + 26, x1 - 26
        ny0, ny1 = y0 + 14, y1 - 10
        s.poly_shade([(x0, y0), (nx0, ny0), (nx0, ny1), (x0, y1)], stone, lambda x, y, k=k: lit(x, y) - k * 0.12 + ((x // 6 + y // 5) % 3 == 0) * 0.05)
        s.poly_shade([(x1, y0), (nx1, ny0), (nx1, ny1), (x1, y1)], stone, lambda x, y, k=k: lit(x, y) * 0.7 - k * 0.12)
        s.poly_shade([(x0, y1), (x1, y1), (nx1, ny1), (nx0, ny1)], stone, lambda x, y, k=k: 0.35 - k * 0.06)
        s.poly_shade([(x0, y0), (x1, y0), (nx1, ny0), (nx0, ny0)], stone, lambda x, y, k=k: 0.2 - k * 0.04)
    # torch
    s.rect((56, 60, 60, 76), s.colour((24, 14, 6)))
    s.ellipse((53, 50, 63, 62), flame[1])
    s.ellipse((56, 53, 60, 60), flame[2])
    # skeleton knight from the alcove on the right
    bx = 200
    s.rect((bx - 26, 40, bx + 18, 122), stone[0])
    s.ellipse_shade((bx - 8, 44, bx + 8, 62), bone)
    s.rect((bx - 5, 52, bx - 2, 56), stone[0])
    s.rect((bx + 2, 52, bx + 5, 56), stone[0])
    for k in range(5):
        s.line([(bx - 10, 70 + k * 4), (bx + 10, 70 + k * 4)], bone[2])
    s.line([(bx, 62), (bx, 96)], bone[3], 2)
    s.line([(bx - 8, 96), (bx - 10, 120)], bone[2], 2)
    s.line([(bx + 8, 96), (bx + 10, 120)], bone[2], 2)
    s.line([(bx - 14, 66), (bx - 22, 40)], steel[3], 2)
    s.ellipse_shade((bx + 8, 66, bx + 26, 92), steel)
    # weapon hands
    s.poly_shade([(250, 140), (270, 100), (276, 102), (262, 140)], steel, lambda x, y: 0.9 - (y - 100) / 60)
    s.ellipse_shade((254, 124, 276, 140), skin)
    s.rect((0, 140, W, H), grey[0])
    faces = party_faces(s, grey, [0.8, 0.4, 0.95, 0.6])
    portrait_row(s, 146, faces, grey, grey[0], hp, back)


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
