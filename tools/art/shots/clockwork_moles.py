# SPDX-License-Identifier: MIT
"""Shot 16: Clockwork Moles, puzzle game."""
import math

from .toolkit import H, W, BandedFigure, banded_ellipse_shade, banded_level, banded_shade
from .common import scene

GROUND = 40                      # the lawn's edge: above it the garden, below it the cutaway
BAR = 186                        # the status bar along the bottom
TUNNEL = 6                       # half the height of a mole's tunnel


def soil_value(x, y):
    """The earth in its layers, dark loam under the lawn, then ochre
    subsoil, then red clay, each a little darker with depth."""
    depth = (y - GROUND) / (BAR - GROUND)
    wave = 3 * math.sin(x / 23.0) + 2 * math.sin(x / 9.0 + 1)
    if y < GROUND + 34 + wave:
        return 0.30 + 0.25 * (y - GROUND) / 34
    if y < GROUND + 96 + wave:
        return 0.75 - 0.25 * (y - GROUND - 34) / 62
    return 0.45 - 0.3 * depth


def soil_ramp_of(y, x, loam, ochre, clay):
    wave = 3 * math.sin(x / 23.0) + 2 * math.sin(x / 9.0 + 1)
    if y < GROUND + 34 + wave:
        return loam
    if y < GROUND + 96 + wave:
        return ochre
    return clay


def tunnel(s, points, ramp, rim):
    """A dug tunnel, straight runs and right turns: dark inside, the roof
    in shadow, the floor catching a little light, a crumbled rim."""
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        x0, x1 = min(ax, bx) - TUNNEL, max(ax, bx) + TUNNEL
        y0, y1 = min(ay, by) - TUNNEL, max(ay, by) + TUNNEL
        s.rect((x0 - 1, y0 - 1, x1 + 1, y1 + 1), rim)
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        x0, x1 = min(ax, bx) - TUNNEL, max(ax, bx) + TUNNEL
        y0, y1 = min(ay, by) - TUNNEL, max(ay, by) + TUNNEL
        banded_shade(s, (x0, y0, x1, y1), ramp,
                     lambda x, y, y0=y0, y1=y1: 0.1 + 0.8 * ((y - y0) / (y1 - y0)) ** 2 if ay == by else 0.35,
                     soft=0.5)


def pebble(s, x, y, rx, ry, stone, out):
    banded_ellipse_shade(s, (x - rx, y - ry, x + rx, y + ry), stone, lo=0.05, soft=0.4)
    s.draw.ellipse((x - rx, y - ry, x + rx, y + ry), outline=out)
    s.put(int(x - rx / 2), int(y - ry / 2), stone[-1])


def root(s, x, y, length, ramp, seed):
    """A root feeling its way down from a plant, forking once."""
    px, py = x, y
    for k in range(length):
        nx = px + math.sin(k / 4.0 + seed) * 0.9
        ny = py + 1
        s.put(int(nx), int(ny), ramp[1])
        s.put(int(nx) + 1, int(ny), ramp[0])
        if k == length // 2:
            root(s, nx, ny, length // 2, ramp, seed + 2.0)
        px, py = nx, ny


def mole(s, x, y, facing, brass, iron, out, key_turn):
    """A brass clockwork mole, side on: a round lit body with a riveted
    seam, a pointed snout with its nose, digging claws, little wheels and
    the wind-up key in its back."""
    f = BandedFigure(s, light=(-0.5, -0.7, 0.5), soft=0.3)
    for wx in (-5, 3):
        f.ellipsoid(x + wx, y + 4.5, 2.4, 2.4, iron, gloss=0.5)
    f.capsule((x + facing * 6, y + 2), (x + facing * 10, y + 5), 1.3, 1.0, iron, gloss=0.6)    # the claws
    f.ellipsoid(x, y, 10, 6, brass, gloss=0.7, lo=0.05, hi=0.9)
    f.capsule((x + facing * 8, y + 1), (x + facing * 13, y + 2), 3.2, 1.2, brass, gloss=0.5, hi=0.9)
    f.ellipsoid(x + facing * 14, y + 2, 1.3, 1.3, iron, gloss=1.0)    # the nose
    f.ellipsoid(x + facing * 4, y - 5, 1.6, 1.4, brass, hi=0.8)         # an ear
    for k in range(-7, 7, 2):
        f.pixel(x + k, y + 2 - abs(k) // 4, brass[1])                 # the seam's rivets
    f.pixel(x + facing * 7, y - 1, out)                                 # the eye
    kx = x - facing * 3
    f.capsule((kx, y - 5), (kx, y - 8), 0.8, 0.8, iron)
    spread = 3 if key_turn else 1.2
    f.ellipsoid(kx - spread, y - 9.5, spread, 1.8, brass, gloss=0.8)
    f.ellipsoid(kx + spread, y - 9.5, spread, 1.8, brass, gloss=0.8)
    f.paint(out)


def turntable(s, x, y, brass, out, arrow):
    banded_ellipse_shade(s, (x - 7, y - 3, x + 7, y + 3), brass, lo=0.2, soft=0.3)
    s.draw.ellipse((x - 7, y - 3, x + 7, y + 3), outline=out)
    s.line([(x - 3, y), (x + 3, y)], arrow)
    s.line([(x + 1, y - 1), (x + 3, y), (x + 1, y + 1)], arrow)


def spring(s, x, y, steel, out):
    """A coiled spring standing on end, its coils lit on their near side."""
    s.rect((x - 5, y + 5, x + 6, y + 7), steel[1])
    for k in range(5):
        cy = y + 4 - k * 2
        s.draw.ellipse((x - 4, cy - 1, x + 4, cy + 1), outline=steel[1 + k % 2])
        s.put(x - 3, cy - 1, steel[-1])
    s.rect((x - 5, y - 7, x + 6, y - 5), steel[2])


def tin_wall(s, x, y0, y1, tin, out):
    banded_shade(s, (x, y0, x + 5, y1), tin, lambda px, py: 0.9 - (px - x) / 5, soft=0.0)
    s.rect((x, y0, x + 5, y1), None, outline=out)
    for ry in range(y0 + 2, y1 - 1, 4):
        s.put(x + 2, ry, tin[0])


def alarm_clock(s, x, y, red, brass, face, out):
    """The rude alarm clock: a red drum on two feet with twin bells, its
    hammer between them, shaking as it rings."""
    f = BandedFigure(s, light=(-0.5, -0.7, 0.5), soft=0.3)
    for side in (-1, 1):
        f.ellipsoid(x + side * 5, y - 8, 3.4, 2.6, brass, gloss=1.0)
        f.capsule((x + side * 4, y + 6), (x + side * 6, y + 8), 1, 1, brass)
    f.ellipsoid(x, y, 8, 8, red, gloss=0.8)
    f.ellipsoid(x, y, 5.5, 5.5, face, lo=0.6)
    f.line([(x, y), (x, y - 4)], out)
    f.line([(x, y), (x + 3, y + 1)], out)
    f.capsule((x, y - 8), (x, y - 11), 0.6, 0.6, brass)
    f.paint(out)
    for side in (-1, 1):                                                 # the shake lines
        s.line([(x + side * 11, y - 9), (x + side * 13, y - 11)], face[-1])
        s.line([(x + side * 11, y - 5), (x + side * 14, y - 5)], face[-1])


def boot(s, x, y, leather, out):
    """The odd buried boot, lying in the clay: its leg, laced front, a worn
    toe cap, the sole and heel."""
    f = BandedFigure(s, light=(-0.5, -0.7, 0.5), soft=0.3)
    f.slab([(x, y - 16), (x + 10, y - 16), (x + 11, y - 4), (x + 22, y - 3), (x + 26, y + 1), (x + 26, y + 3),
            (x, y + 3)], leather, bulge=0.6)
    f.ellipsoid(x + 21, y - 0.5, 5, 3.5, leather, gloss=0.8)
    f.slab([(x - 1, y + 3), (x + 27, y + 3), (x + 27, y + 5), (x - 1, y + 5)], leather, lo=0.0, hi=0.3)
    f.slab([(x - 1, y + 5), (x + 7, y + 5), (x + 7, y + 7), (x - 1, y + 7)], leather, lo=0.0, hi=0.3)
    for k in range(4):
        f.line([(x + 9, y - 14 + k * 3), (x + 12, y - 12 + k * 3)], leather[-1])
    f.paint(out)
    s.ellipse((x + 1, y - 18, x + 9, y - 15), out)                      # the open top of its leg


def carrot(s, x, y, orange, leaf, out, length=14):
    """A carrot of the patch: its feathery leaves above the lawn, its root
    tapering down into the loam."""
    half = 3.8
    inside = lambda px, py: abs(px + 0.5 - x) <= half * (1 - (py - y) / length) + 0.3
    for py in range(y, y + length + 1):                                 # its outline
        for px in range(x - 5, x + 6):
            if not inside(px, py) and any(inside(px + dx, py + dy) for dx, dy in ((1, 0), (-1, 0), (0, -1))):
                s.put(px, py, out)
    banded_shade(s, (x - 4, y, x + 5, y + length), orange,
                 lambda px, py: 1.0 - (px - x + 4) / 8 - (py - y) / length * 0.3, mask=inside, soft=0.3)
    for k in range(3, length - 3, 3):
        s.line([(x - 2, y + k), (x, y + k)], orange[0])
    for dx, top in ((-5, -10), (-2, -14), (2, -13), (5, -9)):
        s.line([(x, y), (x + dx, y + top)], leaf[0])
        s.line([(x + dx, y + top), (x + dx * 0.6, y + top * 0.55)], leaf[2])
        s.put(x + dx - 1, y + top + 1, leaf[1])
        s.put(x + dx + 1, y + top + 2, leaf[1])


@scene(16)
def clockwork_moles(s):
    out = s.colour((3, 2, 1))
    sky = s.ramp((28, 40, 58), (44, 52, 62), (58, 60, 63), n=5)
    hedge = s.ramp((4, 14, 4), (10, 24, 8), (20, 36, 12), n=4)
    fence = s.ramp((24, 18, 12), (40, 32, 22), (52, 46, 34), n=3)
    grass = s.ramp((8, 24, 4), (16, 38, 8), (28, 50, 14), (42, 58, 24), n=5)
    loam = s.ramp((8, 5, 2), (16, 10, 5), (24, 15, 8), n=4)
    ochre = s.ramp((20, 13, 6), (32, 22, 10), (42, 30, 14), n=4)
    clay = s.ramp((14, 6, 4), (26, 12, 8), (36, 18, 11), n=4)
    hole = s.ramp((2, 1, 1), (7, 4, 2), (14, 9, 5), n=3)
    rim = s.colour((28, 19, 10))
    stone = s.ramp((14, 13, 12), (28, 26, 24), (42, 40, 37), (54, 52, 48), n=4)
    roots = s.ramp((22, 14, 8), (36, 26, 16), n=2)
    brass = s.ramp((16, 9, 2), (32, 20, 5), (46, 33, 10), (58, 46, 20), (63, 60, 42), n=6)
    iron = s.ramp((8, 8, 10), (22, 22, 26), (40, 40, 44), (54, 56, 60), n=5)
    tin = iron[2:]
    red = s.ramp((20, 2, 2), (42, 6, 4), (60, 18, 12), (63, 44, 36), n=4)
    face = s.ramp((44, 42, 36), (58, 57, 52), (63, 63, 60), n=3)
    leather = s.ramp((8, 5, 4), (20, 13, 9), (34, 24, 16), (46, 36, 26), n=4)
    orange = s.ramp((40, 14, 2), (58, 28, 4), (63, 44, 12), n=3)
    leaf = s.ramp((6, 22, 4), (14, 40, 8), (30, 54, 14), n=3)
    bar = [hole[0], loam[1]]
    text = s.colour((62, 58, 40))

    # the garden above: sky, the hedge and the fence at the end of the plot
    banded_shade(s, (0, 0, W, GROUND), sky, lambda x, y: 1 - y / GROUND, soft=0.5)
    for x in range(W):
        top = 22 + int(3 * math.sin(x / 7.0) + 2 * math.sin(x / 3.1))
        for y in range(top, GROUND):
            s.put(x, y, banded_level(s, hedge, x, y, 0.85 - (y - top) / 16 + 0.15 * math.sin(x / 2.3 + y / 1.7), 0.3))
    for x in range(6, W, 22):
        banded_shade(s, (x, 24, x + 5, GROUND), fence, lambda px, py, x=x: 0.9 - (px - x) / 5, soft=0.0)
        s.rect((x, 22, x + 5, 24), fence[2])
    for y in (28, 34):
        s.rect((0, y, W, y + 2), fence[1])
        s.line([(0, y), (W, y)], fence[2])
    # the lawn's edge
    banded_shade(s, (0, GROUND - 4, W, GROUND + 2), grass, lambda x, y: 0.9 - (y - GROUND + 4) / 6, soft=0.3)
    for x in range(1, W, 3):
        s.line([(x, GROUND - 4), (x + (x % 2), GROUND - 7 + (x * 7) % 3)], grass[3 + (x % 2)])
    # the cutaway
    for y in range(GROUND + 2, BAR):
        for x in range(W):
            s.px[x, y] = banded_level(s, soil_ramp_of(y, x, loam, ochre, clay), x, y, soil_value(x, y), 0.45)
    for _ in range(170):                                              # grit and crumbs in the earth
        x, y = s.rng.randrange(W), s.rng.randrange(GROUND + 6, BAR - 2)
        ramp = soil_ramp_of(y, x, loam, ochre, clay)
        s.put(x, y, ramp[-1])
        s.put(x + 1, y + 1, ramp[0])
    s.line([(0, GROUND + 2), (W, GROUND + 2)], grass[0])
    for x, n, seed in ((24, 30, 0.0), (70, 22, 1.3), (128, 36, 2.1), (186, 18, 0.7), (300, 26, 3.3)):
        root(s, x, GROUND + 2, n, roots, seed)
    for x, y, rx, ry in ((14, 128, 5, 3), (96, 72, 4, 3), (150, 140, 6, 4), (206, 62, 3, 2), (236, 174, 5, 3),
                         (24, 176, 4, 3), (288, 120, 6, 4), (120, 176, 3, 2), (120, 98, 3, 2), (310, 70, 4, 3)):
        pebble(s, x, y, rx, ry, stone, out)
    boot(s, 164, 178, leather, out)
    # the tunnels the moles have dug: straight on until they meet something, then right
    tunnel(s, [(0, 66), (84, 66), (84, 110), (40, 110), (40, 156), (150, 156)], hole, rim)
    tunnel(s, [(120, 66), (212, 66), (212, 122), (258, 122)], hole, rim)
    tunnel(s, [(258, 60), (258, 156), (200, 156)], hole, rim)
    # the parts placed in their way
    tin_wall(s, 150, 149, 163, tin, out)
    turntable(s, 212, 126, brass, out, red[2])
    spring(s, 84, 104, tin, out)
    alarm_clock(s, 258, 112, red, brass, face, out)
    # the carrot patch the moles must reach, its bed dug over
    banded_shade(s, (272, GROUND - 3, W, GROUND + 4), loam, lambda x, y: 0.9 - (y - GROUND + 3) / 8, soft=0.4)
    for x in range(278, W, 11):
        carrot(s, x, GROUND, orange, leaf, out, length=18 + (x % 3) * 3)
    # the moles, keys turning
    for x, y, facing, turn in ((22, 66, 1, True), (60, 110, -1, False), (96, 156, 1, True), (150, 66, 1, False),
                               (212, 92, 1, True), (236, 122, 1, False)):
        mole(s, x, y + 1, facing, brass, iron, out, turn)
    # the status bar
    banded_shade(s, (0, BAR, W, H), bar, lambda x, y: 1 - (y - BAR) / 14, soft=0.5)
    s.line([(0, BAR), (W, BAR)], brass[3])
    s.text(4, 190, "LEVEL 12", text)
    s.text(120, 190, "TIME 01:45", text)
    s.text(240, 190, "MOLES 6", text)
