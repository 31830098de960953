# SPDX-License-Identifier: MIT
"""Shot 34: Kingdom of Rust, role-playing game."""
import math

from .toolkit import H, W, BandedFigure, banded_ellipse_shade, banded_shade
from .common import greys, scene


@scene(34)
def kingdom_of_rust(s):
    sky = s.ramp((30, 16, 8), (50, 32, 16), (58, 48, 30), n=8)
    rust = s.ramp((10, 4, 2), (34, 14, 6), (50, 26, 12), n=8)
    smoke = s.ramp((20, 18, 18), (40, 36, 34), n=4)
    iron = s.ramp((8, 8, 10), (30, 30, 34), (50, 50, 54), n=6)
    brass = s.ramp((24, 16, 4), (56, 42, 12), n=4)
    grey = greys(s, (4, 1, -2))
    text = s.colour((62, 54, 36))
    red = s.colour((56, 8, 6))
    # the smoky sky and the stacks' round flanks in bands, as painted
    banded_shade(s, (0, 0, 236, 150), sky, lambda x, y: y / 149, soft=0.3)
    for k in range(14):
        x = k * 18 + s.rng.randrange(-4, 5)
        h = s.rng.randrange(40, 100)
        banded_shade(s, (x, 150 - h, x + 16, 150), rust, lambda px, py, x=x: 0.3 + (px - x) / 40, soft=0.3)
        if k % 3 == 0:
            s.rect((x + 5, 150 - h - 24, x + 10, 150 - h), rust[1])
            for j in range(5):
                banded_ellipse_shade(s, (x + 2 + j * 4, 150 - h - 34 - j * 8, x + 12 + j * 6, 150 - h - 26 - j * 8), smoke)
    for gx, gy, r in ((60, 110, 14), (150, 96, 18), (200, 126, 10)):
        s.ellipse(((gx - r), (gy - r), (gx + r), (gy + r)), rust[5], outline=rust[0])
        for k in range(8):
            a = k / 8 * math.tau
            s.rect((int(gx + math.cos(a) * r) - 2, int(gy + math.sin(a) * r) - 2, int(gx + math.cos(a) * r) + 2, int(gy + math.sin(a) * r) + 2), rust[5])
        s.ellipse((gx - 4, gy - 4, gx + 4, gy + 4), rust[0])
    # airships
    for ax, ay, sz in ((60, 30, 1.0), (170, 50, 0.6)):
        banded_ellipse_shade(s, (ax - 30 * sz, ay - 10 * sz, ax + 30 * sz, ay + 10 * sz), brass)
        s.rect((int(ax - 8 * sz), int(ay + 10 * sz), int(ax + 8 * sz), int(ay + 15 * sz)), iron[2])
    # a boilerman of the foundry patrol in the foreground: riveted iron, a firebox glowing in his chest
    kx = 192
    out = s.colour((2, 1, 1))
    iron8 = s.ramp((4, 4, 5), (14, 13, 14), (28, 26, 26), (44, 40, 38), (58, 52, 46), n=10)
    fire = s.ramp((40, 10, 0), (63, 36, 4), (63, 60, 30), n=3)
    k = BandedFigure(s, light=(-0.6, -0.6, 0.5), soft=0.3)   # iron in flat steps, as hand-shaded
    for side in (-1, 1):
        k.capsule((kx + side * 9, 150), (kx + side * 8, 124), 5.0, 6.0, iron8, gloss=0.6)
    k.slab([(kx - 20, 84), (kx + 20, 84), (kx + 16, 128), (kx - 16, 128)], iron8, gloss=0.7,
           fn=lambda x, y: 0.3 if (x - kx) % 7 == 0 and y % 7 == 0 else 0)          # rivets
    k.slab([(kx - 7, 100), (kx + 7, 100), (kx + 7, 112), (kx - 7, 112)], fire, bulge=0.4, ambient=0.8)
    for y in (103, 106, 109):
        k.line([(kx - 7, y), (kx + 7, y)], iron8[1])
    for side in (-1, 1):
        k.ellipsoid(kx + side * 22, 88, 8, 7, iron8, gloss=0.9)                        # shoulders
        k.capsule((kx + side * 24, 94), (kx + side * 27, 118), 4.5, 4.0, iron8, gloss=0.6)
    k.ellipsoid(kx + 27, 122, 4.5, 4, brass, gloss=1.0)
    k.capsule((kx - 27, 118), (kx - 42, 62), 1.6, 1.6, iron8, gloss=0.7)            # his iron pike
    k.ellipsoid(kx, 74, 11, 12, iron8, gloss=1.0)                                     # the helm
    k.slab([(kx - 8, 72), (kx + 8, 72), (kx + 8, 76), (kx - 8, 76)], fire, bulge=0.3, ambient=0.9)   # the eye slit
    for j in range(3):                                                                # the stack on his back
        k.capsule((kx + 14, 84), (kx + 16, 62), 3, 2.5, iron8)
    k.paint(out)
    for j in range(3):
        banded_ellipse_shade(s, (kx + 12 + j * 3, 50 - j * 8, kx + 22 + j * 5, 58 - j * 8), smoke)
    s.panel((236, 0, W, H), grey)
    s.text(242, 6, "TAMSIN", text)
    cx, cy = 278, 50
    for k in range(10):
        a = k / 10 * math.tau
        s.rect((int(cx + math.cos(a) * 26) - 3, int(cy + math.sin(a) * 26) - 3, int(cx + math.cos(a) * 26) + 3, int(cy + math.sin(a) * 26) + 3), brass[2])
    s.ellipse((cx - 25, cy - 25, cx + 25, cy + 25), brass[2])
    s.draw.pieslice((cx - 20, cy - 20, cx + 20, cy + 20), -90, 180, fill=red)
    s.ellipse((cx - 10, cy - 10, cx + 10, cy + 10), grey[4])
    s.small(266, 46, "HP", text)
    for i, (k, v) in enumerate([("LEVEL", "4"), ("WIT", "9"), ("GRIT", "12"), ("COIN", "48")]):
        s.small(242, 90 + i * 14, k, text)
        s.small(300, 90 + i * 14, v, brass[3])
    s.rect((0, 150, 236, H), grey[0])
    s.text(6, 156, "The foundry gates groan open.", text)
    s.text(6, 168, "A patrol of boilermen nears.", text)
    s.text(6, 184, "FIGHT   FLEE   BRIBE", brass[3])
