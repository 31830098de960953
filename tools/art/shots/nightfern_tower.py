# SPDX-License-Identifier: MIT
"""Shot 40: Nightfern Tower, role-playing game."""
import math

from .toolkit import H, W, Figure, banded_shade
from .common import greys, scene, standing_figure


@scene(40)
def nightfern(s):
    stone = s.ramp((2, 2, 6), (14, 14, 22), (26, 26, 36), n=8)
    fern = s.ramp((4, 20, 30), (20, 50, 60), (48, 63, 63), n=6)
    robe = s.ramp((12, 4, 20), (32, 12, 44), n=4)
    skin = s.colour((52, 40, 32))
    hair = s.colour((50, 30, 8))
    cat = s.colour((2, 2, 2))
    eye = s.colour((50, 60, 10))
    grey = greys(s, (0, 0, 4))
    text = s.colour((40, 63, 63))

    def glow(x, y):
        v = 0
        for fx, fy in ((40, 60), (200, 40), (120, 130), (230, 120)):
            v += 0.5 / (1 + ((x - fx) ** 2 + (y - fy) ** 2) / 1500)
        return v
    # the tower wall in blocks, the fern light falling off in bands
    banded_shade(s, (0, 0, 250, H), stone, lambda x, y: 0.1 + glow(x, y) + ((x // 12 + y // 8) % 2) * 0.04, soft=0.15)
    # spiral stair steps
    for k in range(9):
        a = k / 9 * math.pi
        x = 125 + math.cos(a) * 90
        y = 180 - k * 18
        riser, riser_box = s.poly_mask([(125, y + 3), (x, y + 1), (x, y + 8), (125, y + 10)])
        banded_shade(s, riser_box, stone, lambda px, py: 0.2 + glow(px, py) * 0.6, riser, soft=0.3)
        tread, tread_box = s.poly_mask([(125, y), (x, y - 4), (x, y + 1), (125, y + 3)])
        banded_shade(s, tread_box, stone, lambda px, py: 0.5 + glow(px, py), tread, soft=0.3)
        s.line([(125, y), (x, y - 4)], stone[7])
    for _ in range(30):
        fx, fy = s.rng.randrange(0, 250), s.rng.randrange(0, 200)
        s.shade((fx - 9, fy - 11, fx + 10, fy + 3), fern, lambda x, y: 0.1,
                mask=lambda x, y, fx=fx, fy=fy: (x + 2 * y) % 4 == 0 and math.hypot(x - fx, (y - fy + 4) * 1.3) < 8)
        for k in range(5):
            a = -math.pi / 2 + (k - 2) * 0.5
            s.line([(fx, fy), (fx + math.cos(a) * 10, fy + math.sin(a) * 10)], fern[s.rng.randrange(2, 6)])
    out = s.colour((0, 0, 2))
    robe8 = s.ramp((4, 1, 8), (12, 4, 22), (24, 10, 38), (38, 22, 52), n=8)
    skin8 = s.ramp((16, 10, 10), (36, 26, 24), (52, 42, 38), n=5)
    hair8 = s.ramp((16, 6, 2), (36, 18, 4), (52, 30, 8), n=4)
    f, hand = standing_figure(s, 127, 152, 58, skin8, robe8, None, hair8, out, facing=-1, dress=True, arm_up=True,
                              light=(0.2, 0.8, 0.6))                     # lit from the ferns below
    hx, hy = 127 - 0.5 * 58 / 60, 152 - 55 * 58 / 60
    f.slab([(hx - 12, hy - 3), (hx + 12, hy - 3), (hx + 8, hy - 6), (hx - 8, hy - 6)], robe8, bulge=0.8)   # the hat's brim
    f.slab([(hx - 6, hy - 5), (hx + 6, hy - 5), (hx + 4, hy - 18), (hx + 8, hy - 26)], robe8, bulge=0.7)   # its crooked point
    f.capsule((hand[0], hand[1] - 4), (hand[0] + 2, 152), 1.2, 1.2, s.ramp((10, 6, 2), (30, 18, 6), n=3))   # the staff
    f.ellipsoid(hand[0], hand[1] - 6, 3.5, 3.5, fern, ambient=0.9, gloss=1.0)
    f.paint(out)
    # the black cat, green-eyed, tail up
    c = Figure(s, light=(0.2, 0.8, 0.6))
    fur = s.ramp((0, 0, 2), (6, 6, 12), (16, 18, 30), n=4)
    c.ellipsoid(98, 146, 8, 5, fur, gloss=0.6)
    c.ellipsoid(90, 140, 4.5, 4, fur, gloss=0.6)
    for side in (-1, 1):
        c.slab([(90 + side * 3, 138), (90 + side * 4, 133), (90 + side * 1, 137)], fur, bulge=0.3)
    for lx in (93, 97, 101, 104):
        c.capsule((lx, 149), (lx, 153), 1.1, 1.1, fur)
    c.capsule((105, 145), (110, 136), 1.3, 1.0, fur)
    c.capsule((110, 136), (108, 128), 1.0, 0.8, fur)
    c.pixel(88, 139, eye)
    c.pixel(91, 139, eye)
    c.paint(s.colour((8, 20, 26)))
    s.panel((250, 0, W, H), grey)
    cx, cy = 285, 60
    for k, name in enumerate(["FIRE", "WIND", "FERN", "MOON", "BONE", "STAR"]):
        a = k / 6 * math.tau - math.pi / 2
        x, y = cx + math.cos(a) * 24, cy + math.sin(a) * 24
        s.ellipse((x - 8, y - 8, x + 8, y + 8), fern[k % 3 + 2] if k else fern[5], outline=grey[0])
        if name == "FERN":  # the fern rune is a little frond, not a letter
            ix, iy = int(x), int(y)
            s.line([(ix, iy + 4), (ix, iy - 4)], stone[0])
            for d in (-2, 0, 2):
                s.line([(ix - 3, iy + d - 1), (ix, iy + d + 1), (ix + 3, iy + d - 1)], stone[0])
        else:
            s.small(int(x) - 3, int(y) - 3, name[0], stone[0])
    s.small(256, 100, "MOON", text)
    s.small(256, 110, "MANA 34", text)
    s.small(256, 130, "WREN", text)
    s.small(256, 140, "HP 22/30", text)
