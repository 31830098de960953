# SPDX-License-Identifier: MIT
"""Shot 30: Hex Marshals, fantasy war game."""
import math

from .toolkit import H, W
from .common import greys, scene


@scene(30)
def hex_marshals(s):
    terrain = {"g": s.ramp((12, 28, 6), (22, 40, 12), n=3), "h": s.ramp((30, 26, 12), (44, 38, 20), n=3),
               "f": s.ramp((2, 16, 4), (8, 26, 8), n=3), "w": s.ramp((6, 14, 34), (12, 24, 46), n=3)}
    line = s.colour((8, 12, 6))
    banners = [s.colour((56, 10, 8)), s.colour((10, 16, 54))]
    dragon = s.colour((50, 10, 40))
    grey = greys(s, (2, 1, -1))
    text = s.colour((62, 58, 40))
    size = 12
    hexes = []
    for row in range(12):
        for col in range(13):
            cx = 12 + col * 18 + (9 if row % 2 else 0)
            cy = 10 + row * 16
            dist = abs(col - 6 - math.sin(row / 2) * 2)
            kind = "w" if dist < 0.8 else ("f" if (col * 7 + row * 3) % 5 == 0 else ("h" if (col + row * 2) % 7 == 1 else "g"))
            hexes.append((cx, cy, kind))
    for cx, cy, kind in hexes:
        pts = [(cx + size * math.cos(math.radians(a)), cy + size * math.sin(math.radians(a))) for a in range(30, 390, 60)]
        # each hex one flat colour with the same few light marks, as counters were printed
        s.poly(pts, terrain[kind][1])
        for dx, dy in ((-6, -4), (2, -6), (5, 2), (-3, 5)):
            if kind == "w":
                s.line([(cx + dx - 1, cy + dy), (cx + dx + 1, cy + dy)], terrain[kind][2])
            else:
                s.put(cx + dx, cy + dy, terrain[kind][2])
                s.put(cx + dx + 1, cy + dy - 1, terrain[kind][2])
        s.line(pts + [pts[0]], line)
        if kind == "f":
            for dx in (-4, 3):
                s.poly([(cx + dx, cy - 5), (cx + dx - 3, cy + 3), (cx + dx + 3, cy + 3)], terrain["f"][0])
        if kind == "h":
            s.line([(cx - 6, cy + 3), (cx - 1, cy - 3), (cx + 4, cy + 3)], terrain["h"][0])
    units = [(3, 4, 0, "K"), (4, 5, 0, "A"), (2, 6, 0, "K"), (9, 3, 1, "A"), (10, 5, 1, "K"), (8, 7, 1, "D")]
    for col, row, side, kind in units:
        cx = 12 + col * 18 + (9 if row % 2 else 0)
        cy = 10 + row * 16
        colour = dragon if kind == "D" else banners[side]
        s.rect((cx - 7, cy - 6, cx + 7, cy + 6), colour, outline=line)
        s.small(cx - 2, cy - 3, kind, text)
        s.line([(cx + 7, cy - 6), (cx + 7, cy - 12)], line)
        s.poly([(cx + 7, cy - 12), (cx + 13, cy - 10), (cx + 7, cy - 8)], banners[side])
    s.panel((244, 0, W, H), grey)
    s.text(250, 6, "DRAGON", dragon)
    s.rect((252, 20, 308, 64), grey[0])
    s.poly_shade([(258, 58), (270, 30), (290, 26), (304, 40), (290, 46), (280, 58)], s.ramp((20, 4, 16), (56, 16, 46), n=4), lambda x, y: 0.6)
    s.poly([(274, 34), (262, 22), (286, 30)], dragon)
    rows = [("STR", "12"), ("MOV", "6"), ("ATK", "9"), ("DEF", "4"), ("EXP", "3")]
    for i, (k, v) in enumerate(rows):
        s.small(252, 74 + i * 12, k, text)
        s.small(300 - len(v) * 7 + 7, 74 + i * 12, v, text)
    s.panel((250, 150, 312, 166), grey)
    s.small(256, 155, "MOVE", text)
    s.panel((250, 172, 312, 188), grey)
    s.small(256, 177, "ATTACK", text)
