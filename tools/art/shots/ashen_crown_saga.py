# SPDX-License-Identifier: MIT
"""Shots 03, 04, 05, 06: Ashen Crown Saga, role-playing game."""
import math

from .toolkit import H, W, Figure, banded_shade, threshold
from .common import greys, party_faces, portrait_row, scene


def rpg_side_panel(s, grey, text, accent):
    s.panel((236, 0, W, 140), grey)
    # compass rose
    s.ellipse((250, 6, 306, 62), grey[1])
    s.ellipse((252, 8, 304, 60), grey[5])
    s.poly([(278, 12), (283, 34), (278, 30), (273, 34)], accent)
    s.poly([(278, 56), (283, 34), (278, 38), (273, 34)], grey[2])
    s.text(275, 12 - 10 + 0, "", text)
    s.small(276, 0 + 1, "N", text)
    s.small(240, 66, "SPELLS", text)
    for i, name in enumerate(["FLAME", "WARD", "MEND", "BLINK"]):
        y = 76 + i * 15
        s.panel((240, y, 316, y + 13), grey, inset=(i == 0))
        s.small(246, y + 4, name, accent if i == 0 else text)


@scene(3)
def ashen_street(s):
    sky = s.ramp((10, 3, 3), (30, 10, 6), (50, 24, 10), (62, 44, 18), n=16)
    wall = s.ramp((3, 3, 3), (12, 10, 9), (24, 20, 17), (36, 30, 25), (46, 40, 34), n=16)
    timber = s.ramp((1, 1, 1), (6, 4, 3), (14, 9, 5), n=4)
    ground = s.ramp((4, 3, 3), (14, 12, 10), (26, 23, 19), (38, 34, 28), n=12)
    ember = s.ramp((30, 4, 0), (54, 16, 0), (63, 40, 4), (63, 60, 30), n=8)
    smoke = s.ramp((8, 6, 6), (20, 16, 14), (32, 26, 22), n=6)
    grey = greys(s, (3, 0, -2))
    text = s.colour((60, 54, 36))
    hp = s.ramp((20, 4, 2), (60, 12, 8), n=5)
    back = s.ramp((4, 3, 3), (20, 14, 10), n=4)
    outline = s.colour((1, 1, 1))
    vx, vy = 118, 64
    # the sky over the foundries: orange glow low down, smoke drifting
    s.vgrad((0, 0, 236, 76), sky, 0.05, 1.0)
    for k in range(6):
        cx, cy, r = 20 + k * 40 + s.rng.randrange(-8, 9), 14 + s.rng.randrange(0, 30), 16 + s.rng.randrange(0, 10)
        s.shade((cx - r * 2, cy - r, cx + r * 2, cy + r), smoke, lambda x, y, cx=cx, cy=cy, r=r: 0.6 - (y - cy) / (3 * r),
                mask=lambda x, y, cx=cx, cy=cy, r=r: ((x - cx) / (2 * r)) ** 2 + ((y - cy) / r) ** 2 < 1 - ((x * 31 + y * 17) % 7) / 30)
    # the cobbled street running to the vanishing point, lit by the glow
    s.shade((0, vy, 236, 140), ground, lambda x, y: 0.12 + (y - vy) / 90
            + (0.1 if (int((x - vx) * 30 / max(1, y - vy + 4)) + int(math.log(max(1, y - vy + 1)) * 9)) % 2 else 0)
            - (0.12 if int(math.log(max(1, y - vy + 1)) * 9) % 1 == 0 and (y - vy) % 7 == 0 else 0))
    # house fronts stepping away on both sides, stone with timber frames, windows aglow
    for side in (-1, 1):
        for depth in range(5, -1, -1):
            near = 124 - depth * 20
            far = near - 20
            x_near, x_far = vx + side * near, vx + side * far
            jag = (depth * 7 + (side + 1) * 3) % 9
            top_near, top_far = vy - near * 0.78 + jag, vy - far * 0.78 + jag * 0.7
            bot_near, bot_far = vy + near * 0.62, vy + far * 0.62
            pts = [(x_near, top_near), (x_far, top_far), (x_far, bot_far), (x_near, bot_near)]
            light = 0.46 - depth * 0.06 + (0.08 if side > 0 else 0)

            def facade(x, y, light=light, x_near=x_near, x_far=x_far, near=near, far=far):
                t = (x - x_far) / (x_near - x_far) if x_near != x_far else 0
                scale = far + (near - far) * t
                row = int((y - vy) / max(1.0, scale) * 14)
                col = int(t * 5 + (row % 2) * 0.5)
                mortar = 0.16 if int((y - vy) / max(1.0, scale) * 14 * 4) % 4 == 0 else 0
                return light - mortar + ((col * 3 + row * 5) % 4) * 0.03 + ((x * 7919 + y * 104729) % 9) / 120
            s.poly_shade(pts, wall, facade)
            # charred timbers: a beam under the eaves and posts at the corners
            s.line([(x_near, top_near + 2), (x_far, top_far + 2)], timber[1], max(1, near // 30))
            s.line([(x_near, top_near), (x_near, bot_near)], timber[0], max(1, near // 24))
            # a window with the fire still inside
            wx, wy = (x_near * 0.55 + x_far * 0.45), (top_far + bot_far) / 2 - 2
            size = max(2, (near - 8) // 9)
            s.rect((int(wx - size), int(wy - size), int(wx + size), int(wy + size * 1.6)), timber[0])
            s.shade((int(wx - size) + 1, int(wy - size) + 1, int(wx + size) - 1, int(wy + size * 1.6) - 1), ember,
                    lambda x, y, wy=wy, size=size: 0.25 + (y - wy + size) / (3.0 * size) * 0.7)
    # embers in the air, rubble and a fallen beam across the road
    for i in range(60):
        x, y = s.rng.randrange(0, 236), s.rng.randrange(0, 110)
        s.put(x, y, ember[s.rng.randrange(3, 8)])
    for _ in range(18):
        x, y = s.rng.randrange(40, 200), s.rng.randrange(100, 138)
        r = 1 + (y - 96) // 12
        f = Figure(s)
        f.ellipsoid(x, y, r * 1.4, r, wall, ambient=0.15)
        f.paint(outline)
    beam = Figure(s)
    beam.capsule((58, 124), (174, 110), 3.5, 2.5, timber + [wall[3]], ambient=0.2)
    for k in range(8):
        beam.pixel(70 + k * 13, 122 - k * 1.6, ember[4 + k % 3])
    beam.paint(outline)
    rpg_side_panel(s, grey, text, ember[4])
    s.rect((0, 140, W, H), grey[0])
    faces = party_faces(s, grey, [0.9, 0.55, 0.3, 0.75])
    portrait_row(s, 146, faces, grey, grey[0], hp, back)


def map_hill(s, x, base, w, h, wash, ink, pointed=False):
    """A hill as map makers drew them: a bump with its lit side pale, its
    shadow side washed and hatched, an ink line along the top."""
    def top(px):
        u = (px + 0.5 - x) / w
        if abs(u) >= 1:
            return base
        return base - h * ((1 - abs(u)) if pointed else math.sqrt(1 - u * u))

    def inside(px, py):
        return top(px) <= py < base
    s.shade((x - w, base - h - 1, x + w + 1, base), wash, lambda px, py: 0.95 - 0.8 * max(0, px - x) / w - 0.15 * (py - top(px)) / h,
            mask=inside)
    for px in range(int(x) + 1, int(x + w), 2):
        s.line([(px, top(px) + 1), (px - 1, min(base - 1, top(px) + 3))], wash[0])
    prev = None
    for px in range(int(x - w), int(x + w) + 1):
        y = int(top(px))
        if prev is not None:
            s.line([(px - 1, prev), (px, y)], ink)
        prev = y


def map_tree(s, x, y, leaves, ink):
    f = Figure(s)
    f.ellipsoid(x, y - 3, 3.2, 3, leaves, gloss=0.3)
    f.pixel(x, y + 1, ink)
    f.paint(ink)


def map_village(s, x, y, wall, roof, ink):
    for dx, dy in ((0, 0), (6, 2), (-5, 3)):
        hx, hy = x + dx, y + dy
        s.rect((hx - 2, hy - 2, hx + 3, hy + 2), wall)
        s.poly([(hx - 3, hy - 2), (hx + 0.5, hy - 5), (hx + 4, hy - 2)], roof)
        s.line([(hx - 3, hy - 2), (hx + 0.5, hy - 5), (hx + 4, hy - 2)], ink)
        s.rect((hx - 2, hy + 2, hx + 3, hy + 3), ink)


def map_label(s, x, y, name, ink, paper):
    s.rect((x - 2, y - 2, x + len(name) * 7 + 1, y + 8), paper)
    s.small(x, y, name, ink)


@scene(4)
def ashen_map(s):
    parch = s.ramp((20, 12, 6), (34, 24, 12), (46, 36, 20), (54, 45, 28), (60, 53, 36), (63, 59, 44), n=14)
    ink = s.colour((14, 8, 4))
    sepia = s.colour((30, 18, 8))
    hills = s.ramp((24, 16, 8), (36, 26, 14), (46, 36, 22), (54, 46, 30), (60, 54, 38), n=8)
    vale = s.ramp((22, 26, 10), (32, 36, 16), (42, 44, 22), (52, 52, 30), (58, 57, 38), n=8)
    leaves = s.ramp((6, 12, 4), (12, 22, 8), (22, 32, 12), (36, 44, 20), (48, 52, 30), n=6)
    water = s.ramp((10, 16, 24), (18, 26, 34), (28, 36, 42), (40, 46, 48), (52, 54, 50), n=7)
    stone = s.ramp((8, 8, 9), (16, 15, 16), (24, 23, 23), (32, 31, 30), (40, 39, 37), (50, 49, 46), n=10)
    ash = s.ramp((18, 17, 17), (28, 27, 26), (38, 36, 34), (48, 46, 42), n=7)
    fire = s.ramp((30, 4, 0), (50, 14, 0), (62, 32, 4), (63, 52, 18), n=6)
    walls = s.ramp((8, 4, 3), (20, 10, 6), (32, 18, 10), (44, 28, 16), n=4)
    roof = s.colour((44, 14, 8))
    snow = s.ramp((40, 40, 44), (52, 52, 56), (62, 62, 63), n=4)
    crops = s.ramp((20, 30, 10), (34, 40, 14), (48, 46, 18), (58, 50, 22), (62, 56, 30), (54, 40, 16), n=8)
    wall = s.colour((58, 52, 40))
    red = s.ramp((30, 4, 4), (48, 10, 8), (62, 30, 22), n=4)
    gold = s.ramp((20, 12, 2), (38, 26, 6), (54, 42, 14), (63, 58, 30), n=5)
    grey = greys(s, (3, 1, -2))
    text = s.colour((60, 54, 36))
    volcano_x, volcano_y = 104, 44
    city_x, city_y = 178, 82

    # the parchment: pale in the middle, browning to the edges, a few old stains
    def paper(x, y):
        edge = (abs(x - 160) / 160) ** 4 + (abs(y - 100) / 100) ** 4
        stain = 0.1 * math.exp(-(((x - 262) / 28) ** 2 + ((y - 40) / 20) ** 2))
        ring = 0.12 if abs(math.hypot(x - 40, y - 60) - 17) < 1.2 else 0
        return 0.98 - 0.8 * edge - stain - ring + 0.04 * math.sin(x / 41.0 + y / 57.0)
    banded_shade(s, (0, 0, W, H), parch, paper, soft=0.2)

    # the vale's green wash along the river, the ash spreading down from the mountain
    river = [(300, 10), (280, 30), (256, 44), (238, 66), (214, 90), (196, 104), (170, 116), (146, 126), (116, 138),
             (92, 150), (66, 158), (40, 170), (14, 184), (0, 190)]

    def river_dist(x, y):
        best = 1e9
        for (ax, ay), (bx, by) in zip(river, river[1:]):
            dx, dy = bx - ax, by - ay
            t = max(0, min(1, ((x - ax) * dx + (y - ay) * dy) / (dx * dx + dy * dy)))
            best = min(best, math.hypot(x - ax - dx * t, y - ay - dy * t))
        return best

    def ashfall(x, y):
        # the fall-out drifts south-east on the wind, down the vale towards the city
        u, v = x - volcano_x - (y - volcano_y) * 0.9, y - volcano_y
        return 1.15 - math.hypot(u / 44, v / 70) - 0.1 * math.sin(x / 9.0 + y / 13.0)
    banded_shade(s, (0, 20, W, H), vale, lambda x, y: paper(x, y) + 0.12 - river_dist(x, y) / 80,
            mask=lambda x, y: river_dist(x, y) < 26 + 8 * math.sin(x / 17.0) and ashfall(x, y) < 0.2 + 0.15 * threshold(x, y), soft=0.25)
    banded_shade(s, (0, 0, W, H), ash, lambda x, y: paper(x, y) - 0.1 - ashfall(x, y) * 0.4,
                 mask=lambda x, y: ashfall(x, y) > 0.2 + 0.15 * threshold(x, y), soft=0.25)

    # the river, washed blue with an inked bank
    s.shade((0, 0, W, H), water, lambda x, y: 0.25 + 0.6 * (1 - river_dist(x, y) / 3.5),
            mask=lambda x, y: river_dist(x, y) < 3.2 + (y / 200.0))
    for (ax, ay), (bx, by) in zip(river, river[1:]):
        s.line([(ax, ay - 3 - ay / 200), (bx, by - 3 - by / 200)], sepia)
    # a lake in the south
    s.shade((96, 168, 150, 190), water, lambda x, y: 0.75 - math.hypot((x - 123) / 27, (y - 179) / 11) * 0.6,
            mask=lambda x, y: math.hypot((x - 123) / 27, (y - 179) / 11) < 1)
    s.ellipse((96, 168, 150, 190), None, outline=sepia)

    # hills round the vale, a range of peaks to the north-east
    for x, base, w, h in ((20, 40, 12, 9), (44, 34, 10, 7), (150, 30, 10, 7), (212, 36, 12, 8), (232, 54, 10, 7),
                          (12, 92, 11, 8), (34, 110, 10, 7), (58, 124, 12, 8), (286, 96, 12, 8), (300, 132, 10, 7),
                          (262, 80, 9, 6), (200, 150, 10, 6), (166, 142, 8, 5)):
        map_hill(s, x, base, w, h, hills, ink)
    for x, base, w, h in ((248, 26, 10, 14), (266, 22, 12, 17), (286, 26, 10, 13), (304, 24, 9, 12)):
        map_hill(s, x, base, w, h, stone, ink, pointed=True)
        s.shade((x - 4, base - h, x + 5, base - h + 5), snow, lambda px, py, x=x: 0.9 - max(0, px - x) / 3,
                mask=lambda px, py, x=x, base=base, w=w, h=h: py - (base - h) > abs(px + 0.5 - x) * h / w + 0.5)
    # forests, tree by tree
    for k in range(46):
        x = 196 + (k * 37) % 100
        y = 118 + (k * 23) % 34 + (k % 3)
        if river_dist(x, y) > 7 and not (236 <= x <= 318 and 146 <= y):
            map_tree(s, x, y, leaves, ink)
    for k in range(22):
        x, y = 6 + (k * 13) % 46, 50 + (k * 17) % 36
        if math.hypot(x - 40, y - 60) > 20:
            map_tree(s, x, y, leaves, ink)

    # Mount Cinder: the grey cone, its crater glowing, lava down one flank, smoke drifting east
    cone = [(volcano_x - 48, 104), (volcano_x - 10, volcano_y), (volcano_x + 10, volcano_y), (volcano_x + 52, 104)]
    s.poly_shade(cone, stone, lambda x, y: 0.85 - (x - volcano_x + 48) / 110 + ((x * 2 + y) % 9 == 0) * -0.2
                 + 0.15 * math.sin((x - volcano_x) * 0.5 - y * 0.1) * (y - volcano_y) / 60)
    s.line([cone[0], cone[1]], ink)
    s.line([cone[2], cone[3]], ink)
    s.line([cone[0], cone[3]], sepia)
    s.shade((volcano_x - 10, volcano_y - 2, volcano_x + 11, volcano_y + 4), fire, lambda x, y: 0.9 - (y - volcano_y + 2) / 7,
            mask=lambda x, y: ((x - volcano_x) / 10.5) ** 2 + ((y - volcano_y - 1) / 3) ** 2 < 1)
    lava = [(volcano_x + 4, volcano_y + 2), (volcano_x + 8, 58), (volcano_x + 6, 70), (volcano_x + 14, 84), (volcano_x + 12, 98)]
    for (ax, ay), (bx, by) in zip(lava, lava[1:]):
        s.line([(ax, ay), (bx, by)], fire[3], 2)
        s.line([(ax + 1, ay), (bx + 1, by)], fire[1])
    for k in range(9):
        px, py, r = volcano_x + 2 + k * 6, volcano_y - 6 - k * 2.6 + (k * k) * 0.16, 3 + k * 0.9
        s.shade((int(px - r * 1.6), int(py - r), int(px + r * 1.6) + 1, int(py + r) + 1), ash,
                lambda x, y, py=py, r=r, k=k: 0.95 - k * 0.06 - (y - py + r) / (2 * r) * 0.5,
                mask=lambda x, y, px=px, py=py, r=r, k=k: ((x + 0.5 - px) / 1.6) ** 2 + (y + 0.5 - py) ** 2 < r * r
                and (k < 5 or (x + y) % 2 == 0))
    for k in range(0, 9, 2):
        px, py, r = volcano_x + 2 + k * 6, volcano_y - 6 - k * 2.6 + (k * k) * 0.16, 3 + k * 0.9
        s.line([(px - r * 1.2, py - r * 0.6), (px, py - r), (px + r * 1.2, py - r * 0.6)], sepia)
    # Cael Varra, the burnt city: a ring of broken walls, the queen's tower, embers
    s.shade((city_x - 16, city_y - 10, city_x + 17, city_y + 11), walls, lambda x, y: 0.7 - (x - city_x + 16) / 50,
            mask=lambda x, y: ((x - city_x) / 16.5) ** 2 + ((y - city_y) / 10.5) ** 2 < 1)
    s.ellipse((city_x - 16, city_y - 10, city_x + 16, city_y + 10), None, outline=ink)
    for k in range(10):
        a = k * math.pi / 5
        tx, ty = city_x + 16 * math.cos(a), city_y + 10 * math.sin(a)
        s.rect((int(tx) - 1, int(ty) - 3, int(tx) + 2, int(ty) + 1), walls[3], outline=ink)
    s.rect((city_x - 2, city_y - 14, city_x + 3, city_y + 2), walls[2], outline=ink)
    s.poly([(city_x - 3, city_y - 14), (city_x + 0.5, city_y - 20), (city_x + 4, city_y - 14)], walls[1], outline=ink)
    for k, (ex, ey) in enumerate(((170, 80), (184, 78), (176, 88), (188, 86), (168, 86), (181, 91))):
        s.put(ex, ey, fire[2 + k % 4])
        s.put(ex + 1, ey, fire[1])

    # the roads, inked in red, from the city to the villages of the vale
    roads = [[(city_x - 10, city_y + 8), (150, 108), (126, 128), (104, 144), (80, 162), (62, 176)],
             [(city_x + 14, city_y + 6), (204, 96), (226, 104), (254, 112), (278, 118)]]
    for road in roads:
        for (ax, ay), (bx, by) in zip(road, road[1:]):
            steps = int(math.hypot(bx - ax, by - ay) / 3)
            for k in range(0, steps, 2):
                t0, t1 = k / steps, (k + 1) / steps
                s.line([(ax + (bx - ax) * t0, ay + (by - ay) * t0), (ax + (bx - ax) * t1, ay + (by - ay) * t1)], red[1])
    # strip fields round the villages, each strip its own crop
    for fx, fy, n, tilt in ((40, 150, 6, -1), (288, 138, 5, 1), (152, 150, 6, -1)):
        for k in range(n):
            x0 = fx + k * 5
            c = crops[(k * 3 + fx // 8) % len(crops)]
            s.poly([(x0, fy), (x0 + 4, fy), (x0 + 4 + tilt * 3, fy + 12), (x0 + tilt * 3, fy + 12)], c)
        s.line([(fx, fy), (fx + n * 5 - 1, fy)], sepia)
        s.line([(fx + tilt * 3, fy + 12), (fx + n * 5 - 1 + tilt * 3, fy + 12)], sepia)
    map_village(s, 126, 124, wall, roof, ink)
    map_village(s, 62, 172, wall, roof, ink)
    map_village(s, 280, 114, wall, roof, ink)
    # the party's marker on the east road: a pennant on a painted token
    token = Figure(s)
    token.ellipsoid(230, 105, 5, 3, red, gloss=0.8)
    token.capsule((230, 104), (230, 90), 0.7, 0.7, gold)
    token.slab([(231, 90), (240, 93), (231, 96)], red, bulge=0.5)
    token.paint(ink)

    # the names, the title cartouche, the compass rose
    map_label(s, 150, 100 - 36, "CAEL VARRA", ink, parch[12])
    map_label(s, 66, 112, "MOUNT CINDER", ink, parch[12])
    map_label(s, 132, 132, "HOLLIN FORD", ink, parch[12])
    map_label(s, 72, 186, "WENMERE", ink, parch[12])
    map_label(s, 258, 126, "TARROW", ink, parch[12])
    s.shade((6, 4, 134, 20), parch, lambda x, y: 0.95 - (y - 4) / 40)
    s.rect((6, 4, 134, 20), None, outline=ink)
    s.line([(8, 18), (132, 18)], gold[2])
    s.text(14, 8, "The Ashen Vale", ink)
    rose = Figure(s)
    cx, cy = 30, 168
    for k in range(8):
        a = math.radians(90 - k * 45)
        length = 16 if k % 2 == 0 else 9
        tip = (cx + length * math.cos(a), cy - length * math.sin(a))
        left = (cx + 3 * math.cos(a + 1.57), cy - 3 * math.sin(a + 1.57))
        right = (cx + 3 * math.cos(a - 1.57), cy - 3 * math.sin(a - 1.57))
        rose.slab([left, tip, (cx, cy)], gold, bulge=0.3, lo=0.5)
        rose.slab([(cx, cy), tip, right], gold if k else red, bulge=0.3, lo=0.0, hi=0.5)
    rose.paint(ink)
    s.small(cx - 2, cy - 26, "N", ink)
    s.rect((0, 0, W, H), None, outline=ink)
    s.rect((2, 2, W - 2, H - 2), None, outline=sepia)
    # the calendar
    s.panel((236, 150, 316, 196), grey)
    s.small(244, 156, "CALENDAR", text)
    s.text(244, 168, "Day 14", text)
    s.small(244, 182, "ASH MOON", grey[2])


def combat_shadow(s, x, y, rx, ry, shade):
    s.shade((int(x - rx), int(y - ry), int(x + rx) + 1, int(y + ry) + 1), [shade], lambda px, py: 0,
            mask=lambda px, py: ((px + 0.5 - x) / rx) ** 2 + ((py + 0.5 - y) / ry) ** 2 < 1 and (px + py) % 2 == 0)


def combat_hero(s, x, y, kind, r, outline):
    """One of the party on the combat grid, seen from above at a slant, feet
    at (x, y): "fighter" (sword and shield), "mage" (casting), "warden" (the
    ashwarden, mace and holy sign), "ranger" (bow). r holds the ramps."""
    f = Figure(s)
    if kind == "mage":
        f.slab([(x - 5, y - 15), (x + 5, y - 15), (x + 8, y), (x - 8, y)], r["robe"], bulge=0.9,
               fn=lambda px, py: -0.2 if (px - x) % 4 == 0 and py > y - 8 else 0)
    else:
        for side in (-1, 1):
            f.capsule((x + side * 2.5, y - 1), (x + side * 2.5, y - 7), 1.8, 2.0, r["legs"])
        f.slab([(x - 6, y - 9), (x + 6, y - 9), (x + 8, y + 1), (x - 8, y + 1)], r["cloak"], bulge=0.8, lo=0.0, hi=0.7)
        f.ellipsoid(x, y - 11, 6, 6.5, r["body"], gloss=0.5 if kind == "fighter" else 0.0)
        if kind == "warden":
            f.slab([(x - 2.5, y - 16), (x + 2.5, y - 16), (x + 3, y - 4), (x - 3, y - 4)], r["trim"], bulge=0.6)
    f.capsule((x - 5, y - 15), (x + 5, y - 15), 2.6, 2.6, r["body"] if kind != "mage" else r["robe"])
    head = y - 21
    f.ellipsoid(x, head, 4.2, 4.2, r["skin"])
    if kind == "fighter":
        f.ellipsoid(x, head - 1, 4.6, 4.0, r["steel"], gloss=1.0, mask=lambda px, py: py < head or abs(px - x) > 2)
        f.line([(x, head - 5), (x, head - 1)], r["steel"][-1])
        f.ellipsoid(x - 7, y - 11, 4.2, 5.2, r["cloak"], gloss=0.3)                          # the shield
        f.ellipsoid(x - 7, y - 11, 1.5, 1.5, r["steel"], gloss=1.0)
        f.capsule((x + 6, y - 12), (x + 13, y - 25), 1.1, 0.7, r["steel"], gloss=1.0)        # the sword raised
        f.line([(x + 3, y - 13), (x + 9, y - 11)], r["trim"][2])
        f.ellipsoid(x + 6, y - 12, 1.6, 1.6, r["skin"])
    elif kind == "mage":
        f.ellipsoid(x - 0.5, head - 1, 5, 4.6, r["robe"], mask=lambda px, py: py < head - 1 or abs(px - x) > 2.5)
        f.capsule((x + 4, y - 14), (x + 11, y - 17), 1.9, 1.6, r["robe"])                    # the casting arm
        f.ellipsoid(x + 12, y - 17, 1.7, 1.7, r["skin"])
        f.capsule((x - 6, y), (x - 6, y - 27), 0.8, 0.8, r["staff"])                         # the staff and its stone
        f.ellipsoid(x - 6, y - 28, 1.8, 1.8, r["glow"], ambient=0.7, gloss=1.0)
    elif kind == "warden":
        f.ellipsoid(x, head - 2, 4.4, 3.0, r["hair"], mask=lambda px, py: py < head - 1)
        f.capsule((x + 6, y - 13), (x + 10, y - 20), 1.0, 1.0, r["staff"])                   # the mace
        f.ellipsoid(x + 11, y - 21, 2.4, 2.4, r["steel"], gloss=1.0)
        f.ellipsoid(x - 6, y - 13, 2.2, 2.2, r["glow"], ambient=0.8, gloss=1.0)               # the ash sign, shining
    else:
        f.ellipsoid(x, head - 1, 4.6, 4.2, r["cloak"], mask=lambda px, py: py < head - 1 or abs(px - x) > 3)
        for k in range(9):                                                                    # the bow, drawn
            a = math.radians(-70 + k * 17.5)
            f.pixel(x + 7 + 5 * math.cos(a), y - 14 + 7 * math.sin(a), r["staff"][2 + k % 2])
        f.line([(x + 8.7, y - 20.6), (x + 5, y - 14), (x + 8.7, y - 7.4)], r["trim"][3])
        f.capsule((x + 3, y - 14), (x + 13, y - 14), 0.5, 0.5, r["staff"])
    f.pixel(x + 1, head, outline)
    f.pixel(x + 3, head, outline)
    f.paint(outline)


def combat_ghoul(s, x, y, ash, rags, eye, claw, outline):
    """An ash ghoul, hunched, reaching to the left with long arms."""
    f = Figure(s, light=(-0.5, -0.7, 0.5))
    for side in (-1, 1):
        f.capsule((x + side * 3, y - 1), (x + side * 2, y - 8), 1.6, 2.2, ash)
    f.slab([(x - 7, y - 14), (x + 7, y - 16), (x + 9, y - 2), (x + 4, y + 1), (x - 2, y - 1), (x - 6, y + 1), (x - 9, y - 3)], rags,
           bulge=0.8, fn=lambda px, py: -0.3 if (px * 3 + py) % 7 == 0 and py > y - 6 else 0)
    f.ellipsoid(x + 1, y - 15, 7.5, 5.5, ash, gloss=0.2)                                      # the hunched back
    for k, side in enumerate((-1, 1)):
        sx, sy = x - 3, y - 15 + side * 4
        ex, ey = x - 11, y - 10 + side * 5
        hx, hy = x - 17, y - 14 + side * 4
        f.capsule((sx, sy), (ex, ey), 1.9, 1.5, ash)
        f.capsule((ex, ey), (hx, hy), 1.5, 1.2, ash)
        for d in (-1, 0, 1):
            f.line([(hx - 1, hy + d), (hx - 3, hy + d * 2)], claw)
    f.ellipsoid(x - 4, y - 20, 4.0, 4.4, ash, gloss=0.4)                                      # the skull-like head
    f.pixel(x - 6, y - 21, eye[1])
    f.pixel(x - 3, y - 21, eye[1])
    f.pixel(x - 6, y - 20, eye[0])
    f.line([(x - 7, y - 17), (x - 4, y - 17)], outline)
    f.paint(outline)
    s.put(x - 6, y - 22, eye[2])


@scene(5)
def ashen_combat(s):
    flag = s.ramp((3, 3, 4), (10, 10, 11), (19, 18, 18), (28, 27, 25), (37, 35, 32), (46, 44, 40), n=14)
    warm = s.ramp((14, 11, 9), (28, 19, 12), (44, 29, 14), (57, 41, 19), (63, 54, 30), n=7)
    ash = s.ramp((12, 12, 13), (24, 24, 24), (36, 36, 35), (48, 48, 46), n=5)
    stone = s.ramp((6, 5, 5), (16, 14, 13), (28, 25, 22), (40, 36, 31), (52, 48, 42), n=10)
    r = {"skin": s.ramp((14, 6, 3), (32, 18, 10), (50, 34, 22), (62, 48, 36), n=6),
         "steel": s.ramp((8, 9, 12), (22, 24, 28), (40, 42, 46), (58, 60, 63), n=6),
         "legs": s.ramp((6, 4, 3), (16, 11, 7), (28, 20, 12), n=4),
         "staff": s.ramp((8, 4, 2), (22, 12, 5), (38, 24, 10), (50, 36, 18), n=5),
         "trim": s.ramp((20, 14, 2), (42, 32, 6), (58, 50, 20), (63, 62, 44), n=5),
         "glow": s.ramp((20, 30, 40), (40, 52, 63), (63, 63, 63), n=4),
         "hair": s.ramp((10, 6, 3), (24, 14, 6), (38, 24, 10), n=3)}
    kits = {"fighter": dict(r, body=r["steel"], cloak=s.ramp((12, 1, 2), (30, 4, 5), (46, 10, 10), (60, 26, 22), n=6)),
            "mage": dict(r, robe=s.ramp((3, 4, 16), (8, 12, 34), (16, 24, 50), (34, 42, 62), n=7)),
            "warden": dict(r, body=s.ramp((16, 15, 16), (32, 30, 30), (48, 46, 44), (62, 61, 58), n=6),
                           cloak=s.ramp((6, 6, 8), (14, 14, 18), (24, 24, 30), n=4)),
            "ranger": dict(r, body=s.ramp((4, 10, 4), (10, 22, 8), (20, 36, 14), (36, 50, 24), n=6),
                           cloak=s.ramp((4, 8, 4), (10, 18, 8), (18, 28, 12), n=4))}
    ghoul = s.ramp((8, 9, 9), (18, 19, 19), (30, 31, 30), (42, 43, 41), (54, 54, 51), n=9)
    rags = s.ramp((4, 4, 5), (12, 12, 12), (22, 21, 20), n=4)
    eye = s.ramp((40, 12, 0), (63, 44, 6), (63, 63, 40), n=3)
    fire = s.ramp((24, 3, 0), (46, 10, 0), (60, 24, 2), (63, 42, 6), (63, 56, 24), (63, 63, 50), n=10)
    outline = s.colour((1, 1, 1))
    cursor = s.colour((63, 58, 16))
    grey = greys(s, (2, 0, -1))
    text = s.colour((60, 56, 40))
    fx, fy = 204, 80                                           # where the fireball is

    def glow(x, y):
        return 0.7 / (1 + ((x - fx) ** 2 + ((y - fy) * 1.2) ** 2) / 700.0)
    # the flagstones, worn at their edges, lit by the fire overhead
    for gy in range(7):
        for gx in range(10):
            x0, y0 = 8 + gx * 30, 6 + gy * 22
            base = 0.36 + ((gx * 3 + gy * 5) % 4) * 0.045

            def stone_at(x, y, b=base, x0=x0, y0=y0):
                v = b - 0.1 * (x - x0) / 29 - 0.08 * (y - y0) / 21
                if x == x0 or y == y0:
                    v += 0.14
                elif x == x0 + 28 or y == y0 + 20:
                    v -= 0.16
                return v
            s.shade((x0, y0, x0 + 29, y0 + 21), flag, stone_at)
            s.shade((x0, y0, x0 + 29, y0 + 21), warm, lambda x, y, f=stone_at: f(x, y) * 0.7 + glow(x, y) * 1.2 - 0.3,
                    mask=lambda x, y: glow(x, y) > 0.12 + 0.22 * threshold(x, y))
            if (gx * 7 + gy * 3) % 5 == 0:
                px, py = x0 + 4 + (gx * 5) % 16, y0 + 2
                crack = [(px, py)]
                for k in range(5):
                    px += (-2, 3, 1, -1, 2)[(k + gx + gy) % 5]
                    py += 3 + (k + gx) % 2
                    crack.append((min(x0 + 27, px), min(y0 + 19, py)))
                s.line(crack, flag[1])
                s.line([(x + 1, y) for x, y in crack], flag[9])
    s.rect((0, 0, W, 6), flag[0])
    s.rect((0, 0, 8, 160), flag[0])
    s.rect((308, 0, W, 160), flag[0])
    s.rect((0, 160 - 6, W, 160), flag[0])
    # drifts of ash in the corners of the square
    for ax, ay, rx, ry in ((30, 140, 26, 8), (150, 20, 22, 6), (290, 150, 20, 6), (120, 132, 18, 5), (282, 24, 18, 6)):
        s.shade((ax - rx, ay - ry, ax + rx + 1, ay + ry + 1), ash,
                lambda x, y, ax=ax, ay=ay, rx=rx, ry=ry: 0.9 - ((x - ax) / rx) ** 2 - ((y - ay) / ry) ** 2,
                mask=lambda x, y, ax=ax, ay=ay, rx=rx, ry=ry: ((x - ax) / rx) ** 2 + ((y - ay) / ry) ** 2 < 1
                and (((x - ax) / rx) ** 2 + ((y - ay) / ry) ** 2 < 0.5 or (x + y) % 2 == 0))
    # the broken walls the party shelters behind
    for (x0, y0, w, h) in ((96, 50, 12, 34), (148, 112, 28, 12), (176, 22, 22, 12)):
        combat_shadow(s, x0 + w / 2 + 4, y0 + h + 1, w / 2 + 3, 3, flag[0])
        wf = Figure(s)
        wf.slab([(x0, y0 + 5), (x0 + w, y0 + 5), (x0 + w, y0 + h), (x0, y0 + h)], stone, bulge=0.5, lo=0.0, hi=0.75,
                fn=lambda x, y, y0=y0: (-0.22 if (y - y0) % 5 == 0 else 0) - (0.2 if (x + ((y - y0) // 5) * 5) % 8 == 0 else 0))
        wf.slab([(x0, y0 + 1), (x0 + w * 0.4, y0 - 1), (x0 + w * 0.6, y0 + 2), (x0 + w, y0), (x0 + w, y0 + 5), (x0, y0 + 5)], stone,
                bulge=0.3, lo=0.55, hi=1.0)
        wf.paint(outline)
    # the party of four, Maelis casting
    party = (("fighter", 2, 1), ("mage", 2, 3), ("warden", 1, 4), ("ranger", 1, 2))
    for kind, gx, gy in party:
        x, y = 8 + gx * 30 + 15, 6 + gy * 22 + 19
        combat_shadow(s, x, y, 8, 2.5, flag[0])
        combat_hero(s, x, y, kind, kits[kind], outline)
    cx0, cy0 = 8 + 2 * 30, 6 + 3 * 22                             # the cursor on the one whose turn it is
    for k in range(0, 29, 2):
        for px_, py_ in ((cx0 + k, cy0), (cx0 + k, cy0 + 20), (cx0, cy0 + min(k, 20)), (cx0 + 28, cy0 + min(k, 20))):
            s.put(px_, py_, cursor)
    # three ash-grey ghouls, their eyes burning
    for gx, gy in ((7, 1), (8, 3), (7, 5)):
        x, y = 8 + gx * 30 + 15, 6 + gy * 22 + 19
        combat_shadow(s, x, y, 9, 2.5, flag[0])
        combat_ghoul(s, x, y, ghoul, rags, eye, ghoul[8], outline)
    # the fireball in flight from Maelis's hand, sparks streaming behind
    hx, hy = 8 + 2 * 30 + 15 + 12, 6 + 3 * 22 + 2
    for k in range(22):
        t = k / 21
        px = hx + t * (fx - 10 - hx)
        py = hy + t * (fy - hy) - math.sin(t * math.pi) * 16
        rr = 0.6 + t * 2.6
        s.ellipse_shade((px - rr, py - rr, px + rr, py + rr), fire, lo=0.05 + t * 0.3, hi=0.45 + t * 0.45)
    ball = Figure(s, light=(0.2, -0.3, 0.9))
    for k in range(5):
        ball.ellipsoid(fx - 6 - k * 3, fy + (k % 2) * 2 - 1, 6 - k, 4.5 - k * 0.7, fire, ambient=0.35, lo=0.1, hi=0.8)
    ball.ellipsoid(fx, fy, 8, 8, fire, ambient=0.5, gloss=1.0)
    ball.paint(fire[1])
    s.panel((0, 160, W, H), grey)
    s.text(8, 166, "Maelis casts FLAME", text)
    s.text(8, 180, "Ghoul 2: 14 damage", fire[8])
    s.panel((220, 164, 314, 194), grey, inset=True)
    s.small(228, 170, "ROUND 3", text)
    s.small(228, 182, "AP 4/6", text)


@scene(6)
def ashen_queen(s):
    wall = s.ramp((2, 1, 4), (8, 4, 9), (16, 8, 13), (26, 13, 14), (38, 20, 14), (50, 30, 14), n=14)
    skin = s.ramp((6, 3, 8), (14, 7, 12), (24, 13, 15), (36, 21, 19), (47, 31, 25), (56, 41, 32), (62, 52, 42),
                  (63, 60, 54), n=18)
    lips = s.ramp((14, 5, 9), (28, 11, 14), (42, 20, 20), (52, 30, 26), n=5)
    hair = s.ramp((8, 8, 14), (20, 20, 28), (34, 33, 40), (48, 46, 50), (58, 56, 56), (63, 62, 60), n=12)
    gold = s.ramp((10, 5, 1), (26, 14, 2), (42, 27, 6), (56, 42, 12), (63, 56, 28), (63, 63, 52), n=12)
    hanging = s.ramp((2, 4, 6), (5, 10, 14), (10, 18, 20), (16, 26, 24), n=6)
    robe = s.ramp((3, 1, 4), (10, 2, 8), (20, 4, 12), (32, 8, 16), (44, 16, 20), n=10)
    ermine = s.ramp((16, 15, 20), (34, 32, 36), (50, 48, 50), (62, 61, 60), n=6)
    fire = s.ramp((12, 2, 2), (30, 6, 2), (48, 14, 2), (60, 30, 4), (63, 48, 12), (63, 62, 38), n=10)
    city = s.ramp((2, 1, 3), (8, 3, 5), (16, 6, 6), n=3)
    iris = s.ramp((6, 10, 10), (16, 24, 22), (30, 40, 36), n=4)
    ruby = s.ramp((16, 0, 4), (40, 2, 10), (58, 14, 20), (63, 44, 44), n=4)
    outline = s.colour((1, 0, 2))
    grey = greys(s, (2, 0, 1))
    text = s.colour((60, 56, 44))
    hi = s.colour((63, 48, 20))
    # the screen round the portrait, and its frame
    s.vgrad((0, 0, W, 132), wall, 0.25, 0.0)
    s.panel((60, 4, 260, 128), grey)
    box = (64, 8, 256, 124)
    wx0, wx1, wy0, wy1 = 210, 246, 16, 86                  # the window on the burning city
    wcx = (wx0 + wx1) / 2

    def in_window(x, y):
        return wx0 <= x < wx1 and y < wy1 and (y >= wy0 + 18 or (x + 0.5 - wcx) ** 2 + (y - wy0 - 18) ** 2 < 18 ** 2)

    def glow(x, y):
        return 0.9 / (1 + ((x - wcx) ** 2 + ((y - 60) * 1.3) ** 2) / 1500.0)

    def chamber(x, y):
        course = (y - 8) // 10
        joint = (y - 8) % 10 == 0 or (x + course * 7) % 24 == 0
        return 0.12 + glow(x, y) * 1.15 - (0.08 if joint else 0) + 0.05 * (((x + course * 7) // 24 + course) % 2)
    s.shade(box, wall, chamber)
    s.shade((wx0 - 4, wy0 - 4, wx1 + 4, wy1 + 4), gold, lambda x, y: 0.15 + glow(x, y) * 0.55,
            mask=lambda x, y: not in_window(x, y) and in_window(min(wx1 - 1, max(wx0, x)), min(wy1 - 1, max(wy0, y + 4))))
    # beyond the window the city burns: a fire-lit sky, towers black against it
    s.shade((wx0, wy0, wx1, wy1), fire, lambda x, y: 0.15 + 0.85 * (y - wy0) / (wy1 - wy0) ** 1.0, mask=in_window)
    skyline = [62, 62, 58, 58, 44, 44, 46, 60, 60, 52, 52, 52, 64, 64, 40, 38, 40, 66, 66, 56, 56, 60, 60, 50, 50, 50,
               62, 62, 54, 48, 54, 62, 66, 66, 58, 58]
    for i, x in enumerate(range(wx0, wx1)):
        top = skyline[i % len(skyline)] + 6
        s.shade((x, top, x + 1, wy1), city, lambda x_, y: 0.9 - (y - top) / 30, mask=in_window)
    for fx, fy, fh in ((216, 70, 10), (226, 64, 14), (238, 68, 9), (231, 78, 6), (243, 74, 8)):
        s.shade((fx - 3, fy - fh, fx + 4, fy + 1), fire, lambda x, y, fy=fy, fh=fh: 0.5 + (fy - y) / fh * 0.5,
                mask=lambda x, y, fx=fx, fy=fy, fh=fh: in_window(x, y) and abs(x - fx) < 3.5 * (y - fy + fh) / fh
                and (y + x) % 3 != 0 or (x == fx and y > fy - fh))
    s.rect((int(wcx) - 1, wy0, int(wcx) + 1, wy1), city[0])
    s.rect((wx0, 50, wx1, 52), city[0])
    s.rect((wx0 - 4, wy1, wx1 + 4, wy1 + 3), gold[3])
    # a hanging with the royal tower, faded, in the shadow on the left
    s.shade((68, 8, 98, 118), hanging, lambda x, y: 0.15 + 0.35 * abs(math.sin((x - 68) * 0.21)) * (0.5 + y / 180)
            + (0.12 if (y - 8) % 8 == 0 else 0))
    s.shade((76, 30, 91, 70), gold, lambda x, y: 0.12 + 0.2 * abs(math.sin((x - 68) * 0.21)),
            mask=lambda x, y: (79 <= x < 88 and 40 <= y < 66) or (y < 40 and (x - 76) % 5 < 3 and y >= 34) or 66 <= y < 70)
    for x in range(68, 98, 4):
        s.line([(x, 118), (x + 1, 121)], gold[2])
    cx, cy = 150, 60                                          # the middle of her face
    q = Figure(s, light=(0.7, -0.45, 0.55))                  # lit by the fire through the window

    # her robe and its ermine collar, a chain of office across it
    q.slab([(94, 124), (112, 102), (188, 102), (214, 124)], robe, bulge=0.9,
           fn=lambda x, y: -0.25 * abs(math.sin((x - 150) * 0.22 + (y - 102) * 0.1)) ** 4)
    for side in (-1, 1):
        q.slab([(cx + side * 6, 98), (cx + side * 34, 103), (cx + side * 40, 124), (cx + side * 20, 124), (cx + side * 4, 110)],
               ermine, bulge=0.7, fn=lambda x, y: -1.0 if (x * 3 + (y // 5) * 4) % 17 == 0 and y % 5 < 3 else 0)
    for k in range(11):
        t = k / 10
        q.ellipsoid(cx - 22 + 44 * t, 108 + 9 * math.sin(t * math.pi), 2.2, 1.8, gold, gloss=1.0)
    q.ellipsoid(cx, 119, 4, 4.5, ruby, gloss=1.0)
    q.ellipsoid(cx, 119, 5.4, 5.8, gold, lo=0.3, mask=lambda x, y: (x + 0.5 - cx) ** 2 / 16 + (y + 0.5 - 119) ** 2 / 20 > 1)

    # the face: long, lined, the bones showing, lit from the window side
    def g(x, y, px, py, sx, sy):
        return math.exp(-(((x - px) / sx) ** 2 + ((y - py) / sy) ** 2))

    def face_half(y):
        v = (y + 0.5 - cy) / 28
        return 17.5 * math.sqrt(max(0, 1 - v * v)) * (1 - 0.25 * max(0, v)) if -1 < v < 1 else 0

    def in_face(x, y):
        return abs(x + 0.5 - cx) < face_half(y) and y >= cy - 22

    # the white hair: long, parted under the crown, falling past her shoulders
    def hair_half(y):
        if y < 60:
            return 23 * math.sqrt(max(0, 1 - ((y + 0.5 - 58) / 30) ** 2))
        return 23 + (y - 60) * 0.2 - max(0, y - 98) * 2.2

    def in_hair(x, y):
        return 28 <= y < 112 and abs(x + 0.5 - cx) < hair_half(y)

    def hair_height(x, y):
        dx = x + 0.5 - cx
        wave = math.sin(dx * 0.42 + 1.6 * math.sin(y * 0.11 + (0.8 if dx > 0 else 0)))
        edge = max(0.0, 1 - (abs(dx) / max(1.0, hair_half(y))) ** 2)
        return 3.2 * wave + 10 * math.sqrt(edge)
    q.relief((cx - 40, 28, cx + 41, 112), in_hair, hair_height, hair, ambient=0.2, gloss=0.35,
             tone=lambda x, y: -0.3 * math.exp(-((abs(x + 0.5 - cx) - face_half(y) - 1) / 2.5) ** 2) if y > cy - 18 else 0)
    # the neck, thin, in the shade of the hair
    q.relief((cx - 10, 82, cx + 11, 104), lambda x, y: abs(x + 0.5 - cx) < 5.5 + (y - 82) * 0.2,
             lambda x, y: 4 * math.sqrt(max(0, 1 - ((x + 0.5 - cx) / (6 + (y - 82) * 0.2)) ** 2)),
             skin, lo=0.0, hi=0.45, tone=lambda x, y: -0.25 if y < 90 else 0)

    def face_height(x, y):
        dx, dy = x + 0.5 - cx, y + 0.5 - cy
        w = max(1.0, face_half(y))
        h = 12 * math.sqrt(max(0, 1 - (dx / (w + 3)) ** 2))
        for side in (-1, 1):
            h -= 4.5 * g(dx, dy, side * 7.5, -3, 4.5, 3.0)              # the sockets
            h += 2.0 * g(dx, dy, side * 7, -8.5, 6, 1.8)                # the brow
            h += 2.5 * g(dx, dy, side * 11, 4, 3.5, 3.5)                # cheekbones
            h -= 2.5 * g(dx, dy, side * 10, 13, 3.5, 5)                 # the hollows under them
            h += 1.6 * g(dx, dy, side * 3, 10, 1.8, 1.5)                # the wings of the nose
        h += 5.5 * g(dx, dy, 0, 4, 2.0, 8) * (0.6 + 0.4 * (dy + 6) / 16)  # the nose
        h += 1.2 * g(dx, dy, 0, 19, 5, 1.2) - 1.8 * g(dx, dy, 0, 18, 5.5, 0.6)
        h += 2.5 * g(dx, dy, 0, 25, 5, 3)                               # the chin
        return h

    def lines_of_age(x, y):
        dx, dy = x - cx, y - cy
        v = 0
        if dy in (-13, -15) and abs(dx) < 9:
            v -= 0.18                                                      # the forehead's lines
        for side in (-1, 1):
            if 8 < dy < 18 and abs(dx - side * (4 + (dy - 8) * 0.45)) < 0.6:
                v -= 0.3                                                   # nose to mouth
            if abs(dy - 1) < 1 and 0 < side * dx - 11 < 4 and (dx + dy) % 2 == 0:
                v -= 0.2                                                   # crow's feet
        return v
    q.relief((cx - 19, cy - 23, cx + 20, cy + 29), in_face, face_height, skin, ambient=0.12, depth=0.9, tone=lines_of_age)
    q.relief((cx - 6, cy + 17, cx + 7, cy + 21), lambda x, y: abs(x + 0.5 - cx) < 5.5 - abs(y - cy - 19) * 1.5
             and in_face(x, y), face_height, lips, ambient=0.2)
    q.line([(cx - 5, cy + 18), (cx + 5, cy + 18)], lips[0])
    for side in (-1, 1):                                           # the eyes, pale, under heavy lids
        ex, ey = cx + side * 7.5, cy - 3
        q.ellipsoid(ex, ey, 3.2, 1.4, ermine, lo=0.1, hi=0.6)
        q.ellipsoid(ex + 0.5, ey, 1.5, 1.4, iris, gloss=1.0)
        q.pixel(ex + 0.5, ey, outline)
        q.line([(ex - 3.5, ey - 1.5), (ex + 3, ey - 1.5)], skin[2])
        q.line([(ex - 4, ey - 5), (ex + 3, ey - 5 - side * 0.5)], hair[2])              # brows, white and thin

    # the crown: a gold circlet of points, cracked through and set askew
    def crown_shape(x, y):
        u = x + 0.5 - cx
        if abs(u) > 23:
            return False
        point = 3 + 22 * max(0.0, 0.5 - abs(((u + 23) / 46 * 5) % 1 - 0.5)) ** 1.3
        return 28 - point <= y < 38
    def crown_height(x, y):
        u = x + 0.5 - cx
        return 5 * math.sqrt(max(0, 1 - (u / 24) ** 2)) + (1.5 if 30 <= y < 37 else 0) + (1.0 if y in (30, 36) else 0)
    crack = cx + 3
    q.relief((cx - 24, 4, cx + 25, 39), lambda x, y: crown_shape(x, y) and x < crack, crown_height, gold, gloss=0.8, depth=1.5)
    q.relief((cx - 24, 4, cx + 25, 41), lambda x, y: crown_shape(x, y - 2) and x > crack, lambda x, y: crown_height(x, y - 2),
             gold, gloss=0.8, depth=1.5)
    q.line([(crack, 14), (crack - 1, 20), (crack + 1, 26), (crack, 32), (crack + 1, 40)], outline)
    for k in range(6):
        gx = cx - 23 + 46 * (k + 0.5) / 5 - 4.6
        if abs(gx - cx) < 22 and abs(gx - crack) > 2:
            q.ellipsoid(gx, 33 + (2 if gx > crack else 0), 1.9, 1.7, ruby, gloss=1.0)
    for k in range(5):
        px = cx - 23 + 46 * (k + 0.5) / 5
        q.ellipsoid(px, 28 - 13 + (2 if px > crack else 0) - 1, 1.8, 1.8, gold, gloss=1.0)
    q.paint(outline)

    s.panel((0, 132, W, H), grey)
    s.text(8, 137, "Queen Ysolde:", hi, grey[1])
    s.text(8, 147, "\"It cracked in the fire I lit.\"", text)
    for i, line in enumerate(["1. Why did you burn the city?", "2. Can the crown be mended?", "3. We will take our leave."]):
        s.text(16, 160 + i * 12, line, hi if i == 0 else text)
