# SPDX-License-Identifier: MIT
"""Shot 12: Candlewick Manor, comic graphic adventure."""
from .toolkit import H, W, Figure, banded_shade
from .common import scene


def candle(s, x, y, wax, flame, outline, tall=7):
    """A lit candle standing on (x, y)."""
    s.rect((x - 1, y - tall, x + 2, y), wax[1])
    s.put(x - 1, y - tall, wax[2])
    s.line([(x + 1, y - tall + 1), (x + 1, y - 1)], wax[0])
    s.put(x, y - tall - 1, outline)
    s.ellipse((x - 1, y - tall - 6, x + 1, y - tall - 1), flame[1])
    s.line([(x, y - tall - 5), (x, y - tall - 2)], flame[3])
    s.put(x, y - tall - 7, flame[0])


def speech(s, cx, y, lines, colour, outline):
    """Words spoken in the picture, in the speaker's colour with a dark edge."""
    for i, line in enumerate(lines):
        x = cx - len(line) * 4
        for ox, oy in ((-1, 0), (1, 0), (0, -1), (0, 1)):
            s.text(x + ox, y + i * 10 + oy, line, outline)
        s.text(x, y + i * 10, line, colour)


def candlewick_edmund(s, x, y, coat, trousers, shirt, skin, hair, shoe, outline):
    """Edmund Pike: tall and thin in his aunt's late husband's coat, two sizes
    too big, sleeves over his hands; facing right, feet at (x, y)."""
    f = Figure(s, light=(0.55, -0.6, 0.6))
    for side, lean in ((-1, -1), (1, 2)):
        f.capsule((x + side * 4 + lean, y - 3), (x + side * 3, y - 36), 2.4, 2.8, trousers)
        f.capsule((x + side * 4 + lean - 1, y - 1), (x + side * 4 + lean + 7, y - 1), 2.2, 2.0, shoe, gloss=0.8)
    f.slab([(x - 9, y - 66), (x + 9, y - 66), (x + 13, y - 44), (x + 15, y - 26), (x - 15, y - 26), (x - 12, y - 44)],
           coat, bulge=0.85, fn=lambda px, py: -0.22 if abs(px - x - 1) < 0.6 and py > y - 56 else
           (-0.15 if (px - x) in (-8, 9) and py > y - 40 else 0))
    f.slab([(x - 2, y - 66), (x + 4, y - 66), (x + 2, y - 52), (x, y - 52)], shirt, bulge=0.4)
    f.line([(x + 1, y - 66), (x + 1, y - 56)], outline)                                   # a thin black tie
    f.capsule((x - 9, y - 62), (x - 12, y - 42), 3.6, 4.6, coat)                         # sleeves past the hands
    f.capsule((x + 8, y - 62), (x + 16, y - 50), 3.6, 4.2, coat)
    f.capsule((x + 16, y - 50), (x + 22, y - 56), 3.4, 4.4, coat)                        # he gestures at the butler
    f.ellipsoid(x + 25, y - 57, 2.0, 1.8, skin)
    f.capsule((x + 1, y - 66), (x + 2, y - 71), 1.8, 1.8, skin, lo=0.0, hi=0.6)
    hx, hy = x + 3, y - 78
    f.ellipsoid(hx, hy, 5.5, 7, skin, gloss=0.2)
    f.ellipsoid(hx + 5.5, hy + 1, 2, 1.6, skin, gloss=0.4)                                # a long nose
    f.ellipsoid(hx - 1, hy - 5, 6.5, 4, hair, gloss=0.3, mask=lambda px, py: py < hy - 3 or px < hx - 2)
    for k in (-5, -1, 3):
        f.line([(hx + k, hy - 8), (hx + k + 2, hy - 12)], hair[3])                       # hair on end
    f.ellipsoid(hx - 3, hy + 1, 1.4, 2, skin, lo=0.2, hi=0.7)                              # the ear
    f.pixel(hx + 3, hy - 1, outline)
    f.line([(hx + 1, hy - 3), (hx + 4, hy - 3)], hair[1])
    f.line([(hx + 2, hy + 4), (hx + 4, hy + 4)], skin[1])
    f.paint(outline)


def candlewick_butler(s, x, y, ghost, silver, outline):
    """The ghost of the butler, long-faced and correct, a silver tray with a
    teapot on one hand; you see the hall through him."""
    f = Figure(s, light=(-0.5, -0.6, 0.6))
    f.slab([(x - 8, y - 62), (x + 8, y - 62), (x + 10, y - 30), (x + 12, y - 4), (x + 6, y), (x - 6, y), (x - 12, y - 4),
            (x - 10, y - 30)], ghost, bulge=0.85, fn=lambda px, py: -0.25 if (px - x) in (-5, 5) and py > y - 30 else 0)
    f.slab([(x - 3, y - 62), (x + 3, y - 62), (x + 2, y - 44), (x - 2, y - 44)], ghost, lo=0.65, hi=1.0, bulge=0.3)
    f.ellipsoid(x, y - 61, 3, 1.2, ghost, lo=0.0, hi=0.4)                                 # a bow tie
    f.capsule((x + 8, y - 58), (x + 10, y - 38), 3.0, 2.6, ghost, lo=0.0, hi=0.7)
    f.capsule((x - 7, y - 58), (x - 12, y - 44), 3.0, 2.6, ghost)
    f.capsule((x - 12, y - 44), (x - 23, y - 46), 2.6, 2.4, ghost)
    f.ellipsoid(x - 25, y - 46, 2.4, 2.0, ghost, lo=0.4)
    f.capsule((x, y - 63), (x, y - 67), 2.0, 2.0, ghost, lo=0.2, hi=0.7)
    hx, hy = x - 1, y - 74
    f.ellipsoid(hx, hy, 5, 7.5, ghost, gloss=0.5)
    f.ellipsoid(hx + 1, hy - 1, 5.5, 4, ghost, lo=0.5, hi=1.0, mask=lambda px, py: abs(px - hx) > 3.5 and py > hy - 4)
    f.ellipsoid(hx - 5, hy + 1, 1.6, 1.6, ghost, gloss=0.8)                               # his long nose
    f.line([(hx - 4, hy - 2), (hx - 1, hy - 2)], ghost[1])
    f.pixel(hx - 3, hy - 1, ghost[0])
    f.line([(hx - 4, hy + 4), (hx - 1, hy + 5)], ghost[1])
    # solid at the head, fading out towards the floor
    f.thin(lambda px, py: py < y - 66 or (py < y - 40 and (px + 2 * py) % 4 != 0) or (py < y - 14 and (px + py) % 2 == 0)
           or (px % 2 == 0 and py % 2 == 0))
    f.paint()
    for ex in (hx - 4, hx - 1):                                                           # hollow eyes, a drooping moustache
        s.put(ex, hy - 1, ghost[0])
    s.line([(hx - 5, hy + 3), (hx - 1, hy + 3)], ghost[2])
    s.put(hx - 6, hy + 4, ghost[2])
    t = Figure(s, light=(-0.5, -0.7, 0.5))
    t.ellipsoid(x - 26, y - 50, 13, 2.6, silver, gloss=1.0)
    t.slab([(x - 32, y - 52), (x - 24, y - 52), (x - 23, y - 60), (x - 33, y - 60)], silver, bulge=0.95, gloss=1.0)
    t.ellipsoid(x - 28, y - 61, 3, 1.4, silver, gloss=0.8)
    t.capsule((x - 33, y - 57), (x - 38, y - 61), 0.8, 0.8, silver)
    t.capsule((x - 22, y - 56), (x - 20, y - 59), 1.0, 1.0, silver)
    t.ellipsoid(x - 17, y - 53, 3.2, 1.6, silver, gloss=0.8)
    t.paint(outline)


def candlewick_parrot(s, x, y, green, red, beak, brass, outline):
    """The aunt's parrot on its brass stand, which knows everything."""
    stand = Figure(s)
    stand.capsule((x, y + 4), (x, y + 52), 1.0, 1.0, brass, gloss=0.8)
    stand.ellipsoid(x, y + 52, 7, 2, brass, gloss=0.8)
    stand.capsule((x - 9, y + 4), (x + 9, y + 4), 1.0, 1.0, brass, gloss=0.8)
    stand.paint(outline)
    f = Figure(s, light=(0.5, -0.6, 0.6))
    f.ellipsoid(x, y - 6, 4.5, 8, green, gloss=0.5)
    f.slab([(x - 3, y - 2), (x + 2, y - 2), (x - 1, y + 12), (x - 4, y + 11)], red, bulge=0.6)
    f.ellipsoid(x + 1, y - 15, 4, 4, green, gloss=0.6)
    f.ellipsoid(x + 4.5, y - 14, 1.8, 2.2, beak, gloss=0.6)
    f.ellipsoid(x - 1.5, y - 6, 2.5, 5, green, lo=0.0, hi=0.6)
    f.pixel(x + 2, y - 16, outline)
    f.paint(outline)
    s.put(x - 1, y + 3, beak[0])
    s.put(x + 2, y + 3, beak[0])


@scene(12)
def candlewick(s):
    paper = s.ramp((3, 2, 2), (8, 5, 4), (16, 8, 6), (26, 14, 8), (38, 22, 10), (50, 32, 14), n=12)
    wood = s.ramp((2, 1, 1), (8, 4, 2), (16, 8, 3), (26, 14, 6), (38, 22, 10), (50, 32, 16), n=12)
    floor = s.ramp((2, 1, 1), (9, 5, 2), (18, 10, 4), (30, 18, 8), (42, 28, 14), (54, 40, 22), n=10)
    rug = s.ramp((8, 1, 2), (20, 3, 4), (34, 8, 6), (46, 16, 8), n=5)
    flame = s.ramp((48, 22, 2), (62, 44, 8), (63, 58, 24), (63, 63, 50), n=4)
    wax = s.ramp((40, 34, 24), (56, 52, 40), (63, 62, 54), n=3)
    brass = s.ramp((10, 6, 1), (26, 16, 4), (44, 30, 8), (58, 46, 18), (63, 60, 40), n=6)
    ghost = s.ramp((12, 22, 26), (24, 36, 40), (38, 50, 52), (50, 60, 60), (60, 63, 63), n=9)
    coat = s.ramp((2, 6, 3), (5, 12, 7), (10, 20, 12), (18, 30, 18), (30, 42, 28), n=9)
    trousers = s.ramp((4, 3, 4), (10, 9, 10), (20, 18, 18), n=4)
    shoe = s.ramp((2, 1, 1), (10, 6, 3), (24, 18, 12), n=3)
    shirt = s.ramp((36, 32, 26), (54, 50, 42), (62, 60, 54), n=3)
    skin = s.ramp((16, 7, 4), (34, 20, 12), (50, 34, 22), (60, 46, 32), (63, 56, 44), n=8)
    hair = s.ramp((16, 5, 1), (32, 12, 3), (48, 22, 6), (60, 36, 14), n=5)
    silver = s.ramp((10, 11, 14), (24, 26, 30), (40, 42, 46), (54, 56, 58), (63, 63, 63), n=7)
    green = s.ramp((2, 10, 4), (6, 24, 8), (14, 40, 12), (32, 54, 22), n=5)
    red = s.ramp((20, 2, 2), (44, 6, 4), (60, 22, 10), n=3)
    beak = s.ramp((12, 10, 6), (38, 34, 24), (58, 54, 44), n=3)
    aunt = s.ramp((8, 2, 8), (22, 6, 18), (38, 14, 28), n=3)
    outline = s.colour((1, 1, 1))
    words = s.colour((44, 62, 60))
    candles = [(136, 36), (146, 38), (160, 39), (174, 38), (184, 36), (141, 33), (179, 33), (160, 32),
               (26, 58), (32, 55), (38, 58), (282, 58), (288, 55), (294, 58), (226, 56), (232, 53), (238, 56),
               (270, 108), (276, 104), (282, 101), (288, 104), (294, 108), (96, 56), (102, 53), (108, 56)]

    def light(x, y):
        v = 0.04
        for gx, gy in candles:
            v += 0.55 / (1 + ((x - gx) ** 2 + ((y - gy) * 1.3) ** 2) / 320.0)
        return min(1.0, v * 0.8)
    lit = {}

    def glow(x, y):
        key = (x // 2, y // 2)
        if key not in lit:
            lit[key] = light(x, y)
        return lit[key]

    # the back wall, crooked: damask paper above, panelling below, every line leaning
    def lean(x, y):
        return x + (y - 100) * 0.08

    def damask(x, y):
        u, v = int(lean(x, y)) % 16, y % 20
        motif = abs(u - 8) + abs(v - 10) * 0.8
        return glow(x, y) + (0.1 if 3 < motif < 5.5 else 0) - (0.08 if motif < 2 else 0)
    banded_shade(s, (0, 0, W, 90), paper, damask, soft=0.5)

    def panelling(x, y):
        u = int(lean(x, y)) % 40
        v = glow(x, y) * 0.95
        if u in (0, 1):
            return v - 0.25
        if 4 <= u <= 36 and 96 <= y <= 122:
            if u == 4 or y == 96:
                return v - 0.18
            if u == 36 or y == 122:
                return v + 0.12
            return v - 0.05
        return v
    banded_shade(s, (0, 90, W, 128), wood, panelling, soft=0.5)
    s.shade((0, 88, W, 93), wood, lambda x, y: glow(x, y) + (0.25 if y == 88 else -0.1 if y == 92 else 0.05))
    s.shade((0, 126, W, 130), wood, lambda x, y: glow(x, y) * 0.6 + (0.2 if y == 126 else 0))
    # the floor: boards running back, a worn rug
    vx, vy = 160, 40

    def boards(x, y):
        u = (x - vx) * 60 / (y - vy)
        joint = int(u + 400) % 14 == 0
        return glow(x, y - 80) * 0.9 + 0.1 + (y - 130) / 300 - (0.22 if joint else 0) + (int(u + 400) // 14 % 3) * 0.03
    banded_shade(s, (0, 130, W, H), floor, boards, soft=0.5)

    def on_rug(x, y):
        u = (x - vx) * 60 / (y - vy)
        return 146 <= y < 196 and -70 < u < 70
    s.shade((0, 146, W, 196), rug, lambda x, y: glow(x, y - 80) * 0.9 + 0.15
            + (0.25 if abs(abs((x - vx) * 60 / (y - vy)) - 60) < 3 or y in (149, 192) else 0), mask=on_rug)
    # the aunt's portrait, hung crooked
    frame = [(66, 24), (114, 30), (110, 82), (62, 76)]
    s.poly_shade(frame, brass, lambda x, y: 0.3 + glow(x, y) * 0.7)
    s.poly(frame, None, outline=outline)
    s.poly_shade([(71, 30), (109, 35), (105, 77), (67, 72)], aunt, lambda x, y: 0.2 + 0.4 * glow(x, y))
    pf = Figure(s, light=(0.6, -0.5, 0.6))
    pf.ellipsoid(88, 48, 7, 9, skin, lo=0.0, hi=0.75)
    pf.ellipsoid(88, 42, 9, 5, silver, lo=0.2, hi=0.85, mask=lambda x, y: y < 45)
    pf.slab([(76, 60), (100, 64), (98, 74), (74, 71)], aunt, bulge=0.6, lo=0.3)
    pf.ellipsoid(96, 56, 2.5, 3.5, green, gloss=0.4)                                     # with the parrot, of course
    pf.paint()
    # sconces, the chandelier and the candelabrum, every candle lit
    for sx in (32, 102, 232, 288):
        br = Figure(s)
        br.capsule((sx - 6, 58), (sx + 6, 58), 1.0, 1.0, brass, gloss=0.8)
        br.ellipsoid(sx, 61, 2.5, 3.5, brass, gloss=0.8)
        br.paint(outline)
    chain = Figure(s)
    chain.line([(160, 0), (160, 30)], brass[2])
    chain.ellipsoid(160, 38, 28, 4, brass, gloss=0.9, mask=lambda x, y: abs(((x - 160) / 28) ** 2 + ((y - 38) / 4) ** 2 - 0.6) < 0.4)
    chain.ellipsoid(160, 43, 4, 4, brass, gloss=1.0)
    chain.paint(outline)
    table = Figure(s)
    table.slab([(262, 112), (302, 112), (300, 116), (264, 116)], wood, bulge=0.5, lo=0.3)
    for lx in (266, 298):
        table.capsule((lx, 116), (lx, 132), 1.2, 1.0, wood, lo=0.1, hi=0.6)
    table.capsule((282, 111), (282, 104), 1.2, 1.2, brass, gloss=0.8)
    table.capsule((270, 108), (294, 108), 0.9, 0.9, brass, gloss=0.8)
    table.paint(outline)
    for gx, gy in candles:
        candle(s, gx, gy + (1 if gy > 100 else 0), wax, flame, outline, tall=5 if gy < 45 else 6)
    candlewick_parrot(s, 30, 116, green, red, beak, brass, outline)
    candlewick_edmund(s, 118, 184, coat, trousers, shirt, skin, hair, shoe, outline)
    candlewick_butler(s, 216, 178, ghost, silver, outline)
    speech(s, 196, 4, ["Your late aunt never cared for", "visitors, sir. Nor do we."], words, outline)
    # the pointer, resting on the butler
    s.poly([(232, 130), (232, 141), (235, 138), (237, 143), (239, 142), (237, 137), (241, 137)], shirt[2], outline=outline)
