# SPDX-License-Identifier: MIT
"""Shot 23: Deep Trench Commander, submarine sim."""
import math

from .toolkit import H, W, BandedFigure, banded_level, banded_shade
from .common import scene

VIEW_X, VIEW_Y, VIEW_R = 100, 80, 62      # the periscope's lens on the screen
TABLE = 152                                # the near edge of the control room's wall: the chart table below


def periscope_view(s, sky, sea, foam, hull, smoke, line):
    """A grey northern sea through the lens: a freighter low in the water,
    its smoke blown aft, an escort on the horizon, and the last wave still
    running off the bottom of the glass."""
    cx, cy, r = VIEW_X, VIEW_Y, VIEW_R
    horizon = cy + 6

    def inside(x, y):
        return (x - cx) ** 2 + (y - cy) ** 2 < r * r
    banded_shade(s, (cx - r, cy - r, cx + r, horizon), sky,
                 lambda x, y: 0.35 + 0.55 * (y - cy + r) / (horizon - cy + r), inside, soft=0.7)
    for y in range(horizon, cy + r):                                   # rows of swell, nearer and bigger
        d = (y - horizon) / (cy + r - horizon)
        for x in range(cx - r, cx + r):
            if inside(x, y):
                wave = 1 if math.sin(x / (3 + d * 10) + y * 1.3 + math.sin(x / 17) * 2) > 0.6 else 0
                s.px[x, y] = banded_level(s, sea, x, y, 0.62 - d * 0.35 + wave * (0.08 + d * 0.14),
                                          soft=0.0)
    # the escort, hull down on the horizon to the left
    s.poly([(cx - 44, horizon), (cx - 22, horizon), (cx - 24, horizon - 2), (cx - 42, horizon - 2)], hull[1])
    s.rect((cx - 36, horizon - 5, cx - 30, horizon - 2), hull[1])
    s.line([(cx - 33, horizon - 5), (cx - 33, horizon - 9)], hull[1])
    # the freighter: bow to the right, well deck, bridge, funnel, derricks
    fx, fy = cx + 6, horizon + 1
    f = BandedFigure(s, light=(-0.7, -0.5, 0.5), soft=0.4)
    f.slab([(fx - 38, fy - 8), (fx + 30, fy - 8), (fx + 38, fy - 12), (fx + 34, fy), (fx - 34, fy)], hull, bulge=0.3,
           fn=lambda x, y: -0.3 if y == fy - 4 else 0)
    f.slab([(fx - 30, fy - 14), (fx - 16, fy - 14), (fx - 16, fy - 8), (fx - 30, fy - 8)], hull, bulge=0.5, lo=0.3)
    f.slab([(fx - 8, fy - 20), (fx + 8, fy - 20), (fx + 8, fy - 8), (fx - 8, fy - 8)], hull, bulge=0.5, lo=0.35)
    f.slab([(fx - 6, fy - 22), (fx + 6, fy - 22), (fx + 6, fy - 20), (fx - 6, fy - 20)], hull, bulge=0.5, lo=0.5)
    f.slab([(fx - 4, fy - 30), (fx + 1, fy - 30), (fx + 2, fy - 20), (fx - 3, fy - 20)], hull, bulge=0.8, lo=0.2)
    f.paint()
    for mx, top in ((fx - 22, fy - 34), (fx + 20, fy - 32)):           # the masts and their derricks
        s.line([(mx, fy - 8), (mx, top)], hull[0])
        s.line([(mx, top + 8), (mx + 8, fy - 9)], hull[0])
        s.line([(mx, top + 8), (mx - 8, fy - 9)], hull[0])
    s.line([(fx - 22, fy - 34), (fx + 20, fy - 32)], hull[0])
    s.line([(fx + 20, fy - 32), (fx + 37, fy - 12)], hull[0])
    for k in range(16):                                                 # the smoke, blown aft and thinning
        px, py = fx - 2 - k * 4.2, fy - 33 - k * 1.1 - math.sin(k / 2) * 2
        rr = 2.5 + k * 0.45
        for y in range(int(py - rr), int(py + rr) + 1):
            for x in range(int(px - rr * 1.4), int(px + rr * 1.4) + 1):
                if inside(x, y) and ((x - px) / 1.4) ** 2 + (y - py) ** 2 < rr * rr and \
                        (x + y + k) % (1 + k // 5) == 0:
                    s.put(x, y, banded_level(s, smoke, x, y, 0.7 - k / 22 - (y - py) / (3 * rr), soft=0.5))
    for x in range(fx - 36, fx + 38, 3):                               # the bow wave and the wake
        if inside(x, fy):
            s.put(x, fy, foam[2 if x > fx + 26 else 1])
    # the wave running off the glass: green water over the lower lens, a line
    # of froth on its edge, streaks and drops where it drains away
    for x in range(cx - r, cx + r):
        edge = cy + r - 30 + 4 * math.sin(x / 11) + 2 * math.sin(x / 4 + 1)
        for y in range(int(edge), cy + r):
            if inside(x, y):
                if y - edge < 1.5:
                    s.px[x, y] = foam[3] if (x * 7 + y) % 5 else foam[1]
                elif y - edge < 3 and (x + y) % 2:
                    s.px[x, y] = foam[2]
                elif (x * 13) % 11 == 0 and y - edge < 10 + (x % 7) * 2:
                    s.px[x, y] = foam[1]
                else:
                    s.px[x, y] = banded_level(s, sea, x, y, 0.42 - (y - edge) / 70
                                              + 0.1 * math.sin(x / 5 + y / 3), soft=0.0)
    for k in range(14):
        dx, dy = (k * 37) % (2 * r - 30) - r + 15, (k * 23) % (r + 10) - r // 2 + 10
        if inside(cx + dx, cy + dy):
            s.put(cx + dx, cy + dy, foam[3])
            s.put(cx + dx, cy + dy + 1, foam[1])
            s.put(cx + dx + 1, cy + dy + 1, foam[0])
    # the reticle: cross hairs, the bearing scale, the stadimeter ticks
    s.line([(cx - r, cy), (cx + r, cy)], line)
    s.line([(cx, cy - r), (cx, cy + r)], line)
    for k in range(-6, 7):
        tick = 4 if k % 2 == 0 else 2
        s.line([(cx + k * 9, cy - tick), (cx + k * 9, cy + tick)], line)
        s.line([(cx - tick, cy + k * 9), (cx + tick, cy + k * 9)], line) if abs(k) > 0 and k % 2 == 0 else None


def hull_wall(s, paint, rivet, line, lamp):
    """The pressure hull around the control room: painted plates between
    curved frames, lit from a caged lamp high on the right."""
    lx, ly = 196, 6

    bays = ((0, 12), (20, 178), (186, 256), (264, W))

    def bay_light(x):                     # each bay of plating as lit as its middle
        for x0, x1 in bays:
            if x < x1:
                return max(0.0, 1 - abs((x0 + x1) / 2 - lx) / 260)
        return 0.0

    def lit(x, y):
        return 0.16 + 0.5 * bay_light(x) * (1 - y / 200) + 0.05 * ((y // 38) % 2)
    banded_shade(s, (0, 0, W, TABLE), paint, lit, soft=0.0)
    for fx in (12, 178, 256):                                          # the frames, ringing the hull
        for y in range(0, TABLE):
            for k in range(8):
                s.px[fx + k, y] = banded_level(s, paint, fx + k, y, lit(fx + k, y) + 0.35 - abs(k - 2.5) / 8, soft=0.0)
            s.put(fx - 1, y, line)
            s.put(fx + 8, y, line)
    for y in range(18, TABLE, 38):                                      # the seams and their rivets
        s.line([(0, y), (W, y)], paint[0])
        s.line([(0, y + 1), (W, y + 1)], paint[4])
        for x in range(4, W, 9):
            s.put(x, y + 4, rivet)
            s.put(x, y + 5, paint[0])
    # the caged lamp
    f = BandedFigure(s, light=(0, 0, 1), soft=0.0)
    f.ellipsoid(lx, ly + 4, 6, 5, lamp, ambient=0.8, gloss=1.0)
    f.paint(line)
    for k in (-4, 0, 4):
        s.line([(lx + k, ly - 1), (lx + k * 1.3, ly + 9)], line)
    s.line([(lx - 7, ly + 4), (lx + 7, ly + 4)], line)


def pipes(s, copper, white, red, line):
    """Pipes along the deckhead and down the wall, their flanges and the red
    handwheels of the valves."""
    f = BandedFigure(s, light=(0.3, -0.8, 0.5), soft=0.0)
    for y, ramp, r in ((4, white, 4), (13, copper, 3)):
        f.capsule((-4, y), (W + 4, y), r, r, ramp, gloss=0.8)
        for fx in range(20, W, 64):
            f.capsule((fx + (y % 7), y), (fx + 3 + (y % 7), y), r + 1.5, r + 1.5, ramp, gloss=0.8)
    f.capsule((196, 16), (196, TABLE + 4), 3, 3, copper, gloss=0.8)
    f.capsule((208, 16), (208, TABLE + 4), 2, 2, white, gloss=0.8)
    f.paint(line)
    for wx, wy, rr in ((196, 112, 9), (132, 13, 6), (292, 4, 7)):
        w = BandedFigure(s, light=(0.3, -0.8, 0.5), soft=0.0)
        for k in range(40):
            a = k / 40 * math.tau
            w.ellipsoid(wx + math.cos(a) * rr, wy + math.sin(a) * rr * 0.9, 1.4, 1.4, red, gloss=0.8)
        for k in range(3):
            a = k / 3 * math.pi
            w.capsule((wx - math.cos(a) * rr, wy - math.sin(a) * rr * 0.9), (wx + math.cos(a) * rr,
                      wy + math.sin(a) * rr * 0.9), 0.7, 0.7, red)
        w.ellipsoid(wx, wy, 2, 2, red, gloss=1.0)
        w.paint(line)


def depth_gauge(s, cx, cy, r, brass, face, line, needle):
    f = BandedFigure(s, light=(-0.4, -0.7, 0.6), soft=0.0)
    f.ellipsoid(cx, cy, r + 4, r + 4, brass, gloss=1.0)
    f.paint(line)
    banded_shade(s, (cx - r, cy - r, cx + r + 1, cy + r + 1), face,
                 lambda x, y: 0.9 - math.hypot(x - cx + r * 0.4, y - cy + r * 0.4) / (r * 3),
                 mask=lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, soft=0.0)
    s.ellipse((cx - r, cy - r, cx + r, cy + r), None, outline=line)
    for i in range(11):
        a = math.radians(225 - 270 * i / 10)
        inner = r - (6 if i % 2 == 0 else 4)
        s.line([(cx + math.cos(a) * inner, cy - math.sin(a) * inner),
                (cx + math.cos(a) * (r - 2), cy - math.sin(a) * (r - 2))], line)
    for i, label in ((0, "0"), (2.5, "50"), (5, "100"), (7.5, "150"), (10, "200")):
        a = math.radians(225 - 270 * i / 10)
        tx, ty = cx + math.cos(a) * (r - 14), cy - math.sin(a) * (r - 13)
        s.small(int(tx - len(label) * 3.5 + 0.5), int(ty - 3), label, line)
    a = math.radians(225 - 270 * 0.09)                                   # 18 metres
    s.line([(cx - math.cos(a) * 5, cy + math.sin(a) * 5), (cx + math.cos(a) * (r - 5), cy - math.sin(a) * (r - 5))],
           needle, 2)
    s.ellipse((cx - 3, cy - 3, cx + 3, cy + 3), brass[2], outline=line)


def telegraph(s, cx, cy, r, brass, face, line, needle):
    """The engine telegraph: a brass drum, its dial of orders, the handle
    standing at slow."""
    f = BandedFigure(s, light=(-0.4, -0.7, 0.6), soft=0.0)
    f.capsule((cx, cy + r), (cx, TABLE + 6), 5, 7, brass, gloss=0.8)
    f.ellipsoid(cx, cy, r + 4, r + 4, brass, gloss=1.0)
    f.paint(line)
    banded_shade(s, (cx - r, cy - r, cx + r + 1, cy + r + 1), face,
                 lambda x, y: 0.85 - math.hypot(x - cx + r * 0.4, y - cy + r * 0.4) / (r * 3),
                 mask=lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r * r, soft=0.0)
    for i, label in enumerate(["FULL", "HALF", "SLOW", "STOP"]):
        s.small(cx - 25 + abs(i - 1.5) * 2, cy - 21 + i * 11, label, line if i != 2 else needle)
    s.poly([(cx + 8, cy + 3), (cx + 4, cy + 1), (cx + 8, cy - 1)], needle)          # the pointer, at slow
    h = BandedFigure(s, light=(-0.4, -0.7, 0.6), soft=0.0)
    h.capsule((cx + 13, cy + 12), (cx + 21, cy - 6), 2, 2, brass, gloss=1.0)
    h.capsule((cx + 20, cy - 8), (cx + 23, cy - 15), 3, 3, brass, gloss=1.0)
    h.ellipsoid(cx + 13, cy + 12, 4, 4, brass, gloss=1.0)
    h.paint(line)


def chart_table(s, wood, paper, ink, pencil, brass, line):
    """The plotting table seen from above its near edge: the chart with the
    coast, the convoy's course laid off in pencil, our track in red, the
    dividers and the parallel rule."""
    banded_shade(s, (0, TABLE, W, H), wood, lambda x, y: 0.35 + (y - TABLE) / 100, soft=0.0)
    s.line([(0, TABLE), (W, TABLE)], line)
    top = [(14, TABLE + 4), (306, TABLE + 4), (318, H), (2, H)]
    mask, box = s.poly_mask(top)
    banded_shade(s, box, paper, lambda x, y: 0.55 + 0.4 * ((y - TABLE) / 48), mask=mask, soft=0.0)
    for k in range(0, 13):                                               # the chart's squares
        x = 14 + k * 24.3
        s.line([(x, TABLE + 4), (x, H)], ink[0])
    for y in range(TABLE + 12, H, 10):
        s.line([(10, y), (310, y)], ink[0])
    s.poly([(14, TABLE + 4), (60, TABLE + 4), (54, TABLE + 14), (34, TABLE + 22), (20, TABLE + 34), (8, TABLE + 40)],
           ink[1])                                                          # the coast
    s.line([(60, TABLE + 4), (54, TABLE + 14), (34, TABLE + 22), (20, TABLE + 34), (8, TABLE + 40)], ink[2])
    s.line([(40, H - 6), (120, TABLE + 32), (210, TABLE + 14), (300, TABLE + 8)], pencil)   # the convoy's course
    for k, (px, py) in enumerate(((120, TABLE + 32), (166, TABLE + 23), (210, TABLE + 14))):
        s.rect((px - 1, py - 1, px + 2, py + 2), pencil)
        s.small(px + 3, py - 8, "%02d" % (k * 15 + 10), pencil)
    s.line([(150, H - 2), (176, TABLE + 36), (190, TABLE + 26)], ink[3])       # our track, in red
    s.line([(190, TABLE + 26), (206, TABLE + 16)], ink[3])
    f = BandedFigure(s, light=(-0.4, -0.7, 0.6), soft=0.0)                    # the parallel rule and dividers
    f.slab([(232, 186), (300, 170), (302, 176), (234, 192)], wood, bulge=0.4, gloss=0.6)
    f.capsule((90, 190), (104, 164), 1.2, 0.7, brass, gloss=1.0)
    f.capsule((118, 190), (104, 164), 1.2, 0.7, brass, gloss=1.0)
    f.ellipsoid(104, 164, 2.4, 2.4, brass, gloss=1.0)
    f.paint(line)


@scene(23)
def deep_trench(s):
    line = s.colour((1, 2, 2))
    paint = s.ramp((4, 7, 6), (9, 14, 12), (15, 21, 18), (22, 29, 25), (31, 37, 32), (42, 46, 40), n=7)
    rivet = s.colour((46, 50, 44))
    sky = s.ramp((22, 26, 30), (30, 34, 37), (38, 41, 43), (46, 48, 48), (54, 55, 53), n=6)
    sea = s.ramp((4, 7, 9), (9, 13, 16), (15, 20, 22), (22, 27, 29), (30, 35, 36), (40, 44, 44), n=8)
    foam = s.ramp((20, 26, 30), (34, 40, 42), (48, 52, 52), (60, 62, 62), n=4)
    hull = s.ramp((4, 5, 6), (9, 10, 12), (15, 16, 18), (22, 23, 25), n=3)
    smoke = s.ramp((14, 14, 15), (22, 22, 23), (30, 30, 30), n=2)
    brass = s.ramp((10, 6, 1), (24, 16, 4), (38, 28, 10), (50, 40, 18), (60, 54, 34), (63, 62, 52), n=7)
    face = s.ramp((30, 28, 20), (42, 40, 30), (52, 50, 40), (58, 57, 48), n=5)
    copper = s.ramp((12, 4, 2), (26, 10, 5), (40, 20, 10), (52, 32, 18), (62, 50, 36), n=5)
    white = s.ramp((14, 16, 16), (28, 30, 30), (42, 44, 43), (54, 56, 54), (62, 63, 62), n=5)
    red = s.ramp((14, 1, 1), (32, 4, 3), (48, 10, 6), (62, 30, 20), n=4)
    lamp = s.ramp((40, 32, 14), (58, 52, 30), (63, 62, 50), n=3)
    wood = s.ramp((8, 5, 2), (16, 10, 5), (26, 17, 9), (36, 25, 14), n=4)
    paper = s.ramp((36, 36, 30), (44, 44, 37), (50, 50, 42), (56, 56, 48), n=4)
    ink = [s.colour((34, 38, 42)), s.colour((28, 34, 30)), s.colour((12, 18, 28)), s.colour((48, 8, 6))]
    pencil = s.colour((16, 16, 18))
    needle = s.colour((58, 6, 4))
    plate = s.ramp((4, 4, 3), (10, 10, 8), (18, 18, 14), n=3)
    text = s.colour((58, 54, 40))
    hull_wall(s, paint, rivet, line, lamp)
    pipes(s, copper, white, red, line)
    # the lens in its heavy rubber eyepiece, bolted round
    cx, cy, r = VIEW_X, VIEW_Y, VIEW_R
    f = BandedFigure(s, light=(-0.4, -0.7, 0.6), soft=0.0)
    f.ellipsoid(cx, cy, r + 9, r + 9, plate, gloss=0.6)
    f.paint(line)
    for k in range(12):
        a = k / 12 * math.tau
        b = BandedFigure(s, light=(-0.4, -0.7, 0.6), soft=0.0)
        b.ellipsoid(cx + math.cos(a) * (r + 5), cy + math.sin(a) * (r + 5), 1.8, 1.8, brass, gloss=1.0)
        b.paint(line)
    periscope_view(s, sky, sea, foam, hull, smoke, line)
    s.ellipse((cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1), None, outline=line)
    s.text(cx - 28, cy + 40, "BRG 047", line)
    s.text(cx - 29, cy + 39, "BRG 047", text)
    depth_gauge(s, 228, 44, 30, brass, face, line, needle)
    s.rect((202, 82, 254, 104), plate[0], outline=brass[3])                 # its name plate
    s.text(208, 85, "DEPTH", needle)
    s.text(212, 95, "18 M", text)
    telegraph(s, 284, 118, 30, brass, face, line, needle)
    chart_table(s, wood, paper, ink, pencil, brass, line)
