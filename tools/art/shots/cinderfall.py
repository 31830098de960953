# SPDX-License-Identifier: MIT
"""Shot 15: Cinderfall, action platform game."""
import math

from .toolkit import H, W, BandedFigure, Figure, banded_ellipse_shade, banded_level, banded_shade
from .common import scene, standing_figure


def cinder_noise(x, y, seed):
    """A smooth value noise in 0..1 from a few summed sines: rock grain."""
    return 0.5 + 0.22 * math.sin(x * 0.31 + seed) * math.sin(y * 0.27 - seed) \
        + 0.15 * math.sin(x * 0.83 + y * 0.61 + seed * 2) + 0.1 * math.sin(x * 1.9 - y * 1.3 + seed * 3)


def cinder_ledge(s, x0, y0, w, h, basalt, rim, crack, outline, seed, crust=False):
    """A ledge of black basalt, its underside lit from the lava below, its
    top edge caught by the glow, glowing cracks where it is breaking up."""
    pts = [(x0, y0)]
    for k in range(1, 8):
        pts.append((x0 + w * k / 8, y0 + (1 if k % 2 else -1) * (k % 3)))
    pts += [(x0 + w, y0 + h * 0.6), (x0 + w * 0.8, y0 + h), (x0 + w * 0.4, y0 + h * 0.9), (x0 + w * 0.1, y0 + h)]
    mask, box = s.poly_mask(pts)
    f = BandedFigure(s, light=(0.1, 0.9, 0.4), soft=0.1)                # lit from below, by the lava
    f.relief(box, mask, lambda x, y: 4 * cinder_noise(x * 0.35, y * 0.5, seed) + 2 * cinder_noise(x * 0.12, y * 0.2, seed + 4),
             crust if crust else basalt, ambient=0.12, depth=1.2, tone=lambda x, y: 0.3 * (y - y0) / h - 0.12)
    f.paint(outline)
    for x in range(int(x0), int(x0 + w)):                                # the lit lip
        for y in range(int(y0) - 2, int(y0) + 4):
            if mask(x, y) if 0 <= x < W and 0 <= y < H else False:
                s.put(x, y, rim[1] if (x + y) % 3 else rim[2])
                break
    for k in range(3):                                                   # cracks, glowing from inside
        cx = x0 + w * (0.2 + 0.3 * k) + (seed * 7 % 5)
        pts = [(cx, y0 + 2)]
        for j in range(4):
            pts.append((pts[-1][0] + ((seed + j + k) % 3 - 1) * 2, pts[-1][1] + h / 5))
        s.line(pts, crack[k % 2])


@scene(15)
def cinderfall(s):
    sky = s.ramp((1, 0, 2), (6, 1, 4), (14, 3, 4), (26, 6, 2), (40, 12, 2), n=12)
    wall = s.ramp((2, 1, 2), (8, 4, 5), (16, 8, 7), (26, 12, 8), (38, 18, 8), n=10)
    basalt = s.ramp((2, 2, 3), (8, 7, 8), (16, 13, 13), (26, 18, 14), (40, 24, 14), (54, 34, 16), n=12)
    crust = s.ramp((6, 4, 3), (18, 12, 8), (30, 20, 12), (44, 28, 14), (60, 40, 16), n=8)
    lava = s.ramp((34, 4, 0), (50, 12, 0), (62, 28, 0), (63, 44, 6), (63, 58, 24), (63, 63, 48), n=9)
    rim = s.ramp((40, 12, 2), (62, 34, 6), (63, 56, 24), n=3)
    crack = [s.colour((60, 26, 2)), s.colour((63, 46, 10))]
    steam = s.ramp((18, 14, 14), (32, 28, 28), (46, 44, 44), (58, 56, 56), n=6)
    skin = s.ramp((20, 10, 6), (40, 24, 14), (56, 38, 26), (63, 52, 40), n=6)
    coat = s.ramp((4, 8, 14), (10, 18, 28), (18, 30, 42), (30, 44, 54), n=6)
    legs = s.ramp((8, 6, 4), (18, 12, 8), (28, 20, 12), n=4)
    hair = s.ramp((6, 3, 2), (16, 8, 4), (28, 16, 8), n=4)
    brass = s.ramp((20, 12, 2), (42, 30, 6), (60, 50, 16), (63, 63, 44), n=4)
    outline = s.colour((1, 0, 1))
    text = s.colour((63, 60, 40))
    hud = s.ramp((6, 3, 3), (16, 8, 6), n=2)

    # the crater's throat: far walls in the dark above, lit red lower down,
    # lava falls pouring down the back wall
    banded_shade(s, (0, 12, W, H), sky, lambda x, y: (y - 12) / (H - 12) * 0.95, soft=0.15)
    for side, base in ((-1, 70), (1, 250)):
        for y in range(12, 172):
            edge = base + side * (36 + 22 * math.sin(y / 19.0 + side) + 8 * math.sin(y / 7.0))
            x0, x1 = (0, int(edge)) if side < 0 else (int(edge), W)
            for x in range(x0, x1):
                depth = abs(x - edge) / 60
                v = 0.15 + 0.62 * (y / 172) ** 1.6 + 0.12 * cinder_noise(x * 0.15, y * 0.2, 1 + side) - depth * 0.3
                s.px[x, y] = banded_level(s, wall, x, y, v, soft=0.1)
    for fx in (110, 196):                                               # lava falls on the back wall
        for y in range(30, 172):
            wob = int(2 * math.sin(y / 6.0 + fx))
            for dx in range(-2, 3):
                v = 0.55 + 0.4 * math.cos(dx / 2.4) - 0.2 * abs(math.sin(y / 4.0 + dx))
                s.put(fx + dx + wob, y, banded_level(s, lava, fx + dx, y, v * (0.5 + 0.5 * y / 172), soft=0.2))
    # the lava lake, crusted plates drifting on it, bubbles
    for y in range(168, H):
        for x in range(W):
            v = 0.55 + 0.3 * math.sin(x / 15.0 + y / 4.0) * math.cos(x / 31.0) + 0.08 * math.sin(x / 9.0 - y / 3.0)
            s.px[x, y] = banded_level(s, lava, x, y, v, soft=0.0)
    for cx, cy, rx in ((40, 182, 18), (150, 190, 26), (262, 178, 20), (210, 194, 12)):
        s.shade((cx - rx, cy - 4, cx + rx, cy + 4), crust, lambda x, y, cy=cy: 0.2 + 0.25 * cinder_noise(x, y, 3),
                mask=lambda x, y, cx=cx, cy=cy, rx=rx: ((x - cx) / rx) ** 2 + ((y - cy) / 3.5) ** 2 < 1)
    for bx, by in ((96, 176), (118, 188), (300, 186), (188, 172)):
        s.ellipse((bx - 3, by - 2, bx + 3, by + 2), lava[8], outline=lava[5])
    # ledges: the way up, one of them crusting over as it cools
    ledges = ((20, 148, 86, 18, False), (128, 128, 66, 16, True), (214, 100, 74, 18, False), (92, 74, 62, 16, False),
              (12, 94, 54, 16, False), (200, 46, 64, 16, False))
    for k, (x0, y0, w, h, cooling) in enumerate(ledges):
        cinder_ledge(s, x0, y0, w, h, basalt, rim, crack, outline, k + 1, crust=crust if cooling else None)
    # a steam vent on the right ledge, throwing its plume up
    for k in range(12):
        r = 2 + k * 0.8
        cx, cy = 262 + 3 * math.sin(k * 0.9), 98 - k * 5
        banded_ellipse_shade(s, (cx - r, cy - r * 0.8, cx + r, cy + r * 0.8), steam, lo=0.2 + k * 0.03)
    # Wren, the lamplighter's girl, climbing out with her lantern
    f, hand = standing_figure(s, 152, 128, 26, skin, coat, legs, hair, outline, facing=1, arm_up=True)
    f.capsule(hand, (hand[0] + 3, hand[1] - 5), 0.8, 0.8, brass)
    f.paint(outline)
    lx, ly = int(hand[0] + 3), int(hand[1] - 3)
    for y in range(ly - 14, ly + 15):                                    # the lantern's own small light
        for x in range(lx - 14, lx + 15):
            d = math.hypot(x - lx, y - ly)
            if d < 14 and (x + y) % 2 == 0 and s.get(x, y) in wall + sky + basalt[:4]:
                s.put(x, y, rim[0])
    g = Figure(s)
    g.ellipsoid(lx, ly + 2, 3, 3.5, brass, gloss=1.0, ambient=0.6)
    g.ellipsoid(lx, ly + 2, 1.6, 2.0, lava, lo=0.8, ambient=1.0)
    g.paint(outline)
    # embers rising with short trails
    for _ in range(22):
        x, y = s.rng.randrange(W), s.rng.randrange(16, 166)
        s.put(x, y, lava[s.rng.randrange(5, 9)])
        s.put(x, y + 1, lava[4])
        if s.rng.random() < 0.4:
            s.put(x, y + 2, lava[1])
    s.rect((0, 0, W, 12), hud[0])
    s.line([(0, 11), (W, 11)], rim[0])
    s.text(4, 2, "HEAT", text)
    s.rect((40, 2, 142, 10), outline)
    s.hgrad((41, 3, 41 + int(100 * 0.72), 9), lava, 0.2, 1.0)
    s.text(160, 2, "SCREEN 12", text)
    s.text(248, 2, "x3", text)
    g = Figure(s)
    g.ellipsoid(272, 6, 3, 3.5, brass, gloss=1.0)
    g.paint(outline)
