# SPDX-License-Identifier: MIT
"""Shots 53, 54: Quillon's Descent (trade show), side-view action adventure."""
import math

from .toolkit import H, W, BandedFigure, banded_ellipse_shade, banded_level, banded_shade, threshold
from .common import scene


TERRACE = 160                    # the market terrace's paving, the nearest ground


def canyon_wall(s, ramp, edge, top, side, seed):
    """One layer of the canyon's walls: a ragged cliff along one side of the
    picture, lit from the sunset on the left, with bands of strata."""
    heights = s.ridge(top, 10, 0.55)
    for x in range(W):
        reach = edge + int(6 * math.sin(x / 13.0 + seed) + 4 * math.sin(x / 5.0 + seed * 2))
        if (side < 0 and x > reach) or (side > 0 and x < W - reach):
            continue
        depth = (x / reach) if side < 0 else ((W - x) / reach)
        for y in range(max(12, int(heights[x])), H):
            strata = 0.08 if int(y + 3 * math.sin(x / 17.0 + seed)) % 11 < 2 else 0
            lit = (0.75 - 0.4 * depth) if side > 0 else (0.35 + 0.25 * depth)
            s.px[x, y] = banded_level(s, ramp, x, y, lit - strata + 0.1 * (y < heights[x] + 2), 0.3)


def house(s, x, y, w, h, stone, window, glow, out, lit_window=False, light_left=True):
    """A stone house built against the canyon wall: a face shaded across
    from the sunset's side, a lit ledge along its flat roof, a deep window
    or two (one lit) and a door."""
    banded_shade(s, (x, y, x + w, y + h), stone,
                 lambda px, py: (0.72 - 0.3 * (px - x) / w if light_left else 0.45 + 0.2 * (px - x) / w)
                 - 0.05 * ((py - y) // 6 % 2), soft=0.4)
    s.rect((x - 2, y - 3, x + w + 2, y), stone[-1])
    s.line([(x - 2, y), (x + w + 1, y)], stone[1])
    s.line([(x + w, y), (x + w, y + h)], stone[1] if light_left else stone[-2])
    for k, wx in enumerate(range(x + 6, x + w - 8, 14)):
        s.rect((wx, y + 8, wx + 7, y + 18), out)
        if lit_window and k == 0:
            banded_shade(s, (wx + 1, y + 9, wx + 7, y + 18), glow, lambda px, py: 0.9 - (py - y - 9) / 12, soft=0.5)
        else:
            s.rect((wx + 1, y + 9, wx + 7, y + 18), window)
        s.line([(wx - 1, y + 18), (wx + 7, y + 18)], stone[-1])


def sagging(x0, y0, x1, y1, sag, x):
    t = (x - x0) / (x1 - x0)
    return y0 + (y1 - y0) * t + sag * math.sin(t * math.pi)


def rope_bridge(s, x0, y0, x1, y1, sag, rope, plank, out):
    """A rope bridge across the canyon: planks on a sagging deck, two hand
    ropes above with the hangers between."""
    for x in range(x0, x1 + 1):
        y = sagging(x0, y0, x1, y1, sag, x)
        s.put(x, int(y), plank[1] if x % 4 else out)
        s.put(x, int(y) + 1, plank[0])
        s.put(x, int(y - 9 + 2 * math.sin((x - x0) / (x1 - x0) * math.pi)), rope)
        if x % 8 == 0:
            s.line([(x, int(y - 8)), (x, int(y))], rope)


def washing_line(s, x0, y0, x1, y1, rope, cloths, out):
    s.line([(x, int(sagging(x0, y0, x1, y1, 5, x))) for x in range(x0, x1 + 1, 4)], rope)
    for k, cloth in enumerate(cloths):
        cx = x0 + 6 + k * (x1 - x0 - 12) // max(1, len(cloths) - 1) - 3
        cy = int(sagging(x0, y0, x1, y1, 5, cx)) + 1
        w, h = 6 + (k % 2) * 2, 7 + (k * 3) % 4
        banded_shade(s, (cx, cy, cx + w, cy + h), cloth, lambda px, py, cx=cx: 0.85 - (px - cx) / 10, soft=0.0)
        s.line([(cx, cy + h), (cx + w - 1, cy + h)], cloth[0])
        s.put(cx + 1, cy - 1, out)
        s.put(cx + w - 2, cy - 1, out)


def pigeon(s, x, y, grey, neck, out, flap, facing=1):
    """An angry pigeon: a plump grey body, a green-purple sheen at its
    neck, wings up in a flap or folded, a red eye."""
    f = BandedFigure(s, light=(-0.6, -0.6, 0.5), soft=0.2)
    f.ellipsoid(x, y, 4.5, 3.2, grey, gloss=0.4)
    f.capsule((x - facing * 4, y), (x - facing * 8, y + 1), 1.6, 0.8, grey, hi=0.6)
    f.ellipsoid(x + facing * 3.5, y - 2.5, 2.3, 2.3, neck, gloss=0.6)
    f.ellipsoid(x + facing * 4.5, y - 4, 2, 2, grey)
    f.pixel(x + facing * 6.5, y - 3.5, neck[0])
    if flap:
        f.slab([(x - 1, y - 1), (x - facing * 9, y - 9), (x - facing * 3, y - 10), (x + facing * 2, y - 2)], grey,
               bulge=0.3)
    else:
        f.capsule((x - facing * 1, y - 1), (x - facing * 5, y), 1.8, 1.2, grey, lo=0.1, hi=0.7)
    f.pixel(x + facing * 5, y - 4.5, neck[-1])
    f.paint(out)


def market_stall(s, x, y, w, awning, wood, fruit, out):
    """A market stall on the terrace: a striped awning, two posts, a
    counter with baskets of fruit."""
    for px in (x + 1, x + w - 3):
        s.rect((px, y, px + 2, TERRACE + 1), wood[1])
    for k in range(0, w, 6):
        banded_shade(s, (x + k - 2, y - 6, x + k + 4, y + 1), awning[(k // 6) % 2],
                     lambda px, py: 0.9 - (py - y + 6) / 8, soft=0.0)
    for k in range(-2, w + 2, 6):
        s.rect((x + k, y + 1, x + k + 3, y + 3), awning[(k // 6) % 2][1])
    s.line([(x - 2, y - 7), (x + w + 2, y - 7)], out)
    s.rect((x, TERRACE - 14, x + w, TERRACE - 9), wood[2])
    s.line([(x, TERRACE - 9), (x + w, TERRACE - 9)], wood[0])
    s.rect((x + 2, TERRACE - 9, x + w - 2, TERRACE), wood[0])
    for k, bx in enumerate(range(x + 3, x + w - 8, 10)):
        banded_ellipse_shade(s, (bx, TERRACE - 20, bx + 8, TERRACE - 14), wood, soft=0.2)
        for fx, fy in ((2, -19), (4, -20), (6, -19), (3, -21)):
            s.put(bx + fx, TERRACE + fy, fruit[(k + fx) % len(fruit)])


def lamplighter_reaching(s, x, y, coat, skin, hat, wood, out):
    """The lamplighter on the terrace, feet at (x, y), reaching his pole
    up to the wick of a street lamp. Returns the pole's tip."""
    f = BandedFigure(s, light=(-0.6, -0.6, 0.5), soft=0.3)
    for side in (-1, 1):
        f.capsule((x + side * 2.5, y - 1), (x + side * 1.5, y - 14), 2.0, 2.4, coat, hi=0.7)
        f.ellipsoid(x + side * 2.5 + 1.5, y - 0.5, 2.6, 1.3, hat)
    f.slab([(x - 5, y - 28), (x + 5, y - 28), (x + 7, y - 10), (x - 7, y - 10)], coat, bulge=0.8, gloss=0.2)
    tip = (x + 24, y - 64)
    f.capsule((x + 4, y - 27), (x + 9, y - 36), 1.8, 1.6, coat)
    f.ellipsoid(x + 9.5, y - 37, 1.7, 1.7, skin)
    f.capsule((x - 4, y - 26), (x + 2, y - 20), 1.8, 1.6, coat)
    f.ellipsoid(x + 3, y - 20, 1.7, 1.7, skin)
    f.capsule((x + 1, y - 16), tip, 0.8, 0.8, wood, gloss=0.5)
    f.capsule((x, y - 29), (x, y - 31), 1.5, 1.5, skin)
    f.ellipsoid(x + 1, y - 34, 3.4, 3.8, skin, gloss=0.3)
    f.ellipsoid(x + 0.5, y - 37, 5.2, 1.2, hat)
    f.slab([(x - 3, y - 38), (x + 4, y - 38), (x + 3, y - 43), (x - 2, y - 43)], hat, bulge=0.6)
    f.pixel(x + 3, y - 35, out)
    f.paint(out)
    return tip


def street_lamp(s, x, y, iron, flame, halo, out):
    """A street lamp on an iron post, just lit, with a halo dithered out
    into the dusk."""
    for r in range(16, 4, -1):
        for py in range(y - r, y + r + 1):
            for px in range(x - r, x + r + 1):
                d = math.hypot(px - x, py - y)
                if r - 1 < d <= r and threshold(px, py) > d / 17:
                    s.put(px, py, halo)
    s.rect((x - 1, y + 5, x + 2, TERRACE), iron[1])
    s.line([(x - 1, y + 5), (x - 1, TERRACE - 1)], iron[2])
    s.rect((x - 3, TERRACE - 3, x + 4, TERRACE), iron[0])
    s.poly([(x - 4, y - 4), (x + 4, y - 4), (x + 3, y + 4), (x - 3, y + 4)], flame[1], outline=out)
    s.rect((x - 1, y - 2, x + 2, y + 3), flame[2])
    s.poly([(x - 5, y - 4), (x, y - 8), (x + 5, y - 4)], iron[1], outline=out)


@scene(53)
def quillon_terraces(s):
    out = s.colour((4, 3, 5))
    sky = s.ramp((12, 14, 34), (30, 24, 44), (52, 34, 40), (62, 48, 34), (63, 58, 40), n=10)
    far = s.ramp((22, 16, 28), (32, 22, 32), (42, 30, 34), n=4)
    mid = s.ramp((24, 14, 12), (38, 24, 18), (50, 34, 22), (58, 44, 30), n=5)
    depths = s.ramp((6, 4, 8), (14, 10, 14), (24, 16, 18), n=4)
    stone = s.ramp((26, 16, 12), (40, 28, 20), (52, 40, 28), (60, 50, 36), n=5)
    paving = s.ramp((20, 14, 12), (34, 26, 20), (46, 36, 26), n=3)
    window = s.colour((10, 7, 8))
    glow = s.ramp((46, 26, 6), (63, 48, 16), (63, 60, 36), n=3)
    rope = s.colour((30, 20, 10))
    plank = s.ramp((22, 14, 8), (40, 28, 14), n=2)
    cloths = [s.ramp((36, 30, 26), (60, 56, 50), n=2), s.ramp((30, 6, 6), (54, 14, 10), n=2),
              s.ramp((8, 16, 32), (16, 32, 54), n=2), s.ramp((34, 28, 4), (56, 48, 12), n=2)]
    wood = s.ramp((14, 8, 4), (30, 18, 8), (46, 30, 14), n=3)
    fruit = [cloths[1][1], cloths[3][1], glow[1]]
    coat = s.ramp((4, 5, 12), (10, 14, 26), (22, 26, 40), (40, 36, 40), n=4)
    skin = s.ramp((18, 10, 6), (40, 26, 18), (58, 42, 30), n=3)
    hat = s.ramp((3, 3, 5), (12, 12, 16), (26, 24, 26), n=3)
    iron = hat
    greyp = s.ramp((14, 14, 18), (30, 30, 36), (46, 46, 52), (58, 58, 60), n=6)
    neck = s.ramp((8, 26, 20), (30, 20, 44), (63, 24, 10), n=3)
    text = s.colour((63, 60, 44))

    banded_shade(s, (0, 12, W, 130), sky, lambda x, y: 1.0 - (y - 12) / 118, soft=0.4)
    banded_shade(s, (0, 100, W, H), depths, lambda x, y: 0.9 - (y - 100) / 90, soft=0.4)
    canyon_wall(s, far, 96, 24, -1, 0.3)                                # the far walls, hazy with dusk
    canyon_wall(s, far, 90, 30, 1, 1.7)
    canyon_wall(s, mid, 62, 40, -1, 2.9)                                # the near walls, warm in the last sun
    canyon_wall(s, mid, 58, 46, 1, 4.1)
    rope_bridge(s, 56, 70, 262, 74, 16, rope, plank, out)
    # houses built down the canyon walls, the alleys between them stepping down
    for x, y, w, h, lit in ((2, 84, 40, 40, True), (44, 100, 36, 40, False), (238, 96, 38, 44, True),
                            (280, 82, 40, 44, False), (84, 118, 34, 42, True), (198, 114, 36, 46, False)):
        house(s, x, y, w, h, stone, window, glow, out, lit_window=lit, light_left=x < 160)
    for x0 in (118, 180):                                               # the stairs down into the depths
        for k, y in enumerate(range(TERRACE - 26, TERRACE, 4)):
            s.rect((x0 + k * 2, y, x0 + k * 2 + 14, y + 1), depths[3])
            s.rect((x0 + k * 2, y + 1, x0 + k * 2 + 14, y + 4), depths[1])
    washing_line(s, 4, 92, 44, 106, rope, cloths, out)
    washing_line(s, 240, 104, 280, 90, rope, cloths[::-1], out)
    washing_line(s, 120, 116, 198, 112, rope, cloths + cloths[:1], out)
    # the market terrace
    banded_shade(s, (0, TERRACE, W, H), paving, lambda x, y: 0.85 - (y - TERRACE) / 60, soft=0.3)
    for y in range(TERRACE + 6, H, 8):
        s.line([(0, y), (W, y)], paving[0])
        for x in range((y // 8 % 2) * 9, W, 18):
            s.line([(x, y - 7), (x, y)], paving[0])
    s.line([(0, TERRACE), (W, TERRACE)], paving[-1])
    market_stall(s, 12, 136, 54, cloths[1:3], wood, fruit, out)
    market_stall(s, 258, 138, 50, [cloths[3], cloths[0]], wood, fruit, out)
    street_lamp(s, 184, 104, iron, glow, glow[0], out)
    lamplighter_reaching(s, 160, 176, coat, skin, hat, wood, out)
    for x, y, flap, facing in ((196, 98, True, -1), (214, 118, True, -1), (148, 128, True, 1), (40, 129, False, 1),
                               (230, 172, False, -1)):
        pigeon(s, x, y, greyp, neck, out, flap, facing)
    s.rect((0, 0, W, 12), s.colour((4, 4, 8)))
    s.text(4, 2, "LAMPS 03/12", text)
    s.text(200, 2, "OIL", text)
    s.bar((228, 3, 316, 10), 0.6, glow, out)


CISTERN_WATER = 150             # the water's face in the first cistern
LAMP = (197, 78)                 # the lamplighter's lamp, the only light in the hall


def lamp_light(x, y):
    """How much of the lamp's light falls on a point of the hall: bright
    near the flame, falling off with distance (a little faster upward,
    where the vault swallows it)."""
    dx, dy = x - LAMP[0], (y - LAMP[1]) * (1.25 if y < LAMP[1] else 1.0)
    return max(0.0, 1.0 - math.hypot(dx, dy) / 150) ** 1.6


def cistern_arch(x, y):
    """Whether a point lies in one of the arcade's openings: round-headed
    arches into the dark chambers beyond, their sills under the water."""
    for cx, half, spring in ((48, 34, 62), (292, 34, 62)):
        if abs(x - cx) < half and (y >= spring or (x - cx) ** 2 + (y - spring) ** 2 < half * half):
            return cx, half, spring
    return None


def cistern_wall(s, stone, recess):
    """The brick wall of the hall, each brick's tone a little its own, its
    upper edge wet and shining where the lamp reaches it, its mortar dark;
    the arches' openings lead into darkness with the far piers dimly lit."""
    for y in range(12, CISTERN_WATER):
        row = (y - 12) // 8
        for x in range(W):
            v = lamp_light(x, y)
            arch = cistern_arch(x, y)
            if arch is not None:
                cx, half, spring = arch
                ring = math.hypot(x - cx, y - spring) if y < spring else abs(x - cx)
                if ring > half - 7:                                   # the arch's ring of dressed stones
                    seam = y < spring and int(math.degrees(math.atan2(spring - y, x - cx))) % 15 == 0
                    edge = ring > half - 1.5
                    s.px[x, y] = banded_level(s, stone, x, y, 0.12 + v * 0.95 - (0.25 if seam or edge else 0)
                                              + (0.1 if ring < half - 5.5 else 0), 0.5)
                else:
                    # the passage beyond, and the next arch further in, darker still
                    inner = abs(x - cx) < half * 0.55 and (y >= spring + 8 or
                                                          (x - cx) ** 2 + (y - spring - 8) ** 2 < (half * 0.55) ** 2)
                    value = 0.08 if inner else 0.3 + 0.25 * (x - cx) / half * (1 if cx < 160 else -1)
                    s.px[x, y] = banded_level(s, recess, x, y, value + v * 0.5, 0.45)
                continue
            bx = (x + (row % 2) * 8) % 16
            by = (y - 12) % 8
            tone = ((x + (row % 2) * 8) // 16 * 7 + row * 3) % 5 * 0.03
            if bx == 0 or by == 7:
                value = 0.05 + v * 0.55
            elif by == 0:
                value = 0.16 + v * 1.15                                # the wet top edge catches the lamp
            else:
                value = (0.12 + v * 0.9) * (1 - tone * 2) - (0.04 if by == 6 else 0)
            s.px[x, y] = banded_level(s, stone, x, y, value, 0.25)


def cistern_water(s, stone, water, glint):
    """The black water: the lit wall mirrored and broken in its ripples,
    the lamp's reflection a column of bright dashes under it."""
    for y in range(CISTERN_WATER, H):
        depth = y - CISTERN_WATER
        wobble = int(2 * math.sin(y * 1.3))
        for x in range(W):
            mirror = CISTERN_WATER - depth * 1.4 - 2
            v = lamp_light(x + wobble, mirror) * 0.75
            s.px[x, y] = banded_level(s, water, x, y, 0.15 + v * 0.9 - depth / 250, 0.35)
    for row, y in enumerate(range(CISTERN_WATER + 3, H, 5)):
        spread = 4 + (y - CISTERN_WATER) * 0.45
        for k in range(-2, 3):
            x = int(LAMP[0] + k * spread / 2 + (row % 2) * 3)
            length = max(1, int(6 - abs(k) * 2 - (y - CISTERN_WATER) / 14))
            s.line([(x - length, y), (x + length, y)], glint[0 if abs(k) == 2 else 1])
        for x in range((row * 37) % 41, W, 41):                     # ripples in the dark
            if lamp_light(x, y - 40) < 0.25:
                s.line([(x, y), (x + 5, y)], water[3])
    for x in range(W):                                                # the waterline on the wall
        s.put(x, CISTERN_WATER, glint[0] if lamp_light(x, CISTERN_WATER) > 0.3 else water[3])


def cistern_ladder(s, wood, out, top, bottom, left, right):
    """The wet wooden ladder: two lit rails and the rungs between them."""
    f = BandedFigure(s, light=(0.7, -0.4, 0.6), soft=0.3)
    for y in range(top + 4, bottom, 9):
        f.capsule((left + 2, y), (right - 2, y), 1.2, 1.2, wood, lo=0.0, hi=0.95 * (0.4 + lamp_light((left + right) / 2, y)))
    for x in (left, right):
        f.capsule((x, top), (x, bottom), 1.6, 1.6, wood, gloss=0.8, lo=0.0, hi=0.3 + 0.7 * lamp_light(x, (top + bottom) / 2))
    f.paint(out)


def lamplighter(s, x, y, coat, skin, hat, brass, flame, out):
    """Quillon on the ladder, feet on a rung at (x, y): one hand on the
    rail, the other holding his lamp out on its crook, his coat lit warm
    on the lamp's side."""
    f = BandedFigure(s, light=(0.8, -0.3, 0.5), soft=0.3)
    f.capsule((x - 3, y), (x - 3, y - 12), 2.2, 2.6, coat, hi=0.6)                   # the far leg, on a lower rung
    f.capsule((x + 3, y - 9), (x + 5, y - 14), 2.2, 2.2, coat)
    f.capsule((x + 5, y - 9), (x + 3, y - 15), 2.4, 2.4, coat)
    f.ellipsoid(x + 6, y - 8, 2.4, 1.4, hat, lo=0.0, hi=0.5)                          # his boots
    f.ellipsoid(x - 2, y + 1, 2.4, 1.4, hat, lo=0.0, hi=0.5)
    f.slab([(x - 6, y - 30), (x + 6, y - 30), (x + 8, y - 12), (x - 7, y - 12)], coat, bulge=0.8, gloss=0.3)
    f.capsule((x - 5, y - 28), (x - 9, y - 38), 1.8, 1.6, coat)                       # the arm up to the rail
    f.ellipsoid(x - 9, y - 39, 1.7, 1.7, skin)
    f.capsule((x + 5, y - 28), (x + 12, y - 24), 1.8, 1.6, coat)                      # the arm holding the lamp out
    f.ellipsoid(x + 13, y - 24, 1.7, 1.7, skin)
    f.capsule((x, y - 31), (x, y - 33), 1.5, 1.5, skin)
    f.ellipsoid(x + 1, y - 36, 3.6, 4.0, skin, gloss=0.3)
    f.ellipsoid(x + 0.5, y - 39, 5.5, 1.2, hat)                                       # the hat's brim
    f.slab([(x - 3, y - 40), (x + 4, y - 40), (x + 3, y - 45), (x - 2, y - 45)], hat, bulge=0.6)
    f.pixel(x + 3, y - 36, out)
    f.capsule((x + 13, y - 24), (x + 15, y - 30), 0.8, 0.8, brass)                   # the crook
    f.capsule((x + 15, y - 30), (LAMP[0] - 1, LAMP[1] - 5), 0.8, 0.8, brass)
    f.slab([(LAMP[0] - 4, LAMP[1] - 3), (LAMP[0] + 4, LAMP[1] - 3), (LAMP[0] + 3, LAMP[1] + 5),
            (LAMP[0] - 3, LAMP[1] + 5)], brass, bulge=0.5, gloss=0.8)
    f.paint(out)
    for k, r in enumerate((3.2, 2.2, 1.2)):                                           # the flame behind its glass
        s.ellipse((LAMP[0] - r, LAMP[1] + 1 - r * 1.3, LAMP[0] + r, LAMP[1] + 1 + r), flame[k])


@scene(54)
def quillon_cistern(s):
    out = s.colour((1, 1, 3))
    stone = s.ramp((1, 2, 6), (4, 8, 18), (10, 14, 26), (22, 20, 24), (36, 28, 22), (50, 38, 22), (60, 50, 30),
                   (63, 60, 44), n=16)
    recess = s.ramp((0, 1, 3), (3, 6, 14), (14, 14, 20), (30, 24, 18), n=5)
    water = s.ramp((0, 2, 6), (2, 7, 16), (8, 14, 24), (26, 22, 20), (44, 34, 20), n=8)
    glint = [s.colour((50, 40, 22)), s.colour((63, 58, 36))]
    wood = s.ramp((6, 3, 2), (20, 11, 5), (36, 22, 10), (52, 38, 20), (62, 54, 36), n=6)
    coat = s.ramp((2, 3, 8), (7, 9, 18), (14, 15, 24), (28, 24, 24), (44, 34, 24), n=7)
    skin = s.ramp((14, 7, 4), (36, 22, 14), (56, 40, 26), (63, 54, 40), n=6)
    hat = s.ramp((2, 2, 4), (10, 10, 14), (26, 22, 20), n=4)
    brass = s.ramp((14, 8, 2), (36, 24, 6), (56, 44, 14), (63, 60, 36), n=6)
    flame = [s.colour((63, 40, 6)), s.colour((63, 56, 20)), s.colour((63, 63, 52))]
    slime = s.ramp((1, 4, 2), (6, 12, 6), (16, 24, 10), (30, 36, 16), n=5)
    bar = s.colour((2, 2, 6))
    text = s.colour((63, 60, 44))
    cistern_wall(s, stone, recess)
    # a drain high in the wall spilling a thin fall of water into the cistern
    s.ellipse((110, 38, 124, 48), out)
    s.draw.arc((109, 37, 125, 49), 180, 360, fill=stone[6])
    for y in range(44, CISTERN_WATER):
        bend = 3 * max(0.0, 1 - (y - 44) / 10) ** 2                   # the spout throws it out before it falls
        half = 1.5 + (y - 44) / 40                                     # and it spreads as it falls
        centre = 117 + bend
        for x in range(int(centre - half), int(centre + half) + 1):
            gap = (y + x * 5) % 11 == 0                                # falling streaks, broken here and there
            if gap and abs(x - centre) > half - 1:
                continue
            value = 0.3 + lamp_light(x, y) * 0.9 + (0.15 if x % 2 else 0) - (0.15 if gap else 0)
            s.put(x, y, banded_level(s, stone, x, y, value, 0.3))
    for k in range(-6, 7, 2):                                          # the spray where it strikes the water
        s.put(117 + k, CISTERN_WATER - 1 - (6 - abs(k)) // 2, stone[9])
    for x in range(W):                                                # slime where the water rises and falls
        reach = 5 + int(3 * abs(math.sin(x / 11.0)) + 2 * math.sin(x / 3.7))
        for y in range(CISTERN_WATER - reach, CISTERN_WATER):
            if cistern_arch(x, y) is None and (y > CISTERN_WATER - reach + 1 or threshold(x, y) < 0.5):
                s.px[x, y] = banded_level(s, slime, x, y, 0.1 + lamp_light(x, y) * 1.1, 0.4)
    for rx, ry in ((142, 108), (252, 108)):                             # iron mooring rings, one rusted through
        s.draw.ellipse((rx - 4, ry, rx + 4, ry + 9), outline=out)
        s.draw.arc((rx - 3, ry + 1, rx + 3, ry + 8), 90, 300, fill=brass[1] if rx < 200 else brass[0])
        s.rect((rx - 2, ry - 3, rx + 3, ry + 1), out)
    cistern_water(s, stone, water, glint)
    for x, r in ((118, 6), (118, 10)):                                   # where the fall strikes the water
        s.draw.arc((x - r, CISTERN_WATER - 1, x + r, CISTERN_WATER + 3), 0, 180, fill=glint[0])
    cistern_ladder(s, wood, out, 20, H, 170, 186)
    lamplighter(s, 178, 124, coat, skin, hat, brass, flame, out)
    # rings where drips from the vault fall
    for x, y, r in ((60, 172, 8), (250, 186, 10), (150, 164, 5)):
        s.draw.ellipse((x - r, y - r // 3, x + r, y + r // 3), outline=water[4] if lamp_light(x, y - 60) > 0.2 else water[3])
    s.rect((0, 0, W, 12), bar)
    s.text(4, 2, "THE FIRST CISTERN", text)
    s.text(236, 2, "WATER", text)
    s.bar((280, 3, 316, 10), 0.8, water[3:], out)
