# SPDX-License-Identifier: MIT
"""Shot 36: Long Iron Golf '93, golf game."""
import math

from .toolkit import H, W, Figure
from .common import scene


@scene(36)
def long_iron(s):
    sky = s.ramp((14, 26, 50), (24, 38, 56), (38, 50, 60), (50, 58, 62), n=12)
    cloud = s.ramp((38, 44, 54), (48, 52, 58), (56, 58, 62), (63, 63, 63), n=5)
    sea = s.ramp((4, 14, 28), (8, 24, 38), (18, 36, 48), (34, 50, 58), n=8)
    head = s.ramp((14, 22, 22), (22, 30, 28), (30, 38, 34), n=4)
    sand = s.ramp((26, 20, 10), (38, 32, 18), (50, 44, 28), (58, 54, 40), (63, 60, 50), n=8)
    marram = s.ramp((14, 18, 6), (24, 30, 10), (36, 40, 16), (46, 48, 24), n=5)
    fairway = s.ramp((10, 28, 6), (16, 36, 8), (24, 44, 12), (32, 50, 16), (40, 56, 22), (48, 60, 30), n=12)
    rough = s.ramp((4, 12, 3), (8, 18, 5), (12, 24, 6), (18, 30, 8), (26, 38, 12), n=9)
    green = s.ramp((20, 46, 14), (30, 54, 20), (40, 60, 28), n=4)
    flag = s.ramp((44, 8, 4), (60, 20, 10), n=2)
    white = s.colour((62, 62, 62))
    shade = s.colour((4, 8, 10))
    horizon = 60

    def band(ramp, v):
        return ramp[max(0, min(len(ramp) - 1, int(v * (len(ramp) - 1) + 0.5)))]

    # the sky in bands, as the painted tee picture builds it, and two clouds
    for y in range(horizon):
        s.rect((0, y, W, y + 1), sky[min(11, y * 12 // horizon)])
    for cx, cy, size in ((70, 30, 1.2), (176, 18, 0.9), (128, 46, 0.6)):
        for ox, oy, r in ((0, 0, 10), (-12, 4, 7), (13, 3, 8), (5, -5, 7), (-6, -3, 6)):
            r *= size
            ox, oy = cx + ox * size, cy + oy * size
            s.shade((int(ox - r), int(oy - r), int(ox + r) + 1, int(cy + 5 * size) + 1), cloud,
                    lambda x, y, oy=oy, r=r: 1.0 - (y - (oy - r)) / (2.4 * r),
                    mask=lambda x, y, ox=ox, oy=oy, r=r: (x - ox) ** 2 + (y - oy) ** 2 <= r * r and y <= cy + 5 * size)
    # the sea, darker towards the shore, with rows of glitter
    for y in range(horizon, horizon + 22):
        s.rect((0, y, W, y + 1), sea[7 - min(7, (y - horizon) * 8 // 22)])
        if (y - horizon) % 3 == 1:
            for x in range((y * 37) % 23, W, 23 + (y - horizon)):
                s.line([(x, y), (x + 2 + (y - horizon) // 6, y)], sea[7 if y < horizon + 8 else 5])
    # a headland far off to the right, a lighthouse on it
    s.poly([(232, horizon + 1), (252, horizon - 6), (276, horizon - 9), (300, horizon - 7), (W, horizon - 4), (W, horizon + 1)], head[2])
    s.poly([(252, horizon - 6), (276, horizon - 9), (300, horizon - 7), (300, horizon + 1), (256, horizon + 1)], head[1])
    s.line([(232, horizon + 1), (W, horizon + 1)], head[0])
    s.rect((282, horizon - 17, 285, horizon - 9), white)
    s.rect((282, horizon - 14, 285, horizon - 12), flag[0])
    s.rect((282, horizon - 19, 285, horizon - 17), head[0])

    # the hole: tee at the bottom, the fairway curving away to a green
    top = horizon + 22

    def centre(t):
        return 160 - 34 * (1 - t) ** 2 + 6 * t

    for y in range(top, H):
        t = (y - top + 1) / (H - top)
        depth = 1.0 / (t + 0.04)
        cx, half = centre(t), 6 + 118 * t
        stripe = int(depth * 2.2) % 2
        for x in range(W):
            off = abs(x - cx) / half
            if y < top + 6 and off < 1.6:
                c = band(green, 0.8 - (y - top) / 8)
            elif off < 1:
                c = band(fairway, 0.25 + 0.35 * stripe + 0.25 * (1 - t) - 0.15 * off * off)
            elif off < 1.08:
                c = band(rough, 0.85 - 0.2 * t)             # the first cut
            else:
                c = band(rough, 0.6 - 0.45 * t + 0.1 * (int(depth * 2.2) % 2) - 0.1 * min(1.0, off - 1))
            s.px[x, y] = c
    # the green's flag
    gx, gy = int(centre(0.0)), top + 3
    s.line([(gx, gy - 11), (gx, gy)], white)
    s.poly([(gx + 1, gy - 11), (gx + 6, gy - 9), (gx + 1, gy - 7)], flag[1])
    s.put(gx, gy + 1, shade)
    # pot bunkers: white sand in a dark lip
    for bx, by, rx, ry in ((int(centre(0.0)) + 14, top + 6, 6, 2), (136, top + 26, 12, 4), (196, top + 44, 18, 5)):
        s.ellipse((bx - rx - 1, by - ry - 1, bx + rx + 1, by + ry + 1), rough[0])
        s.shade((bx - rx, by - ry, bx + rx + 1, by + ry + 1), sand,
                lambda x, y, by=by, ry=ry: 0.55 + 0.45 * (y - by) / max(1, ry),
                mask=lambda x, y, bx=bx, by=by, rx=rx, ry=ry: ((x - bx) / rx) ** 2 + ((y - by) / ry) ** 2 <= 1)

    def dune(x0, x1, base, height, lit_left):
        """A sand dune with marram grass along its crest, lit from the left."""
        pts = []
        for k in range(21):
            t = k / 20
            x = x0 + (x1 - x0) * t
            y = base - height * math.sin(math.pi * t) ** 0.7 * (1 + 0.12 * math.sin(t * 11 + x0))
            pts.append((x, y))
        peak = min(pts, key=lambda p: p[1])[0]
        mask, box = s.poly_mask(pts + [(x1, base), (x0, base)])
        for y in range(box[1], min(H, box[3])):
            for x in range(max(0, box[0]), min(W, box[2])):
                if mask(x, y):
                    side = (peak - x) / max(1.0, (x1 - x0) / 2)
                    v = 0.6 + (0.3 if lit_left else -0.3) * side - 0.25 * (y - box[1]) / max(1, base - box[1])
                    s.px[x, y] = band(sand, v)
        for (ax, ay), (bx, by) in zip(pts[2:-2], pts[3:-1]):
            for k in range(0, int(bx - ax) + 1, 2):
                px = int(ax + k)
                py = int(ay + (by - ay) * k / max(1, bx - ax))
                tall = 2 + (px * 7) % 4 + int(height / 12)
                s.line([(px, py + 1), (px - 1 + (px % 3), py - tall)], marram[(px // 2) % 3 + 1])
                s.put(px, py + 1, marram[0])

    for x0, x1, base, hgt in ((0, 70, top + 12, 10), (250, 320, top + 10, 9), (-20, 64, top + 40, 22),
                              (262, 340, top + 36, 20), (-40, 46, top + 86, 34), (282, 360, top + 80, 30)):
        dune(x0, x1, base, hgt, x0 > 160)
    # the tee: a square of closer-mown grass, two markers
    s.shade((112, 184, 210, H), fairway, lambda x, y: 0.95 - ((x - 112) // 14 % 2) * 0.1)
    for mx in (118, 202):
        s.ellipse((mx - 2, 187, mx + 2, 191), flag[0], outline=shade)

    # the golfer from behind at the tee, club raised at the top of the backswing
    gx = 160
    out = s.colour((2, 4, 2))
    shirt = s.ramp((14, 2, 2), (30, 4, 6), (44, 8, 10), (54, 16, 16), (62, 34, 30), n=7)
    slacks = s.ramp((12, 12, 14), (24, 24, 28), (36, 36, 40), (48, 48, 52), (60, 60, 62), n=6)
    skin = s.ramp((18, 8, 4), (34, 20, 12), (48, 32, 22), (60, 44, 32), n=5)
    hair = s.ramp((4, 3, 2), (12, 8, 4), (22, 14, 8), (32, 22, 12), n=5)
    cap = s.ramp((22, 22, 24), (42, 42, 44), (63, 63, 63), n=4)
    steel = s.ramp((20, 20, 24), (40, 40, 44), (63, 63, 63), n=4)
    for y in range(188, 198):
        for x in range(gx - 20, gx + 21):
            if ((x - gx) / 20.0) ** 2 + ((y - 193) / 5.0) ** 2 <= 1 and (x + y) % 2 == 0:
                s.put(x, y, rough[0])
    f = Figure(s, light=(-0.6, -0.6, 0.5))
    for side in (-1, 1):
        f.capsule((gx + side * 7, 189), (gx + side * 5, 150), 4.2, 5.4, slacks)
        f.ellipsoid(gx + side * 8, 191, 4.5, 2.5, cap)                                   # white golf shoes
    f.slab([(gx - 14, 112), (gx + 14, 112), (gx + 12, 152), (gx - 12, 152)], shirt,
           fn=lambda x, y: (-0.25 if x == gx + 2 and y > 116 else 0) + (-0.15 if (x - gx - y // 3) % 9 == 0 and y > 128 else 0))
    f.slab([(gx - 12, 148), (gx + 12, 148), (gx + 12, 153), (gx - 12, 153)], slacks, bulge=0.7, lo=0.0, hi=0.6)   # the belt
    f.capsule((gx, 111), (gx, 105), 3.8, 3.8, skin)
    f.ellipsoid(gx, 98, 7.5, 8.5, hair)                                                    # the back of his head
    f.ellipsoid(gx, 92, 8.5, 5, cap, gloss=0.6, mask=lambda x, y: y < 94)                   # his cap
    f.slab([(gx - 6, 93), (gx + 6, 93), (gx + 7, 95), (gx - 7, 95)], cap, bulge=0.5, lo=0.0, hi=0.5)   # its band
    for side in (-1, 1):
        f.ellipsoid(gx + side * 8, 99, 1.6, 2.6, skin)                                     # ears
    f.capsule((gx - 12, 116), (gx + 4, 106), 4.5, 4.0, shirt)                             # the left arm across
    f.capsule((gx + 4, 106), (gx + 12, 100), 3.8, 3.2, shirt)
    f.capsule((gx + 12, 116), (gx + 15, 104), 4.5, 4.0, shirt)                            # the right arm, elbow out
    f.capsule((gx + 15, 104), (gx + 13, 100), 3.6, 3.2, shirt)
    f.ellipsoid(gx + 13, 99, 3.6, 3.2, skin)
    f.capsule((gx + 13, 98), (gx + 36, 70), 1.0, 0.8, steel, gloss=1.0)                   # the club over his shoulder
    f.slab([(gx + 34, 66), (gx + 43, 68), (gx + 41, 73), (gx + 34, 73)], steel, bulge=0.4, gloss=1.0)
    f.paint(out)
    s.ellipse((gx - 2, 192, gx + 2, 196), white)

    # the pendulum on the left: it swings once the key goes down, and the
    # shot is struck where it is let go; the scale under it runs from a
    # chip (green) to a full swing (red)
    meter = s.ramp((10, 40, 10), (40, 56, 10), (62, 60, 10), (62, 32, 8), (62, 10, 10), n=8)
    brass = s.ramp((16, 10, 2), (36, 26, 6), (54, 42, 12), (63, 58, 30), n=4)
    px0, py0, length = 54, 92, 50
    for k in range(-10, 11):
        a = math.radians(k * 5)
        x, y = px0 + math.sin(a) * (length + 8), py0 + math.cos(a) * (length + 8)
        c = meter[min(7, abs(k) * 8 // 11)]
        s.ellipse((x - 2.5, y - 2.5, x + 2.5, y + 2.5), c, outline=out)
        if k % 4 == 0:
            s.line([(px0 + math.sin(a) * (length + 11), py0 + math.cos(a) * (length + 11)),
                    (px0 + math.sin(a) * (length + 14), py0 + math.cos(a) * (length + 14))], white)
    a = math.radians(-38)
    bx, by = px0 + math.sin(a) * length, py0 + math.cos(a) * length
    p = Figure(s)
    p.capsule((px0, py0), (bx, by), 1.0, 1.0, brass, gloss=0.8)
    p.ellipsoid(bx, by, 5, 5, brass, gloss=1.0)
    p.ellipsoid(px0, py0, 2.5, 2.5, brass, gloss=1.0)
    p.paint(out)
    for k in range(1, 6):                                                    # the swing it left behind
        a2 = math.radians(-38 + k * 6)
        s.put(int(px0 + math.sin(a2) * length), int(py0 + math.cos(a2) * length), white if k < 3 else shade)
    s.text(10, 8, "WIND", white, shade)
    s.poly([(12, 28), (38, 22), (34, 28), (38, 34)], white, outline=shade)
    s.text(10, 40, "8 MPH", white, shade)
    s.text(236, 8, "HOLE 7", white, shade)
    s.text(236, 18, "PAR 4", white, shade)
    s.text(236, 28, "388 YDS", white, shade)
    # the tide clock: the strand holes close when the hand reaches the flood
    tide = s.ramp((4, 10, 24), (10, 24, 44), (24, 44, 58), n=3)
    tx, ty = 256, 58
    s.ellipse((tx - 13, ty - 13, tx + 13, ty + 13), out)
    s.ellipse((tx - 12, ty - 12, tx + 12, ty + 12), tide[1])
    for k in range(12):
        a = math.radians(90 - k * 30)
        s.put(int(tx + math.cos(a) * 10), int(ty - math.sin(a) * 10), white)
    s.draw.pieslice((tx - 12, ty - 12, tx + 12, ty + 12), 200, 270, fill=tide[2])
    s.line([(tx, ty), (tx + math.cos(math.radians(-160)) * 9, ty + math.sin(math.radians(-160)) * 9)], white)
    s.text(276, 54, "TIDE", white, shade)
    s.text(236, 74, "FLOOD 1:40", white, shade)
