# SPDX-License-Identifier: MIT
"""Shots 31, 32: Hollow Moon, sci-fi graphic adventure."""
import math

from .toolkit import H, W, Figure, threshold
from .common import greys, scene, verb_bar


def hanging_tower(s, cx, root, tiers, ramp, lights, outline, toward=0.0, dither=True):
    """A tower hanging from the cavern roof, drawn as the renderers of the
    day drew it: a stack of lathe-turned tiers, each (length, top radius,
    bottom radius, kind): a plain drum or cone, "win" for a shaft with rows
    of lit windows, "dome" for an inverted dome. Lit from the glow below
    and from the side the glow lies on (toward, -1..1). Returns the y of
    each tier's top and of the tip."""
    lx = 0.75 * toward
    lz = math.sqrt(max(0.0, 1 - lx * lx)) * 0.8
    y = root
    tops = []
    pixels = {}
    for length, r0, r1, kind in tiers:
        tops.append(y)
        for k in range(int(length)):
            t = k / max(1, length - 1)
            if kind == "dome":
                r = r0 * math.sqrt(max(0.0, 1 - t * t))
                facing = 0.2 + 0.8 * t                       # its underside looks down into the glow
            else:
                r = r0 + (r1 - r0) * t
                facing = max(0.0, (r0 - r1) / max(1.0, length)) * 0.8
            for x in range(int(cx - r - 1), int(cx + r + 2)):
                nx = (x + 0.5 - cx) / max(0.5, r)
                if abs(nx) > 1:
                    continue
                nz = math.sqrt(1 - nx * nx)
                v = 0.08 + 0.8 * max(0.0, nx * lx + nz * lz) + 0.3 * facing
                v = max(0.0, min(1.0, v))
                if dither:
                    pixels[(x, y)] = s.level(ramp, x, y, v)
                else:
                    pixels[(x, y)] = ramp[min(len(ramp) - 1, int(v * len(ramp)))]
                if kind == "win" and k % 4 == 2 and abs(nx) < 0.85 and int((math.asin(nx) + 3) * r / 2.2) % 2 == 0:
                    pixels[(x, y)] = lights[(int(x) * 3 + y) % len(lights)]
            y += 1
    for (x, py) in pixels:
        for ox in (-1, 1):
            if (x + ox, py) not in pixels:
                s.put(x + ox, py, outline)
    for (x, py), c in pixels.items():
        s.put(x, py, c)
    s.put(int(cx), y, outline)
    return tops + [y]


@scene(31)
def hollow_moon_cavern(s):
    rock = s.ramp((1, 1, 4), (5, 5, 11), (10, 9, 18), (17, 15, 26), (26, 23, 34), (36, 33, 42), (48, 42, 46), (58, 52, 48), n=14)
    ledge = s.ramp((2, 2, 3), (6, 6, 9), (12, 11, 16), (20, 18, 24), (30, 28, 32), (42, 40, 42), (54, 50, 48), n=10)
    haze = s.ramp((2, 3, 10), (5, 8, 20), (10, 16, 32), (18, 26, 44), (30, 40, 54), (44, 52, 60), (56, 60, 63), n=16)
    far = s.ramp((10, 14, 32), (20, 28, 44), (30, 38, 52), (42, 48, 58), (50, 54, 60), n=9)
    mid = s.ramp((10, 12, 26), (22, 24, 38), (34, 36, 50), (46, 48, 58), (56, 58, 62), (62, 62, 63), n=11)
    near = s.ramp((8, 8, 18), (18, 18, 30), (30, 30, 42), (42, 42, 52), (52, 52, 58), (60, 60, 63), (63, 63, 63), n=12)
    beacon = s.ramp((20, 40, 50), (44, 60, 63), (63, 63, 63), n=3)
    lights = s.ramp((44, 32, 10), (60, 50, 22), (63, 62, 46), n=3) + s.ramp((20, 44, 50), (40, 60, 63), n=2)
    suit = s.ramp((10, 10, 12), (22, 22, 26), (36, 36, 40), (50, 50, 54), (63, 63, 63), n=8)
    visor = s.ramp((14, 6, 2), (36, 20, 6), (56, 42, 16), (63, 60, 40), n=4)
    grey = greys(s, (0, 0, 4))
    text = s.colour((50, 56, 63))
    outline = s.colour((1, 1, 4))
    top = 150
    # the hollow: a haze lit from far below, in bands, brightest low in the middle
    s.shade((0, 0, W, top), haze, lambda x, y: 0.1 + 0.85 * math.exp(-((x - 168) / 170.0) ** 2 - ((y - 165) / 95.0) ** 2))
    # the far side of the hollow, seen across the glow: its floor curving up
    # into the haze, in bands, with the lights of another district
    floor_far = s.ramp((14, 12, 30), (22, 18, 38), (32, 26, 44), (44, 36, 48), (54, 46, 50), (62, 56, 52), n=8)
    for x in range(W):
        lift = 128 - 10 * math.cos((x - 168) / 110.0) + 3 * ((x // 26 + x // 41) % 3)    # terraces of the far district
        for y in range(int(lift), top):
            v = 0.85 - (y - lift) / 30.0 - abs(x - 168) / 400.0
            s.put(x, y, floor_far[max(0, min(7, int(v * 8)))])
    for k in range(18):
        x = 30 + k * 16 + (k * 7) % 5
        s.put(x, int(132 - 10 * math.cos((x - 168) / 110.0)) + (k % 3) * 2, lights[k % 3])
    # the roof of rock and the cavern walls curving down at the sides, in strata
    ceiling = s.ridge(16, 7, 0.55)
    for x in range(W):
        side = max(0.0, (abs(x - 160) - 104) / 56.0)
        wall = int(170 * side ** 1.6)
        edge = min(top, int(ceiling[x]) + wall + 1)
        for y in range(0, edge):
            v = (0.5 - y / 60.0) * (1 - min(1.0, side)) + 0.1 * ((y + x // 9) // 5 % 2) + 0.35 * max(0.0, 1 - (edge - y) / 7.0) \
                + 0.75 * min(1.0, side) * (y / top) ** 1.5
            s.put(x, y, s.level(rock, x, y, v))
    # far towers, small and pale; the middle rank; three great towers near,
    # each with turrets hung round its first gallery
    glow_x = 168
    for k in range(17):
        x = 6 + k * 19 + (k * 37) % 9
        root = int(ceiling[min(W - 1, x)])
        n = 12 + (k * 53) % 24
        hanging_tower(s, x, root, [(4, 5, 3, ""), (n, 3, 2.5, ""), (4, 3.5, 0, "dome"), (5, 0.8, 0.3, "")], far, lights,
                      far[0], toward=max(-1.0, min(1.0, (glow_x - x) / 120.0)), dither=False)
    for k in range(9):
        x = 14 + k * 37 + (k * 29) % 13
        root = int(ceiling[min(W - 1, x)])
        n = 22 + (k * 41) % 26
        hanging_tower(s, x, root, [(5, 8, 5, ""), (n, 5, 4.5, "win"), (2, 7, 7, ""), (8, 4.5, 4, "win"),
                                   (6, 6, 0, "dome"), (8, 1.2, 0.3, "")], mid, lights, outline,
                      toward=max(-1.0, min(1.0, (glow_x - x) / 120.0)), dither=False)
    great = ((76, [(7, 14, 9, ""), (30, 9, 8.5, "win"), (3, 12, 12, ""), (18, 8, 7, "win"), (12, 11, 0, "dome"),
                   (4, 2.5, 2.5, ""), (12, 2.5, 0.4, "")]),
             (170, [(8, 18, 11, ""), (38, 11, 10, "win"), (3, 15, 15, ""), (22, 10, 9, "win"), (3, 13, 13, ""),
                    (15, 14, 0, "dome"), (5, 3, 3, ""), (16, 3, 0.4, "")]),
             (256, [(6, 13, 8, ""), (24, 8, 7.5, "win"), (3, 11, 11, ""), (14, 7, 6, "win"), (10, 10, 0, "dome"),
                    (4, 2, 2, ""), (10, 2, 0.4, "")]))
    for x, tiers in great:
        root = int(ceiling[x]) - 2
        toward = max(-1.0, min(1.0, (glow_x - x) / 120.0))
        gallery = root + int(tiers[0][0] + tiers[1][0])
        reach = tiers[2][1] + 4
        for side in (-1, 1):                                 # the turrets, behind the tower
            hanging_tower(s, x + side * reach, gallery - 2, [(3, 4, 4, ""), (12, 3.5, 3.5, "win"), (6, 5, 0, "dome"),
                                                            (6, 1, 0.3, "")], near, lights, outline, toward=toward)
        tip = hanging_tower(s, x, root, tiers, near, lights, outline, toward=toward)[-1]
        for k, c in enumerate(beacon):                       # a beacon burning at the spire's point
            s.put(x, tip + 1 + k, c)
        s.put(x - 1, tip + 2, beacon[0])
        s.put(x + 1, tip + 2, beacon[0])
    # the bridges slung between the great towers, lit along their rails
    for x0, x1, y in ((84, 160, 50), (180, 249, 46)):
        b = Figure(s, light=(0.3, 0.8, 0.5))
        pts = [(x0 + (x1 - x0) * t / 20, y + 7 * math.sin(math.pi * t / 20)) for t in range(21)]
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            b.capsule((ax, ay), (bx, by), 1.2, 1.2, near, ambient=0.3)
        b.paint(outline)
        for px, py in pts[2:-2:3]:
            s.put(int(px), int(py) - 2, lights[2])
    # lamps adrift in the hollow, each in a small dithered glow
    for lx, ly in ((28, 96), (120, 118), (212, 104), (296, 122), (150, 84), (238, 132)):
        s.shade((lx - 5, ly - 5, lx + 6, ly + 6), lights[:3], lambda x, y, lx=lx, ly=ly: 0.9 - math.hypot(x - lx, y - ly) / 5,
                mask=lambda x, y, lx=lx, ly=ly: math.hypot(x - lx, y - ly) < 2.2 or
                (math.hypot(x - lx, y - ly) < 4.5 and (x + y) % 2 == 0))
    # a skiff of the city's last people, drifting between the towers
    hull = s.ramp((12, 8, 4), (28, 18, 8), (44, 30, 14), (58, 46, 26), n=5)
    k = Figure(s, light=(-0.3, 0.8, 0.5))
    k.slab([(214, 88), (240, 88), (236, 93), (218, 93)], hull, bulge=0.5, gloss=0.5)
    k.capsule((218, 88), (218, 84), 0.6, 0.6, hull, hi=0.6)                    # its rail posts
    k.capsule((236, 88), (236, 84), 0.6, 0.6, hull, hi=0.6)
    k.capsule((226, 88), (226, 82), 1.4, 1.6, near, lo=0.2)                    # a passenger, cloaked
    k.ellipsoid(226, 81, 1.6, 1.6, near, lo=0.3)
    k.capsule((238, 88), (241, 80), 0.5, 0.5, hull, hi=0.6)                    # the lamp on its pole
    k.paint(outline)
    s.line([(218, 84), (236, 84)], hull[3])
    s.put(241, 81, lights[2])
    s.put(241, 82, lights[1])
    for k in range(3):                                                         # what holds it up, glowing under the keel
        s.put(221 + k * 5, 94, beacon[1])
    # the ledge of rock in strata, the rope the pilot came down by, and the
    # pilot, head tilted back to look up at the city
    rim = [(0, 118), (26, 116), (54, 120), (92, 126), (128, 134), (160, 142), (186, top)]
    mask, box = s.poly_mask([(0, top)] + rim)
    for y in range(box[1], top):
        for x in range(0, 190):
            if mask(x, y):
                v = 0.7 - (y - 116) / 40.0 + 0.12 * (((y - x // 6) // 4) % 2) - 0.1 * (x / 190.0)
                v += 0.3 * max(0.0, 1 - (y - box[1]) / 5.0) * (x > 60)       # the rim, lit by the glow
                s.px[x, y] = ledge[max(0, min(9, int(v * 9 + 0.5)))]
    s.line(rim, ledge[9])
    rope = s.ramp((20, 14, 6), (40, 30, 14), (56, 46, 26), n=3)
    for y in range(0, 118):
        sway = int(2 * math.sin(y / 20.0))
        s.put(30 + sway, y, rope[1])
        s.put(31 + sway, y, rope[2 if y % 3 else 0])
    s.line([(31, 117), (38, 118), (44, 117)], rope[1])
    f = Figure(s, light=(0.6, 0.3, 0.75))
    px, py = 104, 130
    for side in (-1, 1):
        f.capsule((px + side * 3, py), (px + side * 2.5, py - 10), 2.0, 2.5, suit)
        f.ellipsoid(px + side * 3 + 1, py, 2.8, 1.6, suit, lo=0.0, hi=0.6)          # boots
    f.slab([(px - 5, py - 21), (px + 5, py - 21), (px + 5, py - 9), (px - 5, py - 9)], suit, bulge=0.8, gloss=0.4)
    f.slab([(px - 9, py - 21), (px - 5, py - 21), (px - 5, py - 11), (px - 9, py - 11)], suit, bulge=0.6, lo=0.0, hi=0.6)  # air pack
    f.capsule((px - 4, py - 19), (px - 6, py - 11), 1.6, 1.4, suit)
    f.capsule((px + 4, py - 19), (px + 8, py - 24), 1.6, 1.4, suit)                 # a hand up to shade the visor
    f.ellipsoid(px + 8, py - 25, 1.6, 1.6, suit)
    f.ellipsoid(px + 1, py - 26, 5, 5, suit, gloss=0.7)                              # the helmet, tipped back
    f.ellipsoid(px + 3, py - 28, 3, 2.4, visor, gloss=1.0, ambient=0.4)
    f.paint(outline)
    s.put(px - 7, py - 22, lights[2])                                               # the suit's beacon
    verb_bar(s, 160, ["LOOK", "TAKE", "USE", "TALK"], grey, text,
             inventory=[lambda s, x, y: s.ellipse((x + 3, y + 3, x + 13, y + 13), visor[2], outline=visor[0]),
                        lambda s, x, y: s.rect((x + 3, y + 6, x + 13, y + 10), near[8], outline=near[3]),
                        lambda s, x, y: (s.line([(x + 3, y + 14), (x + 13, y + 2)], rope[1], 2),
                                         s.line([(x + 3, y + 2), (x + 13, y + 14)], rope[2]))],
             label="Look at the city")


def crystal_slab(s, x, y, w, h, ramp, glyph, outline, depth, skew=0):
    """A floating slab of the archive, tilted by skew pixels across its
    width: a lit face in bands, a darker edge below, rows of glyphs cut
    into it; depth 0..1, far to near."""
    edge = max(1, int(1 + 3 * depth))
    lo = 0.12 + 0.35 * depth
    top = lambda px: y + skew * (px - x) / max(1, w)
    s.poly([(x + w, top(x + w)), (x + w + edge, top(x + w) + edge), (x + w + edge, top(x + w) + h + edge),
            (x + edge, y + h + edge), (x, y + h)], ramp[max(0, int(lo * (len(ramp) - 1)) - 1)])
    for px in range(x, x + w):
        t0 = top(px)
        for py in range(int(t0), int(t0) + h):
            v = (py - t0) / h
            tone = lo + 0.5 * depth * (1 - v) + 0.15 * (v < 0.2)
            s.put(px, py, ramp[max(0, min(len(ramp) - 1, int(tone * (len(ramp) - 1) + 0.5)))])
            if depth > 0.35 and 2 <= px - x < w - 2 and 3 <= py - t0 < h - 2 and int(py - t0) % 4 == 3 \
                    and ((px - x) * 7 + int(py - t0) * 5) % 5 not in (0, 3):
                s.put(px, py, glyph[min(len(glyph) - 1, int(depth * len(glyph)))])
        s.put(px, int(t0), ramp[-1] if depth > 0.6 else ramp[int((lo + 0.5) * (len(ramp) - 1))])
    if depth > 0.6:
        s.line([(x - 1, y - 1), (x + w, top(x + w) - 1), (x + w + edge, top(x + w) + edge - 1)], outline)


@scene(32)
def hollow_moon_archivist(s):
    back = s.ramp((1, 1, 6), (3, 4, 12), (6, 8, 20), (10, 13, 28), (15, 18, 36), (22, 24, 44), n=12)
    pillar = s.ramp((4, 4, 12), (8, 9, 20), (14, 15, 28), (22, 22, 36), (30, 30, 44), n=6)
    crystal = s.ramp((6, 12, 28), (12, 24, 42), (22, 38, 54), (36, 52, 60), (52, 62, 63), (63, 63, 63), n=10)
    glyph = s.ramp((20, 40, 44), (36, 58, 56), (56, 63, 60), n=3)
    skin = s.ramp((12, 12, 22), (22, 22, 32), (32, 32, 42), (42, 42, 50), (50, 50, 56), (56, 57, 60), (61, 62, 63), n=12)
    robe = s.ramp((3, 2, 8), (8, 5, 18), (14, 9, 28), (22, 15, 38), (32, 22, 48), (44, 32, 56), n=10)
    silk = s.ramp((14, 10, 24), (26, 20, 38), (38, 30, 50), (50, 42, 58), (58, 52, 62), n=6)
    gold = s.ramp((16, 10, 2), (32, 22, 6), (48, 36, 12), (60, 50, 24), (63, 60, 44), n=6)
    jewel = s.ramp((4, 20, 20), (16, 46, 40), (44, 63, 56), n=3)
    eye = s.ramp((0, 1, 3), (2, 5, 10), (6, 14, 22), (14, 28, 36), (40, 52, 58), n=5)
    grey = greys(s, (0, 0, 4))
    text = s.colour((50, 56, 63))
    hi = s.colour((63, 56, 30))
    outline = s.colour((0, 1, 3))
    scene_h = 132
    for y in range(scene_h):
        s.rect((0, y, W, y + 1), back[min(11, max(0, 11 - abs(y - 84) * 12 // 86))])
    # the hall: ribbed pillars going up into the dark
    for px, wdt in ((18, 14), (66, 9), (246, 9), (288, 14)):
        for x in range(px, px + wdt):
            u = (x - px) / (wdt - 1)
            tone = 0.2 + 0.7 * math.sin(math.pi * u) * (0.6 if px > 160 else 1.0) * (1 - u * 0.4)
            s.rect((x, 0, x + 1, scene_h), pillar[max(0, min(5, int(tone * 5 + 0.5)))])
        for y in range(10, scene_h, 24):
            s.rect((px - 1, y, px + wdt + 1, y + 2), pillar[4 if px < 160 else 3])
    # the archive: slabs of crystal adrift at all depths, far and dim to near
    # and bright, a few tilted as they turn
    for row, (count, depth, size) in enumerate(((16, 0.15, 8), (11, 0.35, 13), (7, 0.55, 18), (5, 0.8, 22))):
        for k in range(count):
            w = size + s.rng.randrange(-2, 4)
            h = int(w * (1.2 + s.rng.random() * 0.5))
            x = int((k + 0.5) * W / count + s.rng.randrange(-10, 10) - w / 2)
            y = s.rng.randrange(4 + row * 8, scene_h - h - 2 - (3 - row) * 10)
            if row >= 2 and 96 < x + w and x < 224:
                continue                                     # the archivist stands before these
            crystal_slab(s, x, y, w, h, crystal, glyph, outline, depth, skew=s.rng.choice((0, 0, -3, 3)) * (row + 1) // 2)
    # the archivist: very tall and pale, a long skull, great dark eyes, a
    # high collar of gold behind the head
    halo = s.ramp((14, 20, 40), (22, 32, 50), (32, 44, 58), (44, 56, 62), n=4)
    for y in range(0, 100):
        for x in range(100, 221):
            r = math.hypot(x - 160, (y - 34) * 1.2)
            if r < 58:
                v = 1 - r / 58
                if v > threshold(x, y) * 0.5 + 0.1:
                    s.px[x, y] = halo[min(3, int(v * 4.5))]
    crystal_slab(s, 76, 76, 18, 26, crystal, glyph, outline, 1.0, skew=-3)                      # the slab it is reading from
    f = Figure(s, light=(-0.5, -0.6, 0.6))
    f.slab([(96, scene_h), (116, 94), (204, 94), (224, scene_h)], robe,
           fn=lambda x, y: (-0.25 if (x - 160) % 11 == 0 and y > 102 else 0) + (0.2 if y in (112, 113) else 0))
    f.slab([(120, 104), (112, 46), (138, 68), (182, 68), (208, 46), (200, 104)], robe, bulge=0.9, lo=0.1, hi=0.8)
    f.slab([(122, 90), (116, 52), (138, 70), (182, 70), (204, 52), (198, 90)], silk, bulge=0.9, lo=0.1, hi=0.9)   # its silk lining
    f.line([(112, 46), (138, 68), (182, 68), (208, 46)], gold[3])                                # the collar's gilt edge
    for k in range(5):                                                                          # the marks of its office
        f.pixel(152 + k * 4, 14 + abs(k - 2) * 2, jewel[2 - abs(k - 2) // 2])
    f.capsule((160, 94), (160, 70), 6.5, 5.5, skin, hi=0.75)                                    # the thin neck
    f.ellipsoid(160, 28, 23, 26, skin, gloss=0.5)                                               # the great skull
    f.slab([(138, 36), (182, 36), (172, 62), (164, 74), (156, 74), (148, 62)], skin, bulge=0.9, gloss=0.3)   # the face, tapering
    f.ellipsoid(160, 71, 5, 4, skin, lo=0.1, hi=0.8)                                            # a small chin
    for side in (-1, 1):
        ex = 160 + side * 8
        pts = [(ex - side * 6, 50), (ex - side * 2, 45), (ex + side * 5, 44), (ex + side * 8, 46), (ex + side * 4, 50), (ex, 52)]
        f.slab(pts if side > 0 else pts[::-1], eye, bulge=0.8, gloss=0.6, ambient=0.05, hi=0.75)   # almond eyes, slanting up
        f.line([(ex - side * 5, 47), (ex + side * 7, 45)], skin[5])                              # heavy lids: it is old
        f.pixel(ex + side * 2, 48, jewel[2])
        f.pixel(ex + side * 2 + 1, 48, jewel[1])
        f.line([(ex - side * 5, 41), (ex + side * 3, 38), (ex + side * 8, 41)], skin[4])        # the brow ridge
        f.line([(ex + side * 6, 56), (ex + side * 10, 62)], skin[4])                            # the cheekbone
    for k in range(3):
        f.line([(160 + (k - 1) * 7, 8 + abs(k - 1) * 3), (160 + (k - 1) * 9, 26 + abs(k - 1) * 4)], skin[9 - abs(k - 1) * 4])
    f.line([(159, 58), (159, 60)], skin[3])
    f.line([(162, 58), (162, 60)], skin[3])
    f.line([(156, 66), (164, 66)], skin[2])
    f.line([(157, 67), (163, 67)], skin[7])
    for k in range(9):                                                                          # the collar's gold studs
        f.ellipsoid(134 + k * 6.5, 96 - abs(k - 4) * 1.2, 1.8, 1.8, gold, gloss=1.0)
    f.ellipsoid(160, 103, 4, 4, jewel, gloss=1.0, ambient=0.4)
    f.capsule((122, 108), (108, 116), 6, 5, robe)                                               # the wide sleeve
    f.capsule((108, 116), (100, 104), 2.6, 2.2, skin)                                           # the wrist, and
    for k in range(4):                                                                          # four long fingers
        f.capsule((100, 104), (92 + k * 3, 92 - abs(k - 1.5) * 2), 1.0, 0.7, skin)
    f.paint(outline)
    # the pilot's portrait, helmet off, and what can be said
    s.panel((0, scene_h, W, H), grey)
    s.panel((4, 136, 60, 196), grey, inset=True)
    s.vgrad((6, 138, 58, 194), s.ramp((6, 10, 24), (14, 22, 40), (26, 36, 54), (40, 48, 60), n=5), 0.1, 0.9)   # the hollow's glow behind
    p = Figure(s, light=(-0.5, -0.6, 0.6))
    suit = s.ramp((12, 12, 14), (26, 26, 30), (40, 40, 44), (54, 54, 58), n=6)
    face = s.ramp((18, 10, 6), (34, 22, 14), (48, 34, 24), (58, 44, 34), (63, 54, 44), n=7)
    hair = s.ramp((4, 2, 1), (14, 8, 4), (26, 16, 8), (38, 26, 14), n=5)
    ring = s.ramp((20, 16, 4), (44, 36, 12), (60, 54, 30), n=3)
    p.capsule((32, 170), (32, 178), 5, 5.5, face, hi=0.6)
    p.slab([(8, 194), (14, 180), (50, 180), (56, 194)], suit, bulge=0.9, gloss=0.4,
           fn=lambda x, y: -0.2 if x in (20, 44) else 0)
    p.slab([(20, 180), (44, 180), (42, 184), (22, 184)], ring, bulge=0.9, gloss=1.0)          # the suit's neck ring
    p.ellipsoid(32, 162, 10, 12, face)
    p.ellipsoid(32, 154, 11, 6.5, hair, mask=lambda x, y: y < 156 or x < 24)
    p.ellipsoid(24, 162, 3, 7, hair, mask=lambda x, y: x < 24)
    for ex in (28, 36):
        p.pixel(ex, 161, s.colour((60, 60, 58)))
        p.pixel(ex + 1, 161, outline)
        p.line([(ex - 2, 158), (ex + 1, 158)], hair[1])
    p.line([(32, 163), (33, 166)], face[2])
    p.line([(29, 169), (35, 169)], face[1])
    p.paint(outline)
    s.text(66, 138, "ARCHIVIST: \"We keep what", text)
    s.text(66, 148, "the surface forgot.\"", text)
    for i, line in enumerate(["> Who built the towers?", "> Show me the star maps.", "> Goodbye."]):
        s.text(66, 162 + i * 11, line, hi if i == 1 else text)
