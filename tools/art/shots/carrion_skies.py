# SPDX-License-Identifier: MIT
"""Shots 13, 14: Carrion Skies, wW1 flight sim."""
import math

from .toolkit import H, W, Figure, banded_shade
from .common import scene


@scene(13)
def carrion_dogfight(s):
    sky = s.ramp((16, 22, 38), (24, 30, 44), (34, 40, 50), (44, 48, 54), (54, 56, 57), n=16)
    cloud = s.ramp((26, 28, 36), (36, 38, 44), (46, 47, 50), (55, 55, 56), (62, 61, 58), (63, 63, 60), n=9)
    fields = s.ramp((10, 11, 6), (16, 18, 10), (22, 24, 14), (28, 30, 19), (34, 36, 25), (42, 43, 34), (50, 50, 46), n=9)
    balloon = s.ramp((12, 11, 8), (24, 22, 16), (36, 34, 26), (48, 46, 36), (58, 56, 46), n=6)
    mate = s.ramp((14, 12, 2), (30, 26, 4), (46, 40, 10), (58, 54, 22), (63, 62, 44), n=6)
    brick = s.ramp((14, 6, 4), (28, 12, 8), (40, 22, 14), (50, 34, 24), n=4)
    earth = s.ramp((10, 7, 4), (18, 13, 8), (26, 20, 12), (34, 27, 18), (40, 34, 26), (44, 42, 40), (50, 50, 50), n=14)
    water = s.ramp((16, 18, 22), (30, 34, 40), (44, 46, 50), n=3)
    red = s.ramp((10, 1, 1), (22, 3, 2), (36, 6, 4), (48, 10, 6), (58, 20, 12), (63, 36, 26), (63, 54, 46), n=12)
    wood = s.ramp((10, 6, 2), (24, 14, 6), (38, 26, 12), (50, 38, 20), n=4)
    linen = s.ramp((36, 34, 30), (50, 48, 44), (62, 62, 58), n=3)
    metal = s.ramp((6, 6, 8), (16, 16, 18), (30, 30, 32), (46, 46, 48), (62, 62, 63), n=6)
    leather = s.ramp((8, 4, 2), (20, 12, 4), (34, 22, 10), (46, 34, 18), n=4)
    grey = s.ramp((10, 11, 12), (20, 22, 22), (32, 34, 34), (44, 46, 46), (54, 56, 56), n=8)
    smoke = s.ramp((6, 6, 6), (14, 13, 13), (24, 23, 22), (34, 33, 32), n=6)
    fire = s.ramp((44, 10, 0), (62, 32, 2), (63, 56, 20), n=4)
    outline = s.colour((3, 2, 2))
    bank = -0.16                                               # the horizon tilts with the bank
    hy0 = 92

    def horizon(x):
        return hy0 + (x - 160) * math.tan(bank)

    # the sky, clouds banked along the horizon
    banded_shade(s, (0, 0, W, H), sky, lambda x, y: 0.05 + 0.95 * (y - horizon(x) + 95) / 95, soft=0.5)
    for cx, cy, w, h in ((40, 36, 44, 8), (250, 20, 56, 9), (170, 56, 34, 6), (300, 64, 30, 5), (90, 74, 60, 4)):
        cy = cy + (cx - 160) * math.tan(bank)
        banded_shade(s, (cx - w, int(cy - h * 2), cx + w + 1, int(cy + h) + 1), cloud,
                lambda x, y, cy=cy, h=h: 0.98 - (y - cy + h * 2) / (h * 3) * 0.95,
                mask=lambda x, y, cx=cx, cy=cy, w=w, h=h: y < cy + h and
                ((x - cx) / w) ** 2 + ((y - cy) / (h * (1.6 + 0.6 * math.sin((x - cx) / 6.0)))) ** 2 < 1, soft=0.5)
    # the ground: the front seen from two thousand feet, hazing into the distance
    def ground(x, y):
        d = (y - horizon(x)) / 108                            # 0 at the horizon, about 1 at the bottom
        u = (x - 160) / (d + 0.08)
        # the fields fade into the haze rather than crowding together at the horizon
        patch = (0.06 * math.sin(u / 23.0 + d * 9) + 0.04 * math.sin(u / 9.0 - d * 20)) * min(1.0, max(0.0, d * 4 - 0.4))
        return 0.93 - 0.66 * min(1, d * 1.6) + patch

    def front(x):
        return 0.38 + 0.1 * math.sin(x / 53.0)

    def behind_our_lines(x, y):
        return (y - horizon(x)) / 108 > front(x) + 0.32
    banded_shade(s, (0, 40, W, H), earth, ground, mask=lambda x, y: y > horizon(x) and not behind_our_lines(x, y), soft=0.5)
    banded_shade(s, (0, 40, W, H), fields, lambda x, y: ground(x, y) + 0.1 + 0.12 * (int((x - 160) / ((y - horizon(x)) / 108 + 0.08) / 30) % 2),
                 mask=lambda x, y: y > horizon(x) and behind_our_lines(x, y), soft=0.5)
    # the trench lines zigzagging across no man's land, and its shell craters
    for k, offset in enumerate((0.0, 0.05, 0.3)):
        pts = []
        for x in range(-10, W + 12, 5):
            y = horizon(x) + (front(x) + offset) * 108 + (1 if (x // 5) % 2 else -1) * (0.5 + offset * 5)
            pts += [(x, y), (x + 4, y)]
        s.line(pts, earth[0] if k < 2 else fields[0], 2 if offset > 0.2 else 1)
        s.line([(x, y - 1) for x, y in pts], earth[9] if k < 2 else fields[7])
    # a ruined village behind the lines
    for k, (dx, dy, w, h) in enumerate(((0, 0, 7, 5), (10, -3, 5, 3), (18, 2, 8, 6), (30, -2, 4, 4), (37, 3, 6, 3),
                                        (20, -8, 5, 4), (46, -1, 7, 5))):
        x = 200 + dx
        y = int(horizon(x) + (front(x) + 0.36) * 108 + dy)
        s.shade((x, y - h, x + w, y), brick, lambda px, py, x=x, w=w: 0.9 - (px - x) / w * 0.6)
        s.rect((x + w, y - h + 1, x + w + 2, y + 1), earth[1])                          # its shadow
        s.line([(x, y - h), (x + w // 2, y - h - 2 - k % 2), (x + w - 1, y - h + 1)], brick[0])  # the broken gable
        s.put(x + w // 2, y - h // 2, brick[0])                                          # a window hole
    for k in range(40):
        x = (k * 73) % W
        d = front(x) - 0.2 + (k * 0.29) % 0.46
        y = horizon(x) + d * 108
        rx, ry = 1 + d * 6, 0.6 + d * 2.6
        s.shade((int(x - rx), int(y - ry), int(x + rx) + 1, int(y + ry) + 1), earth,
                lambda px, py, y=y, ry=ry: 0.1 + 0.35 * (py - y + ry) / (2 * ry),
                mask=lambda px, py, x=x, y=y, rx=rx, ry=ry: ((px - x) / rx) ** 2 + ((py - y) / ry) ** 2 < 1)
        s.line([(x - rx, y + ry * 0.7), (x + rx, y + ry * 0.7)], earth[8])
        if k % 4 == 0:
            s.ellipse((x - rx * 0.6, y - ry * 0.3, x + rx * 0.6, y + ry * 0.5), water[(k // 4) % 3])
    for k in range(9):                                         # shattered trees
        x = 30 + k * 34
        y = horizon(x) + (0.5 + (k % 3) * 0.15) * 108
        s.line([(x, y), (x + (k % 2), y - 5 - k % 3)], earth[0])

    # their observation balloon over the lines, on its cable: the job nobody wants
    bx, by = 52, 58 + (52 - 160) * math.tan(bank)
    s.line([(bx + 2, by + 6), (bx + 8, horizon(bx + 8) + 20)], earth[2])
    bal = Figure(s, light=(-0.4, -0.7, 0.6))
    bal.capsule((bx - 7, by), (bx + 6, by + 1), 4.0, 3.2, balloon, gloss=0.5)
    bal.slab([(bx - 9, by - 1), (bx - 12, by - 5), (bx - 11, by + 1)], balloon, bulge=0.4)
    bal.slab([(bx - 9, by + 2), (bx - 12, by + 6), (bx - 8, by + 4)], balloon, bulge=0.4, lo=0.0, hi=0.6)
    bal.ellipsoid(bx + 1, by + 6, 1.5, 1.2, balloon, lo=0.0, hi=0.4)
    bal.paint(outline)
    # a squadron mate high on the left, his yellow nose catching the sun
    mx, my = 84, 22
    m = Figure(s, light=(-0.35, -0.8, 0.5))
    m.capsule((mx, my + 6), (mx + 1, my - 1), 1.2, 2.2, red, gloss=0.5)
    for k, dy in enumerate((2, 0, -2)):
        m.slab([(mx - 13 + k, my + dy), (mx + 13 - k, my + dy - 3), (mx + 13 - k, my + dy - 2), (mx - 13 + k, my + dy + 1)], red,
               bulge=0.3, lo=0.3 + k * 0.15)
    m.ellipsoid(mx + 1, my - 2, 2.2, 1.8, mate, gloss=1.0)
    m.slab([(mx - 4, my + 7), (mx + 4, my + 6), (mx + 4, my + 7), (mx - 4, my + 8)], mate, bulge=0.3)
    m.paint(outline)

    # anti-aircraft bursts, one just flashing
    for k, (ax, ay, r) in enumerate(((62, 40, 6), (220, 46, 5), (150, 26, 4), (284, 90, 7), (30, 84, 5))):
        puff = Figure(s, light=(-0.3, -0.6, 0.7))
        for dx, dy, rr in ((0, 0, 1.0), (-0.6, 0.3, 0.7), (0.6, 0.35, 0.7), (0.1, -0.5, 0.6), (-0.2, 0.6, 0.6)):
            puff.ellipsoid(ax + dx * r, ay + dy * r, r * rr, r * rr * 0.9, smoke, ambient=0.3)
        if k == 1:
            puff.ellipsoid(ax, ay, r * 0.45, r * 0.4, fire, ambient=0.8)
        puff.paint()

    # the grey two-seater ahead, hit, trailing smoke back towards us
    gx, gy = 232, 62
    for k in range(14, -1, -1):
        r = 2 + k * 0.9
        cx, cy = gx - 8 - k * 6.5, gy + 4 + k * 3.3 + math.sin(k) * 2
        puff = Figure(s, light=(-0.3, -0.7, 0.6))
        puff.ellipsoid(cx, cy, r, r * 0.85, smoke, ambient=0.25, lo=0.0, hi=0.75 + k * 0.015)
        puff.thin(lambda px, py, k=k: k < 8 or (px + py) % 2 == 0)
        puff.paint()
    g = Figure(s, light=(-0.3, -0.8, 0.5))
    for dy, half in ((-6, 22), (1, 20)):
        g.slab([(gx - half, gy + dy), (gx + half, gy + dy - 4), (gx + half, gy + dy - 2), (gx - half, gy + dy + 2)], grey, bulge=0.3)
    g.capsule((gx - 1, gy - 1), (gx - 10, gy + 9), 3.0, 1.4, grey, gloss=0.4)
    g.slab([(gx - 15, gy + 9), (gx - 5, gy + 7), (gx - 5, gy + 9), (gx - 15, gy + 11)], grey, bulge=0.3)
    g.line([(gx - 11, gy + 9), (gx - 12, gy + 3)], grey[1])
    for sx in (-14, 12):
        g.line([(gx + sx, gy - 5 - sx * 0.18), (gx + sx, gy + 1 - sx * 0.18)], grey[0])
    g.ellipsoid(gx, gy - 2, 2, 2, fire, ambient=0.9)
    g.paint(outline)

    # the red triplane banking in the foreground, seen from behind and above
    ca, sa = math.cos(0.2), math.sin(0.2)                    # the plane rolls harder than the view
    ox, oy = 118, 128

    def at(px, py):
        return (ox + px * ca - py * sa, oy + px * sa + py * ca)
    f = Figure(s, light=(-0.35, -0.8, 0.5))
    f.ellipsoid(*at(0, -3), 6, 5, mate, gloss=1.0)                                         # the cowling, yellow, from behind
    f.capsule(at(0, 34), at(0, 6), 2.5, 8, red, gloss=0.5)                                 # the fuselage
    f.slab([at(-24, 34), at(24, 34), at(20, 38), at(-20, 38)], red, bulge=0.3, lo=0.2)    # the tailplane
    f.slab([at(-1, 34), at(1, 34), at(1, 20), at(-1, 24)], red, bulge=0.5, lo=0.3)
    f.slab([at(-1.5, 30), at(1.5, 30), at(1.5, 24), at(-1.5, 26)], linen, bulge=0.5)     # the white rudder band
    for k, (dy, half) in enumerate(((12, 62), (0, 68), (-12, 74))):                        # three wings, bottom to top
        f.slab([at(-half, dy), at(half, dy), at(half - 2, dy + 4), at(-half + 2, dy + 4)], red, bulge=0.35,
               lo=0.0 + k * 0.1, hi=0.8 + k * 0.1, fn=lambda x, y: -0.12 if int(x) % 8 == 0 else 0)
        for side in (-1, 1):
            f.slab([at(side * (half - 10), dy), at(side * (half - 4), dy), at(side * (half - 5), dy + 4),
                    at(side * (half - 11), dy + 4)], linen, bulge=0.3, lo=0.3 + k * 0.2)
    for side in (-1, 1):                                                                    # the struts
        for px_ in (side * 48, side * 20):
            a, b = at(px_, -9), at(px_, 12)
            f.line([a, b], wood[1])
            f.line([(a[0] + 1, a[1]), (b[0] + 1, b[1])], wood[3])
    hx, hy = at(0, 7)
    f.ellipsoid(hx, hy - 1, 4, 3.8, leather, gloss=0.6)                                    # the pilot's helmet
    f.capsule((hx + 2, hy + 1), (hx + 9, hy + 6), 1.2, 0.8, linen)                         # his scarf in the wind
    f.capsule((hx - 4, hy + 3), (hx - 1, hy + 1), 1.0, 1.0, metal, gloss=1.0)
    f.paint(outline)
    px, py = at(0, -6)                                           # the propeller's blur
    s.shade((int(px) - 14, int(py) - 6, int(px) + 15, int(py) + 7), metal, lambda x, y: 0.5,
            mask=lambda x, y: ((x - px) / 14.0) ** 2 + ((y - py) / 6.0) ** 2 < 1 and (x * 2 + y) % 4 == 0)


def briefing_pin(s, x, y, head, outline, shadow):
    s.put(x + 2, y + 2, shadow)
    s.put(x + 3, y + 3, shadow)
    f = Figure(s)
    f.ellipsoid(x, y, 2.4, 2.4, head, gloss=1.0)
    f.paint(outline)


@scene(14)
def carrion_briefing(s):
    wood = s.ramp((6, 3, 1), (14, 7, 3), (24, 13, 5), (34, 20, 9), (44, 28, 13), (54, 38, 20), n=14)
    frame = s.ramp((4, 2, 1), (16, 9, 3), (30, 18, 7), (44, 30, 14), n=6)
    paper = s.ramp((34, 30, 20), (44, 40, 28), (52, 48, 34), (58, 55, 42), n=8)
    woods = s.ramp((16, 24, 10), (24, 32, 14), (32, 38, 20), n=4)
    water = s.ramp((14, 22, 34), (24, 32, 42), (36, 42, 48), n=4)
    mud = s.ramp((26, 20, 12), (36, 28, 18), (44, 36, 24), n=4)
    ink = s.colour((14, 10, 6))
    ours = s.colour((10, 14, 44))
    theirs = s.colour((50, 8, 6))
    town = s.colour((40, 12, 8))
    pins = [s.ramp((20, 0, 0), (44, 4, 4), (62, 20, 16), (63, 52, 48), n=5),
            s.ramp((2, 4, 20), (8, 14, 44), (22, 32, 62), (52, 56, 63), n=5),
            s.ramp((24, 16, 0), (48, 36, 2), (62, 54, 12), (63, 63, 46), n=5)]
    thread = s.colour((58, 14, 10))
    slate = s.ramp((3, 6, 5), (6, 10, 8), (9, 14, 11), (13, 18, 15), (18, 23, 19), n=7)
    chalk = s.ramp((34, 36, 34), (46, 48, 46), (58, 60, 58), n=3)
    dust = s.colour((24, 28, 25))
    warm = s.ramp((14, 8, 3), (28, 16, 6), (42, 26, 10), (54, 36, 16), (62, 48, 24), n=8)
    photo = s.ramp((6, 6, 5), (14, 13, 12), (24, 23, 21), (34, 33, 30), (46, 45, 41), (56, 55, 51), n=8)
    brass = s.ramp((12, 7, 1), (28, 18, 4), (46, 32, 10), (60, 50, 24), (63, 62, 46), n=6)
    flame = s.ramp((40, 18, 4), (58, 40, 12), (63, 58, 34), (63, 63, 56), n=4)
    yellow = s.colour((60, 56, 26))
    pink = s.colour((58, 40, 42))
    table = s.ramp((4, 2, 2), (12, 5, 4), (22, 10, 6), (32, 16, 9), (42, 24, 14), (50, 32, 20), n=8)
    leather = s.ramp((6, 3, 1), (16, 9, 3), (28, 16, 6), (42, 26, 12), (54, 38, 22), n=7)
    glass = s.ramp((8, 12, 14), (20, 28, 30), (44, 52, 52), n=4)
    enamel = s.ramp((10, 14, 18), (24, 30, 36), (42, 48, 52), (58, 60, 62), n=5)
    shadow = s.colour((4, 2, 1))

    # the wall of the hut: planks lit from above, darker towards the floor
    def plank(x, y):
        k = x // 18
        v = 0.78 - y / 260 - abs(x - 190) / 500 + ((k * 5) % 3) * 0.05
        if x % 18 == 0:
            v -= 0.35
        elif x % 18 == 1:
            v += 0.08
        if (y + k * 37) % 71 == 0:
            v -= 0.2
        return v
    banded_shade(s, (0, 0, W, H), wood, plank, soft=0.35)
    lx, ly = 190, 30                                           # the oil lamp hung between map and board

    def lamp_light(x, y):
        return 1.0 / (1 + ((x - lx) ** 2 + (y - ly) ** 2) / 900.0)
    banded_shade(s, (lx - 60, 0, lx + 61, 90), warm, lambda x, y: plank(x, y) * 0.6 + lamp_light(x, y) * 0.6 - 0.1,
                 mask=lambda x, y: lamp_light(x, y) > 0.3, soft=0.35)

    # the wall map of the front in its frame
    mx0, my0, mx1, my1 = 10, 10, 182, 148
    s.shade((mx0 - 4, my0 - 4, mx1 + 4, my1 + 4), frame, lambda x, y: 0.9 - 0.6 * ((x - mx0 + 4) + (y - my0 + 4)) / 340
            - (0.3 if x >= mx1 + 2 or y >= my1 + 2 else 0) + (0.2 if x < mx0 - 2 or y < my0 - 2 else 0))
    s.rect((mx1 + 4, my0, mx1 + 7, my1 + 6), shadow)
    s.rect((mx0, my1 + 4, mx1 + 7, my1 + 7), shadow)
    banded_shade(s, (mx0, my0, mx1, my1), paper, lambda x, y: 0.85 - ((x - 96) ** 2 + (y - 79) ** 2) / 20000, soft=0.4)
    # woods, the river, no-man's land between the two lines of trenches
    for wx, wy, rx, ry in ((34, 36, 14, 9), (140, 40, 16, 9), (150, 118, 16, 9), (28, 112, 10, 12)):
        s.shade((wx - rx, wy - ry, wx + rx + 1, wy + ry + 1), woods, lambda x, y, wy=wy, ry=ry: 0.7 - (y - wy) / (3 * ry),
                mask=lambda x, y, wx=wx, wy=wy, rx=rx, ry=ry: ((x - wx) / rx) ** 2 + ((y - wy) / ry) ** 2 < 1 - 0.15 * math.sin(x + y))
    river = [(mx1, 40), (150, 52), (126, 70), (116, 94), (124, 120), (110, my1)]
    s.line(river, water[0], 4)
    s.line(river, water[2], 2)

    def front(y):
        return 72 + 14 * math.sin(y / 19.0) + 5 * math.sin(y / 7.0)
    for y in range(my0, my1):
        s.shade((int(front(y)) - 6, y, int(front(y)) + 7, y + 1), mud, lambda x, y_: 0.5 + 0.5 * math.sin(x * 1.3 + y_ * 0.7))
    for side, colour in ((-7, ours), (7, theirs)):
        pts = []
        for y in range(my0, my1, 3):
            zig = 2 if (y // 3) % 2 else -1
            pts.append((front(y) + side + zig, y))
        s.line(pts, colour)
    for tx, ty, name, nx in ((30, 62, "VERNAY", 28), (142, 90, "ST.AUBRY", 86), (100, 134, "LA COTE", 92)):
        s.rect((tx - 2, ty - 2, tx + 3, ty + 3), town)
        s.rect((nx - 1, ty + 4, nx + len(name) * 7, ty + 11), paper[7])
        s.small(nx, ty + 5, name, ink)
    s.text(mx1 - 68, my0 + 4, "SECTOR 7", ink)
    # the patrol's route in red thread, pinned at its turns; the squadrons' pins
    route = [(30, 62), (58, 50), (94, 64), (142, 90)]
    s.line(route, thread)
    for k, (px, py) in enumerate(route):
        briefing_pin(s, px, py - 1, pins[0], ink, shadow)
    for px, py, c in ((48, 94, 1), (40, 128, 1), (96, 28, 2), (104, 108, 2), (160, 66, 2), (54, 26, 1)):
        briefing_pin(s, px, py, pins[c], ink, shadow)

    # a reconnaissance photograph of their lines, pinned over the map's corner
    px0, py0, px1, py1 = 144, 102, 184, 138
    s.rect((px0 + 2, py0 + 2, px1 + 2, py1 + 2), shadow)
    s.rect((px0, py0, px1, py1), photo[7])
    banded_shade(s, (px0 + 3, py0 + 3, px1 - 3, py1 - 7), photo, lambda x, y: 0.62 - (x - px0) / 200 + (y - py0) / 300, soft=0.3)
    trench = [(px0 + 3 + (k % 2) * 4 + k * 0.8, py0 + 3 + k * 3) for k in range(10)]
    s.line(trench, photo[1])
    s.line([(x + 1, y) for x, y in trench], photo[6])
    s.line([(px0 + 3, py0 + 24), (px1 - 4, py0 + 12)], photo[5])
    for cx_, cy_ in ((162, 110), (172, 118), (158, 124), (176, 128), (166, 130), (150, 118)):
        s.ellipse((cx_ - 2, cy_ - 2, cx_ + 2, cy_ + 2), photo[2], outline=photo[5])
        s.put(cx_ - 1, cy_ - 1, photo[1])
    s.small(px0 + 3, py1 - 6, "7B", photo[1])
    briefing_pin(s, px0 + 22, py0 + 1, pins[2], ink, shadow)

    # the chalk board: the roster, kills in tallies, a name rubbed out this morning
    bx0, by0, bx1, by1 = 198, 10, 312, 166
    s.shade((bx0 - 4, by0 - 4, bx1 + 4, by1 + 4), frame, lambda x, y: 0.8 - 0.5 * (y - by0) / 180
            - (0.3 if x >= bx1 + 2 or y >= by1 + 2 else 0) + (0.2 if x < bx0 - 2 or y < by0 - 2 else 0))
    s.rect((bx1 + 4, by0, bx1 + 7, by1 + 6), shadow)
    banded_shade(s, (bx0, by0, bx1, by1), slate, lambda x, y: 0.55 - (y - by0) / 500 - (x - bx0) / 600
                 + 0.2 * math.exp(-(((x - 250) / 30) ** 2 + ((y - 104) / 6) ** 2))
                 + 0.1 * math.exp(-(((x - 230) / 40) ** 2 + ((y - 150) / 14) ** 2)), soft=0.4)
    s.text(206, 15, "ROSTER", yellow)
    s.small(276, 16, "1917", pink)
    s.line([(206, 25), (304, 25)], chalk[1])
    roster = [("HALLORAN", 17), ("DUVAL", 12), ("BRECKE", 9), ("MOREAU", 6), (None, 0), ("TASKER", 4), ("FENN", 1)]
    for i, (name, kills) in enumerate(roster):
        y = 31 + i * 11
        if name is None:
            for k in range(0, 64, 2):
                s.put(208 + k, y + 2 + (k // 2) % 3, dust)
            continue
        s.small(206, y, name, chalk[2 if i < 4 else 1])
        s.small(292, y, str(kills).rjust(2), chalk[2])
        for k in range(min(kills, 4)):
            s.line([(268 + k * 3, y), (268 + k * 3, y + 5)], chalk[0])
        if kills > 4:
            s.line([(266, y + 4), (279, y + 1)], chalk[0])
    s.line([(206, 109), (304, 109)], chalk[0])
    s.text(206, 114, "DAWN PATROL", yellow)
    s.small(206, 126, "UP AT 06:10", chalk[1])
    s.small(206, 137, "ESCORT RECCE", chalk[1])
    s.small(206, 148, "ARCHIE: VERNAY", pink)
    # the chalk tray, a stub of chalk and the duster
    s.shade((bx0 - 4, by1 + 4, bx1 + 5, by1 + 9), frame, lambda x, y: 0.9 - (y - by1 - 4) * 0.15)
    s.rect((214, by1 + 2, 222, by1 + 4), chalk[2])
    s.shade((270, by1 - 1, 292, by1 + 4), frame, lambda x, y: 0.3 + 0.5 * (y == by1 - 1))
    s.rect((271, by1 + 3, 291, by1 + 5), chalk[0])

    # the lamp: a brass font and a glass chimney, its flame turned low
    lamp = Figure(s)
    lamp.line([(lx, 0), (lx, 10)], brass[1])
    lamp.ellipsoid(lx, 12, 6, 2.2, brass, gloss=0.8)
    lamp.slab([(lx - 3, 14), (lx + 3, 14), (lx + 5, 24), (lx + 3, 32), (lx - 3, 32), (lx - 5, 24)], flame, bulge=0.9,
              ambient=0.4, lo=0.0, hi=0.7)
    lamp.ellipsoid(lx, 25, 1.6, 3.4, flame, ambient=1.0)
    lamp.slab([(lx - 5, 32), (lx + 5, 32), (lx + 4, 34), (lx - 4, 34)], brass, bulge=0.8, gloss=0.6)
    lamp.ellipsoid(lx, 39, 7, 5, brass, gloss=1.0)
    lamp.slab([(lx - 8, 43), (lx + 8, 43), (lx + 6, 46), (lx - 6, 46)], brass, bulge=0.8, lo=0.0, hi=0.6)
    lamp.paint(shadow)

    # the orders for the morning, typed and pinned under the map
    s.shade((6, 156, 192, 184), paper, lambda x, y: 0.75 - (y - 156) / 120)
    s.rect((8, 184, 194, 186), shadow)
    s.text(12, 160, "Escort the two-seaters", ink)
    s.text(12, 171, "to St.Aubry at 06:10", ink)
    for px in (9, 188):
        briefing_pin(s, px, 157, pins[1], ink, shadow)
    # the table's edge in front, a flying helmet and goggles, a tin mug
    s.shade((0, 186, W, H), table, lambda x, y: (0.85 - (y - 186) / 12 - abs(x - 190) / 600) if y < 196 else 0.2 - (y - 196) / 30)
    s.line([(0, 186), (W, 186)], table[5])
    helmet = Figure(s, light=(-0.4, -0.8, 0.5))
    helmet.ellipsoid(244, 186, 15, 10, leather, gloss=0.5, mask=lambda x, y: y < 192)
    helmet.slab([(232, 188), (238, 188), (236, 198), (231, 197)], leather, bulge=0.7)
    helmet.capsule((236, 184), (256, 184), 2.0, 2.0, leather, lo=0.0, hi=0.5)
    for gx in (240, 252):
        helmet.ellipsoid(gx, 183, 4.2, 3.4, brass, gloss=0.8)
        helmet.ellipsoid(gx, 183, 2.8, 2.2, glass, gloss=1.0)
    helmet.paint(shadow)
    mug = Figure(s)
    mug.slab([(280, 180), (292, 180), (292, 196), (280, 196)], enamel, bulge=0.9, gloss=0.7)
    mug.ellipsoid(286, 180, 6, 1.6, enamel, lo=0.0, hi=0.3)
    mug.capsule((293, 184), (296, 190), 1.0, 1.0, enamel)
    mug.paint(shadow)
