# SPDX-License-Identifier: MIT
"""Shot 39: Mudlarks, puzzle game."""
import math

from .toolkit import H, W, BandedFigure, banded_level
from .common import greys, scene


# A mudlark's pose: joints in twentieths of his height from his feet, x
# towards where he faces, y up; hands (back, front) and feet (back, front).
MUDLARK_POSES = {
    "walk": dict(hip=(0, -9), sh=(0.6, -15), head=(1.0, -18.2), feet=((-2.6, 0), (2.8, 0)),
                 hands=((-2.4, -9.6), (3.0, -9.8))),
    "stride": dict(hip=(0, -9), sh=(0.6, -15), head=(1.0, -18.2), feet=((2.2, 0), (-1.8, 0)),
                   hands=((2.6, -9.8), (-1.8, -9.8))),
    "lead": dict(hip=(0, -9), sh=(0.8, -15), head=(1.2, -18.2), feet=((-3.0, 0), (3.0, 0)),
                 hands=((-2.2, -9.8), (7.4, -15.8))),
    "sack": dict(hip=(0, -9), sh=(0.6, -15), head=(1.2, -18.2), feet=((-2.4, 0), (2.6, 0)),
                 hands=((-1.4, -16.2), (2.8, -9.8))),
    "dig": dict(hip=(0, -8.6), sh=(3.4, -13.6), head=(5.0, -16.0), feet=((-3.0, 0), (2.6, 0)),
                hands=((4.4, -9.4), (6.0, -6.8))),
    "stoop": dict(hip=(0, -8.6), sh=(4.2, -12.2), head=(6.2, -13.6), feet=((-2.4, 0), (2.4, 0)),
                  hands=((5.4, -4.6), (7.2, -1.2))),
    "run": dict(hip=(0, -9.2), sh=(1.8, -14.8), head=(2.6, -18.0), feet=((-4.4, -1.6), (4.2, 0)),
                hands=((-3.4, -12.6), (6.6, -13.0))),
    "block": dict(hip=(0, -9), sh=(0, -15), head=(0, -18.3), feet=((-2.2, 0), (2.2, 0)),
                  hands=((-6.6, -15.8), (6.6, -15.8))),
    "climb": dict(hip=(0, -9), sh=(0, -15), head=(0, -18.3), feet=((-1.8, -2.4), (1.8, 0)),
                  hands=((-2.4, -21.4), (2.4, -19.6))),
    "wave": dict(hip=(0, -9), sh=(0, -15), head=(0.3, -18.3), feet=((-1.8, 0), (1.8, 0)),
                 hands=((-3.0, -9.6), (4.8, -22.4))),
}


def mudlark(s, x, y, h, facing, pose, kit, outline, view="side", carry=None, water=None):
    """A ragged child of the foreshore, feet at (x, y), h pixels tall, in
    flat-shaded steps with a dark outline: boots, patched trousers, a jacket,
    a scarf and a flat cap. view is "side", "front" or "back"; carry is
    "spade", "sack" or "bell"; water (a y) hides him below the surface."""
    skin, jacket, trousers, cap, scarf, boot, extra = kit
    p = MUDLARK_POSES[pose]
    u = h / 20.0
    f = BandedFigure(s, light=(-0.55, -0.7, 0.45))

    def at(point):
        return (x + facing * point[0] * u, y + point[1] * u)
    hip, sh, head = at(p["hip"]), at(p["sh"]), at(p["head"])
    feet = [at(q) for q in p["feet"]]
    hands = [at(q) for q in p["hands"]]
    side = view == "side"

    def leg(foot, dim):
        knee = ((hip[0] + foot[0]) / 2 + facing * 0.7 * u, (hip[1] + foot[1]) / 2)
        f.capsule(hip, knee, 1.35 * u, 1.2 * u, trousers, hi=dim)
        f.capsule(knee, foot, 1.2 * u, 1.0 * u, trousers, hi=dim)
        f.ellipsoid(foot[0] + (facing * 0.7 * u if side else 0), foot[1] - 0.7 * u, 1.6 * u, 1.05 * u, boot, hi=dim)

    def arm(hand, dim):
        shoulder = (sh[0] - (facing * 0.4 * u if side else (1.8 * u if hand[0] < x else -1.8 * u)), sh[1] + 0.8 * u)
        elbow = ((shoulder[0] + hand[0]) / 2, (shoulder[1] + hand[1]) / 2 + 0.9 * u)
        f.capsule(shoulder, elbow, 1.1 * u, 1.0 * u, jacket, hi=dim)
        f.capsule(elbow, hand, 1.0 * u, 0.9 * u, jacket, hi=dim)
        f.ellipsoid(hand[0], hand[1], 1.0 * u, 1.0 * u, skin, hi=dim)

    if carry == "sack":
        f.ellipsoid(sh[0] - facing * 2.6 * u, sh[1] - 0.4 * u, 3.0 * u, 2.6 * u, extra)
    dim = 0.62 if side else 1.0
    arm(hands[0], dim)
    leg(feet[0], dim)
    f.capsule(hip, sh, 2.7 * u, 2.5 * u, jacket)
    f.capsule((hip[0], hip[1] + 0.4 * u), (hip[0] + facing * 0.3 * u, hip[1] + 1.4 * u), 2.4 * u, 2.2 * u, jacket,
              hi=0.7)                                                        # the jacket's hem
    leg(feet[1], 1.0)
    f.capsule((sh[0], sh[1] - 0.6 * u), (head[0] - facing * 0.2 * u, head[1] + 2.2 * u), 1.2 * u, 1.1 * u, skin, hi=0.7)
    f.ellipsoid(head[0], head[1], 2.6 * u, 2.8 * u, skin)
    f.capsule((sh[0] - facing * 1.2 * u, sh[1] - 0.4 * u), (sh[0] + facing * 1.0 * u, sh[1] - 0.6 * u),
              1.3 * u, 1.3 * u, scarf)                                       # the scarf, one end flying behind
    if side:
        f.capsule((sh[0] - facing * 1.0 * u, sh[1]), (sh[0] - facing * 3.0 * u, sh[1] + 2.2 * u), 0.8 * u, 0.7 * u, scarf,
                  hi=0.8)
    f.ellipsoid(head[0] - facing * 0.3 * u, head[1] - 1.3 * u, 3.0 * u, 1.9 * u, cap,
                mask=lambda px, py: py < head[1] - 0.4 * u)
    if side:
        f.ellipsoid(head[0] + facing * 2.6 * u, head[1] - 1.0 * u, 1.6 * u, 0.75 * u, cap, hi=0.6)   # its peak
        f.pixel(head[0] + facing * 1.5 * u, head[1] + 0.2 * u, outline)
    elif view == "front":
        for ex in (-1, 1):
            f.pixel(head[0] + ex * 1.0 * u, head[1] + 0.2 * u, outline)
    arm(hands[1], 1.0)
    if carry == "spade":
        f.line([(hands[0][0] - facing * 1.5 * u, hands[0][1] - 2.4 * u), (hands[1][0] + facing * 1.4 * u, y + 0.4 * u)],
               extra[1])
        f.ellipsoid(hands[1][0] + facing * 1.6 * u, y - 0.2 * u, 1.3 * u, 1.6 * u, boot, hi=1.0)
    elif carry == "bell":
        f.ellipsoid(hands[1][0], hands[1][1] - 1.6 * u, 1.5 * u, 1.7 * u, extra, gloss=0.8)
    if water is not None:
        f.thin(lambda px, py: py < water)
    f.paint(outline)


def mudlarks_sky_and_city(s, sky, haze, far, bank, smoke):
    """The morning haze over the river, the city across it as layers of
    roofs, domes, spires and chimneys paling into the sky."""
    for y in range(0, 62):
        s.rect((0, y, W, y + 1), sky[min(len(sky) - 1, y * len(sky) // 62)])
    s.ellipse((54, 14, 72, 32), sky[-1])                                          # the sun, a pale coin in the smoke
    s.rect((40, 22, 90, 23), sky[-2])
    rng = s.rng
    # the far layer: towers, a dome with its lantern, thin spires
    x = 0
    while x < W:
        w = rng.randrange(40, 70)
        s.rect((x, 48 - rng.randrange(0, 8), x + w, 60), haze)
        x += w
    for cx, top in ((100, 26), (228, 30)):
        s.line([(cx, top), (cx, 48)], haze)
        s.poly([(cx - 3, 48), (cx, top + 6), (cx + 3, 48)], haze)
    s.ellipse((146, 28, 176, 52), haze)
    s.rect((146, 40, 177, 56), haze)
    s.rect((158, 22, 164, 29), haze)
    s.line([(161, 16), (161, 22)], haze)
    # the near layer: warehouses, chimneys with smoke, cranes on the far wharves
    x = 0
    while x < W:
        w = rng.randrange(40, 70)
        top = 52 - rng.randrange(0, 7)
        s.rect((x, top, x + w, 62), far)
        x += w + rng.randrange(0, 4)
    for cx, top in ((40, 30), (132, 34), (206, 28)):
        s.rect((cx, top, cx + 3, 52), far)
        s.rect((cx - 2, top - 4, cx + 5, top), smoke)
        s.rect((cx - 30, top - 7, cx + 1, top - 3), smoke)
        s.rect((cx - 70, top - 9, cx - 26, top - 6), smoke)
    for cx in (262,):
        s.line([(cx, 40), (cx, 54)], far)
        s.line([(cx - 12, 42), (cx + 6, 40)], far)
    # the far bank's wharf wall and the gleam of the water along it
    s.rect((0, 60, W, 63), bank)


def mudlarks_river(s, water, glint, hull, sail, timber, outline):
    """The river at low water, two sailing barges moored mid-stream."""
    for y in range(63, 168):
        s.rect((0, y, W, y + 1), water[max(0, min(len(water) - 1, 1 + (99 - y) * (len(water) - 1) // 37))])
        if y % 6 == 0 and y < 96:
            for x in range((y * 29) % 71, W, 71 + (y % 7)):
                s.line([(x, y), (x + 5 + (y - 63) // 6, y)], glint if y < 80 else water[-1])
    for bx, by, length, rigged in ((118, 82, 64, True), (196, 87, 56, False)):
        s.rect((bx + 2, by + 3, bx + length - 2, by + 5), water[1])                 # her reflection
        s.poly([(bx, by - 6), (bx + length, by - 7), (bx + length - 4, by + 2), (bx + 5, by + 2)], hull[0])
        s.line([(bx + 1, by - 6), (bx + length, by - 7)], hull[2])
        s.line([(bx + 3, by - 4), (bx + length - 2, by - 5)], hull[1])
        if not rigged:                                                              # a lighter, her hatches heaped
            s.rect((bx + 8, by - 10, bx + length - 10, by - 6), hull[2], outline=outline)
            continue
        s.ellipse((bx + length // 2 - 5, by - 5, bx + length // 2 + 5, by + 1), hull[1], outline=outline)
        mx, top = bx + length // 3, 22
        s.line([(mx, by - 6), (mx, top)], timber[0])
        s.line([(mx, by - 6), (mx + 30, top + 6)], timber[0])                      # the sprit
        sailshape = [(mx + 1, top + 4), (mx + 30, top + 7), (mx + 27, by - 9), (mx + 1, by - 8)]
        s.poly(sailshape, sail[1], outline=sail[0])
        s.poly([(mx + 2, top + 5), (mx + 8, top + 6), (mx + 6, by - 9), (mx + 2, by - 9)], sail[2])    # the luff in the light
        s.line([(mx, top), (bx + length - 1, by - 7)], outline)                    # the forestay
        s.rect((bx + length - 14, by - 11, bx + length - 6, by - 7), timber[1], outline=outline)   # the cabin top


def mudlarks_embankment(s, stone, slime, rail, outline):
    """The river wall on the left with the watermen's stairs going up it,
    green with weed below the tide mark, railings along the top."""
    top, foot = 46, 112
    for y in range(top, foot):
        for x in range(0, 100):
            course = (y - top) // 6
            joint = (y - top) % 6 == 0
            if y > foot - 16:
                c = slime[1 + (y > foot - 8)]
            else:
                c = stone[0] if joint else stone[max(1, 4 - (y - top) * 4 // (foot - top))]
            s.px[x, y] = c
    s.rect((0, top - 3, 101, top + 1), stone[4])
    s.line([(0, top + 1), (100, top + 1)], stone[0])
    s.rect((98, top - 3, 102, foot), stone[2])
    s.line([(102, top - 3), (102, foot)], outline)
    for x in range(2, 100, 16):
        s.line([(x, top - 12), (x, top - 3)], rail)
    s.line([(0, top - 12), (100, top - 12)], rail)
    s.line([(0, top - 9), (100, top - 9)], rail)
    # the stairs: a flight against the wall face, treads catching the light
    for k in range(16):
        sx, sy = 94 - k * 4, foot - k * 4
        s.rect((sx - 4, sy - 4, 98, sy), stone[2])
        s.line([(sx - 4, sy - 4), (98, sy - 4)], stone[4])
        s.line([(sx - 4, sy - 4), (sx - 4, sy - 1)], stone[1])
    s.line([(30, top), (98, foot)], outline)
    s.put(96, foot - 40, outline)


def mudlarks_wharf(s, timber, brick, rail, outline):
    """A timber wharf on piles at the right, its hand crane and ladder."""
    deck = 78
    s.rect((288, 30, W, deck), brick[1])
    for y in range(34, deck, 8):
        s.line([(288, y), (W, y)], brick[0])
    s.rect((300, 46, 314, deck), timber[0])
    s.line([(288, 30), (W, 30)], brick[2])
    for px, bottom in ((252, 124), (280, 128), (308, 132)):
        s.rect((px, deck, px + 6, bottom - 16), timber[2])
        s.rect((px, bottom - 16, px + 6, bottom), timber[0])                      # wet and weedy below the tide mark
    for (ax, ay), (bx, by) in (((258, 86), (280, 110)), ((286, 86), (308, 112))):
        s.line([(ax, ay), (bx, by)], timber[0], 2)
    s.rect((246, deck - 4, W, deck + 2), timber[2])
    s.line([(246, deck + 2), (W, deck + 2)], timber[0])
    s.line([(246, deck - 4), (W, deck - 4)], timber[3])
    s.line([(258, deck - 4), (258, 40)], timber[1], 2)                            # the hand crane
    s.line([(258, 42), (234, 52)], timber[1], 2)
    s.line([(234, 52), (234, 70)], rail)
    s.rect((232, 70, 237, 73), rail)
    for ladder_x in (240, 246):
        s.line([(ladder_x, deck + 2), (ladder_x, 120)], timber[2])
    for y in range(deck + 6, 120, 4):
        s.line([(240, y), (246, y)], timber[1])


def mudlarks_foreshore(s, mud, wet, water, foam, shingle, timber, outline):
    """The mud of the foreshore in wet bands, shingle and an old wreck's
    ribs, the creek across it and the tide coming back in from the right.
    Returns the shore line (water above it) and the creek's course."""
    def shore(x):
        return 99 + 1.5 * math.sin(x / 13.0) + (max(0, x - 196) * 0.30 + 5 * max(0, math.sin(x / 11.0)) * (x > 200))

    def creek(y):
        t = (y - 99) / 69.0
        return 178 - 70 * t + 6 * math.sin(t * 7), 2 + 7 * t

    for y in range(99, 168):
        cx, half = creek(y)
        depth = (y - 99) / 69.0
        for x in range(W):
            if y < shore(x):
                continue
            if abs(x - cx) < half:
                c = water[3] if x - cx < 1 - half else water[2 - int(depth * 2)]
            elif 0 < x - cx < half + 1.5:
                c = wet[0]
            else:
                v = 0.72 - depth * 0.42 + (0.07 if y % 6 < 2 else -0.02)
                c = banded_level(s, mud, x, y, v, 0.0)
            s.px[x, y] = c
    for x in range(W):                                                            # the wet fringe and the foam line
        y = int(shore(x))
        s.put(x, y, foam)
        s.put(x, y + 1, wet[0])
    # wet sheen lying in the hollows, and puddles holding the sky
    rng = s.rng
    for _ in range(10):
        x, y = rng.randrange(0, W), rng.randrange(104, 166)
        if y > shore(x) + 3 and abs(x - creek(y)[0]) > creek(y)[1] + 4:
            length = 4 + int((y - 100) / 5) + rng.randrange(0, 8)
            s.line([(x, y), (x + length, y)], mud[6])
            s.line([(x + 1, y + 1), (x + length - 2, y + 1)], wet[0])
    for px, py, rx in ((60, 138, 14), (212, 152, 18)):
        s.ellipse((px - rx, py - 1 - rx // 8, px + rx, py + 1 + rx // 8), wet[2])
        s.line([(px - rx + 3, py - rx // 8 + 1), (px + rx - 6, py - rx // 8 + 1)], foam)
    # shingle banks
    for cx, cy, rx, ry in ((150, 156, 24, 4),):
        for y in range(cy - ry, cy + ry + 1):
            for x in range(cx - rx, cx + rx + 1):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1 and (x * 7 + y * 13) % 23 == 0:
                    s.rect((x, y, x + 2, y + 1), shingle[(x + y) % 3 + 2])
                    s.rect((x, y + 1, x + 2, y + 2), shingle[0])
    # the ribs of an old lighter sunk in the mud
    for k in range(4):
        rx = 198 + k * 11
        s.line([(rx, 126), (rx - 2, 119 - (k % 2) * 2), (rx + 1, 115 - k % 3)], timber[1], 2)
        s.put(rx + 1, 115 - k % 3, timber[3])
    s.line([(194, 125), (236, 125)], timber[0])
    return shore, creek


def mudlarks_find(s, kind, x, y, gold, white, outline):
    """Something worth picking up, glinting in the mud."""
    if kind == "coin":
        s.rect((x, y, x + 2, y + 1), gold[1])
        s.put(x, y, gold[2])
        s.put(x + 1, y - 2, white)
        s.put(x + 1, y + 2, white)
        s.put(x - 1, y, white)
        s.put(x + 3, y, white)
    elif kind == "pipe":
        s.line([(x, y), (x + 9, y - 2)], white)
        s.line([(x, y + 1), (x + 9, y - 1)], outline)
        s.rect((x + 8, y - 5, x + 11, y - 1), white)
        s.put(x + 8, y - 5, outline)
        s.line([(x + 9, y - 5), (x + 10, y - 5)], outline)
    elif kind == "watch":
        s.ellipse((x - 3, y - 3, x + 3, y + 3), gold[1], outline=outline)
        s.ellipse((x - 2, y - 2, x + 2, y + 2), white)
        s.line([(x, y), (x, y - 2)], outline)
        s.line([(x, y), (x + 1, y)], outline)
        s.put(x, y - 4, gold[2])
        for k in range(5):
            s.put(x - 4 - k * 2, y - 3 + (k % 2), gold[1 + (k % 2)])
        s.put(x + 3, y - 5, white)
        s.put(x + 4, y - 6, white)
        s.put(x + 2, y - 6, white)


@scene(39)
def mudlarks(s):
    sky = s.ramp((38, 37, 38), (48, 46, 44), (56, 53, 46), n=7)
    haze = s.colour((46, 45, 44))
    far = s.colour((38, 37, 38))
    bank = s.colour((28, 27, 28))
    smoke = s.colour((42, 41, 41))
    water = s.ramp((12, 15, 16), (22, 26, 26), (32, 36, 34), (44, 46, 42), n=6)
    glint = s.colour((56, 55, 50))
    mud = s.ramp((9, 6, 4), (18, 13, 8), (27, 20, 12), (34, 27, 17), (40, 34, 24), n=8)
    wet = [s.colour((14, 11, 8)), s.colour((44, 42, 38)), s.colour((36, 36, 34))]
    foam = s.colour((58, 58, 54))
    stone = s.ramp((10, 9, 9), (20, 19, 18), (30, 28, 26), (38, 36, 33), (46, 44, 40), n=5)
    slime = s.ramp((6, 8, 4), (12, 16, 6), (18, 22, 10), n=3)
    timber = s.ramp((6, 4, 3), (16, 11, 7), (26, 19, 11), (36, 28, 18), n=4)
    brick = s.ramp((18, 10, 8), (28, 16, 12), (36, 24, 18), n=3)
    hull = s.ramp((6, 5, 5), (14, 12, 10), (26, 22, 18), n=3)
    sail = s.ramp((20, 8, 4), (36, 16, 8), (48, 26, 14), n=3)
    rail = s.colour((8, 8, 9))
    gold = s.ramp((34, 22, 4), (58, 46, 12), (63, 60, 36), n=3)
    white = s.colour((63, 63, 60))
    outline = s.colour((3, 2, 2))
    skin = s.ramp((20, 11, 7), (36, 24, 16), (50, 36, 26), (60, 48, 38), n=4)
    boot = s.ramp((3, 3, 2), (10, 8, 6), (18, 15, 11), n=3)
    jackets = [s.ramp((10, 6, 4), (22, 14, 8), (32, 22, 12), (42, 32, 20), n=4),
               s.ramp((5, 7, 11), (12, 15, 22), (20, 24, 32), (30, 34, 42), n=4),
               s.ramp((4, 9, 5), (10, 19, 11), (18, 29, 18), (28, 40, 26), n=4),
               s.ramp((12, 4, 3), (24, 10, 7), (36, 18, 12), (48, 28, 20), n=4)]
    trousers = [s.ramp((8, 7, 6), (16, 14, 12), (24, 22, 19), (32, 30, 26), n=4),
                s.ramp((10, 8, 4), (20, 16, 9), (30, 24, 14), (38, 32, 20), n=4)]
    caps = [s.ramp((4, 4, 4), (12, 11, 10), (22, 20, 18), n=3), s.ramp((12, 8, 4), (24, 17, 9), (36, 27, 16), n=3)]
    scarves = [s.ramp((22, 3, 2), (44, 10, 6), (60, 24, 14), n=3), s.ramp((26, 18, 3), (46, 34, 8), (60, 50, 18), n=3),
               s.ramp((4, 16, 10), (10, 32, 20), (22, 46, 30), n=3), s.ramp((30, 30, 28), (46, 46, 42), (60, 60, 56), n=3)]
    sack = s.ramp((18, 13, 7), (32, 25, 14), (46, 38, 24), n=3)
    bronze = s.ramp((24, 14, 4), (44, 30, 10), (62, 50, 24), n=3)
    spade = [timber[1], timber[3]]
    grey = greys(s, (2, 1, 0))
    text = s.colour((60, 56, 40))
    amber = s.colour((63, 50, 14))

    mudlarks_sky_and_city(s, sky, haze, far, bank, smoke)
    mudlarks_river(s, water, glint, hull, sail, timber, outline)
    shore, creek = mudlarks_foreshore(s, mud, wet, water, foam, stone, timber, outline)
    mudlarks_embankment(s, stone, slime, rail, outline)
    mudlarks_wharf(s, timber, brick, rail, outline)
    rival = [s.ramp((20, 2, 2), (40, 6, 6), (58, 18, 14), n=3), s.ramp((24, 4, 4), (46, 12, 8), (62, 30, 20), n=3)]
    # the reach is staked out in squares, as the watermen mark it; the
    # squares the selected child can reach this turn are lit
    step_x, step_y = 20, 11
    for gy in range(108, 168, step_y):
        for gx in range(0, W, step_x):
            if s.get(gx, gy) in mud:
                s.put(gx, gy, mud[0])
                s.put(gx + 1, gy, mud[0])
                s.put(gx, gy + 1, mud[1])
    sel_x, sel_y = 170, 141
    for dx in range(-3, 4):
        for dy in range(-3, 4):
            if abs(dx) + abs(dy) > 3 or (dx, dy) == (0, 0):
                continue
            x0, y0 = sel_x - 10 + dx * step_x, sel_y - 10 + dy * step_y
            if y0 < 108 or y0 + step_y > 168:
                continue
            for x in range(x0 + 1, x0 + step_x - 1, 2):
                for y in (y0 + 1, y0 + step_y - 1):
                    if s.get(x, y) in mud:
                        s.put(x, y, gold[1])
            for y in range(y0 + 1, y0 + step_y, 2):
                for x in (x0 + 1, x0 + step_x - 1):
                    if s.get(x, y) in mud:
                        s.put(x, y, gold[1])
    for x in range(sel_x - 10, sel_x + 10):                                   # the selected child's square
        s.put(x, sel_y - 10, gold[2])
        s.put(x, sel_y, gold[2])
    for y in range(sel_y - 10, sel_y + 1):
        s.put(sel_x - 10, y, gold[2])
        s.put(sel_x + 10, y, gold[2])
    # the finds the ebb has left
    for kind, fx, fy in (("coin", 118, 146), ("coin", 88, 128), ("coin", 150, 112), ("coin", 244, 156),
                         ("coin", 278, 124), ("coin", 30, 150), ("pipe", 56, 162), ("watch", 212, 160)):
        mudlarks_find(s, kind, fx, fy, gold, white, outline)

    def kit(j, t, c, sc, extra=None):
        return (skin, jackets[j], trousers[t], caps[c], scarves[sc], boot, extra or sack)

    def theirs(j, t, sc, extra=None):
        return (skin, jackets[j], trousers[t], rival[0], rival[sc], boot, extra or sack)

    def size(y):
        return 11 + (y - 100) * 0.15

    children = [  # x, y, facing, pose, kit, view, carry, scale: ours in green and white scarves
        (170, 140, 1, "lead", kit(3, 0, 1, 2), "side", None, 1.15),              # Alf, selected
        (46, 162, 1, "dig", kit(0, 1, 0, 3, spade), "side", "spade", 1.0),
        (100, 124, -1, "sack", kit(1, 0, 1, 2), "side", "sack", 1.0),
        (122, 106, 1, "stoop", kit(0, 1, 0, 3), "side", None, 0.85),             # Tilly, the smallest
    ]
    rivals = [  # the Wapping lot, in red caps and scarves
        (198, 162, -1, "run", theirs(2, 1, 1), "side", None, 0.9),               # after the watch
        (254, 158, -1, "stoop", theirs(1, 0, 0), "side", None, 1.0),
        (226, 130, -1, "block", theirs(0, 1, 1), "front", None, 1.05),           # standing in Alf's way
        (212, 107, -1, "dig", theirs(3, 0, 0, spade), "side", "spade", 1.0),
    ]
    for x, y, facing, pose, k, view, carry, scale in children + rivals:
        mudlark(s, x, y, size(y) * scale, facing, pose, k, outline, view, carry)

    # the panel: the selected child, the turn and the tide, the two hauls
    s.panel((0, 168, W, H), grey)
    s.panel((2, 170, 118, 198), grey, inset=True)
    s.small(5, 172, "ALF", amber)
    s.small(40, 172, "ELDEST", text)
    s.small(5, 181, "MOVES", text)
    s.small(48, 181, "3", amber)
    s.small(5, 190, "SACK", text)
    for k in range(4):                                                          # his sack, two finds of four
        s.rect((48 + k * 9, 189, 55 + k * 9, 197), outline)
        s.rect((49 + k * 9, 190, 54 + k * 9, 196), sack[2] if k < 2 else grey[2])
    mudlarks_find(s, "coin", 51, 193, gold, white, outline)
    mudlarks_find(s, "coin", 60, 193, gold, white, outline)
    s.panel((120, 170, 204, 198), grey, inset=True)
    s.small(123, 172, "TURN 14", text)
    s.small(123, 181, "FLOOD", text)
    s.small(123, 190, "IN 6", amber)
    cx, cy, r = 188, 186, 9
    s.ellipse((cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1), outline)
    s.ellipse((cx - r, cy - r, cx + r, cy + r), mud[4])
    s.draw.pieslice((cx - r, cy - r, cx + r, cy + r), -90, 30, fill=water[3])
    s.line([(cx, cy - r), (cx, cy + r)], outline)
    s.line([(cx, cy), (cx + 6, cy + 3)], white)
    s.put(cx, cy, outline)
    s.panel((206, 170, 318, 198), grey, inset=True)
    for row, (label, value, colour) in enumerate((("OURS", "2/7", amber), ("WAPPING", "1/9", rival[1][2]),
                                                  ("LEFT", "11", text))):
        s.small(209, 172 + row * 9, label, text)
        s.small(315 - (len(value) * 7 - 1), 172 + row * 9, value, colour)
