# SPDX-License-Identifier: MIT
"""Shot 29: Hawser & Crane, management sim."""
import math

from .toolkit import W, Figure, banded_shade
from .common import scene


def hawser_roof(s, box, tiles, outline, shadow):
    """A warehouse from above: a pitched roof along its length, the lit slope
    and the shaded one, ridge and courses, and its shadow on the quay."""
    x0, y0, x1, y1 = box
    s.rect((x0 + 3, y0 + 3, x1 + 3, y1 + 3), shadow)
    mid = (y0 + y1) // 2
    banded_shade(s, (x0, y0, x1, mid), tiles, lambda x, y: 0.75 + 0.15 * (y - y0) / max(1, mid - y0)
                 - (0.2 if (y - y0) % 3 == 0 else 0), soft=0.0)
    banded_shade(s, (x0, mid, x1, y1), tiles, lambda x, y: 0.35 - 0.15 * (y - mid) / max(1, y1 - mid)
                 - (0.12 if (y - mid) % 3 == 0 else 0), soft=0.0)
    s.line([(x0, mid), (x1 - 1, mid)], tiles[-1])
    s.rect((x0 - 1, y0 - 1, x1 + 1, y1 + 1), None, outline=outline)


def hawser_track(s, points, steel, sleeper):
    """A pair of rails on their sleepers along a polyline."""
    for (ax, ay), (bx, by) in zip(points, points[1:]):
        length = max(1, int(math.hypot(bx - ax, by - ay)))
        nx, ny = -(by - ay) / length, (bx - ax) / length
        for k in range(0, length, 3):
            px, py = ax + (bx - ax) * k / length, ay + (by - ay) * k / length
            s.line([(px - nx * 3, py - ny * 3), (px + nx * 3, py + ny * 3)], sleeper)
    for off in (-2, 2):
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            length = max(1, math.hypot(bx - ax, by - ay))
            nx, ny = -(by - ay) / length, (bx - ax) / length
            s.line([(ax + nx * off, ay + ny * off), (bx + nx * off, by + ny * off)], steel)


def hawser_wagon(s, x, y, length, body, load, outline, shadow, engine=False):
    """A railway wagon or a tank engine from above, along the line."""
    f = Figure(s, light=(-0.6, -0.7, 0.4))
    f.slab([(x, y - 3), (x + length, y - 3), (x + length, y + 3), (x, y + 3)], body, bulge=0.9, gloss=0.4)
    if engine:
        f.capsule((x + 3, y), (x + length - 5, y), 2.4, 2.4, body, gloss=1.0)
        f.ellipsoid(x + 5, y, 1.4, 1.4, load, gloss=0.8)
    elif load is not None:
        f.ellipsoid(x + length / 2, y, length / 2 - 1.5, 2.2, load, gloss=0.4)
    f.paint(outline, shadow=shadow, shadow_offset=(2, 2))


def hawser_crane_from_above(s, x, y, reach, paint, steel, outline, shadow):
    """A portal crane on its rails, seen from above: the four legs' frame,
    the cab, the jib out over the water and its hook, and their shadows."""
    s.line([(x + 3, y + 3), (x + 3 + reach, y + 3 + reach // 3)], shadow, 2)
    f = Figure(s, light=(-0.6, -0.7, 0.4))
    f.slab([(x - 5, y - 5), (x + 5, y - 5), (x + 5, y + 5), (x - 5, y + 5)], paint, bulge=0.5)
    f.slab([(x - 3, y - 3), (x + 3, y - 3), (x + 3, y + 3), (x - 3, y + 3)], paint, bulge=1.0, gloss=0.8)
    f.capsule((x, y), (x + reach, y + reach // 3), 1.3, 1.0, paint, gloss=0.6)
    f.paint(outline, shadow=shadow, shadow_offset=(3, 3))
    s.line([(x + reach, y + reach // 3), (x + reach, y + reach // 3 + 5)], steel)
    s.put(x + reach, y + reach // 3 + 6, outline)


def hawser_steamer(s, x, y, length, hull, deck, funnel, white, cargo, outline, shadow, heading=1):
    """A cargo steamer from above: black hull with a pointed bow, wooden
    deck, hatches with their cargo, the white bridge and a red funnel."""
    beam = length // 5
    bow = x + heading * length
    f = Figure(s, light=(-0.6, -0.7, 0.4))
    f.slab([(x, y - beam // 2), (bow - heading * beam, y - beam // 2), (bow, y), (bow - heading * beam, y + beam // 2),
            (x, y + beam // 2)], hull, bulge=0.9, gloss=0.5)
    f.slab([(x + heading * 2, y - beam // 2 + 2), (bow - heading * (beam + 2), y - beam // 2 + 2), (bow - heading * 4, y),
            (bow - heading * (beam + 2), y + beam // 2 - 2), (x + heading * 2, y + beam // 2 - 2)], deck, bulge=0.4,
           fn=lambda px, py: -0.15 if px % 3 == 0 else 0)
    f.paint(outline, shadow=shadow, shadow_offset=(3, 3))
    for k in range(4):                                                   # the hatches and what is in them
        hx = x + heading * (6 + k * (length // 6))
        s.rect((min(hx, hx + heading * 8), y - beam // 2 + 4, max(hx, hx + heading * 8), y + beam // 2 - 3), outline)
        for j in range(2):
            cx = min(hx, hx + heading * 8) + 1
            s.rect((cx, y - beam // 2 + 5 + j * 4, cx + 7, y - beam // 2 + 8 + j * 4), cargo[(k + j) % len(cargo)])
    bx = x + heading * (length * 2 // 3)
    g = Figure(s, light=(-0.6, -0.7, 0.4))
    g.slab([(bx - 5, y - beam // 2 + 3), (bx + 5, y - beam // 2 + 3), (bx + 5, y + beam // 2 - 3),
            (bx - 5, y + beam // 2 - 3)], white, bulge=0.8, gloss=0.6)
    g.ellipsoid(bx - heading * 9, y, 2.6, 2.6, funnel, gloss=1.0)
    g.paint(outline, shadow=shadow, shadow_offset=(4, 4))
    s.put(bx - heading * 9, y, outline)


@scene(29)
def hawser_crane(s):
    water = s.ramp((2, 10, 18), (6, 18, 28), (12, 28, 36), (22, 38, 44), n=10)
    stone = s.ramp((16, 16, 16), (26, 25, 24), (36, 35, 33), (46, 45, 42), n=7)
    setts = s.ramp((20, 18, 16), (30, 28, 25), (40, 38, 34), n=4)
    tiles = [s.ramp((16, 6, 4), (32, 12, 8), (46, 22, 14), (56, 34, 22), n=6),
             s.ramp((10, 14, 18), (20, 26, 32), (32, 38, 44), (44, 50, 54), n=6)]
    steel = s.colour((40, 42, 46))
    sleeper = s.colour((22, 14, 8))
    yellow = s.ramp((26, 18, 0), (46, 36, 4), (60, 52, 12), (63, 62, 36), n=5)
    hull = s.ramp((3, 3, 4), (10, 10, 12), (20, 20, 24), (30, 30, 34), n=5)
    deck = s.ramp((24, 16, 8), (36, 26, 14), (46, 36, 22), n=4)
    white = s.ramp((34, 34, 32), (50, 50, 48), (62, 62, 60), n=4)
    funnel = s.ramp((22, 4, 2), (42, 8, 4), (58, 20, 12), n=3)
    cargo = [s.colour((50, 14, 8)), s.colour((12, 28, 48)), s.colour((16, 38, 16)), s.colour((52, 44, 12))]
    engine = s.ramp((4, 12, 6), (10, 24, 12), (18, 36, 20), (32, 50, 30), n=4)
    wagon = s.ramp((14, 8, 4), (26, 16, 8), (38, 26, 14), n=3)
    coal = s.ramp((2, 2, 2), (8, 8, 9), (16, 16, 18), n=3)
    timber = s.ramp((24, 16, 6), (40, 28, 12), (52, 40, 20), n=3)
    foam = s.colour((54, 58, 58))
    tug = s.ramp((30, 6, 4), (48, 14, 8), (60, 30, 20), n=3)
    lorry = s.ramp((10, 20, 34), (20, 34, 50), (36, 50, 60), n=3)
    text = s.colour((62, 62, 40))
    black = s.colour((1, 1, 2))
    shadow = s.colour((4, 6, 10))
    outline = s.colour((2, 2, 3))

    # the water of the basin, darker in the berths, and the quays and piers
    banded_shade(s, (0, 14, W, 200), water, lambda x, y: 0.45 + 0.3 * (y - 14) / 186 + 0.06 * math.sin(x / 23.0 + y / 17.0),
                 soft=0.0)
    land = [(0, 14, W, 78)] + [(30 + k * 100, 78, 78 + k * 100, 136) for k in range(3)]
    for box in land:
        s.rect(box, stone[4])
        x0, y0, x1, y1 = box
        for y in range(y0 + 7, y1, 8):                                      # the flagstones' joints
            s.line([(x0, y), (x1 - 1, y)], stone[3])
    for x0, y0, x1, y1 in land[1:]:                                     # the quay walls' shadow on the water
        s.rect((x1, y0, x1 + 2, y1 + 2), shadow)
        s.rect((x0 + 2, y1, x1 + 2, y1 + 2), shadow)
    s.rect((0, 78, 30, 80), shadow)
    for k in range(2):
        s.rect((78 + k * 100, 78, 130 + k * 100, 80), shadow)
    s.rect((278, 78, W, 80), shadow)
    # the road along the top, lorries on it
    s.rect((0, 14, W, 22), setts[1])
    for k in range(0, W, 12):
        s.line([(k, 18), (k + 5, 18)], setts[3])
    for lx, heading in ((46, 1), (178, -1), (262, 1)):
        f = Figure(s, light=(-0.6, -0.7, 0.4))
        f.slab([(lx, 15), (lx + 12, 15), (lx + 12, 21), (lx, 21)], wagon if heading < 0 else lorry, bulge=0.8)
        cab = lx + 12 if heading > 0 else lx - 4
        f.slab([(cab, 16), (cab + 4, 16), (cab + 4, 20), (cab, 20)], lorry, bulge=0.9, gloss=0.8)
        f.paint(outline, shadow=shadow, shadow_offset=(1, 1))
    # warehouses along the quay
    for k in range(6):
        hawser_roof(s, (6 + k * 52, 26, 48 + k * 52, 44), tiles[k % 2], outline, shadow)
    # the railway: a line along the quay with a branch down each pier, and a
    # goods train on it
    hawser_track(s, [(0, 54), (W, 54)], steel, sleeper)
    for k in range(3):
        x = 48 + k * 100
        hawser_track(s, [(x - 10, 54), (x, 64), (x, 132)], steel, sleeper)
    hawser_wagon(s, 150, 54, 16, engine, engine, outline, shadow, engine=True)
    for k, load in enumerate((coal, timber, None, coal, timber)):
        hawser_wagon(s, 131 - k * 19, 54, 17, wagon, load, outline, shadow)
    s.rect((170, 53, 174, 55), white[2])                                 # its steam
    for k in range(5):
        s.ellipse((172 + k * 4, 48 - k * 2, 176 + k * 5, 52 - k), white[1 + k % 2])
    hawser_wagon(s, 148, 90, 16, wagon, coal, outline, shadow)           # waiting on the pier branch
    # crates and containers on the piers, stacked by the cranes
    for k in range(3):
        for j in range(6):
            x, y = 54 + k * 100 + (j % 2) * 10, 70 + (j // 2) * 12
            if (k, j) in ((1, 5), (2, 4)):
                continue
            f = Figure(s, light=(-0.6, -0.7, 0.4))
            f.slab([(x, y), (x + 8, y), (x + 8, y + 10), (x, y + 10)], [cargo[(j + k) % 4]] * 3 + [white[0]], bulge=0.6)
            f.paint(outline, shadow=shadow, shadow_offset=(2, 2))
    # a steamer alongside the middle pier being worked by its cranes
    hawser_steamer(s, 188, 108, 74, hull, deck, funnel, white, cargo, outline, shadow, heading=1)
    for k, x in enumerate((36, 70, 136, 170, 236, 270)):
        hawser_crane_from_above(s, x, 84 + (k % 2) * 26, 14 if k % 2 else -14, yellow, steel, outline, shadow)
    # another coming in, towed by two tugs, their wakes behind them
    hawser_steamer(s, 200, 168, 80, hull, deck, funnel, white, cargo, outline, shadow, heading=-1)
    for tx, ty, rope in ((102, 160, (120, 168)), (96, 180, (120, 170))):
        for k in range(1, 9):
            s.put(tx + 8 + k * 3, ty - k // 2, foam)
            s.put(tx + 8 + k * 3, ty + k // 2, foam)
        t = Figure(s, light=(-0.6, -0.7, 0.4))
        t.slab([(tx - 8, ty), (tx - 2, ty - 4), (tx + 8, ty - 4), (tx + 8, ty + 4), (tx - 2, ty + 4)], tug, bulge=0.9,
               gloss=0.6)
        t.ellipsoid(tx + 2, ty, 2, 2, white, gloss=0.6)
        t.paint(outline, shadow=shadow, shadow_offset=(2, 2))
        s.line([(tx + 8, ty), rope], sleeper)
    for k in range(14):                                                   # the ship's wake
        s.put(204 + k * 3, 164 - k // 3, foam)
        s.put(204 + k * 3, 172 + k // 3, foam)
    s.rect((0, 0, W, 14), black)
    s.text(4, 3, "$ 2,384,500", text)
    s.text(224, 3, "APR 1961", text)
