# SPDX-License-Identifier: MIT
"""Shot 08: Barrel Knight, platform game."""
from .toolkit import H, W, Figure
from .common import scene


def hud_top(s, back, text, left, right, middle=None):
    s.rect((0, 0, W, 12), back)
    s.text(4, 2, left, text)
    s.text(W - 4 - len(right) * 8, 2, right, text)
    if middle:
        s.text((W - len(middle) * 8) // 2, 2, middle, text)


@scene(8)
def barrel_knight(s):
    sky = s.ramp((20, 30, 50), (44, 50, 60), n=8)
    brick = s.ramp((12, 11, 12), (44, 40, 38), n=8)
    far = s.ramp((20, 24, 34), (30, 34, 44), n=4)
    wood = s.ramp((16, 8, 2), (50, 30, 12), n=6)
    iron = s.colour((10, 10, 12))
    steel = s.ramp((20, 22, 26), (58, 60, 62), n=4)
    goblin = s.ramp((8, 20, 4), (30, 48, 14), n=4)
    text = s.colour((63, 63, 40))
    red = s.colour((60, 10, 8))
    s.vgrad((0, 12, W, 200), sky, 0.0, 1.0)
    for x in range(0, W, 60):
        s.rect((x + 10, 60, x + 40, 140), far[1])
        for k in range(4):
            s.rect((x + 10 + k * 8, 54, x + 15 + k * 8, 60), far[1])
    # the rampart slope: a stair of merlons going down to the right
    for i in range(11):
        x = i * 32
        y = 100 + i * 6
        s.shade((x, y, x + 32, H), brick, lambda px, py: 0.55 + (((px // 8) + (py // 6)) % 2) * 0.08 - (py - y) / 300)
        for k in range(0, 32, 16):
            s.rect((x + k, y - 8, x + k + 9, y), brick[5])
            s.line([(x + k, y - 8), (x + k + 8, y - 8)], brick[7])
        s.line([(x, y), (x + 31, y)], brick[7])
    # Sir Bartle in his barrel, rolling down the rampart
    out = s.colour((2, 2, 3))
    wood8 = s.ramp((10, 5, 1), (24, 13, 4), (40, 24, 9), (54, 36, 16), (62, 50, 28), n=9)
    hoop = s.ramp((8, 8, 10), (22, 22, 26), (44, 44, 48), n=4)
    steel8 = s.ramp((14, 14, 18), (32, 32, 38), (52, 52, 56), (63, 63, 63), n=6)
    goblin8 = s.ramp((4, 12, 2), (12, 26, 6), (24, 40, 12), (40, 54, 24), n=6)
    bx, by = 100, 104
    f = Figure(s, light=(-0.6, -0.6, 0.5))
    f.ellipsoid(bx, by, 14, 18, wood8, gloss=0.5)
    for k in (-10, 0, 10):
        f.capsule((bx - 13, by + k), (bx + 13, by + k), 1.4, 1.4, hoop, gloss=0.7)
    for k in range(-2, 3):
        f.line([(bx + k * 5, by - 16 + abs(k) * 2), (bx + k * 5, by + 16 - abs(k) * 2)], wood8[1])
    f.ellipsoid(bx, by - 22, 6.5, 6.5, steel8, gloss=1.0)                     # his helmet poking out
    f.slab([(bx - 5, by - 23), (bx + 5, by - 23), (bx + 5, by - 21), (bx - 5, by - 21)], hoop, bulge=0.3)
    f.capsule((bx + 8, by - 10), (bx + 20, by - 18), 1.2, 1.0, steel8, gloss=1.0)   # the sword
    f.paint(out)
    for k in range(3):                                                      # speed lines
        s.line([(bx - 24 - k * 6, by - 8 + k * 8), (bx - 18 - k * 6, by - 8 + k * 8)], sky[7])
    # cannonballs and the goblin archer
    for cx, cy in ((180, 84), (210, 100), (250, 70)):
        c = Figure(s)
        c.ellipsoid(cx, cy, 5, 5, steel8, gloss=1.0, lo=0.0, hi=0.6)
        c.paint(out)
    gx, gy = 290, 158
    g = Figure(s, light=(-0.6, -0.6, 0.5))
    for side in (-1, 1):
        g.capsule((gx + side * 3, gy), (gx + side * 3, gy - 8), 1.8, 2.2, goblin8)
    g.ellipsoid(gx, gy - 13, 6, 7, s.ramp((12, 8, 4), (30, 20, 10), (44, 32, 16), n=4))     # a leather jerkin
    g.ellipsoid(gx - 1, gy - 23, 5, 5, goblin8, gloss=0.6)
    for side in (-1, 1):
        g.slab([(gx + side * 4, gy - 25), (gx + side * 10, gy - 28), (gx + side * 4, gy - 22)], goblin8, bulge=0.3)
    g.pixel(gx - 3, gy - 24, red)
    g.capsule((gx - 4, gy - 16), (gx - 10, gy - 16), 1.4, 1.2, goblin8)
    g.paint(out)
    s.line([(gx - 10, gy - 24), (gx - 10, gy - 8)], wood[4])
    s.line([(gx - 10, gy - 24), (gx - 6, gy - 16), (gx - 10, gy - 8)], wood[2])
    hud_top(s, iron, text, "SCORE 004150", "LIVES \x03\x03\x03", "WORLD 1-3")
