# SPDX-License-Identifier: MIT
"""Shots 50, 51: Warden of the Marches, role-playing and strategy game."""
import math

from .toolkit import H, W, Figure, banded_level, banded_shade
from .common import greys, scene


@scene(50)
def warden_map(s):
    meadow = s.ramp((6, 16, 4), (14, 28, 8), (26, 38, 12), (40, 46, 18), (52, 52, 28), n=10)
    moor = s.ramp((14, 10, 8), (26, 20, 14), (38, 30, 22), (48, 42, 32), (58, 54, 44), n=9)
    heather = s.ramp((14, 8, 12), (26, 16, 22), (38, 28, 32), (50, 42, 42), n=6)
    wood = s.ramp((1, 6, 2), (4, 14, 4), (10, 24, 6), (22, 36, 10), (36, 46, 16), n=8)
    water = s.ramp((4, 8, 22), (10, 20, 38), (20, 34, 50), (40, 52, 60), n=8)
    stone = s.ramp((12, 12, 12), (26, 26, 24), (40, 40, 36), (58, 56, 50), n=8)
    road = s.ramp((26, 18, 10), (44, 34, 18), (56, 48, 30), n=4)
    roof = s.ramp((20, 5, 3), (42, 14, 8), (58, 32, 18), n=5)
    corn = s.ramp((30, 24, 6), (50, 42, 12), (62, 56, 26), n=5)
    warden = s.ramp((4, 8, 28), (12, 20, 50), (34, 44, 62), n=4)           # the warden's blue and gold
    gilt = s.ramp((30, 20, 2), (56, 46, 8), (63, 60, 30), n=6)
    clans = [s.ramp(a, b, n=4) for a, b in (((30, 2, 2), (56, 10, 8)), ((6, 26, 6), (20, 48, 16)),
                                            ((30, 4, 30), (50, 14, 50)), ((40, 40, 40), (62, 62, 60)),
                                            ((44, 30, 0), (62, 48, 6)))]
    ink = s.colour((6, 4, 2))
    grey = greys(s, (3, 2, -1))
    text = s.colour((60, 56, 40))
    figure = s.colour((63, 50, 12))
    right = 230

    HILLS = [(20, 30, 16, 0.3), (58, 60, 14, 0.25), (16, 96, 18, 0.35), (44, 130, 15, 0.3), (20, 176, 14, 0.25),
             (64, 160, 12, 0.2), (70, 8, 12, 0.2), (180, 20, 14, 0.2), (196, 150, 16, 0.25), (168, 76, 10, 0.15),
             (218, 104, 12, 0.2)]

    def river_x(y):
        return 96 + 20 * math.sin(y / 31.0) + 7 * math.sin(y / 13.0 + 1)

    def height(x, y):
        wild = max(0.0, (river_x(y) - x) / 90.0)                    # the clans' hills beyond the river
        h = 0.42 + 0.18 * math.sin(x / 29.0 + math.sin(y / 23.0)) * math.cos(y / 37.0) \
            + 0.05 * math.sin((x + 2 * y) / 21.0) + 0.22 * wild - 0.05 * max(0.0, (y - 150) / 50.0)
        for hx, hy, r, top in HILLS:
            h += top * math.exp(-((x - hx) ** 2 + ((y - hy) * 1.3) ** 2) / (r * r))
        return h - 0.3 * math.exp(-((x - river_x(y)) / 26.0) ** 2)

    def relief(x, y):
        dx = height(x + 1, y) - height(x - 1, y)
        dy = height(x, y + 1) - height(x, y - 1)
        return max(0.0, min(1.0, 0.55 - 14.0 * (dx * 0.7 + dy * 0.7)))

    # the land, painted in relief: meadows in the valleys, moor and heather on the heights
    for y in range(H):
        for x in range(right):
            h, light = height(x, y), relief(x, y)
            if h > 0.7 and math.sin(x / 9.0 + math.sin(y / 7.0) * 2) + math.sin(y / 13.0 - x / 23.0) > 0.6:
                s.px[x, y] = banded_level(s, heather, x, y, 0.1 + 0.8 * light, soft=0.15)
            elif h > 0.62:
                s.px[x, y] = banded_level(s, moor, x, y, 0.2 + 0.7 * light + 0.5 * (h - 0.62), soft=0.15)
            else:
                s.px[x, y] = banded_level(s, meadow, x, y, 0.05 + 0.8 * light + 0.4 * (h - 0.3), soft=0.15)
    # strip fields beside the villages on the warden's side: corn, grass and new ploughing
    villages = [(150, 40), (176, 118), (140, 176), (200, 70)]
    for k, (vx, vy) in enumerate(villages):
        side = 1 if k % 2 else -1
        for row in range(6):
            y0 = vy - 8 + row * 4
            x0 = vx + (8 if side > 0 else -34) + (row % 3) - 1
            crop = (k + row) % 3
            for y in range(y0, y0 + 3):
                for x in range(x0, x0 + 26):
                    light = relief(x, y)
                    if crop == 0:
                        s.px[x, y] = banded_level(s, corn, x, y, 0.3 + 0.7 * light)
                    elif crop == 1:
                        s.px[x, y] = banded_level(s, meadow, x, y, 0.5 + 0.5 * light)
                    else:
                        s.px[x, y] = banded_level(s, moor, x, y, 0.1 + 0.4 * light - 0.15 * (x % 2))
    # woods: clumps of round trees, thick beyond the river
    for y in range(4, H, 6):
        for x in range(4 + (y // 6 % 2) * 3, right - 4, 7):
            x2, y2 = x, y
            wild = x < river_x(y) - 14
            clump = math.sin(x / 17.0 + y / 29.0) + math.sin(y / 11.0 - x / 41.0) + 0.3 * math.sin(x / 5.0 + y)
            if (clump > (0.3 if wild else 1.3)) and abs(x - river_x(y)) > 12 and not (200 < x and y > 160) \
                    and all(abs(x - vx) > 38 or abs(y - vy) > 16 for vx, vy in villages) and height(x, y) < 0.8:
                r = (4, 4, 3, 5)[(x // 7 + y // 6) % 4]
                t = Figure(s)
                t.ellipsoid(x2, y2, r, r * 0.85, wood, ambient=0.1, gloss=0.4)
                t.paint(ink, shadow=wood[0], shadow_offset=(2, 2))
    # the river and its banks, the ford and the roads
    for y in range(H):
        c = river_x(y)
        width = 4 + 1.5 * math.sin(y / 17.0)
        for x in range(int(c - width) - 1, int(c + width) + 2):
            d = (x - c) / width
            if abs(d) <= 1:
                s.px[x, y] = banded_level(s, water, x, y, 0.35 + 0.35 * (1 - abs(d)) + (0.4 if -0.5 < d < -0.2 and y % 6 < 3 else 0))
            elif abs(d) <= 1.35:
                s.px[x, y] = meadow[0]
    route = [(238, 20), (200, 70), (150, 40), (120, 62), (128, 100), (176, 118), (168, 150), (140, 176), (134, 204)]
    for (ax, ay), (bx, by) in zip(route, route[1:]):
        steps = int(math.hypot(bx - ax, by - ay))
        for k in range(steps):
            x, y = ax + (bx - ax) * k / steps, ay + (by - ay) * k / steps + 2 * math.sin(k / 6.0)
            s.put(int(x), int(y), road[1])
            s.put(int(x), int(y) + 1, road[0])
            if k % 3 == 0:
                s.put(int(x) + 1, int(y), road[3])

    def village(x, y):
        v = Figure(s)
        for ox, oy in ((-6, -3), (2, -5), (6, 2), (-3, 4)):
            v.slab([(x + ox - 3, y + oy), (x + ox + 3, y + oy), (x + ox + 3, y + oy + 3), (x + ox - 3, y + oy + 3)], stone, bulge=0.3, lo=0.4)
            v.slab([(x + ox - 4, y + oy), (x + ox, y + oy - 3), (x + ox + 4, y + oy)], roof, bulge=0.8)
        v.paint(ink, shadow=meadow[0], shadow_offset=(2, 1))

    def banner(x, y, colours, trim):
        s.line([(x, y), (x, y - 11)], ink)
        flag = Figure(s, light=(-0.6, -0.6, 0.5))
        flag.slab([(x + 1, y - 11), (x + 8, y - 9), (x + 1, y - 6)], colours, bulge=0.2,
                  fn=lambda px, py: 0.25 * math.sin((px - x) * 1.3))
        flag.paint()
        s.put(x, y - 12, trim)

    def fort(x, y, big=False):
        r = 7 if big else 5
        f = Figure(s)
        f.slab([(x - r, y - r + 2), (x + r, y - r + 2), (x + r, y + r), (x - r, y + r)], stone, bulge=0.5)
        for ox in (-r, r):
            for oy in (-r + 2, r):
                f.ellipsoid(x + ox, y + oy - 1, 2.5, 2.5, stone, gloss=0.3)
        if big:
            f.slab([(x - 3, y - 6), (x + 3, y - 6), (x + 3, y + 2), (x - 3, y + 2)], stone, bulge=0.7, lo=0.3)
        f.paint(ink, shadow=meadow[0], shadow_offset=(3, 2))

    for vx, vy in villages:
        village(vx, vy)
    for x, y in ((122, 60), (128, 100), (114, 150)):                 # the warden's three forts on the river
        fort(x, y)
        banner(x + 1, y - 6, warden, gilt[4])
    fort(214, 30, big=True)                                           # and his keep
    banner(215, 22, warden, gilt[4])
    for k, (x, y) in enumerate(((30, 36), (60, 96), (22, 140), (52, 184), (70, 20))):
        camp = Figure(s)                                              # the clans' duns beyond the river
        camp.ellipsoid(x, y, 6, 4, moor, gloss=0.2)
        for ox in (-3, 0, 3):
            camp.slab([(x + ox - 2, y + 1), (x + ox, y - 4), (x + ox + 2, y + 1)], roof, bulge=0.4, lo=0.2, hi=0.7)
        camp.paint(ink)
        banner(x + 1, y - 3, clans[k], clans[k][0])
    # the burnt mill by the river, still smoking
    smoke = s.ramp((18, 18, 20), (32, 32, 34), (46, 46, 48), (58, 58, 60), n=5)
    char = s.ramp((4, 3, 2), (14, 10, 8), (26, 20, 16), n=3)
    ember = s.ramp((44, 8, 0), (63, 36, 4), n=2)
    mx, my = 106, 126
    mill = Figure(s)
    mill.slab([(mx - 5, my - 4), (mx + 5, my - 4), (mx + 5, my + 4), (mx - 5, my + 4)], char, bulge=0.5)
    mill.slab([(mx - 6, my - 4), (mx - 1, my - 8), (mx + 2, my - 4)], char, bulge=0.6, lo=0.3)
    mill.ellipsoid(mx - 7, my + 2, 2, 4, char, lo=0.2)
    mill.pixel(mx + 1, my, ember[1])
    mill.pixel(mx + 3, my - 1, ember[0])
    mill.paint(ink)
    for k in range(20):                                              # the plume leans with the wind
        px, py, r = mx - 1 - k * 1.1 + 2 * math.sin(k / 3.0), my - 8 - k * 2.0, 2 + k * 0.2
        s.shade((int(px - r) - 1, int(py - r) - 1, int(px + r) + 2, int(py + r) + 2), smoke,
                lambda x, y, k=k: 0.9 - k / 26.0 - 0.3 * (y - py) / r,
                mask=lambda x, y, px=px, py=py, r=r: (x - px) ** 2 + (y - py) ** 2 < r * r)
    # the warband on the march: a rider on a gilt token, its track dotted behind it
    march = [(176, 118), (160, 104), (142, 96), (128, 100)]
    for (ax, ay), (bx, by) in zip(march, march[1:]):
        steps = int(math.hypot(bx - ax, by - ay))
        for k in range(0, steps, 3):
            s.put(int(ax + (bx - ax) * k / steps), int(ay + (by - ay) * k / steps) - 6, gilt[4])
    tx, ty = 150, 96
    token = Figure(s)
    token.ellipsoid(tx, ty, 7, 6, gilt, gloss=0.9)
    token.ellipsoid(tx, ty, 5, 4, warden, lo=0.2, hi=0.9)
    token.paint(ink, shadow=meadow[0], shadow_offset=(2, 2))
    s.sprite(tx - 3, ty - 3, ["..x..",
                              ".xxx.",
                              "xxxxx",
                              ".x.x."], {"x": figure})
    for k in range(4):                                                # the arrow of its march
        s.line([(tx - 11 - k, ty - 2 + k // 2), (tx - 11 - k, ty + 2 - k // 2)], gilt[4])
    # the compass
    s.line([(214, 168), (214, 190)], ink)
    s.line([(204, 180), (224, 180)], ink)
    s.poly([(214, 166), (211, 176), (217, 176)], gilt[4], outline=ink)
    s.small(212, 158, "N", ink)
    # the warden's holdings and a wall of small icons
    s.panel((right, 0, W, H), grey)
    s.text(right + 6, 6, "HOLDINGS", text)
    for i, (k, v) in enumerate([("FORTS", "3"), ("MEN", "36"), ("HORSE", "12"), ("SILVER", "812"), ("GRAIN", "1.2K")]):
        s.small(right + 6, 20 + i * 11, k, text)
        s.small(W - 6 - (len(v) * 7 - 1), 20 + i * 11, v, clans[0][2])
    s.small(right + 6, 78, "WARBAND", text)
    s.small(right + 6, 88, "MARCHING", clans[0][2])
    icons = [["..x..", ".xxx.", "xxxxx", ".xxx.", "..x.."],            # silver
             ["xxxxx", "x.x.x", "xxxxx", "..x..", "..x.."],            # the hammer: repair
             ["..x..", ".x.x.", "..x..", ".xxx.", "x.x.x"],            # raise men
             ["x...x", ".x.x.", "..x..", ".x.x.", "x...x"],            # fight
             ["xxxxx", "x...x", "x.x.x", "x...x", "xxxxx"],            # letters
             ["..x..", ".xxx.", "xx.xx", ".xxx.", "..x.."],            # patrol: the eye
             ["x.x.x", "xxxxx", "xxxxx", "x...x", "x.x.x"],            # a fort
             [".xxx.", "x...x", "..xx.", "..x..", "..x.."],            # the steward's accounts
             ["xxxxx", "xx.xx", "x...x", "xx.xx", "xxxxx"],            # the map
             ["x..xx", "x.x..", "xx...", "x.x..", "x..xx"],            # the king
             [".x.x.", "xxxxx", ".x.x.", "xxxxx", ".x.x."],            # the clans
             ["xxxxx", "xxxxx", "x...x", "x...x", "xxxxx"]]            # the disk
    colours = [gilt[4], stone[7], warden[2], clans[0][2], text, clans[1][2], stone[7], gilt[1], road[3],
               gilt[4], clans[2][2], warden[2]]
    for i, icon in enumerate(icons):
        x, y = right + 6 + (i % 4) * 20, 102 + (i // 4) * 20
        s.panel((x, y, x + 18, y + 18), grey, inset=(i == 5))
        s.sprite(x + 4, y + 4, icon, {"x": colours[i]}, scale=2)
    s.small(right + 6, 168, "JULY  YR 1", text)
    s.panel((right + 6, 178, W - 6, 196), grey)
    s.small(right + 6 + (W - right - 12 - 41) // 2, 184, "MUSTER", text)


@scene(51)
def warden_ambush(s):
    ground = s.ramp((1, 2, 4), (4, 6, 8), (10, 11, 8), (22, 18, 9), (36, 28, 13), (50, 40, 20), (60, 52, 32), n=16)
    leaf = s.ramp((1, 2, 3), (3, 7, 6), (7, 14, 6), (16, 24, 8), (30, 36, 12), (46, 46, 20), n=10)
    moonleaf = s.ramp((1, 2, 4), (4, 8, 12), (10, 18, 22), (22, 32, 36), n=6)
    gold = s.ramp((20, 14, 2), (44, 34, 6), (62, 54, 20), n=4)            # the first yellow birch leaves
    bark = s.ramp((10, 10, 12), (30, 30, 32), (48, 48, 46), (62, 62, 58), n=7)
    skin = s.ramp((14, 6, 3), (32, 18, 10), (50, 34, 22), (62, 48, 36), n=6)
    hair = s.ramp((4, 2, 1), (16, 9, 4), (32, 20, 8), n=4)
    cloaks = [s.ramp((2, 4, 12), (8, 16, 34), (22, 34, 54), (44, 52, 62), n=7),     # the warden's blue
              s.ramp((2, 8, 3), (8, 24, 10), (22, 42, 18), (40, 56, 30), n=7),
              s.ramp((10, 6, 2), (28, 18, 6), (46, 32, 12), (60, 48, 26), n=7),
              s.ramp((8, 4, 10), (24, 12, 28), (40, 26, 44), (56, 44, 58), n=7)]
    steel = s.ramp((8, 8, 10), (24, 24, 28), (42, 42, 46), (63, 63, 63), n=6)
    raider = s.ramp((6, 1, 1), (22, 4, 3), (38, 10, 6), (54, 24, 14), n=6)
    fur = s.ramp((6, 5, 4), (18, 15, 12), (32, 28, 22), (48, 44, 36), n=5)
    leather = s.ramp((6, 3, 1), (18, 10, 4), (32, 20, 10), n=4)
    flame = s.ramp((44, 10, 0), (62, 32, 2), (63, 52, 10), (63, 63, 44), n=5)
    outline = s.colour((1, 1, 1))
    grey = greys(s, (1, 1, 0))
    text = s.colour((60, 56, 40))
    hp = s.ramp((8, 30, 4), (30, 54, 10), (54, 63, 30), n=3)
    cx, cy = 112, 108
    ring = [(cx + math.cos(a) * 26, cy + math.sin(a) * 20)
            for a in (k / 5 * math.tau - math.pi / 2 for k in range(5))]
    torches = [(x + (x - cx) * 0.32, y + (y - cy) * 0.32 - 14) for x, y in ring]

    def torchlight(x, y):
        return sum(1.0 / (1 + ((x - tx) ** 2 + ((y - ty - 12) * 1.2) ** 2) / 640.0) for tx, ty in torches)

    def lit(x, y):
        return min(1.0, 0.5 * torchlight(x, y))
    # the forest floor: a tile of leaf litter, moonlight at the edges, torchlight in the ring
    litter = [[0.0] * 16 for _ in range(16)]
    for _ in range(14):
        lx, ly = s.rng.randrange(16), s.rng.randrange(16)
        for d in range(s.rng.randrange(2, 4)):
            litter[ly][(lx + d) % 16] = 0.07 if d else 0.11
        litter[(ly + 1) % 16][lx] = -0.08
    banded_shade(s, (0, 0, 236, H), ground, lambda x, y: 0.07 + 0.8 * lit(x, y) + litter[y & 15][x & 15] * lit(x, y) * 1.5, soft=0.2)
    for y in range(H):
        for x in range(236):
            if litter[y & 15][x & 15] > 0.1 and (x // 16 + y // 16) % 3 == 0 and lit(x, y) > 0.25:
                s.put(x, y, s.level(gold, x, y, lit(x, y)))
    # the fight's grid, scratched on the lit ground
    for gx in range(cx - 56, cx + 57, 16):
        for gy in range(cy - 44, cy + 45):
            if gy % 2 == 0 and lit(gx, gy) > 0.35:
                s.put(gx, gy, s.level(ground, gx, gy, 0.8 * lit(gx, gy) - 0.2))
    for gy in range(cy - 44, cy + 45, 16):
        for gx in range(cx - 56, cx + 57):
            if gx % 2 == 0 and lit(gx, gy) > 0.35:
                s.put(gx, gy, s.level(ground, gx, gy, 0.8 * lit(gx, gy) - 0.2))

    def toward_light(x, y, z=0.7):
        best = min(torches, key=lambda t: (t[0] - x) ** 2 + (t[1] - y) ** 2)
        dx, dy = best[0] - x, best[1] - y
        d = math.hypot(dx, dy) or 1
        return (dx / d, dy / d, z)

    # birches round the clearing: white trunks with black marks, crowns of small leaves
    raiders = [(50, 62, "axe"), (186, 46, "spear"), (200, 152, "axe"), (34, 166, "sword"), (210, 104, "axe"), (20, 108, "spear")]
    trees = []
    while len(trees) < 26:
        x, y = s.rng.randrange(4, 232), s.rng.randrange(22, H + 6)
        if math.hypot(x - cx, (y - cy) * 1.25) < 70 or any(math.hypot(x - a, y - b) < 20 for a, b in trees) \
                or any(math.hypot(x - a, y - b) < 16 for a, b, _ in raiders):
            continue
        trees.append((x, y))
    trees.sort(key=lambda t: t[1])

    def birch(x, y):
        bright = lit(x, y)
        for sy in range(3):                                          # its shadow, cast away from the torches
            for sx in range(-5, 6):
                if (sx + sy) % 2 == 0:
                    s.put(x + sx + int((x - cx) / 12), y + sy, ground[0])
        t = Figure(s, light=toward_light(x, y))
        t.capsule((x, y), (x + (x - cx) // 30, y - 16), 2.0, 1.5, bark, lo=0.1, hi=0.4 + 0.6 * bright)
        for k in range(5):
            t.line([(x - 1, y - 2 - k * 3), (x + (k % 2), y - 3 - k * 3)], outline)
        tx, ty = x + (x - cx) // 30, y - 22
        if bright > 0.12:
            crown, hi = leaf, 0.35 + 0.65 * min(1, bright * 1.4)
        else:                                                        # beyond the torches only the moon
            crown, hi = moonleaf, 0.8
            t.light = (-0.5, -0.7, 0.5)
        for ox, oy, r in ((0, -6, 4), (-5, -3, 3.5), (5, -3, 3.5), (-9, 2, 3), (9, 2, 3), (-3, 1, 3.5), (3, 1, 3.5),
                          (0, 6, 3), (-7, 8, 2.5), (7, 8, 2.5)):            # loose drooping sprays of small leaves
            t.ellipsoid(tx + ox, ty + oy, r, r * 0.8, crown, ambient=0.12, lo=0.0, hi=hi)
        t.paint(outline)

    def person(x, y, cloak, light, head="hair", weapon=None, shield=None, torch=None, hood=None, dim=1.0):
        """One of the little fighters, seen from above at a slant, feet at (x, y)."""
        for sx in range(-4, 5):                                      # the shadow at the feet
            if (sx + y) % 2 == 0:
                s.put(x + sx, y + 1, ground[0])
        f = Figure(s, light=light)
        hi = dim
        for side in (-1, 1):
            f.capsule((x + side * 1.6, y - 1), (x + side * 1.6, y - 5), 1.3, 1.4, leather, hi=hi)
        f.slab([(x - 3.5, y - 12), (x + 3.5, y - 12), (x + 5, y - 4), (x - 5, y - 4)], cloak, bulge=0.9, hi=hi,
               fn=lambda px, py: -0.2 if py == y - 8 else 0)
        f.line([(x - 4, y - 8), (x + 4, y - 8)], leather[1])
        arm = -1 if torch is not None and torch[0] < x else 1
        if torch is not None:
            hand = (x + arm * 6, y - 13)
            f.capsule((x + arm * 3.5, y - 11), hand, 1.4, 1.2, cloak, hi=hi)
        if weapon is not None:
            wx = x - arm * 6
            f.capsule((x - arm * 3.5, y - 11), (wx, y - 8), 1.4, 1.2, cloak, hi=hi)
            if weapon == "spear":
                f.capsule((wx, y - 3), (wx + arm * -1, y - 22), 0.6, 0.6, leather)
                f.capsule((wx - arm, y - 22), (wx - arm, y - 25), 0.9, 0.3, steel, gloss=0.8)
            elif weapon == "axe":
                f.capsule((wx, y - 7), (wx - arm * 2, y - 15), 0.6, 0.6, leather)
                f.slab([(wx - arm * 2, y - 16), (wx - arm * 6, y - 17), (wx - arm * 6, y - 12), (wx - arm * 2, y - 13)],
                       steel, bulge=0.5, gloss=0.8)
            else:
                f.capsule((wx, y - 8), (wx - arm * 4, y - 16), 0.7, 0.5, steel, gloss=0.9)
        f.ellipsoid(x, y - 15, 2.8, 3.0, skin, hi=hi)
        if head == "helm":
            f.ellipsoid(x, y - 16.2, 3.2, 2.4, steel, gloss=0.9, mask=lambda px, py: py < y - 15)
        elif head == "hood":
            f.ellipsoid(x, y - 15.5, 3.4, 3.4, hood, hi=hi, mask=lambda px, py: py < y - 15 or abs(px - x) > 1.5)
        else:
            f.ellipsoid(x, y - 16.5, 3.0, 2.2, hair, mask=lambda px, py: py < y - 16)
        if shield is not None:
            sx = x - arm * 5
            f.ellipsoid(sx, y - 7, 3.2, 3.8, shield, gloss=0.6, hi=hi)
            f.pixel(sx, y - 7, steel[5])
        f.paint(outline)
        if torch is not None:
            hx, hy = hand
            s.line([(hx, hy), (hx + arm, hy - 4)], leather[2])
            fl = Figure(s, light=(0, -1, 0.4))
            fl.ellipsoid(hx + arm, hy - 6, 2.2, 2.6, flame, ambient=0.6)
            fl.ellipsoid(hx + arm, hy - 9, 1.2, 2.0, flame, ambient=0.8)
            fl.paint(flame[0])

    people = []
    party = [("helm", "sword", cloaks[0], cloaks[0]), ("hair", "spear", cloaks[1], None), ("hood", "axe", cloaks[2], steel),
             ("hair", "sword", cloaks[3], cloaks[1]), ("helm", "spear", cloaks[2], cloaks[0])]
    for k, ((x, y), (tx, ty)) in enumerate(zip(ring, torches)):
        head, weapon, cloak, shield = party[k]
        d = math.hypot(tx - x, ty - y) or 1
        people.append((y, lambda x=x, y=y, tx=tx, ty=ty, head=head, weapon=weapon, cloak=cloak, shield=shield, d=d:
                       person(int(x), int(y), cloak, ((tx - x) / d, (ty - y) / d, 0.9), head, weapon, shield,
                              (tx, ty), hood=cloak)))
    for x, y, weapon in raiders:
        d = math.hypot(cx - x, cy - y) or 1
        people.append((y, lambda x=x, y=y, weapon=weapon, d=d:
                       person(x, y, raider, ((cx - x) / d, (cy - y) / d, 0.6), "hood", weapon, None, None,
                              hood=fur, dim=0.35 + 0.65 * min(1.0, lit(x, y) * 2.5))))
    for y, draw in sorted([(t[1], lambda t=t: birch(*t)) for t in trees] + people, key=lambda p: p[0]):
        draw()
    # the action menu
    s.panel((236, 0, W, H), grey)
    s.text(242, 6, "ACTION", text)
    for i, label in enumerate(["HOLD", "CHARGE", "SHIELD", "TORCH", "FLEE"]):
        s.panel((240, 20 + i * 22, 316, 40 + i * 22), grey, inset=(i == 0))
        s.small(248, 27 + i * 22, label, flame[3] if i == 0 else text)
    s.small(242, 134, "ROUND 1", text)
    s.small(242, 146, "RAIDERS 6", raider[5])
    s.panel((240, 158, 316, 196), grey, inset=True)
    for i, (cloak, health) in enumerate(zip([cloaks[0], cloaks[1], cloaks[2], cloaks[3], cloaks[2]],
                                            (1.0, 0.8, 0.55, 0.9, 0.35))):
        y = 162 + i * 7
        s.rect((244, y, 250, y + 5), cloak[3], outline=outline)
        s.bar((254, y, 312, y + 5), health, hp, grey[0])
