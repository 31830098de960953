# SPDX-License-Identifier: MIT
"""Shot 07: Asteroid Mining Co., strategy game."""
import math

from .toolkit import H, W, BandedFigure, Figure, banded_shade
from .common import greys, scene


@scene(7)
def asteroid_mining(s):
    rocks = [s.ramp((3, 3, 4), (12, 11, 11), (24, 22, 20), (36, 34, 31), (48, 46, 42), (58, 56, 52), n=12),
             s.ramp((4, 2, 1), (14, 9, 6), (26, 18, 12), (38, 28, 20), (50, 40, 30), (60, 52, 42), n=12)]
    ore = {"FE": s.ramp((28, 8, 4), (56, 20, 10), (63, 44, 30), n=3), "NI": s.ramp((16, 22, 30), (40, 50, 60), (58, 62, 63), n=3),
           "AU": s.ramp((34, 26, 2), (62, 52, 10), (63, 63, 40), n=3)}
    ship = s.ramp((8, 10, 14), (20, 24, 30), (34, 38, 46), (48, 52, 58), (60, 62, 63), n=8)
    flame = s.ramp((40, 10, 2), (63, 40, 8), (63, 60, 40), n=3)
    beam = s.ramp((4, 20, 30), (16, 44, 54), (40, 62, 63), n=3)
    nebula = s.ramp((0, 0, 0), (4, 2, 8), (9, 4, 16), (14, 6, 22), n=4)
    grey = greys(s, (0, 1, 4))
    text = s.colour((30, 60, 40))
    amber = s.colour((60, 48, 10))
    outline = s.colour((1, 1, 2))
    star = [s.colour((20, 20, 26)), s.colour((40, 40, 48)), s.colour((63, 63, 63))]
    # a faint nebula behind the stars
    banded_shade(s, (0, 0, 222, H), nebula, lambda x, y: max(0.0, 0.75 - math.hypot(x - 60, (y - 40) * 1.4) / 140
                                                                 + 0.1 * math.sin(x / 13.0 + y / 9.0)), soft=0.2)
    s.stars((0, 0, 220, H), star, 150)
    # the belt, a band of cratered rocks across the view, none on another
    placed = []
    while len(placed) < 22:
        t = s.rng.random()
        cx = int(16 + t * 186 + s.rng.randrange(-6, 6))
        cy = int(156 - t * 116 + s.rng.randrange(-20, 20))
        r = s.rng.randrange(5, 15)
        if all(math.hypot(cx - px, cy - py) > r + pr + 3 for px, py, pr in placed) and 4 < cy - r and cy + r < 196:
            placed.append((cx, cy, r))
    tags = []
    for k, (cx, cy, r) in enumerate(sorted(placed, key=lambda p: p[2])):
        ramp = rocks[k % 2]
        pits = [(cx + s.rng.uniform(-r, r) * 0.6, cy + s.rng.uniform(-r, r) * 0.5, s.rng.uniform(1.5, r * 0.35))
                for _ in range(3 + r // 3)]

        def height(x, y, cx=cx, cy=cy, r=r, pits=pits):
            h = 0.0
            for px, py, pr in pits:
                d = math.hypot(x - px, y - py) / pr
                if d < 1:
                    h -= (1 - d * d) * pr * 0.8
                elif d < 1.3:
                    h += (1.3 - d) * pr * 0.6
            return h + 0.35 * math.sin(x * 2.1 + y * 1.3) * math.sin(x * 0.7 - y * 1.9)
        f = BandedFigure(s, light=(-0.7, -0.5, 0.5), soft=0.1)
        f.relief((cx - r - 1, cy - r - 1, cx + r + 2, cy + r + 2),
                 lambda x, y, cx=cx, cy=cy, r=r: ((x + 0.5 - cx) / r) ** 2 + ((y + 0.5 - cy) / (r * 0.8)) ** 2 <= 1,
                 lambda x, y, cx=cx, cy=cy, r=r, height=height: math.sqrt(max(0.0, r * r - (x - cx) ** 2 - ((y - cy) / 0.8) ** 2)) + height(x, y),
                 ramp, ambient=0.08, gloss=0.3, depth=0.9)
        f.paint(outline)
    for k, (cx, cy, r) in enumerate(sorted(placed, key=lambda p: p[2])):    # the ore tags, over every rock
        if r >= 8:
            kind = ("FE", "NI", "AU")[k % 3]
            tx, ty = cx + r - 1, cy - r - 9
            box = (tx, ty, tx + 17, ty + 9)
            if box[2] < 218 and box[1] > 1 and not any(box[0] < b[2] + 2 and b[0] < box[2] + 2 and box[1] < b[3] + 2
                                                         and b[1] < box[3] + 2 for b in tags):
                tags.append(box)
                s.line([(cx + r * 0.5, cy - r * 0.5), (tx + 1, ty + 8)], ore[kind][1])
                s.rect(box, outline)
                s.rect((box[0] + 1, box[1] + 1, box[2] - 1, box[3] - 1), ore[kind][1])
                s.line([(box[0] + 1, box[1] + 1), (box[2] - 2, box[1] + 1)], ore[kind][2])
                s.small(tx + 2, ty + 2, kind, outline if kind != "FE" else ore[kind][2])
    # the company's mining tug towing a rock on its beam
    sx, sy = 132, 104
    for k in range(26):                                                    # the tow beam, pulsing
        x, y = sx + 12 + k * 1.7, sy + 2 + k * 0.9
        s.put(int(x), int(y), beam[k % 3])
    towed = Figure(s, light=(-0.7, -0.5, 0.5))
    towed.ellipsoid(sx + 58, sy + 26, 9, 7, rocks[0], gloss=0.3)
    towed.paint(outline)
    for k in range(6):                                                     # the exhaust behind it
        s.ellipse((sx - 18 - k * 4, sy - 2 + (k % 2), sx - 14 - k * 4, sy + 2 + (k % 2)), flame[max(0, 2 - k // 2)])
    g = Figure(s, light=(-0.7, -0.6, 0.5))
    g.capsule((sx - 12, sy), (sx + 10, sy), 4.5, 3.5, ship, gloss=1.0)
    g.slab([(sx - 10, sy - 4), (sx - 2, sy - 10), (sx + 2, sy - 10), (sx - 2, sy - 3)], ship, bulge=0.6)
    g.slab([(sx - 10, sy + 4), (sx - 2, sy + 10), (sx + 2, sy + 10), (sx - 2, sy + 3)], ship, bulge=0.6)
    g.ellipsoid(sx + 7, sy - 1, 3, 2, beam, gloss=1.2)
    g.capsule((sx - 15, sy), (sx - 12, sy), 3, 3, ship, lo=0.0, hi=0.4)
    g.paint(outline)
    s.ellipse((sx - 18, sy - 2, sx - 14, sy + 2), flame[2])
    # company ledger
    s.panel((222, 0, W, H), grey)
    s.text(228, 6, "LEDGER", amber)
    s.panel((226, 18, 316, 110), grey, inset=True)
    rows = [("Cr", "48,210"), ("Share", "12.75"), ("Fe t", "320"), ("Ni t", "140"), ("Au kg", "26"), ("Crew", "14")]
    for i, (k, v) in enumerate(rows):
        s.small(230, 24 + i * 14, k, text)
        v = v.strip()
        s.small(313 - len(v) * 7, 31 + i * 14 - 7, v, amber)
    s.small(228, 118, "SHARE PRICE", text)
    s.rect((226, 128, 316, 176), grey[0])
    pts = [(229 + i * 8, 168 - int(12 + 10 * math.sin(i * 0.9) + i * 1.6)) for i in range(12)]
    s.line(pts, text)
    s.panel((226, 180, 316, 196), grey)
    s.small(240, 185, "END MONTH", amber)
