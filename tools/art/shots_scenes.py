# SPDX-License-Identifier: MIT
"""The scenes of the issue's screen shots, one function per shot (see
issue/shots/SHOTS.txt), and the interface pieces several games share."""
import math

from shots_toolkit import H, W, BandedFigure, Figure, Shot, banded_ellipse_shade, banded_level, banded_shade, threshold

SCENES = {}


def scene(number):
    def register(fn):
        SCENES[number] = fn
        return fn
    return register


# ---- shared interface pieces ----------------------------------------------

def greys(s, tint=(0, 0, 0), n=8):
    return s.ramp((4 + tint[0], 4 + tint[1], 5 + tint[2]), (52 + tint[0], 52 + tint[1], 54 + tint[2]), n=n)


def verb_bar(s, top, verbs, grey, text, inventory=None, label=None):
    """An adventure's verb bar: buttons on the left, inventory on the right."""
    s.panel((0, top, W, H), grey)
    bw = 52
    for i, verb in enumerate(verbs):
        cx, cy = 4 + (i % 4) * (bw + 2), top + 5 + (i // 4) * 16
        s.panel((cx, cy, cx + bw, cy + 14), grey)
        s.text(cx + (bw - len(verb) * 8) // 2, cy + 3, verb, text, grey[1])
    if label:
        s.rect((0, top - 10, W, top), grey[0])
        s.text((W - len(label) * 8) // 2, top - 9, label, text)
    if inventory:
        x = 4 + 4 * (bw + 2) + 4
        s.panel((x, top + 4, W - 4, H - 4), grey, inset=True)
        for i, (draw_item) in enumerate(inventory):
            ix = x + 4 + i * 22
            if ix + 20 > W - 6:
                break
            s.panel((ix, top + 8, ix + 20, top + 28), grey)
            draw_item(s, ix + 2, top + 10)


def party_faces(s, grey, healths):
    """Four different adventurers: skin, hair, health, clothing ramps."""
    skins = [s.ramp((16, 8, 6), (36, 22, 16), (54, 38, 28), (63, 52, 42), n=8),
             s.ramp((8, 4, 2), (22, 12, 6), (36, 24, 14), (50, 36, 24), n=8),
             s.ramp((20, 12, 10), (40, 28, 22), (58, 46, 38), (63, 58, 50), n=8)]
    hairs = [s.ramp((6, 4, 2), (22, 14, 6), (40, 30, 14), n=5), s.ramp((20, 6, 2), (44, 16, 4), (60, 34, 12), n=5),
             s.ramp((24, 24, 24), (44, 44, 46), (62, 62, 63), n=5), s.ramp((1, 1, 1), (8, 7, 8), (20, 18, 20), n=5)]
    cloths = [s.ramp((14, 2, 2), (38, 8, 6), (56, 24, 16), n=5), s.ramp((2, 6, 16), (8, 18, 36), (24, 36, 54), n=5),
              s.ramp((4, 12, 4), (12, 30, 12), (30, 48, 24), n=5), s.ramp((14, 10, 2), (36, 28, 6), (56, 48, 20), n=5)]
    return [(skins[i % 3], hairs[i], healths[i], cloths[i]) for i in range(4)]


def portrait_row(s, top, faces, grey, frame, hp_ramp, back):
    """Party portraits along the bottom, painted busts lit from the left,
    with health bars."""
    n = len(faces)
    width = 60
    gap = (W - 100 - n * width) // (n + 1) if n * width + 100 < W else 2
    x = gap
    outline = s.colour((2, 1, 1))
    white = s.colour((58, 58, 56))
    for k, (skin, hair, health, cloth) in enumerate(faces):
        s.panel((x - 2, top - 2, x + width + 2, H - 2), grey)
        s.vgrad((x, top, x + width, top + 32), back, 0.2, 0.8)
        f = Figure(s)
        cx = x + 30
        f.slab([(cx - 20, top + 32), (cx - 14, top + 24), (cx + 14, top + 24), (cx + 20, top + 32)], cloth, bulge=0.9)
        f.capsule((cx, top + 20), (cx, top + 25), 4, 5, skin, hi=0.6)
        if k == 3:                                             # long dark hair behind
            f.ellipsoid(cx, top + 16, 11, 13, hair)
        f.ellipsoid(cx, top + 14, 8, 10, skin, ambient=0.15)
        f.ellipsoid(cx, top + 7, 9, 5, hair, mask=lambda px, py, t=top: py < t + 8 or abs(px - cx) > 6)
        for ex in (cx - 3, cx + 3):
            f.pixel(ex, top + 13, white)
            f.pixel(ex + (1 if ex < cx else 0), top + 13, outline)
            f.line([(ex - 2, top + 11), (ex + 1, top + 11)], hair[1])
        f.line([(cx, top + 14), (cx + 1, top + 17)], skin[2])
        f.line([(cx - 2, top + 20), (cx + 2, top + 20)], skin[1])
        if k == 1:                                             # a beard
            f.ellipsoid(cx, top + 21, 6, 4, hair, mask=lambda px, py, t=top: py > t + 19)
        f.paint(outline)
        s.bar((x, top + 34, x + width, top + 39), health, hp_ramp, back[0])
        x += width + gap
    return x


def standing_figure(s, x, y, h, skin, top, legs, hair, outline, facing=1, hat=None, dress=False,
                    hood=False, arm_up=False, light=(-0.5, -0.6, 0.6)):
    """A person standing side-on or three-quarter, feet at (x, y), h pixels
    tall, painted from lit volumes: legs (or a long dress or robe), a body
    with a fold, arms, a head with hair, hood or hat, an eye facing the way
    they look. Returns the Figure (not yet painted) and the hand's place,
    for anything the figure holds."""
    f = Figure(s, light=light)
    u = h / 60.0
    hip, shoulder, neck = y - 28 * u, y - 46 * u, y - 50 * u
    if dress:
        f.slab([(x - 7 * u, shoulder), (x + 7 * u, shoulder), (x + 12 * u, y), (x - 12 * u, y)], top,
               fn=lambda px, py: -0.2 if int(px - x) % max(2, int(5 * u)) == 0 and py > hip else 0)
    else:
        for side in (-1, 1):
            f.capsule((x + side * 3 * u, y - 1), (x + side * 3 * u, hip), 2.2 * u, 2.8 * u, legs)
            f.capsule((x + side * 3 * u + facing * 2 * u, y - 1), (x + side * 3 * u - facing * u, y - 1), 1.6 * u, 1.6 * u,
                      legs, lo=0.0, hi=0.4)
        f.slab([(x - 7 * u, shoulder), (x + 7 * u, shoulder), (x + 8 * u, hip + 4 * u), (x - 8 * u, hip + 4 * u)], top,
               fn=lambda px, py: -0.2 if abs(px - x - facing * 2 * u) < 0.6 else 0)
    back = -facing
    f.capsule((x + back * 6 * u, shoulder + 2 * u), (x + back * 7 * u, hip + 2 * u), 2.2 * u, 2.0 * u, top)
    if arm_up == "punch":
        hand = (x + facing * 17 * u, shoulder + 1 * u)
        f.capsule((x + facing * 6 * u, shoulder + 2 * u), hand, 2.2 * u, 2.0 * u, top)
        f.ellipsoid(hand[0], hand[1], 2.2 * u, 2.0 * u, skin)
    elif arm_up:
        hand = (x + facing * 10 * u, shoulder - 6 * u)
        f.capsule((x + facing * 6 * u, shoulder + 2 * u), (x + facing * 9 * u, shoulder + 8 * u), 2.2 * u, 2.0 * u, top)
        f.capsule((x + facing * 9 * u, shoulder + 8 * u), hand, 2.0 * u, 1.8 * u, top)
    else:
        hand = (x + facing * 10 * u, hip - 2 * u)
        f.capsule((x + facing * 6 * u, shoulder + 2 * u), hand, 2.2 * u, 2.0 * u, top)
    f.ellipsoid(hand[0], hand[1], 1.6 * u, 1.6 * u, skin)
    f.capsule((x, neck + 3 * u), (x, neck), 1.6 * u, 1.6 * u, skin)
    hx, hy = x + facing * 0.5 * u, neck - 5 * u
    f.ellipsoid(hx, hy, 4.2 * u, 5 * u, skin)
    if hood:
        f.ellipsoid(hx - facing * 0.8 * u, hy - 0.5 * u, 5.2 * u, 6 * u, top,
                    mask=lambda px, py: (px - hx) * facing < 1.5 * u or py < hy - 3 * u)
    elif hair is not None:
        f.ellipsoid(hx - facing * 0.6 * u, hy - 2 * u, 4.6 * u, 3.6 * u, hair,
                    mask=lambda px, py: py < hy - 1.5 * u or (px - hx) * facing < -1.5 * u)
    if hat is not None:
        f.slab([(hx - 3.6 * u, hy - 3 * u), (hx + 3.6 * u, hy - 3 * u), (hx + 3 * u, hy - 8 * u), (hx - 3 * u, hy - 8 * u)],
               hat, bulge=0.7)
        f.ellipsoid(hx, hy - 3 * u, 6.5 * u, 1.2 * u + 0.6, hat)
    f.pixel(hx + facing * 2.2 * u, hy - 0.5 * u, outline)
    return f, hand


# ---- 01 Abbey of Salt --------------------------------------------------------

ABBEY_ARCHES = (40, 120, 200, 280)
ABBEY_SPAN, ABBEY_SPRING, ABBEY_FLOOR = 31, 70, 118


def abbey_opening(x, y):
    """Whether (x, y) looks out through one of the cloister's arches."""
    for ax in ABBEY_ARCHES:
        dx = x + 0.5 - ax
        if abs(dx) < ABBEY_SPAN and y < ABBEY_FLOOR and (y >= ABBEY_SPRING or dx * dx + (y + 0.5 - ABBEY_SPRING) ** 2 < ABBEY_SPAN ** 2):
            return True
    return False


def abbey_view(s, sky, cloud, sun, sea, marsh, pans):
    """The world beyond the arches: a dusk sky with long clouds, the sun on
    the sea, the salt marsh with its brine pans and channels."""
    horizon, shore = 90, 97
    s.vgrad((0, 0, W, 36), sky, 0.0, 0.0)
    s.vgrad((0, 36, W, horizon), sky, 0.0, 1.0)
    for cx, cy, w, h in ((60, 30, 90, 4), (170, 22, 120, 3), (250, 46, 80, 3), (110, 58, 110, 3), (230, 66, 70, 2),
                         (20, 72, 60, 2), (300, 18, 60, 3)):
        s.shade((cx - w, cy - h, cx + w, cy + h + 1), cloud,
                lambda x, y, cy=cy, h=h: 0.25 + 0.75 * (y - cy + h) / (2 * h + 1) * (0.4 + 0.6 * cy / horizon),
                mask=lambda x, y, cx=cx, cy=cy, w=w, h=h: ((x - cx) / w) ** 2 + ((y - cy) / (h + 0.5)) ** 2 < 1)
    sx, sy = 206, horizon
    s.shade((sx - 9, sy - 9, sx + 10, sy), sun, lambda x, y: 0.5 + (sy - y) / 18,
            mask=lambda x, y: (x + 0.5 - sx) ** 2 + (y + 0.5 - sy) ** 2 < 81)
    s.line([(sx - 30, sy - 4), (sx + 26, sy - 4)], cloud[2])
    # the grey sea, the sun's road across it
    s.vgrad((0, horizon, W, shore), sea, 0.9, 0.0)
    for y in range(horizon + 1, shore, 2):
        half = 4 + (y - horizon) * 2
        for x in range(sx - half, sx + half, 4):
            s.line([(x + (y * 3) % 4, y), (x + (y * 3) % 4 + 1, y)], sun[1] if abs(x - sx) < half // 2 else sea[7])
    # the marsh: banded flats, tussocks, a channel, the rectangular brine pans
    s.shade((0, shore, W, ABBEY_FLOOR), marsh, lambda x, y: 0.25 + 0.5 * (y - shore) / (ABBEY_FLOOR - shore)
            + (0.12 if ((y - shore) // 3) % 2 else 0))
    channel = [(x, 101 + 3 * math.sin(x / 23.0) + 2 * math.sin(x / 9.0)) for x in range(0, W + 8, 8)]
    for (ax, ay), (bx, by) in zip(channel, channel[1:]):
        s.line([(ax, ay), (bx, by)], sky[12], 2)
        s.line([(ax, ay + 2), (bx, by + 2)], marsh[0])
    for k, (px, py, pw) in enumerate(((14, 107, 34), (58, 108, 26), (96, 106, 40), (150, 109, 30), (186, 106, 38),
                                      (236, 108, 30), (274, 107, 36))):
        s.rect((px - 1, py - 1, px + pw + 1, py + 5), marsh[6])
        s.vgrad((px, py, px + pw, py + 4), pans, 0.9 - (k % 3) * 0.15, 0.3)
    for y in range(shore + 2, ABBEY_FLOOR, 4):
        for x in range((y * 5) % 11, W, 11):
            if s.get(x, y) in marsh:
                s.line([(x, y), (x + 1, y - 2), (x + 2, y)], marsh[7] if y > 110 else marsh[5])
    # the sea wall along the shore, holed by the gale, the sea pouring in
    breach = range(52, 70)
    for x in range(W):
        if x in breach:
            continue
        s.line([(x, shore - 1), (x, shore + 1)], marsh[1])
        s.put(x, shore - 2, marsh[4] if x % 6 else marsh[2])
    for y in range(shore - 1, shore + 9):
        spread = (y - shore + 2) * 1.5
        s.line([(52 - spread, y), (69 + spread * 0.6, y)], sea[3 + (y + 1) % 3])
    for x in (52, 69):
        s.line([(x - 1, shore - 3), (x - 1 + (1 if x > 60 else -1), shore + 2)], marsh[0])


def abbey_cloister(s, stone, lit, floor, beam):
    """The cloister wall in shadow with its arches (their soffits catching
    the last light) and the flagged walk with the arches' light on it."""
    def wall(x, y):
        row = y // 9
        col = (x + (row % 2) * 9) // 18
        v = 0.28 + 0.3 * y / ABBEY_FLOOR + ((col * 5 + row * 3) % 4) * 0.035
        if y % 9 == 0 or (x + (row % 2) * 9) % 18 == 0:
            v -= 0.14
        elif y % 9 == 1:
            v += 0.05
        return v
    s.shade((0, 0, W, ABBEY_FLOOR), stone, wall, mask=lambda x, y: not abbey_opening(x, y))
    # the voussoirs: a ring of wedge stones round each arch, lit inside
    for ax in ABBEY_ARCHES:
        def ring(x, y, ax=ax):
            dx, dy = x + 0.5 - ax, y + 0.5 - ABBEY_SPRING
            r = math.hypot(dx, dy)
            return dy < 0 and ABBEY_SPAN <= r < ABBEY_SPAN + 6
        def ring_shade(x, y, ax=ax):
            dx, dy = x + 0.5 - ax, y + 0.5 - ABBEY_SPRING
            a = math.degrees(math.atan2(-dy, dx))
            joint = int(a) % 15 < 2
            return 0.5 + 0.18 * (math.hypot(dx, dy) < ABBEY_SPAN + 2) - (0.25 if joint else 0)
        s.shade((ax - ABBEY_SPAN - 6, ABBEY_SPRING - ABBEY_SPAN - 6, ax + ABBEY_SPAN + 7, ABBEY_SPRING), stone, ring_shade, mask=ring)
        # the soffit: the arch's thickness, warm where the sunset reaches it
        for side in (-1, 1):
            jamb = ax + side * ABBEY_SPAN
            s.shade((jamb - (3 if side > 0 else 0), ABBEY_SPRING, jamb + (3 if side < 0 else 0), ABBEY_FLOOR), lit,
                    lambda x, y, side=side: 0.35 + 0.4 * (y - ABBEY_SPRING) / 48 + (0.15 if side < 0 else -0.1))
        s.shade((ax - ABBEY_SPAN, ABBEY_SPRING - ABBEY_SPAN, ax + ABBEY_SPAN, ABBEY_SPRING), lit,
                lambda x, y, ax=ax: 0.2 + 0.5 * (y - ABBEY_SPRING + ABBEY_SPAN) / ABBEY_SPAN,
                mask=lambda x, y, ax=ax: ABBEY_SPAN - 3 <= math.hypot(x + 0.5 - ax, y + 0.5 - ABBEY_SPRING) < ABBEY_SPAN)
    # the capitals where the arches spring
    for px in (0, 80, 160, 240, 320):
        s.shade((px - 13, ABBEY_SPRING - 4, px + 13, ABBEY_SPRING + 3), stone,
                lambda x, y: 1.0 - (y - ABBEY_SPRING + 4) * 0.1)
        s.line([(px - 13, ABBEY_SPRING + 3), (px + 12, ABBEY_SPRING + 3)], stone[1])
        s.shade((px - 11, ABBEY_FLOOR - 5, px + 11, ABBEY_FLOOR), stone, lambda x, y: 0.7 - (y - ABBEY_FLOOR + 5) * 0.08)
    # the roof's beams in the dark overhead
    s.rect((0, 0, W, 6), beam[0])
    for x in range(6, W, 40):
        s.shade((x, 0, x + 10, 9), beam, lambda x_, y: 0.3 + 0.5 * (y / 9) + (0.2 if x_ == x + 1 else 0))
    # the walk: flags in perspective, the arches' light laid across them
    vx, vy = 160, 40
    rows = [118, 121, 125, 130, 136, 143, 151]

    def flag(x, y):
        row = max(k for k, r in enumerate(rows) if r <= y)
        u = (x - vx) * (vy - ABBEY_FLOOR) / (vy - y)
        joint = y in rows or int(u + row * 9) % 22 == 0
        return 0.22 + (y - ABBEY_FLOOR) / 50 + ((int(u + row * 9) // 22 + row) % 3) * 0.04 - (0.15 if joint else 0)
    s.shade((0, ABBEY_FLOOR, W, 150), floor, flag)

    def pool(x, y):
        for ax in ABBEY_ARCHES:
            grow = (y - ABBEY_FLOOR) * 0.55
            if ax - ABBEY_SPAN + 3 + grow * 0.3 <= x <= ax + ABBEY_SPAN - 3 + grow:
                return True
        return False
    s.shade((0, ABBEY_FLOOR, W, 150), lit, lambda x, y: flag(x, y) * 0.8 + 0.1 - (y - ABBEY_FLOOR) / 60, mask=pool)


def abbey_novice(s, x, y, habit, skin, cord, outline):
    """Brother Aldric, a hooded novice, looking out to the left with his
    hands in his sleeves; lit from the arches behind and to the left."""
    f = Figure(s, light=(-0.75, -0.45, 0.45))
    f.capsule((x - 6, y), (x - 2, y), 1.6, 1.6, skin, lo=0.1, hi=0.6)                    # bare feet in sandals
    f.slab([(x - 7, y - 46), (x + 6, y - 46), (x + 9, y - 20), (x + 12, y - 1), (x + 8, y + 1), (x - 11, y + 1),
            (x - 13, y - 1), (x - 9, y - 20)], habit,
           bulge=0.85, fn=lambda px, py: -0.22 * (abs(math.sin((px - x) * 0.7 + (py - y) * 0.04)) ** 3) if py > y - 26 else 0)
    f.capsule((x + 3, y - 43), (x + 4, y - 32), 3.2, 3.6, habit, lo=0.0, hi=0.7)          # the far sleeve
    f.slab([(x - 8, y - 44), (x - 3, y - 45), (x - 1, y - 34), (x + 1, y - 28), (x - 11, y - 27), (x - 10, y - 36)], habit,
           bulge=0.9, gloss=0.2)                                                           # the near sleeve, hands inside
    f.line([(x - 10, y - 28), (x, y - 29)], habit[1])
    f.capsule((x - 9, y - 25), (x + 9, y - 24), 0.9, 0.9, cord, hi=0.7)                   # the cord belt and its knots
    f.capsule((x - 5, y - 24), (x - 6, y - 8), 0.7, 0.7, cord, hi=0.7)
    for k in (y - 18, y - 13, y - 8):
        f.ellipsoid(x - 5.5 - (k - y + 18) * 0.05, k, 1.3, 1.1, cord, hi=0.8)
    f.ellipsoid(x, y - 45, 8.5, 4.5, habit, lo=0.1)                                       # the cowl on the shoulders
    f.slab([(x - 5, y - 58), (x + 2, y - 60), (x + 7, y - 54), (x + 8, y - 46), (x - 6, y - 45), (x - 8, y - 52)], habit,
           bulge=0.9, gloss=0.3)                                                           # the hood, peaked at the back
    f.ellipsoid(x - 4.5, y - 52, 3.0, 4.6, habit, lo=0.0, hi=0.15)                         # its dark inside
    f.ellipsoid(x - 5.2, y - 51.5, 2.2, 3.8, skin, lo=0.1, hi=0.75)                        # his face turned to the sea
    f.pixel(x - 7.5, y - 52, skin[4])                                                      # the tip of the nose
    f.pixel(x - 7, y - 53, skin[3])
    f.pixel(x - 5, y - 53, outline)                                                        # an eye
    f.pixel(x - 6, y - 49, skin[1])
    f.paint(outline)


def abbey_inventory_candle(s, x, y, wax, flame, outline):
    f = Figure(s)
    f.ellipsoid(x + 8, y + 15, 6, 1.6, flame, lo=0.0, hi=0.5)
    f.capsule((x + 8, y + 14), (x + 8, y + 8), 2.6, 2.6, wax, gloss=0.4)
    f.line([(x + 8, y + 6), (x + 8, y + 7)], outline)
    f.ellipsoid(x + 8, y + 3, 1.5, 2.8, flame, ambient=0.3, lo=0.0, hi=1.0)
    f.paint(outline)


def abbey_inventory_spade(s, x, y, wood, iron, outline):
    f = Figure(s)
    f.capsule((x + 13, y + 1), (x + 7, y + 9), 0.9, 0.9, wood, gloss=0.3)
    f.capsule((x + 11.5, y + 1), (x + 15, y + 2.5), 0.8, 0.8, wood)
    f.slab([(x + 6, y + 8), (x + 9, y + 10), (x + 5, y + 16), (x + 1, y + 14)], iron, bulge=0.8, gloss=0.8)
    f.paint(outline)


def abbey_inventory_bell(s, x, y, bronze, outline):
    f = Figure(s)
    f.slab([(x + 5, y + 4), (x + 11, y + 4), (x + 14, y + 13), (x + 2, y + 13)], bronze, bulge=0.9, gloss=0.9)
    f.ellipsoid(x + 8, y + 4, 3, 2, bronze, gloss=0.6)
    f.ellipsoid(x + 8, y + 14, 1.5, 1.5, bronze, lo=0.0, hi=0.4)
    f.paint(outline)


@scene(1)
def abbey_of_salt(s):
    sky = s.ramp((12, 8, 22), (26, 14, 30), (44, 22, 32), (58, 34, 28), (62, 46, 28), (63, 56, 38), n=16)
    cloud = s.ramp((10, 7, 16), (22, 13, 24), (38, 20, 28), (54, 32, 30), (62, 46, 36), n=6)
    sun = s.ramp((63, 44, 20), (63, 56, 32), (63, 62, 48), n=4)
    sea = s.ramp((8, 10, 14), (16, 18, 22), (26, 27, 30), (36, 34, 34), n=8)
    marsh = s.ramp((6, 7, 5), (14, 15, 9), (24, 24, 14), (32, 30, 18), (40, 36, 26), n=8)
    pans = s.ramp((22, 20, 26), (44, 36, 40), (58, 52, 48), n=5)
    stone = s.ramp((4, 4, 6), (12, 11, 14), (22, 20, 22), (32, 29, 29), (42, 38, 36), n=10)
    lit = s.ramp((20, 12, 10), (38, 24, 18), (52, 36, 24), (62, 50, 34), n=7)
    floor = s.ramp((5, 4, 6), (14, 12, 14), (24, 21, 21), (34, 30, 28), n=8)
    beam = s.ramp((2, 1, 1), (8, 5, 4), (16, 10, 6), n=4)
    habit = s.ramp((3, 2, 2), (9, 7, 6), (17, 13, 10), (26, 20, 14), (36, 28, 19), (48, 38, 26), n=8)
    skin = s.ramp((12, 6, 5), (28, 16, 12), (44, 28, 20), (58, 42, 30), n=6)
    cord = s.ramp((18, 16, 10), (36, 32, 20), (54, 50, 36), n=4)
    wax = s.ramp((28, 24, 14), (48, 44, 30), (62, 60, 48), n=4)
    iron = s.ramp((8, 9, 10), (22, 23, 26), (40, 41, 44), (58, 58, 60), n=4)
    bronze = s.ramp((12, 7, 2), (30, 19, 6), (48, 34, 12), (62, 54, 30), n=5)
    outline = s.colour((1, 1, 2))
    grey = greys(s, (2, 0, -1))
    text = s.colour((60, 56, 40))
    abbey_view(s, sky, cloud, sun, sea, marsh, pans)
    abbey_cloister(s, stone, lit, floor, beam)
    abbey_novice(s, 132, 149, habit, skin, cord, outline)
    verb_bar(s, 160, ["LOOK", "TAKE", "USE", "TALK", "GIVE"], grey, text,
             inventory=[lambda s, x, y: abbey_inventory_candle(s, x, y, wax, [lit[2], lit[4], lit[6], sun[1], sun[3]], outline),
                        lambda s, x, y: abbey_inventory_spade(s, x, y, cord, iron, outline),
                        lambda s, x, y: abbey_inventory_bell(s, x, y, bronze, outline)],
             label="Walk to sea wall")


# ---- 02 Ace Tern: Coastal Patrol -------------------------------------------

def cockpit_frame(s, top, metal, dark):
    s.poly_shade([(0, top), (W, top), (W, H), (0, H)], metal, lambda x, y: 0.7 - (y - top) / 150)
    s.rect((0, top, W, top + 3), dark)


@scene(2)
def ace_tern(s):
    sky = s.ramp((18, 30, 52), (46, 52, 60), n=10)
    sea = s.ramp((4, 14, 26), (14, 30, 40), n=8)
    rock = s.ramp((10, 9, 8), (42, 38, 32), n=8)
    metal = s.ramp((6, 8, 8), (30, 34, 32), n=8)
    face = s.colour((3, 3, 4))
    rim = s.colour((48, 48, 44))
    needle = s.colour((63, 60, 20))
    green = s.colour((20, 60, 24))
    s.vgrad((0, 0, W, 70), sky, 0.2, 1.0)
    s.vgrad((0, 70, W, 140), sea, 0.8, 0.2)
    # coastline with cliffs receding to the horizon
    coast = [(0, 70), (60, 70), (90, 74), (110, 86), (120, 110), (90, 140), (0, 140)]
    s.poly_shade(coast, rock, lambda x, y: 0.3 + 0.5 * ((x * 7 + y * 3) % 11) / 11 + (y - 70) / 200)
    for i in range(30):
        x = s.rng.randrange(0, 120)
        y = s.rng.randrange(74, 138)
        if s.get(x, y) in rock:
            s.put(x, y, rock[7])
    for y in range(76, 138, 5):
        for x in range(s.rng.randrange(4), W, 17):
            if s.get(x, y) in sea:
                s.line([(x, y), (x + 3 + (y - 70) // 12, y)], sea[7])
    # trawler
    hull = s.colour((40, 10, 8))
    s.poly([(190, 100), (230, 100), (226, 106), (194, 106)], hull)
    s.rect((210, 92, 220, 100), s.colour((56, 56, 50)))
    s.line([(202, 84), (202, 100)], rim)
    s.line([(202, 86), (232, 100)], rim)
    s.line([(186, 107), (234, 107)], sea[7])
    # cockpit: frame struts and the panel
    strut = metal[1]
    s.poly([(0, 0), (24, 0), (70, 140), (40, 140)], strut)
    s.poly([(W, 0), (W - 24, 0), (W - 70, 140), (W - 40, 140)], strut)
    s.rect((0, 0, W, 6), strut)
    cockpit_frame(s, 138, metal, metal[0])
    s.gauge(60, 170, 20, face, rim, needle, 0.62)
    s.text(46, 186, "FUEL", rim)
    s.gauge(160, 168, 24, face, rim, needle, 0.35, ticks=12)
    for i, letter in enumerate("NESW"):
        a = math.radians(90 - i * 90)
        s.small(160 + int(math.cos(a) * 16) - 3, 168 - int(math.sin(a) * 16) - 3, letter, green)
    s.gauge(260, 170, 20, face, rim, needle, 0.48)
    s.text(244, 186, "KNOTS", rim)
    s.text(4, 143, "ALT 0450", green)
    s.text(260, 143, "HDG 050", green)


# ---- 03-06 Ashen Crown Saga -------------------------------------------------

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


# ---- 07 Asteroid Mining Co. --------------------------------------------------

@scene(7)
def asteroid_mining(s):
    rock = s.ramp((6, 6, 7), (40, 38, 36), n=8)
    ore = {"Fe": s.colour((56, 20, 10)), "Ni": s.colour((40, 50, 60)), "Au": s.colour((62, 52, 10))}
    ship = s.ramp((10, 12, 16), (50, 54, 60), n=5)
    flame = s.colour((60, 40, 10))
    grey = greys(s, (0, 1, 4))
    text = s.colour((30, 60, 40))
    amber = s.colour((60, 48, 10))
    star = [s.colour((20, 20, 26)), s.colour((40, 40, 48)), s.colour((63, 63, 63))]
    s.stars((0, 0, 220, H), star, 220)
    # the belt, a band of rocks across the view
    for i in range(26):
        t = i / 25
        cx = int(10 + t * 200 + s.rng.randrange(-8, 8))
        cy = int(150 - t * 110 + s.rng.randrange(-18, 18))
        r = s.rng.randrange(4, 13)
        s.ellipse_shade((cx - r, cy - r * 4 // 5, cx + r, cy + r * 4 // 5), rock)
        for _ in range(r // 3):
            px, py = cx + s.rng.randrange(-r // 2, r // 2 + 1), cy + s.rng.randrange(-r // 3, r // 3 + 1)
            s.put(px, py, rock[1])
        if r > 7:
            kind = s.rng.choice(list(ore))
            s.rect((cx + r - 2, cy - r, cx + r + 13, cy - r + 8), ore[kind])
            s.small(cx + r, cy - r + 1, kind, star[2] if kind != "Au" else rock[0])
    # the mining ship towing a rock
    s.poly_shade([(120, 100), (150, 92), (156, 100), (150, 108)], ship, lambda x, y: 0.9 - abs(y - 100) / 10)
    s.rect((114, 97, 120, 103), flame)
    s.line([(156, 100), (176, 112)], star[1])
    s.ellipse_shade((172, 106, 190, 122), rock)
    # company ledger
    s.panel((222, 0, W, H), grey)
    s.text(228, 6, "LEDGER", amber)
    s.panel((226, 18, 316, 110), grey, inset=True)
    rows = [("Cr", "48,210"), ("Share", "12.75"), ("Fe t", "320"), ("Ni t", "140"), ("Au kg", "26"), ("Crew", "14")]
    for i, (k, v) in enumerate(rows):
        s.small(230, 24 + i * 14, k, text)
        v = v.strip()
        s.small(313 - len(v) * 7, 31 + i * 14 - 7, v, amber)
    s.small(228, 118, "SHARE PRICE", text)
    s.rect((226, 128, 316, 176), grey[0])
    pts = [(228 + i * 8, 170 - int(20 + 14 * math.sin(i * 0.9) + i * 2)) for i in range(12)]
    s.line(pts, text)
    s.panel((226, 180, 316, 196), grey)
    s.small(240, 185, "END MONTH", amber)


# ---- 08 Barrel Knight --------------------------------------------------------

def hud_top(s, back, text, left, right, middle=None):
    s.rect((0, 0, W, 12), back)
    s.text(4, 2, left, text)
    s.text(W - 4 - len(right) * 8, 2, right, text)
    if middle:
        s.text((W - len(middle) * 8) // 2, 2, middle, text)


@scene(8)
def barrel_knight(s):
    sky = s.ramp((20, 30, 50), (44, 50, 60), n=8)
    brick = s.ramp((12, 11, 12), (44, 40, 38), n=8)
    far = s.ramp((20, 24, 34), (30, 34, 44), n=4)
    wood = s.ramp((16, 8, 2), (50, 30, 12), n=6)
    iron = s.colour((10, 10, 12))
    steel = s.ramp((20, 22, 26), (58, 60, 62), n=4)
    goblin = s.ramp((8, 20, 4), (30, 48, 14), n=4)
    text = s.colour((63, 63, 40))
    red = s.colour((60, 10, 8))
    s.vgrad((0, 12, W, 200), sky, 0.0, 1.0)
    for x in range(0, W, 60):
        s.rect((x + 10, 60, x + 40, 140), far[1])
        for k in range(4):
            s.rect((x + 10 + k * 8, 54, x + 15 + k * 8, 60), far[1])
    # the rampart slope: a stair of merlons going down to the right
    for i in range(11):
        x = i * 32
        y = 100 + i * 6
        s.shade((x, y, x + 32, H), brick, lambda px, py: 0.55 + (((px // 8) + (py // 6)) % 2) * 0.08 - (py - y) / 300)
        for k in range(0, 32, 16):
            s.rect((x + k, y - 8, x + k + 9, y), brick[5])
            s.line([(x + k, y - 8), (x + k + 8, y - 8)], brick[7])
        s.line([(x, y), (x + 31, y)], brick[7])
    # Sir Bartle in his barrel, rolling down the rampart
    out = s.colour((2, 2, 3))
    wood8 = s.ramp((10, 5, 1), (24, 13, 4), (40, 24, 9), (54, 36, 16), (62, 50, 28), n=9)
    hoop = s.ramp((8, 8, 10), (22, 22, 26), (44, 44, 48), n=4)
    steel8 = s.ramp((14, 14, 18), (32, 32, 38), (52, 52, 56), (63, 63, 63), n=6)
    goblin8 = s.ramp((4, 12, 2), (12, 26, 6), (24, 40, 12), (40, 54, 24), n=6)
    bx, by = 100, 104
    f = Figure(s, light=(-0.6, -0.6, 0.5))
    f.ellipsoid(bx, by, 14, 18, wood8, gloss=0.5)
    for k in (-10, 0, 10):
        f.capsule((bx - 13, by + k), (bx + 13, by + k), 1.4, 1.4, hoop, gloss=0.7)
    for k in range(-2, 3):
        f.line([(bx + k * 5, by - 16 + abs(k) * 2), (bx + k * 5, by + 16 - abs(k) * 2)], wood8[1])
    f.ellipsoid(bx, by - 22, 6.5, 6.5, steel8, gloss=1.0)                     # his helmet poking out
    f.slab([(bx - 5, by - 23), (bx + 5, by - 23), (bx + 5, by - 21), (bx - 5, by - 21)], hoop, bulge=0.3)
    f.capsule((bx + 8, by - 10), (bx + 20, by - 18), 1.2, 1.0, steel8, gloss=1.0)   # the sword
    f.paint(out)
    for k in range(3):                                                      # speed lines
        s.line([(bx - 24 - k * 6, by - 8 + k * 8), (bx - 18 - k * 6, by - 8 + k * 8)], sky[7])
    # cannonballs and the goblin archer
    for cx, cy in ((180, 84), (210, 100), (250, 70)):
        c = Figure(s)
        c.ellipsoid(cx, cy, 5, 5, steel8, gloss=1.0, lo=0.0, hi=0.6)
        c.paint(out)
    gx, gy = 290, 158
    g = Figure(s, light=(-0.6, -0.6, 0.5))
    for side in (-1, 1):
        g.capsule((gx + side * 3, gy), (gx + side * 3, gy - 8), 1.8, 2.2, goblin8)
    g.ellipsoid(gx, gy - 13, 6, 7, s.ramp((12, 8, 4), (30, 20, 10), (44, 32, 16), n=4))     # a leather jerkin
    g.ellipsoid(gx - 1, gy - 23, 5, 5, goblin8, gloss=0.6)
    for side in (-1, 1):
        g.slab([(gx + side * 4, gy - 25), (gx + side * 10, gy - 28), (gx + side * 4, gy - 22)], goblin8, bulge=0.3)
    g.pixel(gx - 3, gy - 24, red)
    g.capsule((gx - 4, gy - 16), (gx - 10, gy - 16), 1.4, 1.2, goblin8)
    g.paint(out)
    s.line([(gx - 10, gy - 24), (gx - 10, gy - 8)], wood[4])
    s.line([(gx - 10, gy - 24), (gx - 6, gy - 16), (gx - 10, gy - 8)], wood[2])
    hud_top(s, iron, text, "SCORE 004150", "LIVES \x03\x03\x03", "WORLD 1-3")


# ---- 09 Baseline Tennis ------------------------------------------------------

@scene(9)
def baseline_tennis(s):
    grass = s.ramp((8, 26, 6), (24, 46, 14), n=8)
    crowd = s.ramp((10, 8, 8), (40, 30, 26), n=6)
    white = s.colour((60, 60, 58))
    skin = s.colour((52, 36, 26))
    net = s.colour((20, 20, 20))
    ball = s.colour((56, 62, 10))
    board = s.colour((4, 10, 4))
    lit = s.colour((60, 50, 10))
    blindside_crowd(s, (0, 0, W, 50), crowd)
    s.rect((0, 44, W, 52), s.colour((10, 24, 14)))
    s.text(98, 45, "LINDENBERG OPEN", lit)
    # the court in perspective, stripes of mown grass
    top, bottom = 56, 200

    def court(x, y):
        t = (y - top) / (bottom - top)
        return 0.35 + 0.25 * ((int((y - top) ** 1.2) // 10) % 2) + t * 0.2
    banded_shade(s, (0, top, W, H), grass, court, soft=0.3)   # the mown stripes flat, nearer ones lighter

    def xat(u, y):
        t = (y - top) / (bottom - top)
        half = 70 + 150 * t
        return 160 + u * half
    for u in (-1, -0.78, 0.78, 1):
        s.line([(xat(u, top), top), (xat(u, bottom), bottom)], white)
    for y in (top, 96, 186):
        s.line([(xat(-1, y), y), (xat(1, y), y)], white)
    s.line([(xat(0, 96), 96), (xat(0, 140), 140)], white)
    s.line([(xat(-0.78, 140), 140), (xat(0.78, 140), 140)], white)
    # the net
    ny = 84
    s.rect((int(xat(-1.1, ny)), ny - 10, int(xat(1.1, ny)), ny), net)
    for x in range(int(xat(-1.1, ny)), int(xat(1.1, ny)), 3):
        s.line([(x, ny - 10), (x, ny)], grass[2])
    s.line([(xat(-1.1, ny), ny - 10), (xat(1.1, ny), ny - 10)], white)
    # players
    out = s.colour((2, 6, 2))
    whites = s.ramp((26, 28, 26), (44, 46, 44), (58, 60, 58), (63, 63, 63), n=6)
    skin8 = s.ramp((18, 10, 6), (40, 26, 18), (58, 42, 30), n=5)
    hair8 = s.ramp((6, 4, 2), (22, 14, 6), (36, 26, 12), n=4)
    far, _ = standing_figure(s, 176, 70, 18, skin8, whites, whites, hair8, out, facing=-1, arm_up=True,
                             light=(-0.4, -0.7, 0.5))
    far.paint(out)
    near, hand = standing_figure(s, 140, 192, 44, skin8, whites, whites, hair8, out, facing=-1, arm_up=True,
                                 light=(-0.4, -0.7, 0.5))
    near.capsule((hand[0], hand[1]), (hand[0] - 6, hand[1] - 8), 0.8, 0.8, s.ramp((10, 10, 12), (40, 40, 44), n=3))
    near.paint(out)
    rx, ry = hand[0] - 9, hand[1] - 12
    s.ellipse((rx - 4, ry - 5, rx + 4, ry + 5), None, outline=net)
    for k in (-2, 0, 2):
        s.line([(rx + k, ry - 4), (rx + k, ry + 4)], whites[1])
        s.line([(rx - 3, ry + k), (rx + 3, ry + k)], whites[1])
    s.ellipse((157, 58, 161, 62), ball)
    s.ellipse((158, 88, 162, 90), grass[0])
    # scoreboard
    s.rect((226, 2, 318, 40), board, outline=lit)
    s.small(232, 8, "HARLAND", lit)
    s.small(232, 24, "OKONJO", lit)
    s.text(290, 7, "30", white)
    s.text(290, 23, "15", white)


# ---- 10 Blindside Bowl '93 ------------------------------------------------------

def blindside_crowd(s, box, crowd):
    """The stands as rows of heads and shoulders, a tile drawn once and repeated."""
    tile = ["1..3..2..4..1.3.",
            "11.33.22.44.1133",
            "0000000000000000",
            ".4..1.3..2..4..2",
            "444.1133.22.44.2",
            "0000000000000000"]
    colours = {str(k): crowd[k] for k in range(5)}
    s.rect(box, crowd[0])
    for y in range(box[1], box[3]):
        row = tile[(y - box[1]) % len(tile)]
        for x in range(box[0], box[2]):
            ch = row[(x + (y - box[1]) // len(tile) * 5) % len(row)]
            if ch in colours:
                s.put(x, y, colours[ch])


@scene(10)
def blindside_bowl(s):
    sky = s.ramp((1, 1, 6), (8, 8, 22), n=5)
    crowd = s.ramp((6, 6, 10), (30, 26, 30), n=5)
    turf = s.ramp((4, 16, 4), (14, 38, 10), (22, 48, 16), (34, 56, 26), n=12)
    light = s.colour((63, 63, 50))
    white = s.colour((60, 60, 60))
    home = s.ramp((26, 4, 4), (58, 14, 10), n=4)
    away = s.ramp((6, 10, 30), (20, 30, 60), n=4)
    gold = s.ramp((36, 30, 4), (63, 58, 20), n=3)
    silver = s.ramp((30, 30, 34), (58, 58, 62), n=3)
    arrow = s.colour((63, 56, 8))
    grey = greys(s, (0, 0, 4))
    black = s.colour((2, 2, 2))
    s.vgrad((0, 0, W, 40), sky, 0, 1)
    for x in (30, 150, 290):
        s.line([(x, 4), (x, 40)], grey[3])
        s.rect((x - 12, 2, x + 12, 8), light)
    blindside_crowd(s, (0, 30, W, 70), crowd)
    s.rect((0, 68, W, 72), grey[1])
    # the field seen from the side, floodlit from above
    s.shade((0, 72, W, H), turf, lambda x, y: 0.35 + ((x + (y - 72) // 3) // 40 % 2) * 0.12 + 0.25 * math.exp(-((x - 160) / 140) ** 2))
    for k in range(9):
        x0 = k * 40 + 4
        s.line([(x0 + 14, 72), (x0 - 14, H)], white)
    s.text(2, 150, "30", white)
    s.text(298, 150, "40", white)

    home8 = s.ramp((14, 2, 2), (34, 6, 4), (52, 14, 10), (63, 34, 28), n=6)
    away8 = s.ramp((2, 4, 14), (6, 12, 34), (16, 28, 54), (40, 50, 63), n=6)
    gold8 = s.ramp((20, 14, 0), (44, 34, 4), (60, 54, 16), (63, 63, 50), n=6)
    silver8 = s.ramp((14, 14, 16), (32, 32, 36), (50, 50, 54), (63, 63, 63), n=6)
    pants = s.ramp((30, 30, 28), (50, 50, 46), (62, 62, 60), n=4)
    skin8 = s.ramp((14, 8, 4), (34, 22, 14), (52, 36, 24), n=4)

    def lineman(x, feet, team, helmet, facing):
        """A lineman crouched in a three-point stance, side on, lit by the
        floodlights from above."""
        f = Figure(s, light=(0.0, -0.9, 0.45))
        f.capsule((x - facing * 5, feet), (x - facing * 6, feet - 9), 2.0, 2.6, pants)      # shins
        f.capsule((x + facing * 3, feet), (x + facing * 1, feet - 9), 2.0, 2.6, pants)
        f.capsule((x - facing * 6, feet - 9), (x - facing * 1, feet - 15), 3.0, 3.4, pants)  # thighs
        f.capsule((x + facing * 1, feet - 9), (x + facing * 3, feet - 15), 3.0, 3.4, pants)
        f.capsule((x - facing * 2, feet - 16), (x + facing * 8, feet - 20), 6.0, 7.0, team, gloss=0.3)   # back and pads
        f.capsule((x + facing * 10, feet - 18), (x + facing * 12, feet - 2), 2.4, 2.0, team)  # the arm down to the turf
        f.ellipsoid(x + facing * 12, feet - 1, 2.0, 1.6, skin8)
        hx = x + facing * 15
        f.ellipsoid(hx, feet - 22, 5.5, 5.5, helmet, gloss=1.0)
        f.line([(hx + facing * 3, feet - 24), (hx + facing * 6, feet - 21), (hx + facing * 3, feet - 18)], black)
        f.line([(x - facing * 3, feet - 21), (x + facing * 5, feet - 24)], white)      # the shoulder stripe
        f.paint(black)
    for i in range(6):
        lineman(120 - i * 4, 98 + i * 17, home8, gold8, 1)
        lineman(172 + i * 4, 100 + i * 17, away8, silver8, -1)
    s.ellipse((146, 178, 154, 184), s.colour((30, 14, 4)))
    # the chosen play drawn over the field
    for path in ([(110, 110), (70, 90), (40, 96)], [(100, 170), (70, 178), (30, 160)], [(120, 140), (90, 140), (60, 124)]):
        s.line(path, arrow, 2)
        ex, ey = path[-1]
        s.poly([(ex - 1, ey - 4), (ex - 7, ey), (ex - 1, ey + 4)], arrow)
    s.panel((210, 78, 316, 136), grey)
    s.text(218, 82, "OFFENSE", arrow)
    for i, play in enumerate(["A SLANT 22", "B DRAW RT", "C BOMB 90"]):
        s.text(218, 96 + i * 12, play, white if i else arrow)
    s.rect((0, 188, W, H), sky[0])
    s.text(4, 190, "3RD & 7   BALL ON 34   Q4 1:52", white)


# ---- 11 Bog Road Rally -------------------------------------------------------

@scene(11)
def bog_rally(s):
    sky = s.ramp((30, 32, 34), (48, 50, 52), n=6)
    bog = s.ramp((12, 8, 4), (34, 26, 14), n=8)
    mud = s.ramp((14, 10, 6), (30, 22, 14), n=5)
    stone = s.ramp((14, 14, 14), (40, 40, 38), n=5)
    red = s.ramp((24, 2, 2), (56, 10, 8), (63, 40, 30), n=6)
    glass = s.colour((14, 18, 24))
    black = s.colour((4, 4, 4))
    hud = s.colour((63, 60, 40))
    s.vgrad((0, 0, W, 70), sky, 0.8, 0.2)
    s.mountains(70, 8, s.ramp((20, 20, 20), (30, 30, 28), n=4), rough=0.5, bottom=76)
    # the peat: lighter towards the viewer, with dark cuttings, pools and tufts
    s.shade((0, 72, W, H), bog, lambda x, y: 0.25 + 0.4 * (y - 72) / 128)
    for k in range(26):
        y = 78 + int(((k * 0.61) % 1) ** 1.5 * 118)
        x = s.rng.randrange(-20, W)
        size = 1 + (y - 72) // 20
        s.line([(x, y), (x + 6 + size * 5, y)], bog[0], max(1, size // 2))
    for x, y, r in ((30, 96, 8), (268, 118, 10), (14, 150, 14), (292, 176, 12)):
        s.ellipse((x - r, y - r // 3, x + r, y + r // 3), bog[0])
        s.ellipse((x - r + 2, y - r // 3 + 1, x + r - 2, y + r // 3 - 1), sky[2])
    for k in range(40):
        x, y = s.rng.randrange(W), s.rng.randrange(80, H)
        for dx in (-1, 0, 1):
            s.put(x + dx * 2, y - (dx == 0) - (y - 72) // 50, bog[6])
            s.put(x + dx * 2, y, bog[4])
    # the road bending away
    pts = [(60, H), (300, H), (230, 130), (210, 100), (230, 76), (222, 76), (180, 100), (150, 130)]
    s.poly_shade(pts, mud, lambda x, y: 0.3 + ((x * 3 + y * 7) % 9) / 20 + (y - 76) / 300)
    # stone walls beside it
    for side in (0, 1):
        for k in range(30):
            t = k / 29
            x = (40 + t * 160) if side == 0 else (310 - t * 70)
            y = H - 10 - t * 110
            r = 6 - t * 4
            s.ellipse_shade((x - r, y - r * 0.7, x + r, y + r * 0.7), stone)
    # the hatchback sliding, spraying mud
    cx, cy = 150, 150
    s.poly_shade([(118, 160), (120, 146), (138, 138), (170, 136), (186, 146), (186, 160)], red, lambda x, y: 0.9 - (y - 136) / 30)
    s.poly([(136, 141), (142, 131), (166, 130), (172, 139)], red[3])
    s.poly([(140, 140), (145, 133), (164, 132), (168, 139)], glass)
    for wx in (128, 174):
        s.ellipse((wx - 8, 154, wx + 8, 168), black)
        s.ellipse((wx - 3, 158, wx + 3, 164), stone[3])
    for _ in range(60):
        x, y = 112 - s.rng.random() ** 2 * 60, 160 - s.rng.random() * 30
        s.put(int(x), int(y), s.rng.choice(mud[:3]))
    # timer and pace-note arrow
    s.rect((4, 4, 100, 22), black)
    s.text(10, 9, "1:42.36", hud)
    s.rect((270, 4, 316, 34), black)
    s.poly([(300, 10), (300, 20), (282, 20), (282, 28), (276, 28), (276, 14), (300, 14)], hud)
    s.poly([(300, 6), (308, 15), (300, 24)], hud)
    s.text(118, 9, "STAGE 4  KILCORRAN", hud, black)


# ---- 12 Candlewick Manor -----------------------------------------------------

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


# ---- 13, 14 Carrion Skies ---------------------------------------------------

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


# ---- 15 Cinderfall -----------------------------------------------------------

@scene(15)
def cinderfall(s):
    rock = s.ramp((2, 2, 3), (18, 14, 14), n=6)
    lava = s.ramp((40, 4, 0), (63, 30, 0), (63, 60, 30), n=8)
    glow = s.ramp((8, 2, 2), (40, 10, 2), n=6)
    lamp = s.colour((63, 56, 20))
    cloak = s.ramp((10, 10, 20), (24, 26, 44), n=3)
    skin = s.colour((50, 36, 28))
    text = s.colour((63, 60, 40))
    s.vgrad((0, 0, W, H), glow, 0.1, 1.0)
    # volcano walls
    heights_l = s.ridge(60, 30, 0.6)
    for y in range(H):
        lx = int(40 + 30 * math.sin(y / 17) + heights_l[y % W] / 6)
        s.shade((0, y, lx, y + 1), rock, lambda x, yy: 0.2 + (x % 7 == 0) * 0.15 + (lx - x) / 200)
        rx = W - int(40 + 26 * math.sin(y / 23 + 1))
        s.shade((rx, y, W, y + 1), rock, lambda x, yy: 0.25 + (x % 9 == 0) * 0.1)
    # lava lake
    s.shade((0, 170, W, H), lava, lambda x, y: 0.5 + 0.4 * math.sin(x / 9 + y / 2) * math.cos(x / 23) - (y - 170) / 80)
    # ledges
    for x0, y0, w in ((40, 150, 70), (140, 120, 60), (220, 92, 60), (120, 62, 50), (40, 90, 50)):
        s.shade((x0, y0, x0 + w, y0 + 10), rock, lambda x, y, y0=y0: 0.6 - (y - y0) / 12)
        s.line([(x0, y0 + 10), (x0 + w - 1, y0 + 10)], lava[0])
    # the lantern bearer climbing
    s.person(166, 120, 20, skin, cloak[2], cloak[0], hair=cloak[0])
    s.line([(172, 106), (178, 102)], rock[5])
    s.ellipse((176, 100, 182, 106), lamp)
    for _ in range(50):
        x, y = s.rng.randrange(W), s.rng.randrange(12, 170)
        s.put(x, y, s.rng.choice(lava[3:]))
        s.put(x, y + 1, lava[0])
    s.rect((0, 0, W, 12), rock[0])
    s.text(4, 2, "HEAT", text)
    s.bar((40, 2, 140, 10), 0.72, lava, rock[1])
    s.text(200, 2, "EMBERS 27", text)


# ---- 16 Clockwork Moles ------------------------------------------------------

@scene(16)
def clockwork_moles(s):
    sky = s.ramp((30, 44, 60), (50, 56, 62), n=5)
    soil = s.ramp((12, 7, 3), (34, 22, 10), n=8)
    tunnel = s.ramp((4, 2, 1), (12, 7, 3), n=3)
    grass = s.ramp((10, 30, 6), (24, 50, 14), n=4)
    carrot = s.colour((62, 30, 4))
    leaf = s.colour((14, 44, 8))
    brass = s.ramp((24, 16, 4), (56, 44, 14), (63, 60, 40), n=5)
    text = s.colour((62, 58, 40))
    s.vgrad((0, 0, W, 50), sky, 1, 0)
    # soil in strata, darker with depth, stepped through an ordered dither
    s.shade((0, 50, W, H), soil, lambda x, y: 0.62 - 0.3 * (y - 50) / 150 + 0.05 * ((y // 23) % 2))
    s.rect((0, 46, W, 51), grass[2])
    s.line([(0, 46), (W, 46)], grass[3])
    s.line([(0, 51), (W, 51)], grass[0])
    for x in range(3, W, 7):
        s.line([(x, 45), (x + 1, 43 + (x % 3))], grass[3 if x % 2 else 1])
    for x in range(30, W, 40):
        s.line([(x, 62), (x - 3, 70), (x - 5, 72)], soil[2])
        s.line([(x, 60), (x + 4, 67)], soil[2])
    for x in range(30, W, 40):
        s.poly([(x - 3, 46), (x + 3, 46), (x, 62)], carrot)
        s.line([(x, 46), (x - 4, 38)], leaf, 2)
        s.line([(x, 46), (x + 4, 38)], leaf, 2)
    # tunnels
    for path in ([(0, 90), (80, 90), (120, 120), (220, 120), (260, 80), (320, 80)],
                 [(40, 90), (40, 160), (200, 160), (200, 120)], [(260, 80), (290, 150), (320, 150)]):
        s.line(path, tunnel[1], 12)
        s.line(path, tunnel[0], 8)
    for _ in range(40):
        x, y = s.rng.randrange(W), s.rng.randrange(56, H)
        s.ellipse((x - 2, y - 1, x + 2, y + 1), soil[6])
    # brass moles marching
    for x, y in ((20, 86), (50, 110), (80, 156), (140, 156), (160, 116), (216, 118)):
        s.ellipse_shade((x - 8, y - 5, x + 8, y + 5), brass)
        s.put(x + 7, y - 1, tunnel[0])
        s.line([(x - 8, y - 4), (x - 8, y - 9)], brass[2])
        s.line([(x - 11, y - 9), (x - 5, y - 9)], brass[4])
        s.line([(x - 6, y + 5), (x - 6, y + 6)], tunnel[0])
        s.line([(x + 4, y + 5), (x + 4, y + 6)], tunnel[0])
    s.rect((0, 188, W, H), tunnel[0])
    s.text(4, 190, "LEVEL 12", text)
    s.text(120, 190, "TIME 01:45", text)
    s.text(240, 190, "MOLES 6", text)


# ---- 17 Cobalt Lancer --------------------------------------------------------

def lancer_platform(s, x, y, r, deck, glass, lights, outline, shadow):
    """A round platform of the ocean city seen from above: a deck on the
    water, a glass dome, its windows lit in rings."""
    s.shade((int(x - r + 4), int(y - r * 0.8 + 5), int(x + r + 5), int(y + r * 0.8 + 6)), [shadow], lambda px, py: 0,
            mask=lambda px, py: ((px - x - 4) / r) ** 2 + ((py - y - 5) / (r * 0.8)) ** 2 < 1 and (px + py) % 2 == 0)
    f = Figure(s)
    f.ellipsoid(x, y, r, r * 0.8, deck, lo=0.0, hi=0.9)
    f.ellipsoid(x, y, r * 0.62, r * 0.5, glass, gloss=1.0)
    f.paint(outline)
    for k in range(int(r * 1.2)):
        a = k * 2 * math.pi / int(r * 1.2)
        s.put(int(x + math.cos(a) * r * 0.8), int(y + math.sin(a) * r * 0.64), lights[k % 2])


def lancer_boss(s, cx, cy, armour, steel, core, outline):
    """The level's boss: an armoured crab half the width of the screen, its
    shell of riveted plates with a spiked rim, two great claws open, eyes on
    stalks and a glowing core in its back."""
    b = Figure(s, light=(-0.4, -0.6, 0.7))
    for side in (-1, 1):
        for k in range(3):                                                 # the legs
            hip = (cx + side * 30, cy + 2 + k * 7)
            knee = (cx + side * (50 + k * 6), cy + 10 + k * 10)
            foot = (cx + side * (54 + k * 6), cy + 24 + k * 10)
            b.capsule(hip, knee, 3.2, 2.4, steel, gloss=0.6)
            b.capsule(knee, foot, 2.4, 1.0, steel, gloss=0.6)
        arm = (cx + side * 44, cy - 4)
        b.capsule((cx + side * 34, cy - 8), arm, 5.0, 4.5, steel, gloss=0.6)
        claw = (cx + side * 64, cy + 26)
        b.capsule(arm, (cx + side * 60, cy + 14), 5.0, 6.0, steel, gloss=0.6)
        b.ellipsoid(claw[0], claw[1] - 4, 11, 13, armour, gloss=0.9)
        for finger, lean in ((-1, -5), (1, 6)):                            # the pincer, open
            base = (claw[0] + finger * side * 6, claw[1] + 6)
            tip = (claw[0] + finger * side * 8 + side * lean * 0.3, claw[1] + 26)
            b.capsule(base, tip, 4.0, 1.0, armour, gloss=0.8)
    for side in (-1, 1):                                                   # eyes on their stalks
        b.capsule((cx + side * 14, cy + 10), (cx + side * 21, cy + 23), 1.6, 1.4, steel)
    b.ellipsoid(cx, cy + 14, 26, 7, steel, lo=0.1, hi=0.6, mask=lambda x, y: y > cy + 14)
    ox, oy, rx, ry = cx, cy - 6, 50, 26

    def shell(x, y):
        u, v = (x + 0.5 - ox) / rx, (y + 0.5 - oy) / ry
        d = u * u + v * v
        if d < 1:
            return True
        # the spikes round the front of the rim
        if v > 0.15 and d < 1.8:
            a = math.atan2(v, u)
            return abs((a * 7 / math.pi) % 1 - 0.5) * 2 * 0.75 > d - 1
        return False

    def plates(x, y):
        u, v = (x + 0.5 - ox) / rx, (y + 0.5 - oy) / ry
        d = min(1.0, u * u + v * v)
        h = 16 * math.sqrt(1 - d)
        seam = abs(((u + 1) * 3.5) % 1 - 0.5)
        h -= 2.2 * math.exp(-(seam / 0.06) ** 2) * (1 - d)
        h -= 1.8 * math.exp(-((math.sqrt(d) - 0.62) / 0.05) ** 2)
        return h
    b.relief((ox - rx - 8, oy - ry - 2, ox + rx + 9, oy + ry + 12), shell, plates, armour, ambient=0.08, gloss=0.6, depth=0.9,
             tone=lambda x, y: 0.35 if (x - ox) % 14 == 7 and (y - oy) % 8 == 0 else 0)
    b.paint(outline)
    glow = Figure(s)
    glow.ellipsoid(cx, cy - 10, 9, 6.5, core, ambient=0.2, gloss=1.0)
    for side in (-1, 1):
        glow.ellipsoid(cx + side * 21, cy + 24, 2.8, 2.6, core, ambient=0.5, gloss=1.0)
    glow.paint(outline)


def lancer_fighter(s, x, y, hull, canopy, flame, outline):
    """The Cobalt Lancer: a swept blue fighter, wing cannons either side."""
    f = Figure(s, light=(-0.5, -0.6, 0.6))
    f.slab([(x, y - 22), (x + 4, y - 10), (x + 20, y + 4), (x + 20, y + 8), (x + 5, y + 6), (x + 3, y + 12), (x - 3, y + 12),
            (x - 5, y + 6), (x - 20, y + 8), (x - 20, y + 4), (x - 4, y - 10)], hull, bulge=0.85, gloss=0.9)
    f.slab([(x - 1, y - 20), (x + 1, y - 20), (x + 2, y + 8), (x - 2, y + 8)], hull, bulge=0.5, lo=0.6, hi=1.0)
    for side in (-1, 1):
        f.capsule((x + side * 14, y - 6), (x + side * 14, y + 6), 1.6, 1.8, hull, gloss=0.9)
        f.slab([(x + side * 6, y + 4), (x + side * 9, y + 4), (x + side * 10, y + 12), (x + side * 7, y + 12)], hull, bulge=0.6, lo=0.2)
    f.ellipsoid(x, y - 7, 2.4, 5, canopy, gloss=1.0)
    for side in (-1, 1):
        f.ellipsoid(x + side * 2, y + 14, 1.6, 3.5, flame, ambient=0.9)
    f.paint(outline)


@scene(17)
def cobalt_lancer(s):
    sea = s.ramp((1, 3, 10), (2, 8, 18), (4, 14, 26), (8, 22, 34), (14, 30, 42), (24, 40, 50), n=12)
    foam = s.ramp((20, 38, 46), (36, 52, 56), n=2)
    deck = s.ramp((6, 8, 12), (14, 18, 24), (24, 30, 36), (36, 42, 48), (50, 54, 58), n=8)
    glass = s.ramp((4, 12, 16), (8, 26, 30), (16, 42, 44), (40, 60, 58), (60, 63, 63), n=6)
    beacon = s.ramp((24, 2, 2), (46, 6, 4), (63, 24, 14), (63, 54, 44), n=4)
    lights = [s.colour((63, 54, 20)), s.colour((40, 63, 56))]
    cloud = s.ramp((22, 30, 40), (34, 42, 50), (46, 52, 58), (58, 62, 63), n=6)
    armour = s.ramp((8, 3, 3), (18, 7, 5), (30, 12, 8), (42, 20, 12), (52, 30, 18), (60, 42, 28), (63, 56, 44), n=14)
    steel = s.ramp((4, 4, 8), (10, 10, 18), (18, 18, 28), (28, 28, 38), (40, 40, 50), (56, 56, 63), n=8)
    core = s.ramp((26, 0, 26), (48, 8, 50), (63, 30, 63), (63, 56, 63), n=5)
    hull = s.ramp((1, 3, 12), (4, 8, 26), (8, 16, 40), (14, 26, 52), (24, 38, 60), (40, 50, 63), (58, 62, 63), n=10)
    canopy = s.ramp((18, 4, 2), (46, 22, 4), (63, 50, 16), (63, 62, 44), n=4)
    laser = s.ramp((8, 30, 40), (20, 50, 60), (44, 62, 63), (63, 63, 63), n=4)
    flame = s.ramp((40, 16, 0), (63, 44, 8), (63, 63, 40), n=3)
    bullet = s.ramp((40, 4, 30), (63, 28, 56), (63, 58, 63), n=3)
    spark = s.ramp((63, 40, 8), (63, 60, 30), n=2)
    outline = s.colour((0, 1, 4))
    shadow = s.colour((1, 2, 8))
    hudback = s.ramp((2, 2, 8), (6, 6, 16), (12, 12, 26), n=3)
    hud = s.colour((63, 63, 40))
    label = s.colour((40, 50, 63))
    bar = s.ramp((10, 24, 6), (24, 46, 10), (44, 62, 20), n=4)
    charge = s.ramp((10, 20, 40), (24, 44, 60), (50, 62, 63), n=4)

    # the alien ocean in long swells, scrolling under us
    def swell(x, y):
        return 0.52 + 0.3 * math.sin(y / 9.0 + 1.4 * math.sin(x / 31.0)) + 0.12 * math.sin(y / 3.5 + x / 57.0) - y / 900
    banded_shade(s, (0, 0, 260, H), sea, swell, soft=0.15)
    for y in range(4, H, 9):
        for x in range((y * 7) % 23, 260, 23):
            if swell(x, y) > 0.62:
                s.line([(x, y), (x + 3, y)], foam[(x // 23) % 2])
    # the ocean city: platforms on the water joined by causeways
    platforms = [(40, 150, 16), (96, 182, 12), (190, 160, 18), (228, 112, 12), (30, 92, 11), (142, 122, 10), (210, 40, 10),
                 (60, 30, 9)]
    for (ax, ay, _), (bx, by, _) in zip(platforms, platforms[1:]):
        if abs(ax - bx) + abs(ay - by) < 120:
            s.line([(ax + 3, ay + 4), (bx + 3, by + 4)], shadow, 3)
            s.line([(ax, ay), (bx, by)], deck[2], 3)
            s.line([(ax, ay - 1), (bx, by - 1)], deck[5])
    for x, y, r in platforms:
        lancer_platform(s, x, y, r, deck, glass, lights, outline, shadow)
    for x, y, r in platforms[::2]:                              # masts with their warning lights
        mast = Figure(s)
        mast.capsule((x + r * 0.5, y - r * 0.2), (x + r * 0.5 + 3, y - r * 0.2 - 7), 1.0, 0.8, deck, gloss=0.6)
        mast.ellipsoid(x + r * 0.5 + 3, y - r * 0.2 - 8, 1.8, 1.8, beacon, ambient=0.5, gloss=1.0)
        mast.paint(outline)
    # the parallax clouds of level three, thin enough to see the city through
    for cx, cy, w, h in ((60, 120, 46, 9), (210, 76, 40, 8), (150, 188, 50, 8)):
        puff = Figure(s)
        for k in range(4):
            puff.ellipsoid(cx - w * 0.6 + k * w * 0.4, cy + (k % 2) * 3 - 2, w * 0.45, h, cloud, ambient=0.1)
        puff.thin(lambda px, py: (px + py) % 2 == 0)
        puff.paint()
    # the boss and its spread of shots
    lancer_boss(s, 130, 40, armour, steel, core, outline)
    for k in range(7):
        a = math.radians(60 + k * 10)
        for j in (1, 2):
            bx, by = 130 + math.cos(a) * (30 + j * 22), 52 + math.sin(a) * (30 + j * 22)
            b = Figure(s)
            b.ellipsoid(bx, by, 2.6, 2.6, bullet, ambient=0.3, gloss=1.0)
            b.paint(outline)
    # the Cobalt Lancer firing its twin lasers into the boss's belly
    fx, fy = 124, 168
    for side in (-1, 1):
        lx = fx + side * 14
        s.shade((lx - 2, 64, lx + 3, fy - 8), laser, lambda x, y, lx=lx: 1.0 - abs(x - lx) * 0.3 - (fy - y) / 900)
        for k in range(3):
            s.put(lx + (k - 1) * 2, 62 - k % 2, spark[k % 2])
        hit = Figure(s)
        hit.ellipsoid(lx, 62, 4, 3, spark, ambient=0.9)
        hit.paint()
    lancer_fighter(s, fx, fy, hull, canopy, flame, outline)

    # the panel: scores, the weapon's level, the lance's charge, ships left
    s.shade((260, 0, W, H), hudback, lambda x, y: 0.5 + (0.5 if x == 261 else 0) - (0.5 if x == 260 else 0))
    s.text(264, 6, "1UP", label)
    s.text(264, 16, "082400", hud)
    s.text(264, 34, "HI", label)
    s.text(264, 44, "150000", hud)
    s.text(264, 66, "WEAPON", label)
    for k in range(5):
        s.shade((266 + k * 10, 78, 274 + k * 10, 88), bar if k < 3 else hudback, lambda x, y: 0.9 - (y - 78) / 12)
    s.small(266, 92, "LV 3", hud)
    s.text(264, 108, "LANCE", label)
    s.rect((265, 119, 315, 127), outline)
    s.shade((266, 120, 302, 126), charge, lambda x, y: 0.3 + (x - 266) / 50 + (0.2 if y == 121 else 0))
    s.text(264, 140, "SHIPS", label)
    for k in range(3):
        ship = Figure(s, light=(-0.5, -0.6, 0.6))
        sx, sy = 272 + k * 15, 160
        ship.slab([(sx, sy - 7), (sx + 6, sy + 4), (sx, sy + 2), (sx - 6, sy + 4)], hull, bulge=0.8, gloss=0.8)
        ship.paint(outline)


# ---- 18, 19 Corsair Tides ---------------------------------------------------

def sailing_ship(s, x, y, hull, sail, flag, size=1.0, heading=1):
    hw = int(14 * size)
    s.poly([(x - hw, y), (x + hw, y), (x + hw - 4 * size, y + 5 * size), (x - hw + 3 * size, y + 5 * size)], hull)
    s.line([(x, y), (x, y - 20 * size)], hull)
    s.poly([(x - 9 * size, y - 3 * size), (x + 9 * size, y - 3 * size), (x + 7 * size, y - 17 * size), (x - 7 * size, y - 17 * size)], sail)
    s.rect((int(x), int(y - 24 * size), int(x + 6 * size), int(y - 20 * size)), flag)


@scene(18)
def corsair_chart(s):
    sea = s.ramp((34, 36, 30), (50, 50, 40), n=6)
    land = s.ramp((38, 30, 16), (54, 46, 28), n=6)
    palm = s.colour((16, 26, 10))
    ink = s.colour((22, 14, 8))
    hull = s.colour((20, 12, 6))
    sail = s.colour((58, 56, 48))
    flags = [s.colour((54, 8, 6)), s.colour((8, 14, 44)), s.colour((10, 36, 10))]
    grey = greys(s, (4, 2, -2))
    text = s.colour((62, 56, 40))
    # the chart's sea: parchment washed darker at the edges
    s.shade((0, 0, 224, H), sea, lambda x, y: 0.62 - 0.3 * max(abs(x - 112) / 112, abs(y - 100) / 100) ** 3)
    for y in range(6, H, 12):
        for x in range(s.rng.randrange(8), 224, 20):
            s.line([(x, y), (x + 3, y - 1), (x + 6, y)], sea[1])
    islands = [(40, 40, 26, 16), (150, 60, 34, 20), (80, 130, 30, 18), (180, 160, 24, 14), (30, 170, 16, 10)]
    for x, y, rx, ry in islands:
        s.ellipse((x - rx - 3, y - ry - 3, x + rx + 3, y + ry + 3), sea[0])
        s.ellipse_shade((x - rx, y - ry, x + rx, y + ry), land, lo=0.3)
        for _ in range(5):
            px, py = x + s.rng.randrange(-rx // 2, rx // 2 + 1), y + s.rng.randrange(-ry // 2, ry // 2 + 1)
            s.line([(px, py), (px, py - 4)], ink)
            s.line([(px - 3, py - 5), (px + 3, py - 3)], palm)
            s.line([(px + 3, py - 5), (px - 3, py - 3)], palm)
    names = ["Port Sable", "Isla Cana", "Ron Key", "Bahia", ""]
    for (x, y, rx, ry), name in zip(islands, names):
        s.text(x - len(name) * 4, y + ry + 4, name, ink)
    for a, b in (((40, 40), (150, 60)), ((150, 60), (80, 130)), ((80, 130), (180, 160))):
        steps = int(math.hypot(b[0] - a[0], b[1] - a[1]) // 5)
        for k in range(steps):
            t = k / steps
            s.put(int(a[0] + (b[0] - a[0]) * t), int(a[1] + (b[1] - a[1]) * t), ink)
    for (x, y), f in zip(((100, 52), (110, 100), (140, 150)), flags):
        sailing_ship(s, x, y, hull, sail, f, 0.6)
    # compass rose
    s.line([(200, 10), (200, 40)], ink)
    s.line([(185, 25), (215, 25)], ink)
    s.poly([(200, 8), (203, 25), (197, 25)], flags[0])
    s.panel((226, 0, W, H), grey)
    s.text(232, 6, "PORT SABLE", text)
    s.panel((230, 18, 316, 120), grey, inset=True)
    for i, (good, buy, sell) in enumerate([("SUGAR", 12, 16), ("RUM", 31, 38), ("TOBACCO", 22, 27), ("CLOTH", 9, 11), ("POWDER", 40, 52)]):
        s.small(234, 24 + i * 18, good, text)
        s.small(262, 32 + i * 18, "%2d" % buy, flags[2])
        s.small(290, 32 + i * 18, "%2d" % sell, flags[0])
    s.small(232, 128, "GOLD 1,420", text)
    s.small(232, 142, "HOLD 60/80", text)
    for i, label in enumerate(["BUY", "SELL", "SAIL"]):
        s.panel((232, 156 + i * 14, 312, 168 + i * 14), grey)
        s.small(258, 159 + i * 14, label, text)


@scene(19)
def corsair_battle(s):
    sea = s.ramp((2, 10, 20), (10, 28, 38), n=8)
    hull = s.ramp((12, 6, 2), (36, 20, 8), n=5)
    deck = s.ramp((28, 20, 10), (48, 38, 20), n=4)
    sail = s.ramp((40, 40, 34), (62, 62, 56), n=4)
    smoke = s.ramp((20, 20, 22), (52, 52, 52), n=5)
    fire = s.colour((63, 48, 10))
    hud = s.colour((62, 58, 40))
    bar = s.ramp((10, 26, 8), (30, 60, 20), n=4)
    black = s.colour((2, 2, 4))
    # open sea: one flat blue with staggered rows of wave crests, light over shadow
    s.rect((0, 0, W, H), sea[3])
    for row, y in enumerate(range(6, H, 14)):
        for x in range((row % 2) * 16, W, 32):
            s.line([(x, y + 1), (x + 3, y), (x + 8, y), (x + 11, y + 1)], sea[6])
            s.line([(x + 2, y + 2), (x + 9, y + 2)], sea[1])

    def brig(cx, cy, angle):
        ca, sa = math.cos(angle), math.sin(angle)
        def rot(px, py):
            return (cx + px * ca - py * sa, cy + px * sa + py * ca)
        s.poly_shade([rot(-40, 0), rot(-30, -12), rot(30, -12), rot(46, 0), rot(30, 12), rot(-30, 12)], hull, lambda x, y: 0.6)
        s.poly_shade([rot(-28, -8), rot(28, -8), rot(36, 0), rot(28, 8), rot(-28, 8)], deck, lambda x, y: 0.5 + ((int(x) + int(y)) % 4 == 0) * 0.3)
        for mx in (-14, 14):
            s.poly_shade([rot(mx - 4, -18), rot(mx + 4, -18), rot(mx + 4, 18), rot(mx - 4, 18)], sail, lambda x, y: 0.8)
        for gx in range(-24, 30, 10):
            s.put(*map(int, rot(gx, 12)), black)
            s.put(*map(int, rot(gx, -12)), black)
        return rot
    rot_a = brig(100, 120, -0.3)
    rot_b = brig(230, 70, -0.25)
    for gx in range(-20, 30, 10):
        x, y = rot_a(gx, -14)
        for k in range(3):
            s.ellipse_shade((x - 5 + k * 6, y - 6 - k * 6, x + 5 + k * 6, y + 2 - k * 6), smoke)
        s.ellipse((x - 2, y - 2, x + 2, y + 2), fire)
    for x, y in ((160, 96), (180, 88), (200, 80)):
        s.ellipse((x - 1, y - 1, x + 1, y + 1), black)
    for _ in range(10):
        x, y = s.rng.randrange(150, 200), s.rng.randrange(40, 130)
        s.ellipse((x - 2, y - 1, x + 2, y + 1), sea[7])
    s.rect((0, 180, W, H), black)
    s.text(4, 186, "MORALE", hud)
    s.bar((60, 185, 160, 194), 0.64, bar, sea[0])
    s.text(180, 186, "WIND", hud)
    s.poly([(230, 190), (252, 184), (248, 190), (252, 196)], hud)
    s.text(262, 186, "NE 3", hud)


# ---- 20 Crown & Furrow -------------------------------------------------------

@scene(20)
def crown_furrow(s):
    strips = [s.ramp((14, 30, 8), (26, 44, 14), n=4), s.ramp((40, 34, 8), (56, 48, 16), n=4),
              s.ramp((20, 14, 6), (34, 24, 12), n=4)]
    wall = s.ramp((20, 18, 16), (46, 44, 40), n=5)
    roof = s.ramp((30, 10, 6), (50, 22, 12), n=4)
    thatch = s.ramp((34, 26, 10), (52, 42, 20), n=4)
    ox = s.colour((30, 20, 12))
    peasant = s.colour((22, 22, 40))
    grey = greys(s, (3, 2, -2))
    text = s.colour((62, 56, 38))
    gold = s.colour((60, 48, 12))
    for i in range(0, 240, 12):
        ramp = strips[(i // 12) % 3]
        # furrows as flat rows of two tones, the strip's edges in its darkest
        s.shade((i, 0, i + 12, H), ramp, lambda x, y: 0.0 if (x - i) in (0, 11) else (1 + (y // 3) % 2) / 3)
    # the walled village
    s.ellipse((40, 40, 190, 150), wall[1])
    s.ellipse((46, 46, 184, 144), s.colour((24, 30, 12)))
    for k in range(24):
        a = k / 24 * math.tau
        x, y = 115 + math.cos(a) * 72, 95 + math.sin(a) * 52
        s.ellipse_shade((x - 4, y - 4, x + 4, y + 4), wall)
    for hx, hy in ((80, 70), (110, 60), (140, 72), (90, 100), (130, 104), (160, 96), (100, 126), (140, 126)):
        s.rect((hx - 8, hy - 5, hx + 8, hy + 5), thatch[1])
        s.line([(hx - 8, hy), (hx + 7, hy)], thatch[3])
        s.rect((hx - 8, hy + 5, hx + 8, hy + 7), thatch[0])
    s.rect((108, 82, 124, 100), roof[2])
    s.poly([(104, 82), (116, 72), (128, 82)], roof[3])
    # ploughing with oxen
    for x, y in ((200, 40), (214, 120)):
        s.ellipse((x, y, x + 10, y + 5), ox)
        s.ellipse((x + 12, y, x + 22, y + 5), ox)
        s.line([(x - 6, y + 2), (x, y + 2)], ox)
        s.rect((x - 10, y, x - 6, y + 5), peasant)
    s.panel((240, 0, W, H), grey)
    # the season wheel
    cx, cy = 280, 40
    for q, c in enumerate([strips[0][3], gold, strips[2][2], s.colour((50, 54, 60))]):
        s.draw.pieslice((cx - 30, cy - 30, cx + 30, cy + 30), q * 90 - 90, q * 90, fill=c, outline=grey[0])
    s.line([(cx, cy), (cx + 22, cy + 10)], grey[0], 2)
    s.small(252, 76, "HARVEST", text)
    s.small(248, 92, "GRANARY", text)
    s.rect((260, 104, 300, 170), grey[0])
    s.vgrad((262, 130, 298, 168), s.ramp((40, 30, 6), (62, 52, 18), n=4), 1, 0)
    s.small(258, 176, "620 BU", gold)


# ---- 21, 22 Cryptwater Deep ---------------------------------------------------

@scene(21)
def cryptwater_corridor(s):
    stone = s.ramp((2, 2, 3), (30, 26, 22), (48, 40, 30), n=12)
    bone = s.ramp((30, 28, 22), (60, 58, 50), n=4)
    flame = s.ramp((50, 20, 0), (63, 56, 20), n=3)
    grey = greys(s, (1, 0, 0))
    hp = s.ramp((20, 2, 2), (60, 10, 6), n=4)
    back = s.ramp((4, 3, 3), (20, 14, 10), n=4)
    skin = s.ramp((22, 14, 10), (56, 40, 30), n=6)
    hair = s.ramp((8, 6, 4), (44, 36, 20), n=4)
    steel = s.ramp((20, 20, 24), (56, 58, 60), n=4)
    def lit(x, y):
        d = math.hypot(x - 60, y - 60)
        return max(0.05, 0.9 - d / 180)
    s.rect((0, 0, W, 140), stone[0])
    # frames of the corridor receding
    for depth in range(4, -1, -1):
        k = depth
        x0, x1 = 20 + k * 26, W - 20 - k * 26
        y0, y1 = 4 + k * 14, 136 - k * 10
        nx0, nx1 = x0 + 26, x1 - 26
        ny0, ny1 = y0 + 14, y1 - 10
        s.poly_shade([(x0, y0), (nx0, ny0), (nx0, ny1), (x0, y1)], stone, lambda x, y, k=k: lit(x, y) - k * 0.12 + ((x // 6 + y // 5) % 3 == 0) * 0.05)
        s.poly_shade([(x1, y0), (nx1, ny0), (nx1, ny1), (x1, y1)], stone, lambda x, y, k=k: lit(x, y) * 0.7 - k * 0.12)
        s.poly_shade([(x0, y1), (x1, y1), (nx1, ny1), (nx0, ny1)], stone, lambda x, y, k=k: 0.35 - k * 0.06)
        s.poly_shade([(x0, y0), (x1, y0), (nx1, ny0), (nx0, ny0)], stone, lambda x, y, k=k: 0.2 - k * 0.04)
    # torch
    s.rect((56, 60, 60, 76), s.colour((24, 14, 6)))
    s.ellipse((53, 50, 63, 62), flame[1])
    s.ellipse((56, 53, 60, 60), flame[2])
    # skeleton knight from the alcove on the right
    bx = 200
    s.rect((bx - 26, 40, bx + 18, 122), stone[0])
    s.ellipse_shade((bx - 8, 44, bx + 8, 62), bone)
    s.rect((bx - 5, 52, bx - 2, 56), stone[0])
    s.rect((bx + 2, 52, bx + 5, 56), stone[0])
    for k in range(5):
        s.line([(bx - 10, 70 + k * 4), (bx + 10, 70 + k * 4)], bone[2])
    s.line([(bx, 62), (bx, 96)], bone[3], 2)
    s.line([(bx - 8, 96), (bx - 10, 120)], bone[2], 2)
    s.line([(bx + 8, 96), (bx + 10, 120)], bone[2], 2)
    s.line([(bx - 14, 66), (bx - 22, 40)], steel[3], 2)
    s.ellipse_shade((bx + 8, 66, bx + 26, 92), steel)
    # weapon hands
    s.poly_shade([(250, 140), (270, 100), (276, 102), (262, 140)], steel, lambda x, y: 0.9 - (y - 100) / 60)
    s.ellipse_shade((254, 124, 276, 140), skin)
    s.rect((0, 140, W, H), grey[0])
    faces = party_faces(s, grey, [0.8, 0.4, 0.95, 0.6])
    portrait_row(s, 146, faces, grey, grey[0], hp, back)


@scene(22)
def cryptwater_automap(s):
    paper = s.ramp((48, 48, 42), (60, 60, 54), n=4)
    rule = s.colour((36, 44, 52))
    ink = s.colour((12, 12, 22))
    red = s.colour((52, 6, 6))
    wall = s.colour((20, 20, 30))
    grey = greys(s, (1, 0, 0))
    text = s.colour((60, 56, 40))
    s.rect((0, 0, W, 176), paper[2])
    # a thumbed corner and a ring where a mug stood
    s.shade((0, 150, 60, 176), paper, lambda x, y: 0.35, lambda x, y: (x / 60) + (176 - y) / 26 < 1)
    s.ellipse((258, 112, 294, 140), None, outline=paper[0])
    s.ellipse((259, 113, 293, 139), None, outline=paper[1])
    for x in range(0, W, 8):
        s.line([(x, 0), (x, 175)], rule)
    for y in range(0, 176, 8):
        s.line([(0, y), (W, y)], rule)
    cells = set()
    x, y = 4, 10
    for _ in range(160):
        cells.add((x, y))
        dx, dy = s.rng.choice([(1, 0), (-1, 0), (0, 1), (0, -1), (1, 0), (0, 1)])
        x, y = max(1, min(38, x + dx)), max(1, min(20, y + dy))
    for cx, cy in ((10, 4), (24, 14), (30, 6)):
        for i in range(-2, 3):
            for j in range(-1, 2):
                cells.add((cx + i, cy + j))
    for cx, cy in cells:
        s.rect((cx * 8 + 1, cy * 8 + 1, cx * 8 + 8, cy * 8 + 8), paper[3])
    for cx, cy in cells:
        for dx, dy, seg in ((1, 0, ((8, 0), (8, 8))), (-1, 0, ((0, 0), (0, 8))), (0, 1, ((0, 8), (8, 8))), (0, -1, ((0, 0), (8, 0)))):
            if (cx + dx, cy + dy) not in cells:
                (a, b), (c, d) = seg
                s.line([(cx * 8 + a, cy * 8 + b), (cx * 8 + c, cy * 8 + d)], wall, 1)
    # doors and the stair in red ink
    for cx, cy in list(sorted(cells))[::23]:
        s.rect((cx * 8 + 2, cy * 8 + 3, cx * 8 + 7, cy * 8 + 6), red)
    sx, sy = (24, 14)
    for k in range(4):
        s.line([(sx * 8 + 1, sy * 8 + 1 + k * 2), (sx * 8 + 7, sy * 8 + 1 + k * 2)], red)
    s.text(sx * 8 + 10, sy * 8, "DOWN", red)
    s.poly([(4 * 8 + 4, 10 * 8 + 1), (4 * 8 + 7, 10 * 8 + 7), (4 * 8 + 1, 10 * 8 + 7)], ink)
    s.panel((0, 176, W, H), grey)
    s.text(8, 184, "LEVEL 3: THE DROWNED CRYPTS", text)
    s.text(248, 184, "62%", text)


# ---- 23 Deep Trench Commander ------------------------------------------------

@scene(23)
def deep_trench(s):
    metal = s.ramp((4, 8, 6), (24, 30, 26), n=8)
    sea = s.ramp((14, 18, 20), (30, 34, 36), n=6)
    sky = s.ramp((30, 34, 36), (46, 48, 48), n=5)
    red = s.ramp((8, 0, 0), (40, 4, 2), n=4)
    face = s.colour((40, 40, 34))
    rim = s.colour((10, 10, 8))
    needle = s.colour((60, 4, 4))
    hull = s.colour((12, 12, 14))
    text = s.colour((60, 20, 14))
    s.shade((0, 0, W, H), metal, lambda x, y: 0.3 + ((x // 40 + y // 30) % 2) * 0.05)
    for x in range(0, W, 40):
        for y in range(0, H, 30):
            s.put(x + 3, y + 3, metal[7])
    # periscope view
    cx, cy, r = 110, 76, 66
    s.ellipse((cx - r - 4, cy - r - 4, cx + r + 4, cy + r + 4), rim)

    def inside(x, y):
        return (x - cx) ** 2 + (y - cy) ** 2 < r * r
    s.shade((cx - r, cy - r, cx + r, cy), sky, lambda x, y: (y - cy + r) / r, inside)
    s.shade((cx - r, cy, cx + r, cy + r), sea, lambda x, y: 0.7 - (y - cy) / 100 + 0.1 * math.sin(x / 3 + y), inside)
    s.poly([(80, 76), (140, 76), (136, 70), (84, 70)], hull)
    s.rect((120, 60, 130, 70), hull)
    s.line([(126, 60), (126, 50)], hull)
    s.rect((96, 64, 108, 70), hull)
    s.line([(cx - r, cy), (cx + r, cy)], rim)
    s.line([(cx, cy - r), (cx, cy + r)], rim)
    for k in range(-5, 6):
        s.line([(cx + k * 10, cy - 2), (cx + k * 10, cy + 2)], rim)
    s.text(cx - 30, cy + r - 16, "BRG 047", rim)
    s.gauge(230, 40, 26, face, rim, needle, 0.4, ticks=10)
    s.text(210, 70, "DEPTH", text)
    s.text(214, 80, "18 M", face)
    # engine telegraph
    s.ellipse((246, 88, 316, 158), rim)
    s.ellipse((248, 90, 314, 156), face)
    for i, label in enumerate(["FULL", "HALF", "SLOW", "STOP"]):
        s.small(262, 100 + i * 12, label, rim if i != 2 else needle)
    s.line([(293, 128), (306, 112)], needle, 2)
    # plotting table
    s.poly_shade([(20, 160), (300, 160), (318, 200), (2, 200)], red, lambda x, y: 0.5)
    for k in range(0, 300, 16):
        s.line([(20 + k, 160), (2 + k * 1.06, 200)], red[0])
    s.line([(60, 196), (120, 178), (200, 170)], face)
    s.line([(150, 180), (210, 166)], needle)


# ---- 24 Fathom Five ----------------------------------------------------------

@scene(24)
def fathom_five(s):
    wall = s.ramp((2, 8, 10), (4, 14, 16), (8, 22, 22), (14, 30, 28), (22, 38, 34), (32, 46, 42), (44, 54, 48), n=12)
    lower = s.ramp((2, 5, 6), (6, 11, 12), (11, 17, 17), (17, 24, 22), (24, 31, 28), n=6)
    water = s.ramp((0, 6, 14), (0, 12, 22), (4, 20, 30), (10, 30, 38), (20, 42, 48), (34, 54, 56), (48, 62, 60), n=10)
    brass = s.ramp((14, 8, 2), (26, 16, 4), (38, 26, 8), (50, 38, 14), (60, 52, 26), (63, 62, 48), n=8)
    pipe = s.ramp((4, 8, 8), (12, 18, 18), (22, 30, 28), (36, 44, 40), (54, 60, 56), n=6)
    grate = s.ramp((1, 3, 4), (4, 8, 9), (9, 14, 14), (16, 22, 20), n=4)
    lamp = s.ramp((40, 34, 14), (58, 52, 28), (63, 62, 50), n=3)
    valve = s.ramp((20, 2, 2), (38, 6, 4), (54, 14, 8), (63, 36, 24), n=4)
    hazard = [s.colour((50, 42, 8)), s.colour((6, 6, 4))]
    fish = s.ramp((28, 30, 22), (44, 46, 32), (60, 60, 48), n=3)
    kelp = s.ramp((4, 14, 6), (10, 24, 10), (20, 34, 14), n=3)
    beast = s.ramp((0, 3, 8), (1, 6, 12), (3, 10, 16), n=3)
    grey = greys(s, (-2, 2, 2))
    text = s.colour((40, 63, 56))
    outline = s.colour((1, 3, 4))

    def band(ramp, v):
        return ramp[max(0, min(len(ramp) - 1, int(v * (len(ramp) - 1) + 0.5)))]

    # the wall: riveted plates, painted, lit from the lamps in the ceiling
    # and by the water-light rippling in through the portholes
    portholes = (58, 160, 262)
    for y in range(12, 132):
        for x in range(W):
            pool = max(0.0, 1 - math.hypot((x - min((110, 212), key=lambda l: abs(l - x))) / 60.0, (y - 14) / 70.0))
            if y > 101:                                    # the lower wall, a darker paint
                s.px[x, y] = band(lower, 0.5 + 0.6 * pool - 0.3 * (y - 101) / 31.0 + 0.08 * ((x // 52) % 2))
                continue
            plate = 0.3 - 0.12 * ((y - 12) / 90.0) + 0.05 * ((x // 52) % 2) + 0.7 * pool ** 1.3
            near = min(abs(x - p) for p in portholes)
            if near < 40 and 30 < y < 92:                  # the ripple of light from outside
                ripple = math.sin(x / 6.0 + 2.0 * math.sin(y / 9.0)) + math.sin(y / 4.0 - x / 15.0)
                if ripple > 1.45:
                    plate += 0.16 * (1 - near / 40.0)
            s.px[x, y] = band(wall, plate)
    for x in range(26, W, 52):                              # the seams and their rivets
        s.line([(x, 12), (x, 131)], wall[1])
        s.line([(x + 1, 12), (x + 1, 131)], wall[5])
        for y in range(18, 130, 9):
            s.put(x - 3, y, wall[7])
            s.put(x - 3, y + 1, wall[1])
            s.put(x + 4, y, wall[7])
            s.put(x + 4, y + 1, wall[1])
    s.line([(0, 100), (W, 100)], wall[1])
    s.line([(0, 101), (W, 101)], wall[6])
    # the ceiling: a duct of pipes, caged lamps
    s.rect((0, 0, W, 12), grate[1])
    for k, (y, r) in enumerate(((3, 2), (8, 3))):
        for dy in range(-r, r + 1):
            s.line([(0, y + dy), (W, y + dy)], band(pipe, 0.75 - dy / (2.0 * r) * 0.9 - 0.1 * k))
    for x in range(0, W, 40):
        s.rect((x + 16, 1, x + 19, 11), pipe[1])              # pipe clamps
    for lx in (110, 212):
        s.ellipse((lx - 6, 8, lx + 6, 18), lamp[1], outline=pipe[1])
        s.ellipse((lx - 3, 10, lx + 3, 15), lamp[2])
        s.line([(lx - 6, 13), (lx + 6, 13)], pipe[2])
        s.line([(lx, 8), (lx, 18)], pipe[2])
    # the pipe along the wall, its valve wheel
    for dy in range(-3, 4):
        s.line([(0, 112 + dy), (W, 112 + dy)], band(pipe, 0.7 - dy / 6.0 * 0.8))
    for x in range(20, W, 64):
        s.rect((x, 107, x + 4, 117), pipe[1])
        s.line([(x, 107), (x, 116)], pipe[3])
    vx, vy = 292, 112
    s.rect((vx - 2, vy - 9, vx + 3, vy), pipe[2])
    s.ellipse((vx - 9, vy - 19, vx + 9, vy - 5), valve[1], outline=outline)
    s.ellipse((vx - 6, vy - 16, vx + 6, vy - 8), wall[2])
    for a in range(0, 180, 45):
        dx, dy = math.cos(math.radians(a)) * 8, math.sin(math.radians(a)) * 6
        s.line([(vx - dx, vy - 12 - dy), (vx + dx, vy - 12 + dy)], valve[2])
    s.ellipse((vx - 2, vy - 14, vx + 2, vy - 10), valve[3])
    s.line([(vx - 8, vy - 15), (vx - 3, vy - 19)], valve[3])
    # a pressure gauge over the valve, its needle in the red
    face = s.ramp((40, 40, 34), (54, 54, 48), (62, 62, 58), n=3)
    s.ellipse((282, 74, 302, 94), brass[2], outline=outline)
    s.ellipse((285, 77, 299, 91), face[1])
    s.ellipse((286, 78, 296, 88), face[2])
    s.draw.arc((285, 77, 299, 91), 300, 360, fill=valve[2])
    s.line([(292, 84), (297, 80)], valve[1])
    s.put(292, 84, outline)
    s.line([(292, 94), (292, 102)], pipe[2])
    # the floor: a steel grating, a hazard stripe along its edge
    for y in range(132, 160):
        for x in range(W):
            bar = (x + (y - 132) // 2) % 6 == 0 or (y - 132) % 4 == 0
            s.px[x, y] = grate[2 if bar else 0] if y > 135 else (hazard[((x + y) // 4) % 2] if y < 134 else grate[3])
    # the portholes: brass rings with bolts, the sea behind, and something
    # very big going past the middle one
    for k, px in enumerate(portholes):
        cy, r = 56, 20
        s.shade((px - r, cy - r, px + r + 1, cy + r + 1), water, lambda x, y, cy=cy: 0.85 - (y - cy + 20) / 44.0 +
                (0.2 if (x * 2 + y) % 23 < 2 and y < cy else 0),
                mask=lambda x, y, px=px, cy=cy: (x - px) ** 2 + (y - cy) ** 2 < 17 * 17)
        if k == 1:
            s.poly([(px - 17, cy - 4), (px - 4, cy - 10), (px + 10, cy - 8), (px + 17, cy - 2), (px + 17, cy + 14),
                    (px - 17, cy + 12)], beast[1])
            s.poly([(px - 2, cy - 9), (px + 4, cy - 16), (px + 8, cy - 8)], beast[1])      # a fin
            s.line([(px - 17, cy + 2), (px + 17, cy + 6)], beast[2])
            s.ellipse((px - 9, cy + 1, px - 5, cy + 4), beast[0])
            s.put(px - 7, cy + 2, water[5])                                                # an eye
            for dy in (6, 9):
                s.line([(px - 14, cy + dy), (px + 14, cy + dy + 2)], beast[0])
        else:
            for fx, fy in ((px - 6, cy + 4), (px + 5, cy - 6)):
                s.poly([(fx, fy), (fx + 4, fy - 2), (fx + 6, fy), (fx + 4, fy + 2)], fish[1])
                s.line([(fx + 1, fy + 1), (fx + 5, fy)], fish[0])
                s.poly([(fx, fy), (fx - 2, fy - 2), (fx - 2, fy + 2)], fish[0])
                s.put(fx + 4, fy - 1, fish[2])
            for kx in range(px - 12, px + 13, 4):             # weed on the sea bed
                for ky in range(cy + 16 - (kx * 7) % 6, cy + 18):
                    s.put(kx + (ky % 3 == 0), ky, kelp[(ky + kx) % 3])
            s.put(px, cy + 17, kelp[2])
        for b in range(3):
            s.ellipse((px - 9 + b * 5, cy + 8 - b * 8, px - 7 + b * 5, cy + 10 - b * 8), water[6])
        for y in range(cy - r - 3, cy + r + 4):
            for x in range(px - r - 3, px + r + 4):
                d = math.hypot(x + 0.5 - px, y + 0.5 - cy)
                if 17 <= d < r + 3:
                    ring = 1 - abs(d - (r + 0.5)) / 3.5
                    lit = (-(x - px) - (y - cy)) / (d * 1.4)
                    s.px[x, y] = band(brass, 0.45 + 0.35 * lit * (1 if d > r else -1) + 0.15 * ring)
        for a in range(8):
            t = a / 8 * math.tau + 0.4
            bx, by = int(px + math.cos(t) * (r + 0.5)), int(cy + math.sin(t) * (r + 0.5))
            s.put(bx, by, brass[7])
            s.put(bx + 1, by + 1, brass[0])
    suitr = s.ramp((8, 7, 4), (18, 15, 8), (28, 24, 14), (38, 33, 20), (48, 42, 28), (58, 52, 38), n=8)
    coatr = s.ramp((16, 20, 22), (30, 36, 36), (44, 50, 50), (54, 60, 58), (63, 63, 62), n=8)
    skinr = s.ramp((18, 8, 5), (32, 18, 12), (46, 30, 22), (56, 40, 30), (63, 52, 42), n=8)
    beardr = s.ramp((14, 14, 14), (28, 28, 28), (42, 42, 40), (54, 54, 52), n=5)
    dark = s.ramp((3, 4, 6), (10, 12, 16), (20, 22, 26), (30, 32, 36), n=4)
    port = s.ramp((2, 10, 14), (8, 26, 30), (24, 46, 48), (50, 62, 60), n=5)
    # the diver: the station's new technician in her canvas suit and brass helmet
    f = Figure(s, light=(-0.5, -0.7, 0.5))
    dx, dy = 110, 154
    for side in (-1, 1):
        f.capsule((dx + side * 5, dy - 2), (dx + side * 5, dy - 20), 4.4, 5.2, suitr)
        f.slab([(dx + side * 5 - 5, dy - 4), (dx + side * 5 + 5, dy - 4), (dx + side * 5 + 6, dy + 2), (dx + side * 5 - 6, dy + 2)],
               brass, bulge=0.4, gloss=0.6)                                       # lead-soled boots
    f.slab([(dx - 12, dy - 44), (dx + 12, dy - 44), (dx + 11, dy - 16), (dx - 11, dy - 16)], suitr,
           fn=lambda x, y: (-0.2 if (x - dx) % 7 == 0 and y > dy - 40 else 0) + (-0.15 if y == dy - 30 else 0))
    f.slab([(dx - 11, dy - 24), (dx + 11, dy - 24), (dx + 11, dy - 20), (dx - 11, dy - 20)], dark, bulge=0.8)   # weight belt
    f.slab([(dx - 2, dy - 24), (dx + 3, dy - 24), (dx + 3, dy - 20), (dx - 2, dy - 20)], brass, bulge=0.5, gloss=1.0)
    f.capsule((dx - 10, dy - 40), (dx - 13, dy - 22), 3.8, 3.4, suitr)
    f.ellipsoid(dx - 13, dy - 21, 3.2, 3, dark)                                   # a rubber glove
    f.capsule((dx + 10, dy - 40), (dx + 18, dy - 28), 3.8, 3.4, suitr)            # the arm out, talking
    f.capsule((dx + 18, dy - 28), (dx + 26, dy - 33), 3.2, 3.0, suitr)
    f.ellipsoid(dx + 27, dy - 34, 3.2, 3, dark)
    f.capsule((dx + 27, dy - 36), (dx + 33, dy - 44), 1.3, 1.3, pipe, gloss=1.0)  # the wrench
    f.slab([(dx + 31, dy - 48), (dx + 37, dy - 46), (dx + 35, dy - 43), (dx + 33, dy - 45)], pipe, bulge=0.4, gloss=1.0)
    f.ellipsoid(dx, dy - 46, 16, 5, brass, gloss=0.9)                             # the breastplate
    f.ellipsoid(dx, dy - 59, 12.5, 12.5, brass, gloss=1.0)                        # the helmet
    f.ellipsoid(dx + 4, dy - 59, 6.5, 6.5, port, gloss=1.0, ambient=0.3)          # its front port
    f.ellipsoid(dx + 5, dy - 58, 3, 3.5, skinr, lo=0.1, hi=0.5)                   # her face behind the glass
    for k in range(-1, 2):
        f.line([(dx + 4 + k * 3, dy - 65), (dx + 4 + k * 3, dy - 53)], brass[2])  # the guard bars
    for k in range(10):
        a = k / 10 * math.tau
        f.pixel(dx + 4 + math.cos(a) * 7.5, dy - 59 + math.sin(a) * 7.5, brass[7 if k < 5 else 1])
    f.ellipsoid(dx - 8, dy - 62, 3, 3, port, gloss=1.0, ambient=0.3)              # the side port
    f.capsule((dx - 11, dy - 50), (dx - 16, dy - 36), 1.5, 1.5, dark)             # the air line
    for k in range(6):
        f.pixel(dx - 14 + k * 5.6, dy - 46, brass[7])                             # breastplate bolts
    f.paint(outline)
    # Dr. Nye: white coat, grey beard, spectacles, the logbook under his arm
    g = Figure(s, light=(-0.5, -0.7, 0.5))
    nx, ny = 204, 154
    for side in (-1, 1):
        g.capsule((nx + side * 4, ny - 1), (nx + side * 4, ny - 22), 3.0, 3.6, dark)
        g.ellipsoid(nx + side * 4 - 1, ny, 4, 2, dark, lo=0.0, hi=0.5)
    g.slab([(nx - 10, ny - 52), (nx + 10, ny - 52), (nx + 14, ny - 14), (nx - 14, ny - 14)], coatr,
           fn=lambda x, y: (-0.3 if x == nx - 1 else 0) + (-0.15 if (x - nx) in (-8, 8) and y > ny - 40 else 0))
    g.slab([(nx - 4, ny - 52), (nx + 3, ny - 52), (nx, ny - 40)], s.ramp((6, 14, 20), (14, 26, 34), n=3), bulge=0.4)  # shirt and tie
    g.capsule((nx - 9, ny - 48), (nx - 16, ny - 32), 3.4, 3.0, coatr)
    g.capsule((nx - 16, ny - 32), (nx - 10, ny - 27), 2.8, 2.6, coatr)
    g.slab([(nx - 18, ny - 38), (nx - 8, ny - 38), (nx - 8, ny - 24), (nx - 18, ny - 24)], valve, bulge=0.3, lo=0.1, hi=0.6)  # the logbook
    g.line([(nx - 17, ny - 36), (nx - 9, ny - 36)], lamp[1])
    g.capsule((nx + 9, ny - 48), (nx + 12, ny - 28), 3.4, 3.0, coatr)
    g.ellipsoid(nx + 12, ny - 26, 2.4, 2.6, skinr)
    g.capsule((nx, ny - 52), (nx, ny - 56), 2.6, 2.6, skinr)
    g.ellipsoid(nx, ny - 63, 7, 8.5, skinr)
    g.ellipsoid(nx, ny - 56, 6.5, 5.5, beardr, mask=lambda x, y: y > ny - 59)
    g.ellipsoid(nx + 1, ny - 69, 7, 3.5, beardr, mask=lambda x, y: y < ny - 68)
    g.ellipsoid(nx + 6, ny - 64, 2, 3.5, beardr)
    for ex in (nx - 5, nx):
        g.line([(ex - 1, ny - 64), (ex + 2, ny - 64), (ex + 2, ny - 62), (ex - 1, ny - 62)], pipe[4])   # spectacles
        g.pixel(ex + 1, ny - 63, outline)
    g.line([(nx - 2, ny - 64), (nx - 1, ny - 64)], pipe[4])
    g.line([(nx - 4, ny - 58), (nx - 1, ny - 58)], skinr[1])
    g.paint(outline)
    s.panel((0, 160, W, H), grey)
    s.text(6, 164, "\"The pressure hull won't hold, Nye.\"", text)
    s.panel((4, 176, 316, 198), grey, inset=True)

    def wrench(x, y):
        s.line([(x + 2, y + 13), (x + 11, y + 4)], pipe[3], 2)
        s.ellipse((x + 8, y, x + 14, y + 6), pipe[4])
        s.rect((x + 10, y, x + 13, y + 3), grey[3])

    def logbook(x, y):
        s.rect((x + 2, y + 1, x + 13, y + 14), valve[1])
        s.rect((x + 3, y + 2, x + 13, y + 13), valve[2])
        s.line([(x + 12, y + 2), (x + 12, y + 13)], lamp[2])
        s.rect((x + 5, y + 5, x + 10, y + 7), lamp[1])

    def patch(x, y):
        s.ellipse((x + 1, y + 2, x + 13, y + 13), dark[1])
        s.ellipse((x + 4, y + 5, x + 10, y + 10), dark[3])
        s.ellipse((x + 6, y + 6, x + 8, y + 8), dark[0])

    def torch(x, y):
        s.rect((x + 1, y + 5, x + 10, y + 10), brass[3])
        s.line([(x + 1, y + 5), (x + 10, y + 5)], brass[6])
        s.poly([(x + 10, y + 4), (x + 14, y + 2), (x + 14, y + 13), (x + 10, y + 11)], brass[4])
        s.line([(x + 14, y + 3), (x + 14, y + 12)], lamp[2])

    for i, icon in enumerate((wrench, logbook, patch, torch)):
        s.panel((8 + i * 22, 178, 28 + i * 22, 196), grey)
        icon(11 + i * 22, 180)
    s.text(112, 183, "Use wrench with valve", grey[7])


# ---- 25 Fourth & Long Football -----------------------------------------------

@scene(25)
def fourth_long(s):
    chalkboard = s.ramp((4, 12, 8), (12, 24, 16), n=5)
    chalk = s.colour((56, 58, 54))
    yellow = s.colour((60, 56, 20))
    frame = s.ramp((14, 8, 2), (40, 24, 8), n=4)
    turf = s.ramp((6, 24, 6), (16, 40, 12), n=4)
    home = s.colour((54, 10, 8))
    away = s.colour((10, 14, 50))
    grey = greys(s)
    text = s.colour((60, 60, 50))
    s.rect((0, 0, 210, H), frame[1])
    s.rect((6, 6, 204, 194), chalkboard[2])
    # smudges where earlier plays were wiped off, and a dusty chalk ledge
    for x0, y0, x1, y1 in ((14, 24, 90, 44), (120, 28, 196, 52), (30, 160, 110, 188), (150, 140, 200, 176)):
        cx, cy, rx, ry = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
        s.shade((x0, y0, x1, y1), chalkboard, lambda x, y: 0.5 + 0.5 * max(0, 1 - math.hypot((x - cx) / rx, (y - cy) / ry)),
                lambda x, y: math.hypot((x - cx) / rx, (y - cy) / ry) < 1)
    for y in (30, 34, 166, 171):
        s.line([(20 + y % 7, y), (84 + y % 5, y + 2)], chalkboard[3])
    s.shade((6, 190, 204, 194), chalkboard, lambda x, y: 0.75)
    for x in range(20, 200, 30):
        s.ellipse((x - 5, 60, x + 5, 70), None, outline=chalk)
    for x in range(20, 200, 30):
        s.line([(x - 4, 90), (x + 4, 98)], chalk, 2)
        s.line([(x + 4, 90), (x - 4, 98)], chalk, 2)
    s.line([(8, 80), (202, 80)], chalk)
    for path in ([(20, 96), (20, 130), (60, 150)], [(80, 96), (100, 160)], [(140, 96), (130, 130), (180, 170)], [(110, 100), (60, 120)]):
        for a, b in zip(path, path[1:]):
            s.line([a, b], yellow if path[0][0] == 140 else chalk, 2)
        ex, ey = path[-1]
        s.ellipse((ex - 2, ey - 2, ex + 2, ey + 2), chalk)
    s.text(12, 10, "PLAY 44 - HOOK & GO", chalk)
    s.panel((212, 0, W, 110), grey)
    s.text(220, 6, "HOME  17", home)
    s.text(220, 18, "AWAY  20", away)
    s.text(220, 36, "4TH & 9", text)
    s.text(220, 48, "ON OWN 41", text)
    s.text(220, 60, "Q4  0:48", text)
    s.text(220, 80, "TIMEOUTS", text)
    for k in range(3):
        s.rect((222 + k * 14, 92, 232 + k * 14, 100), yellow if k == 0 else grey[2])
    s.panel((212, 112, W, H), grey)
    s.rect((216, 116, 316, 196), turf[0])
    s.vgrad((216, 150, 316, 196), turf, 0.2, 0.9)
    for k in range(4):
        s.line([(220 + k * 30, 150), (210 + k * 34, 196)], chalk)
    s.person(250, 184, 26, home, home, chalk)
    s.person(276, 180, 26, away, away, chalk, facing=-1)
    s.text(220, 118, "REPLAY", yellow)


# ---- 26 Gallowglass ----------------------------------------------------------

@scene(26)
def gallowglass(s):
    sky = s.ramp((12, 6, 22), (34, 16, 34), (56, 30, 30), (62, 50, 32), n=16)
    cloud = s.ramp((20, 10, 24), (46, 24, 30), (63, 46, 36), n=6)
    sea = s.ramp((4, 6, 14), (14, 16, 28), (34, 28, 36), n=8)
    cliff = s.ramp((4, 6, 4), (14, 20, 8), (28, 36, 14), (44, 48, 24), n=10)
    rock = s.ramp((8, 8, 10), (24, 22, 24), (42, 38, 36), n=8)
    tower = s.ramp((6, 6, 10), (22, 20, 24), (40, 34, 34), (54, 44, 38), n=10)
    skin = s.ramp((14, 6, 4), (34, 18, 10), (52, 34, 22), (62, 50, 38), n=10)
    hair_red = s.ramp((14, 4, 2), (36, 12, 4), (56, 28, 10), n=6)
    hair_dark = s.ramp((2, 2, 4), (10, 8, 12), (24, 20, 26), n=5)
    kilt = s.ramp((4, 10, 4), (12, 24, 10), (24, 38, 18), (40, 50, 30), n=8)
    cloth = s.ramp((12, 2, 4), (32, 6, 8), (50, 14, 12), (62, 36, 28), n=8)
    leather = s.ramp((8, 4, 2), (22, 12, 6), (38, 24, 12), (50, 38, 22), n=7)
    wood = s.ramp((10, 6, 2), (28, 18, 8), (44, 32, 16), n=5)
    steel = s.ramp((8, 10, 14), (26, 28, 34), (46, 48, 54), (63, 63, 63), n=9)
    outline = s.colour((3, 2, 5))
    text = s.colour((63, 60, 40))
    hp = s.ramp((40, 20, 0), (63, 52, 8), (63, 63, 40), n=5)
    hp_back = s.colour((16, 4, 4))
    # dusk sky with a low sun and streaks of cloud
    s.vgrad((0, 0, W, 112), sky, 0, 1)
    s.ellipse_shade((150, 86, 178, 114), s.ramp((63, 48, 24), (63, 63, 50), n=4), lo=0.5)
    for cx, cy, w in ((60, 40, 70), (200, 58, 90), (280, 30, 50), (110, 76, 60)):
        s.shade((cx - w, cy - 4, cx + w, cy + 5), cloud,
                lambda x, y, cx=cx, cy=cy, w=w: 0.8 - abs(y - cy) / 6 - (abs(x - cx) / w) ** 2,
                mask=lambda x, y, cx=cx, cy=cy, w=w: (abs(x - cx) / w) ** 2 + ((y - cy) / 5) ** 2 < 1)
    s.vgrad((0, 100, W, 132), sea, 0.75, 0.15)
    for y in range(102, 130, 3):
        for x in range(s.rng.randrange(8), W, 17):
            s.line([(x, y), (x + 5, y)], sea[6] if abs(x - 164) < 40 else sea[4])
    # the ruined tower on its crag
    s.poly_shade([(226, 128), (236, 112), (270, 110), (282, 128)], rock, lambda x, y: 0.6 - (x - 226) / 80)
    s.poly_shade([(234, 30), (266, 36), (270, 116), (230, 116)], tower,
                 lambda x, y: 0.85 - (x - 230) / 48 + ((y // 6 + (x // 9) % 2) % 2) * 0.06)
    s.poly([(234, 30), (240, 20), (248, 32), (254, 24), (266, 36)], sky[4])
    for y in range(50, 110, 6):
        s.line([(232, y), (268, y)], tower[1])
    for y in (54, 80):
        s.rect((246, y, 252, y + 10), outline)
        s.put(248, y, tower[0])
    # the cliff top: grass falling away to rock
    s.shade((0, 126, W, H), cliff, lambda x, y: 0.75 - (y - 126) / 110 + ((x * 7 + y * 13) % 11) / 40)
    for _ in range(140):
        x, y = s.rng.randrange(W), s.rng.randrange(130, H)
        s.line([(x, y), (x + s.rng.choice((-1, 0, 1)), y - 2 - s.rng.randrange(3))], cliff[s.rng.randrange(5, 10)])
    s.shade((0, 126, W, 131), cliff, lambda x, y: 0.9)

    # ---- Tormod, the kilted axeman, facing right
    f = Figure(s)
    ax = 96
    f.capsule((ax - 8, 186), (ax - 7, 162), 3.2, 4.2, leather)          # boots
    f.capsule((ax + 9, 186), (ax + 8, 162), 3.2, 4.2, leather)
    f.capsule((ax - 7, 164), (ax - 6, 140), 4.0, 5.2, skin)             # shins and knees
    f.capsule((ax + 8, 164), (ax + 7, 140), 4.0, 5.2, skin)
    f.capsule((ax - 6, 140), (ax - 4, 120), 5.4, 6.4, skin)
    f.capsule((ax + 7, 140), (ax + 5, 120), 5.4, 6.4, skin)

    def tartan(x, y):
        return (0.18 if (x - ax) % 8 in (0, 1) else 0) + (0.14 if y % 7 in (0, 1) else 0) - 0.12
    f.slab([(ax - 15, 112), (ax + 15, 112), (ax + 18, 140), (ax - 18, 140)], kilt, fn=tartan)
    for k in range(-12, 15, 6):                                           # the pleats
        f.line([(ax + k, 122), (ax + k + (1 if k > 0 else -1), 139)], kilt[0])
    f.slab([(ax - 16, 74), (ax + 16, 74), (ax + 14, 114), (ax - 14, 114)], skin,
           fn=lambda x, y: (-0.16 if y in (90, 100) and abs(x - ax) < 9 else 0) + (-0.2 if x == ax and y > 78 else 0))
    f.slab([(ax - 15, 108), (ax + 15, 108), (ax + 15, 114), (ax - 15, 114)], leather, bulge=0.8)
    f.pixel(ax, 110, steel[7])
    f.line([(ax - 14, 76), (ax + 12, 110)], kilt[2])                       # the plaid over the shoulder
    f.line([(ax - 12, 75), (ax + 14, 109)], kilt[4])
    f.line([(ax - 10, 75), (ax + 15, 107)], kilt[2])
    # the axe arm raised behind the head, the other arm forward
    f.capsule((ax - 14, 80), (ax - 24, 62), 5.5, 4.6, skin)
    f.capsule((ax - 24, 62), (ax - 12, 44), 4.4, 3.8, skin)
    f.capsule((ax + 14, 80), (ax + 24, 96), 5.5, 4.6, skin)
    f.capsule((ax + 24, 96), (ax + 34, 86), 4.4, 3.6, skin)
    f.capsule((ax + 22, 94), (ax + 27, 97), 4.8, 4.8, leather)
    # head: hair, beard, face
    f.ellipsoid(ax + 1, 62, 8, 10, skin)
    f.ellipsoid(ax - 1, 55, 9, 6, hair_red, mask=lambda x, y: y < 57 or x < ax - 4)
    f.ellipsoid(ax + 3, 70, 6, 6, hair_red, mask=lambda x, y: y > 66)
    f.pixel(ax + 5, 61, outline)
    f.pixel(ax + 9, 64, skin[9])
    # the axe: haft from the fist up over the shoulder, a broad bearded head
    f.capsule((ax - 10, 46), (ax - 24, 30), 1.6, 1.6, wood)
    f.capsule((ax - 10, 46), (ax - 4, 54), 1.6, 1.6, wood)
    f.slab([(ax - 30, 30), (ax - 22, 22), (ax - 10, 24), (ax - 14, 38), (ax - 24, 42)], steel, gloss=0.9, bulge=0.3)
    f.line([(ax - 22, 22), (ax - 10, 24), (ax - 14, 38)], steel[8])
    # the face: brow, eye, nose, mouth in the beard
    f.line([(ax + 2, 59), (ax + 7, 58)], hair_red[1])
    f.pixel(ax + 5, 61, s.colour((58, 58, 60)))
    f.pixel(ax + 6, 61, outline)
    f.line([(ax + 8, 62), (ax + 9, 65)], skin[3])
    f.line([(ax + 5, 68), (ax + 8, 68)], hair_red[0])
    s.ellipse((ax - 22, 182, ax + 24, 190), outline)
    f.paint(outline)

    # ---- Isolt, the spearwoman, facing left in a low guard
    g = Figure(s)
    bx = 214
    g.capsule((bx + 12, 186), (bx + 10, 158), 3.0, 3.6, leather)
    g.capsule((bx - 8, 186), (bx - 4, 158), 3.0, 3.6, leather)
    g.capsule((bx + 10, 158), (bx + 6, 128), 3.8, 5.0, hair_dark)
    g.capsule((bx - 4, 158), (bx - 1, 128), 3.8, 5.0, hair_dark)
    g.slab([(bx - 12, 84), (bx + 12, 84), (bx + 16, 134), (bx - 14, 134)], cloth,
           fn=lambda x, y: -0.18 if (x - bx + y // 3) % 9 == 0 and y > 110 else 0)
    g.slab([(bx - 12, 108), (bx + 13, 108), (bx + 13, 113), (bx - 12, 113)], leather, bulge=0.8)
    g.pixel(bx, 110, steel[7])
    g.capsule((bx + 10, 88), (bx + 20, 104), 4.2, 3.4, cloth)            # the back arm
    g.capsule((bx + 20, 104), (bx + 14, 118), 3.2, 2.8, skin)
    g.capsule((bx - 10, 88), (bx - 20, 100), 4.2, 3.4, cloth)            # the front arm
    g.capsule((bx - 20, 100), (bx - 32, 106), 3.2, 2.8, skin)
    g.ellipsoid(bx + 5, 70, 10, 16, hair_dark)                            # hair falling behind
    g.ellipsoid(bx - 1, 70, 7, 9, skin)
    g.ellipsoid(bx + 1, 63, 8, 5, hair_dark, mask=lambda x, y: y < 65 or x > bx + 2)
    g.pixel(bx - 5, 69, outline)
    g.pixel(bx - 8, 72, skin[8])
    g.capsule((bx + 22, 121), (bx - 70, 97), 1.3, 1.3, wood)             # the spear
    g.slab([(bx - 84, 93), (bx - 74, 94), (bx - 66, 98), (bx - 76, 99)], steel, gloss=0.9, bulge=0.3)
    g.line([(bx - 84, 93), (bx - 66, 98)], steel[8])
    g.line([(bx - 4, 66), (bx - 8, 67)], hair_dark[0])                    # brow, eye, mouth
    g.pixel(bx - 6, 69, s.colour((58, 58, 60)))
    g.pixel(bx - 7, 69, outline)
    g.line([(bx - 6, 75), (bx - 4, 75)], cloth[2])
    s.ellipse((bx - 24, 182, bx + 26, 190), outline)
    g.paint(outline)

    # health bars, timer, names
    for x0, value in ((8, 0.7), (188, 0.45)):
        s.rect((x0, 8, x0 + 124, 18), outline)
        s.rect((x0 + 1, 9, x0 + 123, 17), text)
        s.bar((x0 + 2, 10, x0 + 122, 16), value, hp, hp_back)
    s.text(8, 22, "TORMOD", text, outline)
    s.text(272, 22, "ISOLT", text, outline)
    s.text(152, 6, "62", text, outline)
    s.text(132, 26, "ROUND 2", text, outline)


# ---- 27, 28 Glass Citadel ---------------------------------------------------

CITADEL_PARTY = (("ARIN", (44, 8, 6), (10, 6, 3)), ("SEFA", (10, 18, 48), (54, 50, 36)), ("DOV", (30, 36, 8), (26, 14, 6)))


def citadel_party(s):
    """The three heroes' colours: cloth, hair and a shared skin ramp."""
    skin = s.ramp((18, 9, 5), (36, 22, 14), (52, 36, 26), (62, 50, 40), n=5)
    party = []
    for name, cloth, hair in CITADEL_PARTY:
        party.append((name, s.ramp(tuple(c // 4 for c in cloth), cloth, tuple(min(63, c + 18) for c in cloth), n=5),
                      s.ramp(tuple(c // 3 for c in hair), hair, tuple(min(63, c + 14) for c in hair), n=4)))
    return skin, party


def citadel_portrait(s, x, y, skin, cloth, hair, outline, beard=False):
    """A small bust for the party panel, 16 pixels square."""
    f = Figure(s, light=(-0.5, -0.6, 0.6))
    f.slab([(x + 1, y + 16), (x + 4, y + 12), (x + 12, y + 12), (x + 15, y + 16)], cloth, bulge=0.9)
    f.ellipsoid(x + 8, y + 7, 4.2, 5.2, skin)
    f.ellipsoid(x + 8, y + 3.5, 4.8, 3, hair, mask=lambda px, py: py < y + 4 or abs(px - x - 8) > 3)
    if beard:
        f.ellipsoid(x + 8, y + 10.5, 3.4, 2.2, hair, mask=lambda px, py: py > y + 9)
    f.pixel(x + 6, y + 7, outline)
    f.pixel(x + 10, y + 7, outline)
    f.paint(outline)


@scene(27)
def glass_citadel_outside(s):
    sky = s.ramp((3, 3, 12), (10, 8, 24), (22, 12, 32), (38, 18, 34), (52, 28, 30), (60, 42, 26), (63, 54, 34), n=14)
    star = [s.colour((40, 40, 52)), s.colour((60, 60, 63))]
    hills = s.ramp((16, 10, 26), (24, 14, 30), (32, 20, 34), n=3)
    hills2 = s.ramp((8, 6, 16), (14, 9, 20), (20, 12, 24), n=3)
    rock = s.ramp((4, 3, 8), (10, 7, 14), (18, 12, 18), (28, 18, 20), (40, 24, 20), (52, 34, 24), n=10)
    glass = s.ramp((2, 12, 10), (6, 22, 16), (12, 34, 22), (22, 46, 30), (36, 56, 40), (52, 63, 54), n=10)
    glint = s.ramp((40, 36, 30), (56, 44, 36), (63, 58, 48), (63, 63, 60), n=4)
    lamp = s.ramp((30, 50, 30), (48, 63, 44), n=2)
    forest = s.ramp((1, 3, 4), (3, 7, 7), (6, 11, 10), (9, 16, 13), (13, 21, 16), (18, 26, 20), n=8)
    mist = s.ramp((20, 14, 28), (28, 20, 34), n=2)
    earth = s.ramp((12, 8, 6), (22, 15, 10), (32, 22, 14), (42, 30, 20), n=4)
    grey = greys(s, (-1, 2, 0))
    text = s.colour((44, 63, 50))
    outline = s.colour((1, 2, 2))
    view = 240

    def band(ramp, v):
        return ramp[max(0, min(len(ramp) - 1, int(v * (len(ramp) - 1) + 0.5)))]

    for y in range(150):
        s.rect((0, y, view, y + 1), sky[min(13, y * 14 // 126)])
    wisp = s.ramp((36, 18, 34), (50, 26, 34), (60, 38, 36), n=3)
    for cy, x0, x1, k in ((62, 10, 120, 0), (66, 30, 90, 1), (84, 140, 238, 1), (88, 170, 230, 2), (102, 0, 70, 2)):
        s.line([(x0, cy), (x1, cy)], wisp[k])                              # thin cloud in the afterglow
        s.line([(x0 + 12, cy + 1), (x1 - 16, cy + 1)], wisp[max(0, k - 1)])
    for k in range(34):
        x, y = (k * 97 + 13) % view, (k * 53 + 7) % 60
        s.put(x, y, star[1 if k % 5 == 0 else 0])
    # the far sides of the valley, violet in the dusk
    for ramp, base, amp, step in ((hills, 128, 16, 0.6), (hills2, 140, 14, 0.55)):
        heights = s.ridge(base, amp, step, 0, view)
        for x in range(view):
            top = int(heights[x])
            s.rect((x, top, x + 1, 160), band(ramp, 0.8 - (heights[min(view - 1, x + 2)] - heights[x]) * 0.4))
    # the cliff: a crag of faceted rock, lit warm from the sunset on the left
    lift = lambda pts: [(x, 160 - (160 - y) * 1.25) for x, y in pts]
    crag = [(58, 160), (66, 132), (78, 118), (88, 112), (160, 110), (172, 116), (186, 130), (198, 160)]
    s.poly(lift(crag), rock[2])
    facets = [((66, 132), (78, 118), (92, 126), (84, 150)), ((78, 118), (88, 112), (104, 116), (92, 126)),
              ((92, 126), (104, 116), (126, 122), (118, 140)), ((84, 150), (92, 126), (118, 140), (106, 160)),
              ((58, 160), (66, 132), (84, 150), (74, 160)), ((104, 116), (160, 110), (150, 124), (126, 122)),
              ((126, 122), (150, 124), (146, 146), (118, 140)), ((118, 140), (146, 146), (150, 160), (106, 160)),
              ((160, 110), (172, 116), (170, 134), (150, 124)), ((150, 124), (170, 134), (176, 160), (146, 146)),
              ((172, 116), (186, 130), (184, 150), (170, 134)), ((170, 134), (184, 150), (198, 160), (176, 160))]
    for k, quad in enumerate(facets):
        cx = sum(p[0] for p in quad) / 4
        v = 0.85 - (cx - 58) / 150 + (0.15 if k % 3 == 0 else -0.05 if k % 3 == 1 else 0)
        s.poly(lift(quad), band(rock, v))
    for x0, y0, x1, y1 in ((72, 136, 90, 128), (110, 132, 130, 130), (150, 138, 168, 142), (98, 150, 120, 150)):
        s.line(lift([(x0, y0), (x1, y1)]), rock[1])               # strata
    s.line(lift([(88, 112), (160, 110)]), rock[8])
    s.poly(lift([(84, 112), (164, 110), (168, 114), (80, 116)]), rock[6])   # the plateau's lit rim
    # the citadel: spires of green glass, each a prism of flat facets, the
    # west faces catching the last of the sun
    spires = ((122, 4, 10, 101), (104, 30, 7, 102), (141, 24, 8, 101), (91, 58, 5, 103), (155, 52, 6, 101), (113, 48, 4, 102),
              (131, 40, 5, 101))
    for sx, tip, half, base in sorted(spires, key=lambda p: p[1], reverse=True):
        shoulder = tip + half * 3
        faces = ((sx - half, sx - half // 2, 0.85), (sx - half // 2, sx, 0.6), (sx, sx + half // 2, 0.38), (sx + half // 2, sx + half, 0.2))
        for k, (a, b, v) in enumerate(faces):
            for y in range(shoulder, base):
                s.rect((a, y, b, y + 1), band(glass, v - 0.25 * (y - shoulder) / (base - shoulder) + 0.05 * ((y // 6) % 2)))
            s.poly([(a, shoulder), (b, shoulder), (sx, tip)], band(glass, v + 0.12))
        s.line([(sx - half, shoulder), (sx, tip)], glint[2])
        s.line([(sx - half, shoulder), (sx - half, base - 1)], glint[1])
        for y in range(shoulder + 6, base - 4, 9):
            s.line([(sx - half, y), (sx + half - 1, y)], glass[1])    # the ribs between panes
            s.put(sx - half + 1 + (y // 9) % max(1, half), y + 3, lamp[(y // 9) % 2])
        for y in range(shoulder + 2, base):                              # the sheen of the sunset across the glass
            for x in range(sx - half, sx + half):
                if abs((x - sx) + (y - tip) * 0.45 - half * 1.6) < 1.5:
                    s.put(x, y, glint[0] if x >= sx else glint[1])
        s.put(sx, tip, glint[3])
    # the curtain wall round the spires' feet, its gate lit from within
    for x in range(84, 166):
        merlon = 86 if (x // 4) % 2 == 0 else 88
        for y in range(merlon, 103):
            s.put(x, y, band(glass, 0.7 - (x - 84) / 110 - (0.15 if y == merlon else 0) + (0.1 if y > 99 else 0)))
    s.line([(84, 91), (165, 91)], glass[1])
    s.line([(84, 100), (165, 100)], glint[1])
    gate = s.ramp((34, 24, 10), (54, 42, 20), (63, 58, 40), n=3)
    s.shade((118, 92, 128, 101), gate, lambda x, y: 1.0 - (101 - y) / 12.0 - abs(x - 122.5) / 8.0,
            mask=lambda x, y: (x - 122.5) ** 2 / 22.0 + max(0, 96 - y) ** 2 / 16.0 <= 1)
    # the dark forest below, in ranks of pines, mist between them
    for rank, (base, size, v) in enumerate(((150, 10, 0.55), (166, 14, 0.4), (184, 18, 0.25))):
        s.rect((0, base - 4, view, base - 2), mist[1 - min(1, rank)]) if rank < 2 else None
        for k in range(-1, view // (size - 3) + 2):
            px = k * (size - 3) + (rank * 7) + ((k * 37) % 5)
            ph = size + (k * 13) % 7
            s.poly([(px, base - ph), (px - size // 2, base + 2), (px, base + 2)], band(forest, v + 0.18))
            s.poly([(px, base - ph), (px + size // 2, base + 2), (px, base + 2)], band(forest, v - 0.1))
        s.rect((0, base + 2, view, H), band(forest, v - 0.25))
    # the path up through the trees
    path = [(236, 200), (214, 190), (190, 186), (176, 178), (168, 170), (150, 166), (132, 162)]
    for (ax, ay), (bx, by) in zip(path, path[1:]):
        wdt = 1 + (ay - 160) // 8
        s.line([(ax, ay), (bx, by)], earth[1], wdt + 2)
        s.line([(ax, ay - 1), (bx, by - 1)], earth[3 if ay > 180 else 2], max(1, wdt - 1))
    # the party of three on the path
    skin, party = citadel_party(s)
    legs = s.ramp((4, 3, 2), (12, 9, 6), (22, 16, 10), n=3)
    for k, ((name, cloth, hair), (fx, fy)) in enumerate(zip(party, ((186, 187), (198, 190), (210, 193)))):
        f, hand = standing_figure(s, fx, fy, 24 + k, skin, cloth, legs, hair, outline, facing=-1, dress=(k == 1),
                                  hood=(k == 1), light=(-0.7, -0.5, 0.5))
        if k == 0:
            f.line([(hand[0], hand[1] + 2), (hand[0] - 2, hand[1] - 9)], glint[2])       # Arin's sword
        elif k == 1:
            f.line([(hand[0], hand[1] + 4), (hand[0], hand[1] - 14)], earth[3])          # Sefa's staff
            f.pixel(hand[0], hand[1] - 15, lamp[1])
        else:
            f.line([(fx + 3, fy - 22), (fx + 5, fy - 8)], earth[2])                      # Dov's bow on his back
        f.paint(outline)

    # the panel: the day and night dial, the day, the party
    s.panel((view, 0, W, H), grey)
    cx, cy, r = 280, 40, 30
    s.ellipse((cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1), grey[0])
    for y in range(cy - r, cy + r + 1):
        for x in range(cx - r, cx + r + 1):
            if (x - cx) ** 2 + (y - cy) ** 2 <= r * r:
                s.px[x, y] = sky[min(13, max(0, (y - cy + r) * 7 // r))] if y < cy else hills2[0]
    s.line([(cx - r, cy), (cx + r, cy)], grey[7])
    s.ellipse((cx - 22, cy - 6, cx - 12, cy + 4), glint[3], outline=glint[0])        # the sun, setting in the west
    s.ellipse((cx + 12, cy + 8, cx + 20, cy + 16), star[1])                          # the moon, rising
    s.ellipse((cx + 14, cy + 8, cx + 22, cy + 16), hills2[0])
    for k in range(5):
        s.put(cx - 14 + k * 7, cy + 20 - (k % 2) * 4, star[k % 2])
    s.small(254, 80, "DUSK", text)
    s.small(254, 96, "DAY 9", text)
    for i, (name, cloth, hair) in enumerate(party):
        y = 116 + i * 26
        s.panel((246, y, 314, y + 22), grey)
        s.rect((249, y + 3, 267, y + 21), hills2[0])
        citadel_portrait(s, 250, y + 4, skin, cloth, hair, outline, beard=(i == 2))
        s.small(272, y + 8, name, text)


@scene(28)
def glass_citadel_inside(s):
    floor = s.ramp((2, 8, 8), (5, 14, 13), (9, 21, 18), (14, 29, 24), (20, 37, 30), (28, 45, 38), n=8)
    wall = s.ramp((2, 8, 7), (5, 16, 12), (10, 26, 18), (18, 38, 26), (30, 50, 36), (46, 60, 50), n=10)
    dawn = s.ramp((14, 8, 16), (26, 12, 22), (40, 18, 26), (52, 28, 26), (60, 42, 28), (63, 54, 36), n=7)
    lead = s.ramp((1, 3, 3), (4, 9, 8), n=2)
    sun = s.ramp((50, 56, 44), (60, 62, 54), (63, 63, 63), n=3)
    hues = ((56, 8, 8), (60, 30, 4), (58, 56, 8), (12, 50, 12), (10, 26, 60), (36, 10, 54))
    stripes = [s.ramp(tuple(c * 5 // 10 for c in h), tuple(c * 8 // 10 for c in h), tuple(min(63, c + 14) for c in h), n=3)
               for h in hues]
    step = s.ramp((4, 12, 12), (10, 24, 22), (20, 38, 34), (34, 52, 46), (50, 62, 58), n=6)
    grey = greys(s, (-1, 2, 0))
    text = s.colour((44, 63, 50))
    outline = s.colour((1, 3, 3))
    cx, cy, size = 130, 40, 8                     # the room's back corner; a tile is 16 by 8 on screen

    def iso(u, v, h=0.0):
        """Floor coordinates (u along the left wall, v along the right, in
        tiles) and a height in pixels, to the screen."""
        return cx + (v - u) * size, cy + (u + v) * size / 2 - h

    def band(ramp, v):
        return ramp[max(0, min(len(ramp) - 1, int(v * (len(ramp) - 1) + 0.5)))]

    s.rect((0, 0, W, H), 0)
    n = 15
    # the back walls: tall panes of green glass in lead, brightest at the top
    for side in (0, 1):
        for k in range(n):
            a, b = (iso(k, 0), iso(k + 1, 0)) if side == 0 else (iso(0, k), iso(0, k + 1))
            for y in range(-80, 0, 4):
                tone = 0.7 - side * 0.25 - (y + 80) / 200.0 + (0.1 if k % 3 == 1 else 0)
                tone += 0.28 * max(0.0, 1 - abs(k - 4.5) / 3.0) * (1 - side)   # the glow round the prism window
                ramp = dawn if y < -56 else wall                            # the top panes take the colour of the dawn
                if y < -56:
                    tone = 1.0 - (y + 80) / 30.0 - side * 0.45 - 0.06 * (k % 2)
                s.poly([(a[0], a[1] + y), (b[0], b[1] + y), (b[0], b[1] + y + 4), (a[0], a[1] + y + 4)], band(ramp, tone))
            s.line([a, (a[0], a[1] - 80)], lead[0])
        for y in (-24, -56):
            p, q = (iso(0, 0), iso(n, 0)) if side == 0 else (iso(0, 0), iso(0, n))
            s.line([(p[0], p[1] + y), (q[0], q[1] + y)], lead[1])
    # the prism window in the left wall, where the morning sun comes in
    wa, wb = iso(4, 0), iso(6, 0)
    window = [(wa[0], wa[1] - 52), (wb[0], wb[1] - 52), (wb[0], wb[1] - 30), (wa[0], wa[1] - 30)]
    s.poly(window, sun[1], outline=lead[0])
    s.poly([(wa[0] + 4, wa[1] - 48), (wb[0] - 4, wb[1] - 48), (wb[0] - 4, wb[1] - 34), (wa[0] + 4, wa[1] - 34)], sun[2])
    # the floor of glass tiles, each bevelled, and the light split into its
    # colours in stripes across it
    beam = lambda u, v: (v - 0.55 * u) - 1.2           # distance across the beam, in tiles
    for u in range(n):
        for v in range(n):
            corners = [iso(u, v), iso(u, v + 1), iso(u + 1, v + 1), iso(u + 1, v)]
            tone = 0.42 + 0.14 * ((u + v) % 2) - (u + v) * 0.008
            s.poly(corners, band(floor, tone))
            s.line([corners[3], corners[0], corners[1]], band(floor, tone + 0.3))
    for y in range(cy, 170):
        for x in range(0, 262):
            u = ((y - cy) / (size / 2) - (x - cx) / size) / 2
            v = ((y - cy) / (size / 2) + (x - cx) / size) / 2
            if not (0 <= u < n and 0 <= v < n) or u < 4.6:
                continue
            d = beam(u, v)
            if 0 <= d < 3.0:
                hue = stripes[int(d * 2)]
                fu, fv = u % 1, v % 1
                edge = fu < 0.07 or fv < 0.07
                s.px[x, y] = hue[2] if edge else hue[1 if (int(u) + int(v)) % 2 else 0]
    # the beam in the air, from the window down to the floor, a veil of each colour
    for k, hue in enumerate(stripes):
        top0 = (wa[0] + 3 - k * 2.2, wa[1] - 40 + k * 1.1)
        top1 = (wa[0] + 1 - k * 2.2, wa[1] - 40 + k * 1.1 + 3)
        foot0, foot1 = iso(4.6, 1.2 + 0.55 * 4.6 + k * 0.5), iso(4.6, 1.2 + 0.55 * 4.6 + (k + 1) * 0.5)
        mask, box = s.poly_mask([top0, top1, foot1, foot0])
        for y in range(box[1], box[3]):
            for x in range(box[0], box[2]):
                if mask(x, y) and (x + y) % 2 == 0:
                    s.px[x, y] = hue[1]
    # the stairway up the right wall to a door at the top, blocks of glass
    # drawn from the top step down, each its tread, riser and end
    rise = 7
    for k in range(6, -1, -1):
        v0, h = 10 - k * 1.0, (k + 1) * rise
        top = [iso(0, v0, h), iso(0, v0 + 1, h), iso(2.6, v0 + 1, h), iso(2.6, v0, h)]
        front = [iso(2.6, v0, h), iso(2.6, v0 + 1, h), iso(2.6, v0 + 1, 0), iso(2.6, v0, 0)]
        side = [iso(0, v0 + 1, h), iso(2.6, v0 + 1, h), iso(2.6, v0 + 1, 0), iso(0, v0 + 1, 0)]
        s.poly(front, step[2], outline=lead[0])
        s.poly(side, step[1 if k % 2 else 0], outline=lead[0])
        s.poly(top, step[5 if k % 2 else 4], outline=lead[0])
        s.line([top[0], top[1]], step[5])
    door = [iso(0, 4.2, 7 * rise + 40), iso(0, 5.0, 7 * rise + 40), iso(0, 5.0, 7 * rise), iso(0, 4.2, 7 * rise)]
    s.poly(door, lead[0], outline=step[3])
    # the glass golem on guard at the stair foot: a figure of flat crystal
    # facets, a light caught inside its chest
    glassy = s.ramp((6, 16, 18), (14, 30, 32), (24, 44, 46), (36, 56, 56), (50, 63, 62), (63, 63, 63), n=12)
    core = s.ramp((40, 50, 16), (58, 63, 36), (63, 63, 60), n=3)
    gx, gy = (int(c) for c in iso(5.2, 10.6))

    def crystal(quad, lit=0.75, hi=1.0, dark=0.3):
        """A four-sided crystal piece cut in three facets: lit, highlight, shadow."""
        (ax, ay), (bx, by), (qx, qy), (dx, dy) = quad
        cuts = (0.0, 0.32, 0.5, 1.0)
        for (t0, t1), v in zip(zip(cuts, cuts[1:]), (lit, hi, dark)):
            top0 = (ax + (bx - ax) * t0, ay + (by - ay) * t0)
            top1 = (ax + (bx - ax) * t1, ay + (by - ay) * t1)
            bot1 = (dx + (qx - dx) * t1, dy + (qy - dy) * t1)
            bot0 = (dx + (qx - dx) * t0, dy + (qy - dy) * t0)
            s.poly([top0, top1, bot1, bot0], band(glassy, v))
        s.line([(ax, ay), (bx, by), (qx, qy), (dx, dy), (ax, ay)], outline)

    for side in (-1, 1):
        crystal([(gx + side * 3 - 4, gy - 24), (gx + side * 3 + 4, gy - 24), (gx + side * 5 + 4, gy), (gx + side * 5 - 4, gy)],
                0.6, 0.85, 0.25)                                           # the legs
    crystal([(gx - 10, gy - 30), (gx + 10, gy - 30), (gx + 8, gy - 22), (gx - 8, gy - 22)], 0.55, 0.8, 0.25)   # the hips
    crystal([(gx - 17, gy - 60), (gx + 17, gy - 60), (gx + 10, gy - 30), (gx - 10, gy - 30)], 0.7, 0.95, 0.3)  # the chest
    for side in (-1, 1):
        sx = gx + side * 20
        crystal([(sx - 5, gy - 62), (sx + 5, gy - 62), (sx + 4 + side * 2, gy - 40), (sx - 4 + side * 2, gy - 40)], 0.65, 0.9, 0.25)
        crystal([(sx - 4 + side * 2, gy - 40), (sx + 4 + side * 2, gy - 40), (sx + 7 + side * 1, gy - 20), (sx - 7 + side, gy - 20)],
                0.6, 1.0, 0.2)                                             # forearms and great fists
        s.poly([(sx - 3, gy - 62), (sx + side * 6, gy - 74), (sx + 4, gy - 62)], band(glassy, 0.9 if side < 0 else 0.4),
               outline=outline)                                            # a shard on each shoulder
    crystal([(gx - 7, gy - 76), (gx + 7, gy - 76), (gx + 6, gy - 62), (gx - 6, gy - 62)], 0.75, 1.0, 0.3)      # the head
    s.poly([(gx - 7, gy - 76), (gx, gy - 81), (gx + 7, gy - 76)], band(glassy, 0.85), outline=outline)
    for ex in (gx - 3, gx + 3):
        s.put(ex, gy - 70, core[2])
    s.ellipse((gx - 4, gy - 50, gx + 4, gy - 40), core[0])
    s.ellipse((gx - 2, gy - 48, gx + 2, gy - 42), core[1])
    s.put(gx - 1, gy - 46, core[2])

    # its reflection in the polished floor, faint and broken by the tiles
    mirror = s.ramp((8, 20, 20), (14, 30, 30), (22, 40, 40), (30, 50, 48), n=4)
    for y in range(gy - 24, gy):
        ry = 2 * gy - y
        for x in range(gx - 28, gx + 29):
            c = s.px[x, y]
            if c in glassy and (x + ry) % 2 == 0 and ry < 170:
                s.put(x, ry, mirror[glassy.index(c) * 4 // len(glassy)])
    # the party on the right: portraits, names and health
    s.panel((262, 0, W, H), grey)
    skin, party = citadel_party(s)
    health = s.ramp((10, 30, 10), (24, 52, 20), (44, 63, 36), n=3)
    for i, (name, cloth, hair) in enumerate(party):
        y = 6 + i * 50
        s.panel((266, y, 316, y + 46), grey)
        s.panel((281, y + 4, 301, y + 24), grey, inset=True)
        s.rect((282, y + 5, 300, y + 23), lead[1])
        citadel_portrait(s, 283, y + 7, skin, cloth, hair, outline, beard=(i == 2))
        s.small(291 - (len(name) * 7 - 1) // 2, y + 28, name, text)
        s.bar((270, y + 38, 312, y + 42), (0.9, 0.7, 0.45)[i], health, grey[0])
    s.small(268, 166, "HALL OF", text)
    s.small(268, 178, "PRISMS", text)


# ---- 29 Hawser & Crane -------------------------------------------------------

@scene(29)
def hawser_crane(s):
    water = s.ramp((4, 14, 22), (12, 26, 34), n=5)
    quay = s.ramp((20, 20, 20), (40, 38, 36), n=5)
    roofs = [s.ramp((30, 10, 6), (48, 20, 12), n=3), s.ramp((20, 24, 30), (36, 40, 46), n=3)]
    crane = s.colour((60, 48, 6))
    ship = s.colour((30, 6, 6))
    deck = s.colour((40, 40, 40))
    boxes = [s.colour((50, 12, 8)), s.colour((10, 30, 50)), s.colour((14, 40, 14)), s.colour((54, 46, 10))]
    tug = s.colour((50, 50, 46))
    text = s.colour((62, 62, 40))
    black = s.colour((2, 2, 2))
    s.shade((0, 14, W, H), water, lambda x, y: 0.5 + 0.2 * math.sin(x / 5 + y / 3) * math.sin(y / 9))
    s.shade((0, 14, W, 70), quay, lambda x, y: 0.5 + ((x // 4 + y // 4) % 7 == 0) * 0.2)
    for k in range(3):
        s.shade((40 + k * 100, 70, 80 + k * 100, 130), quay, lambda x, y: 0.5 + ((x // 4 + y // 4) % 7 == 0) * 0.2)
    for k in range(6):
        x = 10 + k * 52
        r = roofs[k % 2]
        s.rect((x, 20, x + 44, 44), r[1])
        s.line([(x, 32), (x + 43, 32)], r[2])
        s.rect((x, 44, x + 44, 46), r[0])
    for k in range(8):
        x, y = 48 + (k % 4) * 8 + (k // 4) * 100, 100 + (k // 4) * 12 - (k % 2) * 4
        s.rect((x, y, x + 7, y + 12), boxes[k % 4], outline=black)
    for x in (80, 180, 280):
        s.rect((x - 2, 52, x + 2, 74), crane)
        s.line([(x, 56), (x + 24, 84)], crane, 2)
        s.line([(x + 24, 84), (x + 24, 96)], black)
    # container ship with tugs
    s.poly([(90, 150), (250, 150), (270, 162), (250, 174), (90, 174)], ship)
    s.rect((96, 154, 240, 170), deck)
    for i in range(16):
        s.rect((100 + i * 8, 155, 107 + i * 8, 169), boxes[(i * 7) % 4], outline=black)
    s.rect((232, 152, 246, 172), tug)
    for tx, ty in ((272, 160), (80, 180)):
        s.ellipse((tx - 7, ty - 4, tx + 7, ty + 4), tug)
        s.rect((tx - 2, ty - 2, tx + 2, ty + 2), black)
    s.line([(265, 161), (270, 160)], black)
    s.rect((0, 0, W, 14), black)
    s.text(4, 3, "$ 2,384,500", text)
    s.text(200, 3, "MAR 1994", text)


# ---- 30 Hex Marshals ---------------------------------------------------------

@scene(30)
def hex_marshals(s):
    terrain = {"g": s.ramp((12, 28, 6), (22, 40, 12), n=3), "h": s.ramp((30, 26, 12), (44, 38, 20), n=3),
               "f": s.ramp((2, 16, 4), (8, 26, 8), n=3), "w": s.ramp((6, 14, 34), (12, 24, 46), n=3)}
    line = s.colour((8, 12, 6))
    banners = [s.colour((56, 10, 8)), s.colour((10, 16, 54))]
    dragon = s.colour((50, 10, 40))
    grey = greys(s, (2, 1, -1))
    text = s.colour((62, 58, 40))
    size = 12
    hexes = []
    for row in range(12):
        for col in range(13):
            cx = 12 + col * 18 + (9 if row % 2 else 0)
            cy = 10 + row * 16
            dist = abs(col - 6 - math.sin(row / 2) * 2)
            kind = "w" if dist < 0.8 else ("f" if (col * 7 + row * 3) % 5 == 0 else ("h" if (col + row * 2) % 7 == 1 else "g"))
            hexes.append((cx, cy, kind))
    for cx, cy, kind in hexes:
        pts = [(cx + size * math.cos(math.radians(a)), cy + size * math.sin(math.radians(a))) for a in range(30, 390, 60)]
        # each hex one flat colour with the same few light marks, as counters were printed
        s.poly(pts, terrain[kind][1])
        for dx, dy in ((-6, -4), (2, -6), (5, 2), (-3, 5)):
            if kind == "w":
                s.line([(cx + dx - 1, cy + dy), (cx + dx + 1, cy + dy)], terrain[kind][2])
            else:
                s.put(cx + dx, cy + dy, terrain[kind][2])
                s.put(cx + dx + 1, cy + dy - 1, terrain[kind][2])
        s.line(pts + [pts[0]], line)
        if kind == "f":
            for dx in (-4, 3):
                s.poly([(cx + dx, cy - 5), (cx + dx - 3, cy + 3), (cx + dx + 3, cy + 3)], terrain["f"][0])
        if kind == "h":
            s.line([(cx - 6, cy + 3), (cx - 1, cy - 3), (cx + 4, cy + 3)], terrain["h"][0])
    units = [(3, 4, 0, "K"), (4, 5, 0, "A"), (2, 6, 0, "K"), (9, 3, 1, "A"), (10, 5, 1, "K"), (8, 7, 1, "D")]
    for col, row, side, kind in units:
        cx = 12 + col * 18 + (9 if row % 2 else 0)
        cy = 10 + row * 16
        colour = dragon if kind == "D" else banners[side]
        s.rect((cx - 7, cy - 6, cx + 7, cy + 6), colour, outline=line)
        s.small(cx - 2, cy - 3, kind, text)
        s.line([(cx + 7, cy - 6), (cx + 7, cy - 12)], line)
        s.poly([(cx + 7, cy - 12), (cx + 13, cy - 10), (cx + 7, cy - 8)], banners[side])
    s.panel((244, 0, W, H), grey)
    s.text(250, 6, "DRAGON", dragon)
    s.rect((252, 20, 308, 64), grey[0])
    s.poly_shade([(258, 58), (270, 30), (290, 26), (304, 40), (290, 46), (280, 58)], s.ramp((20, 4, 16), (56, 16, 46), n=4), lambda x, y: 0.6)
    s.poly([(274, 34), (262, 22), (286, 30)], dragon)
    rows = [("STR", "12"), ("MOV", "6"), ("ATK", "9"), ("DEF", "4"), ("EXP", "3")]
    for i, (k, v) in enumerate(rows):
        s.small(252, 74 + i * 12, k, text)
        s.small(300 - len(v) * 7 + 7, 74 + i * 12, v, text)
    s.panel((250, 150, 312, 166), grey)
    s.small(256, 155, "MOVE", text)
    s.panel((250, 172, 312, 188), grey)
    s.small(256, 177, "ATTACK", text)


# ---- 31, 32 Hollow Moon ------------------------------------------------------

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
    from shots_toolkit import threshold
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


# ---- 33 Iron Wings Over Kessen -----------------------------------------------

def lattice_noise(s, cols, rows):
    """Smooth value noise over a coarse random lattice: f(u, v) -> -1..1,
    u and v in lattice cells."""
    grid = [[s.rng.uniform(-1, 1) for _ in range(cols + 2)] for _ in range(rows + 2)]

    def f(u, v):
        u = max(0.0, min(cols, u))
        v = max(0.0, min(rows, v))
        i, j = int(u), int(v)
        a, b = u - i, v - j
        a, b = a * a * (3 - 2 * a), b * b * (3 - 2 * b)
        top = grid[j][i] + (grid[j][i + 1] - grid[j][i]) * a
        low = grid[j + 1][i] + (grid[j + 1][i + 1] - grid[j + 1][i]) * a
        return top + (low - top) * b
    return f


@scene(33)
def iron_wings(s):
    sky = s.ramp((8, 16, 34), (22, 34, 52), (40, 48, 58), (54, 56, 60), n=16)
    snow = s.ramp((22, 26, 36), (40, 44, 52), (56, 58, 62), (63, 63, 63), n=8)
    snow_far = s.ramp((30, 36, 48), (44, 48, 56), (54, 56, 60), n=6)
    rock = s.ramp((8, 8, 10), (20, 18, 18), (32, 30, 28), (44, 42, 38), n=10)
    rock_far = s.ramp((20, 24, 34), (30, 34, 42), (40, 44, 50), n=7)
    grass = s.ramp((4, 10, 4), (10, 20, 6), (20, 30, 10), (32, 38, 16), n=10)
    grass_far = s.ramp((18, 26, 28), (26, 34, 34), (36, 42, 42), n=6)
    pine = s.ramp((2, 6, 3), (6, 14, 6), (12, 22, 10), n=4)
    road = s.ramp((14, 12, 10), (26, 24, 20), (38, 36, 30), n=4)
    roof = s.ramp((22, 6, 4), (40, 14, 8), (52, 26, 16), n=3)
    house = s.ramp((30, 28, 24), (50, 48, 42), n=3)
    stream = s.ramp((18, 26, 34), (24, 32, 40), (32, 40, 48), n=4)
    hud = s.colour((24, 63, 24))
    hud_dim = s.colour((10, 36, 10))
    horizon, focal, cam_h = 64, 150.0, 30.0
    ridge = lattice_noise(s, 24, 24)
    light = (-0.55, 0.75, -0.35)
    n_l = math.sqrt(sum(c * c for c in light))
    light = tuple(c / n_l for c in light)

    def bend(z):
        return 22 * math.sin(z / 110.0) - 10

    def height(x, z):
        off = abs(x - bend(z))
        h = max(0.0, off - 36) ** 1.15 * 0.42
        h *= 1 + 0.35 * ridge(x / 40.0 + 12, z / 40.0)
        h += 9 * ridge(x / 14.0 + 6, z / 14.0 + 3) * min(1.0, off / 40.0)
        h *= 0.3 + 0.7 * min(1.0, z / 240.0)          # the valley opens out behind us
        h += min(70.0, max(0.0, z - 460) * 0.5)                    # the valley closes at a far ridge
        return max(0.0, h)

    def project(x, y, z):
        return 160 + focal * x / z, horizon - focal * (y - cam_h) / z

    # a banded sky, bright haze at the horizon
    for y in range(horizon + 4):
        s.rect((0, y, W, y + 1), sky[min(15, y * 16 // (horizon - 18))])
    # a few flat-bottomed clouds over the far end of the valley
    cloud = s.ramp((36, 40, 50), (46, 50, 56), (56, 58, 62), (63, 63, 63), n=5)
    for cx, cy, size in ((138, 26, 0.8), (182, 18, 1.1), (226, 30, 0.6)):
        for k, (ox, oy, r) in enumerate(((0, 0, 9), (-10, 3, 6), (11, 2, 7), (5, -4, 6))):
            r *= size
            s.shade((int(cx + ox * size - r), int(cy + oy * size - r), int(cx + ox * size + r) + 1, int(cy) + 2), cloud,
                    lambda x, y, cy=cy, r=r, oy=oy * size: 0.95 - (y - (cy + oy - r)) / (2.2 * r),
                    mask=lambda x, y, ox=cx + ox * size, oy=cy + oy * size, r=r: (x - ox) ** 2 + (y - oy) ** 2 <= r * r and y <= cy + 1)
    xs = [x for x in range(-260, 261, 10)]
    zs, z = [], 10.0
    while z < 620:
        zs.append(z)
        z *= 1.075
    grid = [[height(x, z) for x in xs] for z in zs]

    def pick(h, steep, z, v):
        far = z > 260
        if h > 52 + 14 * ridge(0, z / 30.0) and steep < 1.6:
            ramp = snow_far if far else snow
        elif h > 14 or steep > 0.9:
            ramp = rock_far if far else rock
        else:
            ramp = grass_far if far else grass
        return ramp[max(0, min(len(ramp) - 1, int(v * len(ramp))))]

    def facet(p):
        (ax, ay, az), (bx, by, bz), (cx, cy, cz) = p
        ux, uy, uz = bx - ax, by - ay, bz - az
        vx, vy, vz = cx - ax, cy - ay, cz - az
        nx, ny, nz = uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx
        n = math.sqrt(nx * nx + ny * ny + nz * nz) or 1
        if ny < 0:
            nx, ny, nz = -nx, -ny, -nz
        d = max(0.0, (nx * light[0] + ny * light[1] + nz * light[2]) / n)
        steep = math.sqrt(nx * nx + nz * nz) / max(1e-6, ny)
        h = (ay + by + cy) / 3
        colour = pick(h, steep, (az + bz + cz) / 3, 0.15 + 0.85 * d)
        s.poly([project(*q) for q in p], colour)

    trucks = []
    for j in range(len(zs) - 2, -1, -1):               # far to near, the painter's way
        z0, z1 = zs[j], zs[j + 1]
        for i in range(len(xs) - 1):
            a = (xs[i], grid[j][i], z0)
            b = (xs[i + 1], grid[j][i + 1], z0)
            c = (xs[i], grid[j + 1][i], z1)
            d = (xs[i + 1], grid[j + 1][i + 1], z1)
            facet((c, d, a))
            facet((d, b, a))
        # the road along the valley floor, a village, pines on the lower slopes
        r0, r1 = bend(z0) + 4, bend(z1) + 4
        if z1 < 460:
            w0, w1 = r0 - 7 - 2 * math.sin(z0 / 40.0), r1 - 7 - 2 * math.sin(z1 / 40.0)
            s.poly([project(w0 - 1.0, 0.05, z0), project(w0 + 1.0, 0.05, z0),
                    project(w1 + 1.0, 0.05, z1), project(w1 - 1.0, 0.05, z1)],
                   stream[3] if z0 < 50 else stream[2] if z0 < 150 else stream[1] if z0 < 300 else stream[0])
            tone = road[3] if z0 < 60 else road[2] if z0 < 180 else road[1]
            s.poly([project(r0 - 2.2, 0.1, z0), project(r0 + 2.2, 0.1, z0),
                    project(r1 + 2.2, 0.1, z1), project(r1 - 2.2, 0.1, z1)], tone)
        if j % 3 == 1 and 40 < z0 < 330:
            for k in range(-9, 10):
                tx = bend(z0) + k * 11 + 5 * ridge(k + 12, j / 3.0)
                th = height(tx, z0)
                if 2 < th < 30 and abs(tx - r0) > 10:
                    bx, by = project(tx, th, z0)
                    size = max(1.0, 300.0 / z0)
                    s.poly([(bx, by - size * 2.2), (bx - size * 0.7, by), (bx, by)], pine[2])
                    s.poly([(bx, by - size * 2.2), (bx + size * 0.7, by), (bx, by)], pine[0])
        if j == 33:
            for k, (hx, hz) in enumerate(((-16, 0), (-24, 6), (-13, 12), (16, 3))):
                bx, by = project(bend(z0) + hx, 0.5, z0 + hz)
                u = 170.0 / (z0 + hz)
                s.rect((int(bx - 2 * u), int(by - 2 * u), int(bx + 2 * u) + 1, int(by) + 1), house[k % 2 + 1])
                s.poly([(bx - 2.6 * u, by - 2 * u), (bx, by - 3.6 * u), (bx + 2.6 * u, by - 2 * u)], roof[k % 3])
        if j == 27:
            trucks.append(project(r0, 0.1, z0) + (z0,))

    # the radar truck on the road ahead: cab, box body and its dish
    olive = s.ramp((8, 10, 4), (18, 22, 10), (30, 34, 18), (42, 46, 28), n=6)
    outline = s.colour((2, 3, 2))
    metal = s.ramp((8, 8, 10), (20, 20, 22), (34, 34, 36), (52, 52, 54), n=5)
    tx, ty, tz = trucks[0]
    tx, ty = int(tx), int(ty)
    f = Figure(s, light=(-0.6, -0.6, 0.5))
    f.slab([(tx - 3, ty - 9), (tx + 3, ty - 9), (tx + 4, ty - 5), (tx - 4, ty - 5)], olive, bulge=0.5, lo=0.1, hi=0.7)  # the cab
    f.slab([(tx - 6, ty - 8), (tx + 6, ty - 8), (tx + 6, ty - 1), (tx - 6, ty - 1)], olive, bulge=0.6)               # the body
    f.line([(tx - 6, ty - 4), (tx + 6, ty - 4)], olive[1])
    f.capsule((tx, ty - 8), (tx, ty - 12), 0.6, 0.6, metal, hi=0.7)
    f.ellipsoid(tx, ty - 14, 5, 2.2, metal, gloss=0.8)                        # the dish, turning
    f.line([(tx - 4, ty - 14), (tx + 4, ty - 14)], metal[1])
    f.pixel(tx, ty - 17, s.colour((63, 12, 8)))                                  # its beacon
    for wx in (tx - 5, tx - 4, tx + 4, tx + 5):
        f.pixel(wx, ty, outline)
    f.paint(outline)

    # our gunship in the chase view: long nose, stub wings with pods, the
    # tail boom running back at us, the rotor a dithered disc
    body = s.ramp((4, 6, 2), (12, 16, 6), (22, 26, 12), (32, 36, 18), (44, 46, 28), (56, 58, 40), n=8)
    glass = s.ramp((2, 4, 8), (8, 16, 24), (22, 34, 44), (48, 56, 60), n=6)
    blade = s.colour((12, 12, 12))
    gx, gy = 160, 150
    g = Figure(s, light=(-0.5, -0.7, 0.5))
    g.capsule((gx, gy + 34), (gx, gy + 8), 2.4, 4.2, body)                     # the tail boom
    g.slab([(gx - 1, gy + 28), (gx + 1, gy + 28), (gx + 1, gy + 44), (gx - 1, gy + 44)], body, bulge=0.4)   # the fin
    g.capsule((gx - 11, gy + 39), (gx + 11, gy + 39), 1.2, 1.2, metal, gloss=0.6)                          # tail rotor
    for side in (-1, 1):
        g.slab([(gx + side * 8, gy - 2), (gx + side * 26, gy + 1), (gx + side * 26, gy + 4), (gx + side * 8, gy + 5)],
               body, bulge=0.3, lo=0.1)
        for k in (15, 23):
            g.capsule((gx + side * k, gy + 5), (gx + side * k, gy - 2), 2.2, 2.2, metal, gloss=0.7)     # rocket pods
    g.ellipsoid(gx, gy - 2, 8, 11, body, gloss=0.5)                           # the fuselage, seen from behind
    for side in (-1, 1):
        g.capsule((gx + side * 6, gy - 6), (gx + side * 6, gy + 2), 3.2, 2.6, body, gloss=0.4)          # the engines
        g.ellipsoid(gx + side * 6, gy + 3, 2.2, 1.6, metal, lo=0.0, hi=0.4)                           # their exhausts
    g.ellipsoid(gx, gy - 11, 5, 4, glass, gloss=1.0, ambient=0.25,
                mask=lambda x, y: y < gy - 9)                                  # the canopy
    g.capsule((gx, gy - 12), (gx, gy - 16), 1.6, 1.6, metal)                  # the rotor mast
    g.pixel(gx - 26, gy + 2, s.colour((63, 10, 6)))                              # the navigation lights,
    g.pixel(gx + 26, gy + 2, s.colour((10, 63, 20)))                              # port and starboard
    g.paint(outline)
    for y in range(gy - 26, gy - 5):
        for x in range(gx - 80, gx + 81):
            u, v = (x - gx) / 80.0, (y - gy + 16) / 10.0
            d = u * u + v * v
            if d <= 1 and (x + y) % 2 == 0 and (d > 0.8 or (x + 3 * y) % 8 == 0):
                s.put(x, y, blade)
    for k in (-1, 1):                                                           # the blades, caught by the shutter
        s.line([(gx, gy - 16), (gx + k * 76, gy - 16 - k * 3)], metal[0])
    # the head-up display
    for k in range(-6, 7):
        hx = 160 + k * 16 - 4
        s.line([(hx, 4), (hx, 7 if k % 2 else 9)], hud)
    s.rect((146, 11, 175, 21), hud_dim)
    s.text(148, 12, "045", hud)
    s.line([(160, 9), (160, 10)], hud)
    s.text(8, 26, "SPD", hud)
    s.text(8, 36, "098", hud)
    s.text(284, 26, "ALT", hud)
    s.text(284, 36, "120", hud)
    for k in range(6):
        y = 50 + k * 12
        s.line([(300, y), (306 if k % 2 else 310, y)], hud)
        s.line([(10, y), (14 if k % 2 else 18, y)], hud)
    s.poly([(296, 66), (292, 63), (292, 69)], hud)
    box = (tx - 10, ty - 19, tx + 11, ty + 4)
    s.rect(box, None, outline=hud)
    s.text(tx - 35, ty - 29, "RADAR TRK", hud)
    s.line([(150, 100), (156, 100)], hud)
    s.line([(164, 100), (170, 100)], hud)
    s.line([(160, 92), (160, 96)], hud)
    s.text(8, 188, "GUN 640", hud)
    s.text(248, 188, "RKT 12", hud)


# ---- 34 Kingdom of Rust ------------------------------------------------------

@scene(34)
def kingdom_of_rust(s):
    sky = s.ramp((30, 16, 8), (50, 32, 16), (58, 48, 30), n=8)
    rust = s.ramp((10, 4, 2), (34, 14, 6), (50, 26, 12), n=8)
    smoke = s.ramp((20, 18, 18), (40, 36, 34), n=4)
    iron = s.ramp((8, 8, 10), (30, 30, 34), (50, 50, 54), n=6)
    brass = s.ramp((24, 16, 4), (56, 42, 12), n=4)
    grey = greys(s, (4, 1, -2))
    text = s.colour((62, 54, 36))
    red = s.colour((56, 8, 6))
    # the smoky sky and the stacks' round flanks in bands, as painted
    banded_shade(s, (0, 0, 236, 150), sky, lambda x, y: y / 149, soft=0.3)
    for k in range(14):
        x = k * 18 + s.rng.randrange(-4, 5)
        h = s.rng.randrange(40, 100)
        banded_shade(s, (x, 150 - h, x + 16, 150), rust, lambda px, py, x=x: 0.3 + (px - x) / 40, soft=0.3)
        if k % 3 == 0:
            s.rect((x + 5, 150 - h - 24, x + 10, 150 - h), rust[1])
            for j in range(5):
                banded_ellipse_shade(s, (x + 2 + j * 4, 150 - h - 34 - j * 8, x + 12 + j * 6, 150 - h - 26 - j * 8), smoke)
    for gx, gy, r in ((60, 110, 14), (150, 96, 18), (200, 126, 10)):
        s.ellipse(((gx - r), (gy - r), (gx + r), (gy + r)), rust[5], outline=rust[0])
        for k in range(8):
            a = k / 8 * math.tau
            s.rect((int(gx + math.cos(a) * r) - 2, int(gy + math.sin(a) * r) - 2, int(gx + math.cos(a) * r) + 2, int(gy + math.sin(a) * r) + 2), rust[5])
        s.ellipse((gx - 4, gy - 4, gx + 4, gy + 4), rust[0])
    # airships
    for ax, ay, sz in ((60, 30, 1.0), (170, 50, 0.6)):
        banded_ellipse_shade(s, (ax - 30 * sz, ay - 10 * sz, ax + 30 * sz, ay + 10 * sz), brass)
        s.rect((int(ax - 8 * sz), int(ay + 10 * sz), int(ax + 8 * sz), int(ay + 15 * sz)), iron[2])
    # a boilerman of the foundry patrol in the foreground: riveted iron, a firebox glowing in his chest
    kx = 192
    out = s.colour((2, 1, 1))
    iron8 = s.ramp((4, 4, 5), (14, 13, 14), (28, 26, 26), (44, 40, 38), (58, 52, 46), n=10)
    fire = s.ramp((40, 10, 0), (63, 36, 4), (63, 60, 30), n=3)
    k = BandedFigure(s, light=(-0.6, -0.6, 0.5), soft=0.3)   # iron in flat steps, as hand-shaded
    for side in (-1, 1):
        k.capsule((kx + side * 9, 150), (kx + side * 8, 124), 5.0, 6.0, iron8, gloss=0.6)
    k.slab([(kx - 20, 84), (kx + 20, 84), (kx + 16, 128), (kx - 16, 128)], iron8, gloss=0.7,
           fn=lambda x, y: 0.3 if (x - kx) % 7 == 0 and y % 7 == 0 else 0)          # rivets
    k.slab([(kx - 7, 100), (kx + 7, 100), (kx + 7, 112), (kx - 7, 112)], fire, bulge=0.4, ambient=0.8)
    for y in (103, 106, 109):
        k.line([(kx - 7, y), (kx + 7, y)], iron8[1])
    for side in (-1, 1):
        k.ellipsoid(kx + side * 22, 88, 8, 7, iron8, gloss=0.9)                        # shoulders
        k.capsule((kx + side * 24, 94), (kx + side * 27, 118), 4.5, 4.0, iron8, gloss=0.6)
    k.ellipsoid(kx + 27, 122, 4.5, 4, brass, gloss=1.0)
    k.capsule((kx - 27, 118), (kx - 42, 62), 1.6, 1.6, iron8, gloss=0.7)            # his iron pike
    k.ellipsoid(kx, 74, 11, 12, iron8, gloss=1.0)                                     # the helm
    k.slab([(kx - 8, 72), (kx + 8, 72), (kx + 8, 76), (kx - 8, 76)], fire, bulge=0.3, ambient=0.9)   # the eye slit
    for j in range(3):                                                                # the stack on his back
        k.capsule((kx + 14, 84), (kx + 16, 62), 3, 2.5, iron8)
    k.paint(out)
    for j in range(3):
        banded_ellipse_shade(s, (kx + 12 + j * 3, 50 - j * 8, kx + 22 + j * 5, 58 - j * 8), smoke)
    s.panel((236, 0, W, H), grey)
    s.text(242, 6, "TAMSIN", text)
    cx, cy = 278, 50
    for k in range(10):
        a = k / 10 * math.tau
        s.rect((int(cx + math.cos(a) * 26) - 3, int(cy + math.sin(a) * 26) - 3, int(cx + math.cos(a) * 26) + 3, int(cy + math.sin(a) * 26) + 3), brass[2])
    s.ellipse((cx - 25, cy - 25, cx + 25, cy + 25), brass[2])
    s.draw.pieslice((cx - 20, cy - 20, cx + 20, cy + 20), -90, 180, fill=red)
    s.ellipse((cx - 10, cy - 10, cx + 10, cy + 10), grey[4])
    s.small(266, 46, "HP", text)
    for i, (k, v) in enumerate([("LEVEL", "4"), ("WIT", "9"), ("GRIT", "12"), ("COIN", "48")]):
        s.small(242, 90 + i * 14, k, text)
        s.small(300, 90 + i * 14, v, brass[3])
    s.rect((0, 150, 236, H), grey[0])
    s.text(6, 156, "The foundry gates groan open.", text)
    s.text(6, 168, "A patrol of boilermen nears.", text)
    s.text(6, 184, "FIGHT   FLEE   BRIBE", brass[3])


# ---- 35 Knucklebone Alley ----------------------------------------------------

@scene(35)
def knucklebone(s):
    wall = s.ramp((4, 4, 8), (16, 14, 22), n=6)
    ground = s.ramp((2, 2, 4), (14, 14, 20), n=5)
    neon = s.ramp((30, 0, 20), (63, 20, 50), n=4)
    neon2 = s.colour((20, 60, 63))
    jacket = s.ramp((4, 4, 4), (20, 16, 14), n=3)
    skin = s.colour((50, 34, 24))
    thug = s.colour((30, 30, 12))
    jeans = s.colour((10, 14, 30))
    rain = s.colour((24, 26, 38))
    text = s.colour((63, 63, 40))
    hp = s.ramp((40, 40, 0), (63, 63, 20), n=4)
    # brick courses, the sign's glow on them in flat rings
    banded_shade(s, (0, 12, W, 140), wall, lambda x, y: 0.3 + ((x // 16 + y // 8) % 2) * 0.08
                 + max(0, 0.5 - math.hypot(x - 200, y - 40) / 120), soft=0.15)
    for y in range(12, 140, 8):
        s.line([(0, y), (W, y)], wall[0])
    s.shade((0, 140, W, H), ground, lambda x, y: 0.25 + 0.25 * ((x + y * 2) % 23 < 3))   # wet streaks, two flat tones
    # neon pawn sign
    s.rect((150, 26, 254, 52), wall[0], outline=neon[3])
    s.text(160, 30, "PAWN", neon[3])
    s.text(160, 40, "& LOAN", neon2)
    for k in range(3):
        s.ellipse((236 + 0, 28 + k * 7, 244, 34 + k * 7), None, outline=neon[2])
    # bins and a broken phone box
    for bx in (20, 44):
        s.rect((bx, 120, bx + 20, 148), s.colour((20, 24, 20)))
        s.rect((bx - 2, 116, bx + 22, 120), s.colour((30, 34, 30)))
    s.rect((270, 70, 300, 148), s.colour((40, 6, 4)))
    s.rect((274, 76, 296, 130), rain)
    s.line([(276, 80), (290, 110), (280, 126)], wall[5])
    out = s.colour((0, 0, 2))
    skin8 = s.ramp((16, 8, 4), (38, 24, 16), (56, 40, 28), (63, 52, 40), n=6)
    leather = s.ramp((2, 2, 2), (10, 8, 8), (22, 18, 16), (40, 34, 30), n=6)
    denim = s.ramp((2, 4, 12), (8, 12, 28), (20, 26, 44), n=5)
    vest = s.ramp((14, 14, 4), (28, 28, 10), (44, 44, 20), n=5)
    khaki = s.ramp((10, 10, 6), (22, 22, 14), (36, 34, 22), n=5)
    hairs = [s.ramp((2, 2, 2), (12, 10, 8), n=3), s.ramp((30, 8, 2), (54, 24, 6), n=3), s.ramp((30, 26, 16), (56, 50, 30), n=3)]
    figures = []
    # Jax the big one, Rosa the quick one, and the one with the boots, in leather jackets
    hits = []
    for i, (x, y, h, facing) in enumerate(((70, 184, 72, 1), (170, 178, 62, 1), (276, 186, 66, -1))):
        f, hand = standing_figure(s, x, y, h, skin8, leather, denim, hairs[i], out, facing=facing,
                                  arm_up="punch" if i != 2 else True, light=(0.5, -0.7, 0.5))
        figures.append(f)
        hits.append(hand)
    # the thugs in vests, closing in
    for x, y, facing in ((112, 180, -1), (206, 176, -1), (246, 182, 1)):
        f, hand = standing_figure(s, x, y, 64, skin8, vest, khaki, hairs[0], out, facing=facing,
                                  arm_up=(x == 246), light=(0.5, -0.7, 0.5))
        figures.append(f)
    for f in figures[3:] + figures[:3]:
        f.paint(out)
    for hx, hy in hits[:2]:                                          # the punches land
        for k in range(6):
            a = k / 6 * math.tau
            s.line([(hx + 3 + math.cos(a) * 3, hy + math.sin(a) * 3), (hx + 3 + math.cos(a) * 7, hy + math.sin(a) * 7)], text)
    for _ in range(140):
        x, y = s.rng.randrange(W), s.rng.randrange(12, H)
        s.line([(x, y), (x - 1, y + 4)], rain)
    s.rect((0, 0, W, 12), s.colour((2, 2, 2)))
    s.text(4, 2, "JAX", text)
    s.bar((32, 3, 112, 10), 0.8, hp, wall[0])
    s.text(124, 2, "ROSA", text)
    s.bar((160, 3, 240, 10), 0.5, hp, wall[0])
    s.text(252, 2, "CREDIT 2", text)


# ---- 36 Long Iron Golf '93 ---------------------------------------------------

@scene(36)
def long_iron(s):
    sky = s.ramp((14, 26, 50), (24, 38, 56), (38, 50, 60), (50, 58, 62), n=12)
    cloud = s.ramp((38, 44, 54), (48, 52, 58), (56, 58, 62), (63, 63, 63), n=5)
    sea = s.ramp((4, 14, 28), (8, 24, 38), (18, 36, 48), (34, 50, 58), n=8)
    head = s.ramp((14, 22, 22), (22, 30, 28), (30, 38, 34), n=4)
    sand = s.ramp((26, 20, 10), (38, 32, 18), (50, 44, 28), (58, 54, 40), (63, 60, 50), n=8)
    marram = s.ramp((14, 18, 6), (24, 30, 10), (36, 40, 16), (46, 48, 24), n=5)
    fairway = s.ramp((10, 28, 6), (16, 36, 8), (24, 44, 12), (32, 50, 16), (40, 56, 22), (48, 60, 30), n=12)
    rough = s.ramp((4, 12, 3), (8, 18, 5), (12, 24, 6), (18, 30, 8), (26, 38, 12), n=9)
    green = s.ramp((20, 46, 14), (30, 54, 20), (40, 60, 28), n=4)
    flag = s.ramp((44, 8, 4), (60, 20, 10), n=2)
    white = s.colour((62, 62, 62))
    shade = s.colour((4, 8, 10))
    horizon = 60

    def band(ramp, v):
        return ramp[max(0, min(len(ramp) - 1, int(v * (len(ramp) - 1) + 0.5)))]

    # the sky in bands, as the painted tee picture builds it, and two clouds
    for y in range(horizon):
        s.rect((0, y, W, y + 1), sky[min(11, y * 12 // horizon)])
    for cx, cy, size in ((70, 30, 1.2), (176, 18, 0.9), (128, 46, 0.6)):
        for ox, oy, r in ((0, 0, 10), (-12, 4, 7), (13, 3, 8), (5, -5, 7), (-6, -3, 6)):
            r *= size
            ox, oy = cx + ox * size, cy + oy * size
            s.shade((int(ox - r), int(oy - r), int(ox + r) + 1, int(cy + 5 * size) + 1), cloud,
                    lambda x, y, oy=oy, r=r: 1.0 - (y - (oy - r)) / (2.4 * r),
                    mask=lambda x, y, ox=ox, oy=oy, r=r: (x - ox) ** 2 + (y - oy) ** 2 <= r * r and y <= cy + 5 * size)
    # the sea, darker towards the shore, with rows of glitter
    for y in range(horizon, horizon + 22):
        s.rect((0, y, W, y + 1), sea[7 - min(7, (y - horizon) * 8 // 22)])
        if (y - horizon) % 3 == 1:
            for x in range((y * 37) % 23, W, 23 + (y - horizon)):
                s.line([(x, y), (x + 2 + (y - horizon) // 6, y)], sea[7 if y < horizon + 8 else 5])
    # a headland far off to the right, a lighthouse on it
    s.poly([(232, horizon + 1), (252, horizon - 6), (276, horizon - 9), (300, horizon - 7), (W, horizon - 4), (W, horizon + 1)], head[2])
    s.poly([(252, horizon - 6), (276, horizon - 9), (300, horizon - 7), (300, horizon + 1), (256, horizon + 1)], head[1])
    s.line([(232, horizon + 1), (W, horizon + 1)], head[0])
    s.rect((282, horizon - 17, 285, horizon - 9), white)
    s.rect((282, horizon - 14, 285, horizon - 12), flag[0])
    s.rect((282, horizon - 19, 285, horizon - 17), head[0])

    # the hole: tee at the bottom, the fairway curving away to a green
    top = horizon + 22

    def centre(t):
        return 160 - 34 * (1 - t) ** 2 + 6 * t

    for y in range(top, H):
        t = (y - top + 1) / (H - top)
        depth = 1.0 / (t + 0.04)
        cx, half = centre(t), 6 + 118 * t
        stripe = int(depth * 2.2) % 2
        for x in range(W):
            off = abs(x - cx) / half
            if y < top + 6 and off < 1.6:
                c = band(green, 0.8 - (y - top) / 8)
            elif off < 1:
                c = band(fairway, 0.25 + 0.35 * stripe + 0.25 * (1 - t) - 0.15 * off * off)
            elif off < 1.08:
                c = band(rough, 0.85 - 0.2 * t)             # the first cut
            else:
                c = band(rough, 0.6 - 0.45 * t + 0.1 * (int(depth * 2.2) % 2) - 0.1 * min(1.0, off - 1))
            s.px[x, y] = c
    # the green's flag
    gx, gy = int(centre(0.0)), top + 3
    s.line([(gx, gy - 11), (gx, gy)], white)
    s.poly([(gx + 1, gy - 11), (gx + 6, gy - 9), (gx + 1, gy - 7)], flag[1])
    s.put(gx, gy + 1, shade)
    # pot bunkers: white sand in a dark lip
    for bx, by, rx, ry in ((int(centre(0.0)) + 14, top + 6, 6, 2), (136, top + 26, 12, 4), (196, top + 44, 18, 5)):
        s.ellipse((bx - rx - 1, by - ry - 1, bx + rx + 1, by + ry + 1), rough[0])
        s.shade((bx - rx, by - ry, bx + rx + 1, by + ry + 1), sand,
                lambda x, y, by=by, ry=ry: 0.55 + 0.45 * (y - by) / max(1, ry),
                mask=lambda x, y, bx=bx, by=by, rx=rx, ry=ry: ((x - bx) / rx) ** 2 + ((y - by) / ry) ** 2 <= 1)

    def dune(x0, x1, base, height, lit_left):
        """A sand dune with marram grass along its crest, lit from the left."""
        pts = []
        for k in range(21):
            t = k / 20
            x = x0 + (x1 - x0) * t
            y = base - height * math.sin(math.pi * t) ** 0.7 * (1 + 0.12 * math.sin(t * 11 + x0))
            pts.append((x, y))
        peak = min(pts, key=lambda p: p[1])[0]
        mask, box = s.poly_mask(pts + [(x1, base), (x0, base)])
        for y in range(box[1], min(H, box[3])):
            for x in range(max(0, box[0]), min(W, box[2])):
                if mask(x, y):
                    side = (peak - x) / max(1.0, (x1 - x0) / 2)
                    v = 0.6 + (0.3 if lit_left else -0.3) * side - 0.25 * (y - box[1]) / max(1, base - box[1])
                    s.px[x, y] = band(sand, v)
        for (ax, ay), (bx, by) in zip(pts[2:-2], pts[3:-1]):
            for k in range(0, int(bx - ax) + 1, 2):
                px = int(ax + k)
                py = int(ay + (by - ay) * k / max(1, bx - ax))
                tall = 2 + (px * 7) % 4 + int(height / 12)
                s.line([(px, py + 1), (px - 1 + (px % 3), py - tall)], marram[(px // 2) % 3 + 1])
                s.put(px, py + 1, marram[0])

    for x0, x1, base, hgt in ((0, 70, top + 12, 10), (250, 320, top + 10, 9), (-20, 64, top + 40, 22),
                              (262, 340, top + 36, 20), (-40, 46, top + 86, 34), (282, 360, top + 80, 30)):
        dune(x0, x1, base, hgt, x0 > 160)
    # the tee: a square of closer-mown grass, two markers
    s.shade((112, 184, 210, H), fairway, lambda x, y: 0.95 - ((x - 112) // 14 % 2) * 0.1)
    for mx in (118, 202):
        s.ellipse((mx - 2, 187, mx + 2, 191), flag[0], outline=shade)

    # the golfer from behind at the tee, club raised at the top of the backswing
    gx = 160
    out = s.colour((2, 4, 2))
    shirt = s.ramp((14, 2, 2), (30, 4, 6), (44, 8, 10), (54, 16, 16), (62, 34, 30), n=7)
    slacks = s.ramp((12, 12, 14), (24, 24, 28), (36, 36, 40), (48, 48, 52), (60, 60, 62), n=6)
    skin = s.ramp((18, 8, 4), (34, 20, 12), (48, 32, 22), (60, 44, 32), n=5)
    hair = s.ramp((4, 3, 2), (12, 8, 4), (22, 14, 8), (32, 22, 12), n=5)
    cap = s.ramp((22, 22, 24), (42, 42, 44), (63, 63, 63), n=4)
    steel = s.ramp((20, 20, 24), (40, 40, 44), (63, 63, 63), n=4)
    for y in range(188, 198):
        for x in range(gx - 20, gx + 21):
            if ((x - gx) / 20.0) ** 2 + ((y - 193) / 5.0) ** 2 <= 1 and (x + y) % 2 == 0:
                s.put(x, y, rough[0])
    f = Figure(s, light=(-0.6, -0.6, 0.5))
    for side in (-1, 1):
        f.capsule((gx + side * 7, 189), (gx + side * 5, 150), 4.2, 5.4, slacks)
        f.ellipsoid(gx + side * 8, 191, 4.5, 2.5, cap)                                   # white golf shoes
    f.slab([(gx - 14, 112), (gx + 14, 112), (gx + 12, 152), (gx - 12, 152)], shirt,
           fn=lambda x, y: (-0.25 if x == gx + 2 and y > 116 else 0) + (-0.15 if (x - gx - y // 3) % 9 == 0 and y > 128 else 0))
    f.slab([(gx - 12, 148), (gx + 12, 148), (gx + 12, 153), (gx - 12, 153)], slacks, bulge=0.7, lo=0.0, hi=0.6)   # the belt
    f.capsule((gx, 111), (gx, 105), 3.8, 3.8, skin)
    f.ellipsoid(gx, 98, 7.5, 8.5, hair)                                                    # the back of his head
    f.ellipsoid(gx, 92, 8.5, 5, cap, gloss=0.6, mask=lambda x, y: y < 94)                   # his cap
    f.slab([(gx - 6, 93), (gx + 6, 93), (gx + 7, 95), (gx - 7, 95)], cap, bulge=0.5, lo=0.0, hi=0.5)   # its band
    for side in (-1, 1):
        f.ellipsoid(gx + side * 8, 99, 1.6, 2.6, skin)                                     # ears
    f.capsule((gx - 12, 116), (gx + 4, 106), 4.5, 4.0, shirt)                             # the left arm across
    f.capsule((gx + 4, 106), (gx + 12, 100), 3.8, 3.2, shirt)
    f.capsule((gx + 12, 116), (gx + 15, 104), 4.5, 4.0, shirt)                            # the right arm, elbow out
    f.capsule((gx + 15, 104), (gx + 13, 100), 3.6, 3.2, shirt)
    f.ellipsoid(gx + 13, 99, 3.6, 3.2, skin)
    f.capsule((gx + 13, 98), (gx + 36, 70), 1.0, 0.8, steel, gloss=1.0)                   # the club over his shoulder
    f.slab([(gx + 34, 66), (gx + 43, 68), (gx + 41, 73), (gx + 34, 73)], steel, bulge=0.4, gloss=1.0)
    f.paint(out)
    s.ellipse((gx - 2, 192, gx + 2, 196), white)

    # the swing meter arc and the wind on the left, the hole at the top right
    meter = s.ramp((10, 40, 10), (40, 56, 10), (62, 60, 10), (62, 32, 8), (62, 10, 10), n=8)
    mx, my, r = 40, 150, 30
    for k in range(41):
        a = math.radians(200 - k * 5.5)
        px, py = mx + math.cos(a) * r, my - math.sin(a) * r
        s.ellipse((px - 2.5, py - 2.5, px + 2.5, py + 2.5), meter[min(7, k * 8 // 41)], outline=out)
    for k in range(41):
        a = math.radians(200 - k * 5.5)
        px, py = mx + math.cos(a) * r, my - math.sin(a) * r
        s.ellipse((px - 1.5, py - 1.5, px + 1.5, py + 1.5), meter[min(7, k * 8 // 41)])
    a = math.radians(120)
    s.line([(mx, my), (mx + math.cos(a) * 36, my - math.sin(a) * 36)], white, 2)
    s.ellipse((mx - 2, my - 2, mx + 2, my + 2), white)
    s.text(10, 8, "WIND", white, shade)
    s.poly([(12, 28), (38, 22), (34, 28), (38, 34)], white, outline=shade)
    s.text(10, 40, "8 MPH", white, shade)
    s.text(236, 8, "HOLE 7", white, shade)
    s.text(236, 18, "PAR 4", white, shade)
    s.text(236, 28, "388 YDS", white, shade)


# ---- 37 Lowfold --------------------------------------------------------------

@scene(37)
def lowfold(s):
    from shots_toolkit import threshold
    sky = s.ramp((1, 1, 3), (4, 5, 8), (9, 10, 13), (14, 15, 17), n=6)
    brick = s.ramp((3, 2, 2), (9, 6, 5), (17, 11, 8), (27, 18, 12), (40, 28, 16), (52, 40, 22), (60, 50, 30), n=14)
    stone = s.ramp((3, 3, 3), (10, 9, 8), (20, 18, 15), (32, 29, 23), (46, 42, 32), n=8)
    setts = s.ramp((2, 2, 3), (7, 7, 8), (14, 13, 12), (24, 21, 17), (38, 32, 22), (54, 44, 26), n=10)
    fog = s.ramp((6, 7, 8), (12, 13, 14), (19, 20, 20), (27, 27, 26), (36, 34, 30), (48, 43, 32), (58, 52, 38), n=14)
    plaster = s.ramp((3, 4, 4), (9, 10, 9), (17, 18, 15), (27, 27, 22), (40, 38, 28), (52, 48, 34), n=9)
    shine = s.ramp((20, 16, 10), (32, 26, 16), (44, 36, 20), (56, 48, 28), n=4)
    wood = s.ramp((3, 2, 1), (9, 6, 3), (17, 11, 6), (28, 19, 10), n=5)
    glass = s.ramp((2, 3, 4), (7, 9, 11), (12, 13, 14), (30, 22, 10), (48, 36, 14), (60, 50, 24), n=7)
    iron = s.ramp((2, 2, 2), (8, 8, 9), (18, 18, 20), (30, 30, 32), n=4)
    flame = s.ramp((44, 28, 8), (58, 46, 18), (63, 58, 36), (63, 63, 56), n=4)
    grey = greys(s, (0, 0, 1))
    text = s.colour((50, 50, 44))
    vx, vy, focal, eye, street = 150.0, 70.0, 90.0, 1.6, 5.5
    lamp = (-4.6, 3.3, 9.0)                       # the gas lamp on the left kerb
    lantern = (-0.6, 1.5, 3.2)                    # the doctor's lantern
    top = 150

    def house(d):
        k = int(d // 4.5)
        return k, 8.2 + ((k * 7) % 3) * 0.7

    def light(px, py, pz):
        v = 0.0
        for (lx, ly, lz), power, reach in ((lamp, 1.3, 4.6), (lantern, 0.7, 2.0)):
            dist2 = (px - lx) ** 2 + (py - ly) ** 2 + (pz - lz) ** 2
            v += power / (1 + dist2 / (reach * reach))
        return v

    def haze(d, h, x, y):
        wisp = 0.12 * math.sin(y / 4.0 + 0.9 * math.sin(x / 41.0))
        return max(0.0, min(1.0, 1 - math.exp(-d / 20.0) + max(0.0, 1.0 - h) * 0.2 + wisp))

    def wall(side, d, h):
        """A house front: bricks near, windows, doors, a sill course."""
        k, roof = house(d)
        u = d - k * 4.5
        if 1.0 < u < 2.3 and (2.2 < h < 3.7 or 5.0 < h < 6.5):
            if abs(u - 1.65) < 0.05 or abs(h - 2.95) < 0.05 or abs(h - 5.75) < 0.05:
                return wood, 0.5
            lit_window = (k * 5 + side) % 4 == 2 and h > 5
            return glass, (0.5 + 0.5 * (h % 1.5) / 1.5) if lit_window else 0.2
        if 0.9 < u < 2.4 and (2.1 < h < 2.25 or 4.9 < h < 5.05):
            return stone, 0.75
        if 3.0 < u < 3.95 and h < 2.5:
            return wood, 0.55 - 0.2 * (abs(u - 3.47) > 0.4)
        if h > roof - 0.35:
            return stone, 0.6
        if d < 12 and k % 3 != 2:
            row = int(h / 0.16)
            col = int((d + (row % 2) * 0.13) / 0.26)
            mortar = h - row * 0.16 < 0.035 or (d + (row % 2) * 0.13) - col * 0.26 < 0.04
            return (stone, 0.45) if mortar else (brick, 0.5 + 0.06 * ((col * 3 + row) % 3 - 1))
        return (plaster, 0.55) if k % 3 == 2 else (brick, 0.5)

    def ground(x_world, d):
        if abs(x_world) > street - 1.2:
            if abs(abs(x_world) - (street - 1.2)) < 0.12:
                return stone, 0.85                 # the kerb
            if d < 14 and (d % 1.1 < 0.06 or (x_world % 1.1) < 0.05):
                return stone, 0.3
            return stone, 0.5
        if d < 9:
            row = int(d / 0.3)
            shift = (row % 2) * 0.17
            if d - row * 0.3 < 0.05 or (x_world + shift) % 0.34 < 0.05:
                return setts, 0.2
        return setts, 0.55

    door_box = None
    for y in range(top):
        for x in range(W):
            dx = x + 0.5 - vx
            hit = None
            if abs(dx) > 0.3:
                dw = street * focal / abs(dx)
                hw = eye - (y + 0.5 - vy) * dw / focal
                if dw < 46:
                    k, roof = house(dw)
                    chimney = (k * 3) % 4 == 1 and 0.6 < dw - k * 4.5 < 1.5
                    if 0 <= hw <= roof or (chimney and hw <= roof + 1.1):
                        hit = ("wall", dw, hw, 1 if dx > 0 else -1)
            if y + 0.5 > vy:
                dg = eye * focal / (y + 0.5 - vy)
                xg = dx * dg / focal
                if abs(xg) <= street and (hit is None or dg < hit[1]):
                    hit = ("ground", dg, 0.0, xg)
            if hit is None:
                if y < vy - 4:
                    s.px[x, y] = sky[max(0, min(5, int(5 - (vy - y) / 13)))]
                    continue
                hit = ("end", 46.0, eye - (y + 0.5 - vy) * 46 / focal, 0)
            kind, d, h, side = hit
            if kind == "wall":
                ramp, v = wall(side, d, h)
                px = side * street
                lit = light(px, h, d)
            elif kind == "ground":
                ramp, v = ground(side, d)
                lit = light(side, 0, d)
                if abs(side - lamp[0]) < 0.5 + d * 0.03 and d > lamp[2]:
                    glint = 0.5 / (1 + (side - lamp[0]) ** 2 * 4)     # the lamp's streak on the wet setts
                    if v > 0.3 and glint > 0.25:
                        ramp, v, lit = shine, 1.0, glint * 1.6 - 0.2
            else:
                ramp, v, lit = fog, 0.3, 0.0
            value = v * (0.12 + 1.35 * lit)
            mist = haze(d, h, x, y)
            if kind == "end" or mist > 0.45 + 0.1 * threshold(x, y):
                ramp, value = fog, 0.36 * mist - 0.04 + 0.8 * lit
            # the light falls off in bands, as on a 256-colour screen without dithering
            s.px[x, y] = ramp[max(0, min(len(ramp) - 1, int(value * (len(ramp) - 1) + 0.5)))]
            if kind == "wall" and side > 0 and house(d)[0] == 0 and 3.0 < d < 3.95 and h < 2.5:
                door_box = door_box or [x, y, x, y]
                door_box = [min(door_box[0], x), min(door_box[1], y), max(door_box[2], x), max(door_box[3], y)]

    # the moon behind thin cloud, low over the far end of the street
    moon = s.ramp((16, 17, 19), (30, 31, 32), (46, 46, 44), (58, 58, 54), n=4)
    for y in range(14, 31):
        for x in range(148, 166):
            r = math.hypot(x - 156.5, y - 22.5)
            if r < 8 and s.px[x, y] in sky:
                s.px[x, y] = moon[3 if r < 6 else 2] if abs(y - 24) > 1 else moon[1]
            elif r < 12 and s.px[x, y] in sky and (x + y) % 2 == 0:
                s.px[x, y] = moon[0]
    # the open doorway on the right: black inside, and something standing in it
    x0, y0, x1, y1 = door_box
    s.rect((x0 + 2, y0 + 2, x1, y1 + 1), sky[0])
    shade = s.ramp((1, 1, 2), (4, 4, 6), (10, 10, 13), n=3)
    f = Figure(s, light=(-0.9, -0.2, 0.4))
    cx, w = (x0 + x1) / 2 + 1, (x1 - x0) / 2
    f.slab([(cx - w * 0.55, y0 + 9), (cx + w * 0.45, y0 + 7), (cx + w * 0.7, y1), (cx - w * 0.75, y1)], shade, bulge=0.9,
           ambient=0.0, hi=0.8)
    f.ellipsoid(cx - w * 0.25, y0 + 7, w * 0.3, w * 0.38, shade, ambient=0.0, hi=0.7)   # a head, bowed
    f.paint()
    glint = s.colour((26, 22, 12))
    s.put(int(cx - w * 0.3), y0 + 7, glint)                                   # two points of light, no more
    s.put(int(cx - w * 0.3) + 2, y0 + 7, glint)
    # the gas lamp: an iron post and a glass lantern with its flame
    lx = vx + lamp[0] * focal / lamp[2]
    base = vy + eye * focal / lamp[2]
    ly = vy - (lamp[1] - eye) * focal / lamp[2]
    p = Figure(s, light=(0.8, -0.3, 0.5))
    p.capsule((lx, base), (lx, ly + 4), 1.0, 1.4, iron, ambient=0.3)
    p.slab([(lx - 4, ly - 6), (lx + 4, ly - 6), (lx + 3, ly + 4), (lx - 3, ly + 4)], flame, bulge=0.8, ambient=0.6, gloss=1.0)
    p.slab([(lx - 5, ly - 9), (lx + 5, ly - 9), (lx + 4, ly - 6), (lx - 4, ly - 6)], iron, bulge=0.6)
    p.line([(lx, ly - 6), (lx, ly + 4)], iron[1])
    p.paint(iron[0])
    # the doctor in the street, lantern held up towards the doorway
    out = s.colour((1, 1, 1))
    skin = s.ramp((12, 8, 6), (28, 20, 15), (44, 32, 24), (58, 44, 32), n=5)
    coat = s.ramp((3, 3, 3), (8, 7, 6), (14, 12, 10), (22, 19, 15), (32, 27, 20), (44, 36, 24), n=6)
    legs = s.ramp((2, 2, 2), (7, 6, 6), (14, 12, 11), (22, 20, 18), n=4)
    hat = s.ramp((1, 1, 1), (6, 6, 6), (14, 13, 12), (24, 22, 18), n=4)
    dr, hand = standing_figure(s, 126, 148, 58, skin, coat, legs, None, out, facing=1, hat=hat, arm_up=True,
                               light=(0.7, -0.4, 0.6))
    dr.line([(hand[0], hand[1]), (hand[0] + 1, hand[1] + 5)], out)
    dr.slab([(hand[0] - 2, hand[1] + 5), (hand[0] + 4, hand[1] + 5), (hand[0] + 4, hand[1] + 12),
             (hand[0] - 2, hand[1] + 12)], flame, bulge=0.8, ambient=0.7, gloss=1.0)
    dr.line([(hand[0] - 2, hand[1] + 5), (hand[0] + 4, hand[1] + 5)], iron[2])
    dr.line([(hand[0] - 2, hand[1] + 12), (hand[0] + 4, hand[1] + 12)], iron[2])
    bag = s.ramp((4, 2, 1), (12, 6, 3), (22, 12, 6), (34, 20, 10), n=4)
    scarf = s.ramp((12, 2, 2), (24, 5, 4), (36, 10, 8), n=3)
    dr.capsule((121, 103), (131, 104), 2.2, 2.2, scarf)                       # a scarf against the damp
    dr.slab([(112, 126), (122, 126), (123, 135), (111, 135)], bag, bulge=0.7, gloss=0.3)   # the doctor's bag
    dr.line([(114, 126), (116, 123), (118, 123), (120, 126)], bag[0])
    dr.paint(out)
    verb_bar(s, 160, ["LOOK", "TAKE", "USE", "TALK"], grey, text,
             inventory=[lambda s, x, y: lantern_icon(s, x, y, flame, iron),
                        lambda s, x, y: diary_icon(s, x, y, wood, stone)],
             label="Look at doorway")


def lantern_icon(s, x, y, flame, iron):
    s.rect((x + 4, y + 4, x + 12, y + 14), iron[1])
    s.rect((x + 5, y + 5, x + 11, y + 13), flame[1])
    s.rect((x + 7, y + 7, x + 9, y + 11), flame[3])
    s.line([(x + 5, y + 1), (x + 11, y + 1), (x + 11, y + 3), (x + 5, y + 3)], iron[3])


def diary_icon(s, x, y, wood, stone):
    s.rect((x + 3, y + 2, x + 14, y + 15), wood[2])
    s.rect((x + 4, y + 3, x + 14, y + 14), wood[3])
    s.line([(x + 13, y + 3), (x + 13, y + 14)], stone[4])
    s.rect((x + 6, y + 6, x + 11, y + 8), stone[3])


# ---- 38 Mech Siege 2050 ------------------------------------------------------

@scene(38)
def mech_siege(s):
    sky = s.ramp((40, 20, 12), (58, 40, 24), n=6)
    desert = s.ramp((26, 8, 4), (48, 20, 10), n=8)
    rock = s.ramp((12, 6, 4), (34, 18, 10), n=5)
    mech = s.ramp((10, 10, 12), (34, 36, 38), n=5)
    fire = s.ramp((50, 20, 0), (63, 60, 30), n=3)
    metal = s.ramp((4, 4, 6), (22, 24, 28), n=6)
    hud = s.colour((63, 30, 10))
    heat = s.ramp((40, 20, 0), (63, 10, 0), n=4)
    s.vgrad((0, 0, W, 80), sky, 0, 1)
    s.shade((0, 80, W, H), desert, lambda x, y: 0.4 + ((x * 3 + y * 11) % 13) / 50 + (y - 80) / 200)
    s.poly_shade([(170, 96), (200, 70), (250, 74), (270, 100)], rock, lambda x, y: 0.6 - (x - 170) / 200)
    s.poly_shade([(214, 54), (240, 54), (244, 80), (210, 80)], mech, lambda x, y: 0.6)
    s.rect((216, 46, 238, 56), mech[3])
    for k in range(3):
        x, y = 200 - k * 30, 60 - k * 8
        s.line([(x, y), (x + 10, y + 2)], fire[2], 2)
        s.ellipse((x - 4, y - 3, x + 2, y + 3), s.colour((40, 36, 34)))
    s.rect((0, 0, W, 10), metal[0])
    s.poly_shade([(0, 0), (30, 0), (50, 140), (0, 140)], metal, lambda x, y: 0.4)
    s.poly_shade([(W, 0), (W - 30, 0), (W - 50, 140), (W, 140)], metal, lambda x, y: 0.4)
    s.poly_shade([(0, 140), (W, 140), (W, H), (0, H)], metal, lambda x, y: 0.6 - (y - 140) / 100)
    s.ellipse((140, 50, 180, 90), None, outline=hud)
    s.line([(130, 70), (150, 70)], hud)
    s.line([(170, 70), (190, 70)], hud)
    s.line([(160, 40), (160, 60)], hud)
    s.rect((210, 44, 246, 84), None, outline=hud)
    s.text(206, 34, "LOCK", hud)
    s.text(60, 146, "HEAT", hud)
    s.bar((100, 146, 220, 154), 0.68, heat, metal[0])
    s.text(60, 162, "ARM  RKT-20  CAN-10  LAS", hud)
    s.text(60, 176, "SPD 54 KPH   HDG 088", hud)


# ---- 39 Mudlarks -------------------------------------------------------------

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
    # the plank laid over the creek, and the finds in the mud
    px, half = creek(134)
    s.rect((int(px - half - 5), 131, int(px + half + 6), 134), sack[2], outline=outline)
    s.line([(int(px - half - 4), 132), (int(px + half + 4), 132)], sack[1])
    for kind, fx, fy in (("coin", 118, 146), ("coin", 88, 128), ("coin", 150, 112), ("coin", 244, 156),
                         ("coin", 278, 124), ("coin", 30, 150), ("pipe", 56, 162), ("watch", 200, 160)):
        mudlarks_find(s, kind, fx, fy, gold, white, outline)

    def kit(j, t, c, sc, extra=None):
        return (skin, jackets[j], trousers[t], caps[c], scarves[sc], boot, extra or sack)

    def size(y):
        return 11 + (y - 100) * 0.15

    children = [  # x, y, facing, pose, kit, view, carry, scale
        (46, 162, 1, "dig", kit(0, 1, 0, 0, spade), "side", "spade", 1.0),
        (254, 158, -1, "stoop", kit(1, 0, 1, 1), "side", None, 1.0),
        (182, 164, 1, "run", kit(2, 1, 0, 3), "side", None, 0.76),                # the smallest, after the watch
        (180, 140, 1, "lead", kit(3, 0, 1, 0), "side", None, 1.18),               # the eldest, leading
        (163, 137, 1, "walk", kit(1, 1, 0, 2), "side", None, 1.0),
        (145, 134, 1, "stride", kit(0, 0, 1, 1), "side", None, 0.95),             # on the plank
        (127, 132, 1, "walk", kit(2, 0, 0, 0), "side", None, 0.9),
        (226, 130, 1, "block", kit(0, 1, 1, 2), "front", None, 1.0),
        (243, 104, 1, "climb", kit(3, 1, 0, 1), "back", None, 1.0),
        (100, 124, -1, "sack", kit(1, 0, 1, 3), "side", "sack", 1.0),
        (86, 116, 1, "wave", kit(2, 1, 0, 0, bronze), "front", "bell", 1.0),      # ready with the bell
        (212, 107, -1, "dig", kit(3, 0, 1, 2, spade), "side", "spade", 1.0),
        (122, 106, 1, "stoop", kit(0, 1, 0, 3), "side", None, 1.0),
        (160, 104, -1, "walk", kit(1, 0, 1, 0), "side", None, 1.0),
    ]
    for x, y, facing, pose, k, view, carry, scale in children:
        mudlark(s, x, y, size(y) * scale, facing, pose, k, outline, view, carry)
    # one swimming for a coin in the tide, and one home already, waving from the wall
    mudlark(s, 298, 140, size(140), -1, "block", kit(2, 0, 0, 1), outline, "front", water=133)
    for r in (6, 9):
        s.ellipse((298 - r, 132, 298 + r, 134), None, outline=foam)
    mudlark(s, 26, 45, 12, 1, "wave", kit(3, 1, 1, 1), outline, "front")

    # the panel: six jobs, the tide clock, the gang's count and haul
    s.panel((0, 168, W, H), grey)
    for i, job in enumerate(["DIG", "PLANK", "BLOCK", "CLIMB", "SWIM", "BELL"]):
        x0 = 1 + i * 39
        s.panel((x0, 170, x0 + 39, 198), grey, inset=(i == 1))
        s.small(x0 + (39 - (len(job) * 7 - 1) + 1) // 2, 181, job, amber if i == 1 else text)
    s.panel((235, 170, 266, 198), grey, inset=True)
    s.small(237, 172, "TIDE", text)
    cx, cy, r = 250, 189, 8
    s.ellipse((cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1), outline)
    s.ellipse((cx - r, cy - r, cx + r, cy + r), mud[4])
    s.draw.pieslice((cx - r, cy - r, cx + r, cy + r), -90, 30, fill=water[3])
    s.line([(cx, cy - r), (cx, cy + r)], outline)
    s.line([(cx, cy), (cx + 6, cy + 3)], white)
    s.put(cx, cy, outline)
    s.panel((266, 170, 319, 198), grey, inset=True)
    for row, (label, value) in enumerate((("OUT", "15"), ("HOME", "5"), ("HAUL", "23"))):
        s.small(268, 172 + row * 9, label, text)
        s.small(316 - (len(value) * 7 - 1), 172 + row * 9, value, amber)


# ---- 40 Nightfern Tower ------------------------------------------------------

@scene(40)
def nightfern(s):
    stone = s.ramp((2, 2, 6), (14, 14, 22), (26, 26, 36), n=8)
    fern = s.ramp((4, 20, 30), (20, 50, 60), (48, 63, 63), n=6)
    robe = s.ramp((12, 4, 20), (32, 12, 44), n=4)
    skin = s.colour((52, 40, 32))
    hair = s.colour((50, 30, 8))
    cat = s.colour((2, 2, 2))
    eye = s.colour((50, 60, 10))
    grey = greys(s, (0, 0, 4))
    text = s.colour((40, 63, 63))

    def glow(x, y):
        v = 0
        for fx, fy in ((40, 60), (200, 40), (120, 130), (230, 120)):
            v += 0.5 / (1 + ((x - fx) ** 2 + (y - fy) ** 2) / 1500)
        return v
    # the tower wall in blocks, the fern light falling off in bands
    banded_shade(s, (0, 0, 250, H), stone, lambda x, y: 0.1 + glow(x, y) + ((x // 12 + y // 8) % 2) * 0.04, soft=0.15)
    # spiral stair steps
    for k in range(9):
        a = k / 9 * math.pi
        x = 125 + math.cos(a) * 90
        y = 180 - k * 18
        riser, riser_box = s.poly_mask([(125, y + 3), (x, y + 1), (x, y + 8), (125, y + 10)])
        banded_shade(s, riser_box, stone, lambda px, py: 0.2 + glow(px, py) * 0.6, riser, soft=0.3)
        tread, tread_box = s.poly_mask([(125, y), (x, y - 4), (x, y + 1), (125, y + 3)])
        banded_shade(s, tread_box, stone, lambda px, py: 0.5 + glow(px, py), tread, soft=0.3)
        s.line([(125, y), (x, y - 4)], stone[7])
    for _ in range(30):
        fx, fy = s.rng.randrange(0, 250), s.rng.randrange(0, 200)
        s.shade((fx - 9, fy - 11, fx + 10, fy + 3), fern, lambda x, y: 0.1,
                mask=lambda x, y, fx=fx, fy=fy: (x + 2 * y) % 4 == 0 and math.hypot(x - fx, (y - fy + 4) * 1.3) < 8)
        for k in range(5):
            a = -math.pi / 2 + (k - 2) * 0.5
            s.line([(fx, fy), (fx + math.cos(a) * 10, fy + math.sin(a) * 10)], fern[s.rng.randrange(2, 6)])
    out = s.colour((0, 0, 2))
    robe8 = s.ramp((4, 1, 8), (12, 4, 22), (24, 10, 38), (38, 22, 52), n=8)
    skin8 = s.ramp((16, 10, 10), (36, 26, 24), (52, 42, 38), n=5)
    hair8 = s.ramp((16, 6, 2), (36, 18, 4), (52, 30, 8), n=4)
    f, hand = standing_figure(s, 127, 152, 58, skin8, robe8, None, hair8, out, facing=-1, dress=True, arm_up=True,
                              light=(0.2, 0.8, 0.6))                     # lit from the ferns below
    hx, hy = 127 - 0.5 * 58 / 60, 152 - 55 * 58 / 60
    f.slab([(hx - 12, hy - 3), (hx + 12, hy - 3), (hx + 8, hy - 6), (hx - 8, hy - 6)], robe8, bulge=0.8)   # the hat's brim
    f.slab([(hx - 6, hy - 5), (hx + 6, hy - 5), (hx + 4, hy - 18), (hx + 8, hy - 26)], robe8, bulge=0.7)   # its crooked point
    f.capsule((hand[0], hand[1] - 4), (hand[0] + 2, 152), 1.2, 1.2, s.ramp((10, 6, 2), (30, 18, 6), n=3))   # the staff
    f.ellipsoid(hand[0], hand[1] - 6, 3.5, 3.5, fern, ambient=0.9, gloss=1.0)
    f.paint(out)
    # the black cat, green-eyed, tail up
    c = Figure(s, light=(0.2, 0.8, 0.6))
    fur = s.ramp((0, 0, 2), (6, 6, 12), (16, 18, 30), n=4)
    c.ellipsoid(98, 146, 8, 5, fur, gloss=0.6)
    c.ellipsoid(90, 140, 4.5, 4, fur, gloss=0.6)
    for side in (-1, 1):
        c.slab([(90 + side * 3, 138), (90 + side * 4, 133), (90 + side * 1, 137)], fur, bulge=0.3)
    for lx in (93, 97, 101, 104):
        c.capsule((lx, 149), (lx, 153), 1.1, 1.1, fur)
    c.capsule((105, 145), (110, 136), 1.3, 1.0, fur)
    c.capsule((110, 136), (108, 128), 1.0, 0.8, fur)
    c.pixel(88, 139, eye)
    c.pixel(91, 139, eye)
    c.paint(s.colour((8, 20, 26)))
    s.panel((250, 0, W, H), grey)
    cx, cy = 285, 60
    for k, name in enumerate(["FIRE", "WIND", "FERN", "MOON", "BONE", "STAR"]):
        a = k / 6 * math.tau - math.pi / 2
        x, y = cx + math.cos(a) * 24, cy + math.sin(a) * 24
        s.ellipse((x - 8, y - 8, x + 8, y + 8), fern[k % 3 + 2] if k else fern[5], outline=grey[0])
        if name == "FERN":  # the fern rune is a little frond, not a letter
            ix, iy = int(x), int(y)
            s.line([(ix, iy + 4), (ix, iy - 4)], stone[0])
            for d in (-2, 0, 2):
                s.line([(ix - 3, iy + d - 1), (ix, iy + d + 1), (ix + 3, iy + d - 1)], stone[0])
        else:
            s.small(int(x) - 3, int(y) - 3, name[0], stone[0])
    s.small(256, 100, "MOON", text)
    s.small(256, 110, "MANA 34", text)
    s.small(256, 130, "WREN", text)
    s.small(256, 140, "HP 22/30", text)


# ---- 41 Penny Dreadful -------------------------------------------------------

@scene(41)
def penny_dreadful(s):
    sky = s.ramp((24, 26, 28), (40, 40, 40), n=5)
    house = s.ramp((12, 12, 14), (32, 30, 30), n=6)
    cobble = s.ramp((10, 10, 12), (28, 28, 28), n=5)
    awning = [s.colour((50, 10, 10)), s.colour((56, 54, 48))]
    dress = s.colour((20, 30, 20))
    boy = s.colour((30, 24, 16))
    skin = s.colour((52, 38, 30))
    paper = s.colour((56, 56, 50))
    rain = s.colour((34, 36, 40))
    grey = greys(s, (1, 1, 1))
    text = s.colour((58, 56, 44))
    s.vgrad((0, 0, W, 50), sky, 0.6, 1)
    for k in range(7):
        x = k * 48
        h = 60 + (k * 37) % 40
        s.shade((x, 20 + (80 - h), x + 46, 140), house, lambda px, py, x=x: 0.3 + ((px - x) // 6 % 2) * 0.05)
        for wy in range(30 + (80 - h), 120, 22):
            s.rect((x + 8, wy, x + 18, wy + 14), house[0])
            s.rect((x + 28, wy, x + 38, wy + 14), house[0])
        s.rect((x + 18, 18 + (80 - h), x + 24, 20 + (80 - h) + 4), house[1])
    s.shade((0, 140, W, 160), cobble, lambda x, y: 0.3 + (((x // 6) + (y // 4)) % 2) * 0.2)
    # striped awning over a stall
    for k in range(12):
        s.poly([(150 + k * 10, 96), (160 + k * 10, 96), (162 + k * 10, 108), (152 + k * 10, 108)], awning[k % 2])
    s.rect((154, 108, 268, 140), house[1])
    for k in range(5):
        s.ellipse((160 + k * 20, 120, 172 + k * 20, 130), [s.colour((50, 30, 6)), s.colour((20, 40, 10))][k % 2])
    out = s.colour((2, 2, 2))
    skinr = s.ramp((20, 10, 6), (42, 28, 20), (58, 44, 34), n=5)
    f, hand = standing_figure(s, 80, 152, 34, skinr, s.ramp((8, 8, 6), (20, 18, 14), (34, 30, 22), n=5),
                              s.ramp((6, 6, 6), (16, 15, 14), (28, 26, 22), n=4), None, out, facing=1,
                              hat=s.ramp((4, 4, 4), (14, 13, 12), (26, 24, 20), n=4), arm_up=True)
    f.slab([(hand[0] - 1, hand[1] - 4), (hand[0] + 9, hand[1] - 4), (hand[0] + 9, hand[1] + 8), (hand[0] - 1, hand[1] + 8)],
           s.ramp((34, 34, 30), (58, 58, 52), n=3), bulge=0.3)
    f.line([(hand[0] + 1, hand[1] - 1), (hand[0] + 7, hand[1] - 1)], out)
    f.line([(hand[0] + 1, hand[1] + 2), (hand[0] + 6, hand[1] + 2)], house[0])
    f.paint(out)
    s.text(50, 90, "EXTRA!", paper, house[0])
    g, hand = standing_figure(s, 210, 157, 46, skinr, s.ramp((6, 14, 10), (14, 30, 22), (28, 46, 36), (44, 56, 48), n=6),
                              None, s.ramp((14, 6, 2), (34, 18, 6), (48, 30, 12), n=4), out, facing=-1, dress=True,
                              hat=s.ramp((10, 6, 10), (24, 14, 22), (38, 26, 34), n=4), arm_up=True)
    g.slab([(hand[0] - 6, hand[1] - 3), (hand[0], hand[1] - 3), (hand[0], hand[1] + 5), (hand[0] - 6, hand[1] + 5)],
           s.ramp((40, 38, 32), (60, 58, 52), n=3), bulge=0.3)
    g.paint(out)
    for _ in range(120):
        x, y = s.rng.randrange(W), s.rng.randrange(0, 160)
        s.line([(x, y), (x - 1, y + 5)], rain)
    s.panel((0, 160, W, H), grey)
    for i, (label, draw) in enumerate([("EYE", lambda x, y: s.ellipse((x, y + 4, x + 16, y + 12), text)),
                                       ("HAND", lambda x, y: s.rect((x + 4, y, x + 12, y + 16), skin)),
                                       ("LIPS", lambda x, y: s.ellipse((x, y + 5, x + 16, y + 11), awning[0])),
                                       ("FEET", lambda x, y: s.rect((x + 2, y + 10, x + 16, y + 16), boy)),
                                       ("BOOK", lambda x, y: s.rect((x + 2, y + 2, x + 14, y + 16), paper))]):
        s.panel((6 + i * 34, 164, 36 + i * 34, 196), grey)
        draw(13 + i * 34, 168)
    s.panel((178, 164, 316, 196), grey, inset=True)
    s.text(184, 170, "Fleet Row", text)
    s.text(184, 182, "Mar. 1888", text)


# ---- 42 Red Tundra Tank Corps ------------------------------------------------

@scene(42)
def red_tundra(s):
    snow = s.ramp((34, 38, 46), (48, 52, 58), (60, 62, 63), n=8)
    ice = s.ramp((20, 30, 42), (36, 46, 56), (52, 58, 63), n=6)
    birch = s.ramp((6, 10, 6), (14, 20, 12), (26, 30, 20), n=4)
    bark = s.ramp((30, 30, 28), (60, 60, 58), n=3)
    red = s.ramp((16, 4, 2), (38, 10, 6), (56, 22, 14), (63, 44, 36), n=6)
    blue = s.ramp((4, 6, 14), (12, 18, 32), (26, 34, 50), (46, 52, 60), n=6)
    metal = s.ramp((8, 8, 10), (26, 26, 30), (44, 44, 48), n=4)
    track = s.ramp((4, 4, 4), (14, 14, 14), n=3)
    timber = s.ramp((10, 6, 4), (26, 16, 8), (40, 28, 16), n=4)
    fire = s.ramp((40, 10, 0), (60, 36, 4), (63, 60, 30), n=4)
    smoke = s.ramp((10, 10, 12), (24, 24, 26), (36, 36, 38), n=4)
    shadow = s.colour((26, 30, 40))
    outline = s.colour((2, 2, 4))
    arrow = s.colour((60, 14, 8))
    grey = greys(s)
    text = s.colour((60, 60, 54))
    # snowfield with drifts, the frozen river winding across it
    # drifts in broad bands, with wind ridges laid across them by hand
    banded_shade(s, (0, 0, 250, H), snow, lambda x, y: 0.66 + 0.16 * math.sin(x / 19.0 + y / 27.0), soft=0.15)
    for row, y in enumerate(range(8, H, 16)):
        for x in range((row % 2) * 20 + 4, 250, 40):
            s.line([(x, y + 1), (x + 4, y), (x + 10, y)], snow[7])
            s.line([(x + 3, y + 1), (x + 11, y + 1)], snow[2])
    pts = [(0, 40), (60, 60), (110, 50), (160, 90), (200, 80), (250, 120)]
    s.line(pts, snow[1], 13)
    s.line(pts, ice[1], 10)
    s.line(pts, ice[3], 6)
    s.line([(p[0], p[1] - 1) for p in pts], ice[5], 1)
    for (ax, ay), (bx, by) in zip(pts, pts[1:]):               # cracks in the ice
        for t in (0.3, 0.7):
            x, y = int(ax + (bx - ax) * t), int(ay + (by - ay) * t)
            s.line([(x - 2, y - 2), (x, y), (x + 1, y + 2)], ice[0])
    # the birch wood: pale trunks with dark marks under thin crowns
    for _ in range(70):
        x, y = s.rng.randrange(0, 130), s.rng.randrange(108, 200)
        s.ellipse((x - 1, y + 3, x + 5, y + 6), shadow)
        f = BandedFigure(s)                                    # crowns in flat steps of green
        f.ellipsoid(x, y, 4, 3.5, birch)
        f.paint(outline)
        s.line([(x, y + 2), (x, y + 5)], bark[2])
        s.put(x, y + 4, bark[0])
    # the burning village
    for k, (x, y) in enumerate(((176, 150), (192, 160), (208, 148), (222, 164), (186, 176))):
        f = Figure(s)
        f.slab([(x, y), (x + 12, y), (x + 12, y + 8), (x, y + 8)], timber, bulge=0.5)
        f.line([(x, y + 4), (x + 12, y + 4)], timber[0])
        f.paint(outline)
        if k != 3:
            s.shade((x + 1, y - 1, x + 11, y + 8), fire, lambda px, py, x=x, y=y: 0.9 - math.hypot(px - x - 6, py - y - 3) / 7,
                    mask=lambda px, py, x=x, y=y: math.hypot(px - x - 6, py - y - 3) < 5)
            for j in range(4):
                s.ellipse_shade((x + 2 + j * 4, y - 10 - j * 8, x + 10 + j * 5, y - 4 - j * 8), smoke)
    # our platoon with its orders, and the enemy column across the river
    for x, y in ((40, 20), (60, 32), (46, 44)):
        topdown_vehicle(s, x, y, red, metal, track, red, outline, shadow, 14, 10, True, 1)
        s.line([(x + 14, y + 2), (x + 32, y + 11)], arrow, 2)
        s.poly([(x + 31, y + 7), (x + 37, y + 13), (x + 29, y + 15)], arrow)
    for x, y in ((200, 30), (212, 46), (224, 22)):
        topdown_vehicle(s, x, y, blue, metal, track, blue, outline, shadow, 14, 10, True, -1)
    s.panel((250, 0, W, H), grey)
    s.small(256, 6, "1ST PLT", text)
    for i, (k, v) in enumerate([("TANKS", "3"), ("FUEL", "64"), ("AMMO", "80"), ("MORALE", "+")]):
        s.small(256, 22 + i * 12, k, text)
        s.small(314 - len(v) * 7, 22 + i * 12, v, red[2])
    s.panel((256, 180, 314, 196), grey)
    s.small(266, 185, "ORDERS", text)


# ---- 43 Rune Ravens ----------------------------------------------------------

@scene(43)
def rune_ravens(s):
    sky = s.ramp((20, 24, 30), (40, 44, 48), n=10)
    fjord = s.ramp((4, 8, 12), (12, 18, 22), (24, 30, 34), n=8)
    cliff = s.ramp((6, 8, 8), (16, 18, 18), (30, 32, 30), n=8)
    hull = s.ramp((14, 8, 4), (36, 22, 10), n=4)
    sails = [s.colour((50, 8, 6)), s.colour((56, 54, 46))]
    raven = s.colour((2, 2, 4))
    stone = s.ramp((14, 14, 12), (36, 34, 30), n=5)
    rune = s.colour((8, 8, 6))
    warriors = [s.colour(c) for c in ((40, 30, 20), (20, 30, 40), (30, 40, 20), (40, 20, 20))]
    s.vgrad((12, 12, W - 12, 90), sky, 0, 1)
    s.mountains(70, 26, cliff, rough=0.6, bottom=100)
    s.shade((12, 96, W - 12, H - 12), fjord, lambda x, y: 0.4 + 0.2 * math.sin(x / 5 + y / 2) - (y - 96) / 300)
    out = s.colour((1, 1, 2))
    hull8 = s.ramp((6, 3, 1), (18, 10, 4), (32, 20, 9), (44, 30, 14), n=7)
    sail8 = [s.ramp((18, 2, 2), (40, 6, 4), (58, 16, 12), n=4), s.ramp((30, 28, 22), (48, 46, 38), (60, 58, 52), n=4)]
    shield8 = [s.ramp((20, 16, 4), (48, 40, 10), (62, 56, 24), n=4), s.ramp((4, 8, 20), (12, 22, 44), (30, 40, 58), n=4)]
    skin8 = s.ramp((18, 10, 6), (40, 26, 18), (56, 40, 30), n=4)
    helm = s.ramp((12, 12, 14), (30, 30, 34), (54, 54, 58), n=4)
    cloth = [s.ramp(tuple(v // 3 for v in s.pal[c]), s.pal[c], tuple(min(63, v + 14) for v in s.pal[c]), n=4) for c in warriors]
    # the sail: red and white stripes, bellied by the wind, on its yard
    sf = Figure(s, light=(-0.6, -0.5, 0.6))
    for k in range(8):
        x0 = 124 + k * 9
        sf.slab([(x0, 76), (x0 + 9, 76), (x0 + 9, 130), (x0, 130)], sail8[k % 2], bulge=0.2,
                fn=lambda x, y: 0.2 * math.sin((y - 76) / 54 * math.pi) - 0.1)
    sf.capsule((118, 75), (202, 75), 1.6, 1.6, hull8)
    sf.capsule((160, 146), (160, 66), 1.6, 1.4, hull8)
    sf.paint(out)
    # the four warriors on deck, helmeted
    for k, ramp in enumerate(cloth):
        x = 112 + k * 30 + (10 if k > 1 else 0)
        f, hand = standing_figure(s, x, 148, 22, skin8, ramp, ramp, None, out, facing=1 if k < 2 else -1,
                                  hat=helm, arm_up=(k == 0))
        if k == 0:
            f.capsule(hand, (hand[0] + 2, hand[1] - 10), 0.8, 0.6, helm, gloss=0.8)      # a spear raised
        f.paint(out)
    # the longship: clinker planks, a curling prow and stern, shields along the side
    hf = Figure(s, light=(-0.6, -0.5, 0.6))
    hf.slab([(90, 144), (230, 144), (250, 126), (240, 160), (100, 164), (80, 126)], hull8, bulge=0.5,
            fn=lambda x, y: 0.12 if (y - 144) % 5 == 0 else 0)
    hf.capsule((250, 126), (254, 116), 2.2, 1.6, hull8)
    hf.capsule((80, 126), (76, 116), 2.2, 1.6, hull8)
    for k in range(6):
        hf.ellipsoid(109 + k * 22, 150, 5.5, 5.5, shield8[k % 2], gloss=0.8)
        hf.pixel(109 + k * 22, 150, helm[3])
    hf.paint(out)
    # the two ravens circling
    black = s.ramp((0, 0, 2), (6, 6, 12), (16, 18, 30), n=4)
    for rx, ry, flap in ((80, 40, 1), (220, 30, -1)):
        r = Figure(s, light=(-0.5, -0.7, 0.5))
        r.slab([(rx - 14, ry - 2 * flap), (rx - 2, ry + 2), (rx - 4, ry + 4)], black, bulge=0.3, gloss=0.6)
        r.slab([(rx + 14, ry - 2 * flap), (rx + 2, ry + 2), (rx + 4, ry + 4)], black, bulge=0.3, gloss=0.6)
        r.ellipsoid(rx, ry + 3, 3, 2.5, black, gloss=0.9)
        r.slab([(rx - 2, ry + 5), (rx + 2, ry + 5), (rx, ry + 9)], black, bulge=0.3)
        r.paint(out)
    # rune-carved stone border
    for box in ((0, 0, W, 12), (0, H - 12, W, H), (0, 0, 12, H), (W - 12, 0, W, H)):
        s.shade(box, stone, lambda x, y: 0.55 - 0.2 * ((x + 2) % 14 == 0 or (y + 2) % 14 == 0))
    for x in range(16, W - 16, 14):
        s.line([(x, 3), (x, 9)], rune)
        s.line([(x, 4), (x + 4, 6)], rune)
        s.line([(x, H - 9), (x, H - 3)], rune)
        s.line([(x + 4, H - 8), (x, H - 5)], rune)
    for y in range(16, H - 16, 14):
        s.line([(3, y), (9, y)], rune)
        s.line([(6, y), (6, y + 4)], rune)
        s.line([(W - 9, y), (W - 3, y)], rune)
        s.line([(W - 6, y), (W - 4, y + 4)], rune)


# ---- 44 Spindrift ------------------------------------------------------------

@scene(44)
def spindrift(s):
    sky = s.ramp((6, 8, 16), (14, 16, 26), (24, 28, 38), (38, 42, 50), (50, 54, 58), n=12)
    cloud = s.ramp((8, 9, 14), (16, 18, 24), (26, 28, 34), (38, 40, 46), (50, 52, 56), n=8)
    bolt = s.ramp((40, 44, 63), (58, 60, 63), (63, 63, 63), n=3)
    layers = [s.ramp((10, 16, 26), (20, 28, 38), (34, 42, 50), n=6),            # far swell, grey in the rain
              s.ramp((4, 12, 22), (10, 24, 34), (22, 38, 46), (38, 50, 56), n=7),
              s.ramp((2, 8, 18), (4, 18, 30), (12, 32, 42), (30, 48, 54), n=8),
              s.ramp((1, 4, 12), (2, 12, 24), (6, 26, 36), (18, 42, 48), (40, 56, 60), n=10)]
    foam = s.ramp((40, 50, 56), (54, 60, 62), (63, 63, 63), n=3)
    scales = s.ramp((2, 8, 6), (6, 18, 12), (12, 30, 18), (24, 42, 26), (40, 54, 36), (56, 62, 50), n=10)
    belly = s.ramp((24, 22, 6), (42, 40, 14), (58, 56, 30), n=5)
    fin = s.ramp((20, 2, 6), (44, 10, 10), (60, 26, 20), (63, 44, 36), n=5)
    white = s.ramp((14, 16, 22), (28, 30, 38), (42, 44, 50), (54, 56, 60), (63, 63, 63), n=7)
    canopy = s.ramp((2, 6, 16), (10, 26, 44), (40, 56, 63), n=4)
    stripe = s.ramp((30, 4, 4), (56, 14, 10), n=2)
    boat = s.ramp((6, 7, 9), (16, 18, 20), (28, 30, 32), (42, 44, 46), n=7)
    flash = s.ramp((63, 40, 8), (63, 60, 30), (63, 63, 56), n=3)
    crate = s.ramp((16, 8, 2), (34, 20, 8), (50, 36, 16), (60, 50, 30), n=5)
    hud = s.colour((63, 58, 24))
    hud_dim = s.colour((30, 26, 10))
    outline = s.colour((0, 2, 4))
    # the storm sky: heavy banks of cloud, and lightning far off
    banded_shade(s, (0, 10, W, 110), sky, lambda x, y: 0.05 + 0.9 * ((y - 10) / 100) ** 1.3, soft=0.5)
    for cy, amp, phase in ((18, 6, 0.0), (34, 8, 1.7), (52, 6, 3.1)):
        for x in range(W):
            bottom = cy + amp + int(amp * 0.6 * math.sin(x / 23.0 + phase) + amp * 0.4 * math.sin(x / 9.0 + phase * 2))
            for y in range(10, bottom):
                s.px[x, y] = banded_level(s, cloud, x, y, 0.15 + 0.6 * (y - cy + amp) / (2.5 * amp) + cy / 200.0, soft=0.3)
    flare = s.ramp((26, 30, 44), (40, 44, 56), (54, 56, 63), (63, 63, 63), n=4)   # the clouds lit by the bolt
    for y in range(10, 70):
        for x in range(200, 272):
            d = math.hypot(x - 236, (y - 28) * 1.6)
            if d < 30 and s.get(x, y) in cloud and cloud.index(s.get(x, y)) > 1:
                s.px[x, y] = banded_level(s, flare, x, y, cloud.index(s.get(x, y)) / 7 * 0.8 - d / 30 * 0.7, soft=0.5)
    pts = [(236, 30)]
    for dx, dy in ((-4, 8), (5, 9), (-6, 10), (3, 9), (-5, 10), (4, 12)):
        pts.append((pts[-1][0] + dx, pts[-1][1] + dy))
    s.line([(x + 1, y) for x, y in pts], bolt[0])
    s.line(pts, bolt[2])
    s.line([pts[3], (pts[3][0] + 9, pts[3][1] + 8)], bolt[1])
    # rain, slanting with the wind
    for k in range(90):
        x, y = (k * 53) % W, 12 + (k * 37) % 96
        s.line([(x, y), (x - 2, y + 6)], sky[7] if y < 60 else cloud[5])

    # the sea: four layers of swell, far to near, each with its own light and foam
    def crest(layer, x):
        base, amp, length = ((106, 2, 9.0), (114, 5, 17.0), (128, 9, 29.0), (150, 14, 43.0))[layer]
        return base - amp * (0.6 * math.sin(x / length + layer * 1.3) + 0.4 * math.sin(x / (length * 0.43) + layer))
    for layer, ramp in enumerate(layers):
        for x in range(W):
            top = int(crest(layer, x))
            slope = crest(layer, x + 1) - crest(layer, x - 1)
            for y in range(max(10, top), H):
                depth = (y - top) / (14.0 + layer * 8)
                s.px[x, y] = banded_level(s, ramp, x, y, 0.85 - depth - slope * 0.25, soft=0.35)
            if layer > 0:
                for k in range(1 + layer // 2):                       # the foam along the crest
                    if (x + k * 3 + layer) % (7 - layer) != 0:
                        s.put(x, top - 1 + k, foam[min(2, 2 - k + (slope < 0))])
    # the sea serpent rising from the nearest swell: two coils behind, the neck and head reared
    f = Figure(s, light=(-0.5, -0.7, 0.5))
    for hx, r in ((214, 18), (292, 15)):                                # the coils breaking the water
        hy = crest(3, hx) + r * 0.15
        f.ellipsoid(hx, hy, r, r * 0.8, scales, gloss=0.8, mask=lambda x, y: y < crest(3, x) + 1)
        for k in range(-2, 3):
            fx = hx + k * r * 0.35
            f.slab([(fx - 3, hy - r * 0.75 + abs(k) * 3), (fx, hy - r * 0.75 - 7 + abs(k) * 3), (fx + 3, hy - r * 0.75 + abs(k) * 3)],
                   fin, bulge=0.3)
    neck = [(250 - k * 1.6 + 10 * math.sin(k / 7.0), 180 - k * 3.0) for k in range(36)]
    for i, ((ax, ay), (bx, by)) in enumerate(zip(neck, neck[1:])):
        r = 13 - i * 0.16
        f.capsule((ax, ay), (bx, by), r, r, scales, gloss=0.6)
        f.capsule((ax - r * 0.45, ay), (bx - r * 0.45, by), r * 0.42, r * 0.42, belly, lo=0.3)
    for i in range(2, 34, 4):                                           # the crest of red fin along its back
        x, y = neck[i]
        r = 13 - i * 0.16
        f.slab([(x + r - 2, y - 4), (x + r + 6, y - 7), (x + r - 1, y + 2)], fin, bulge=0.3)
    f.px = {xy: c for xy, c in f.px.items() if xy[1] < crest(3, xy[0]) + 1}     # below the swell it is hidden
    for (x, y), c in f.px.items():                                      # rows of scales down the neck
        u, v = (x + 3 * (y // 4 % 2)) % 6, y % 4
        if c in scales and ((v == 3 and 1 <= u <= 4) or (v == 2 and u in (0, 5))):
            f.px[(x, y)] = scales[max(0, scales.index(c) - 2)]
    hx, hy = neck[-1]
    f.ellipsoid(hx - 10, hy - 2, 16, 9, scales, gloss=1.0)              # the head
    f.slab([(hx - 22, hy + 2), (hx - 40, hy - 2), (hx - 38, hy + 4), (hx - 20, hy + 8)], scales, bulge=0.6)   # upper jaw
    f.slab([(hx - 20, hy + 9), (hx - 34, hy + 14), (hx - 32, hy + 17), (hx - 14, hy + 12)], belly, bulge=0.6, lo=0.2)  # lower jaw
    f.slab([(hx - 38, hy + 4), (hx - 20, hy + 8), (hx - 14, hy + 12), (hx - 32, hy + 14)], fin, bulge=0.5, lo=0.0, hi=0.4)  # the maw
    for k in range(4):
        f.pixel(hx - 36 + k * 4, hy + 5, white[6])
        f.pixel(hx - 36 + k * 4, hy + 6, white[4])
        f.pixel(hx - 31 + k * 4, hy + 13, white[6])
    for k in range(3):                                                  # its horns, swept back
        f.capsule((hx - 4 + k * 4, hy - 8), (hx + 6 + k * 4, hy - 18 + k * 2), 1.6, 0.6, belly, gloss=0.8)
    f.slab([(hx - 21, hy - 6), (hx - 12, hy - 9), (hx - 10, hy - 6), (hx - 20, hy - 4)], scales, bulge=0.4, lo=0.0, hi=0.5)
    f.ellipsoid(hx - 16, hy - 3, 2.8, 2.0, flash, ambient=0.6, hi=0.5)  # a yellow eye under its brow, slit
    f.line([(hx - 16, hy - 5), (hx - 16, hy - 2)], outline)
    f.pixel(hx - 36, hy + 1, outline)                                   # the nostril
    f.paint(outline)
    for k in range(36):                                                 # spray where it breaks the surface
        x = (250, 214, 292)[k % 3] + (k * 7) % 36 - 18
        y = int(crest(3, x)) - 2 - (k * 5) % 7
        s.put(x, y, foam[k % 3])
    # two gunboats riding the middle swell, one firing
    for bx, firing in ((128, True), (170, False)):
        by = int(crest(1, bx)) + 1
        tilt = (crest(1, bx + 8) - crest(1, bx - 8)) / 16
        g = Figure(s, light=(-0.5, -0.7, 0.5))
        g.slab([(bx - 15, by - 4 - tilt * -15), (bx + 15, by - 4 - tilt * 15), (bx + 11, by + 2), (bx - 12, by + 2)], boat, bulge=0.5)
        g.slab([(bx - 6, by - 10), (bx + 4, by - 10), (bx + 5, by - 4), (bx - 6, by - 4)], boat, bulge=0.7, gloss=0.5)
        g.capsule((bx - 8, by - 7), (bx - 17, by - 11), 0.9, 0.9, boat, gloss=0.6)
        g.pixel(bx + 2, by - 8, canopy[2])
        g.paint(outline)
        if firing:
            s.ellipse((bx - 22, by - 14, bx - 17, by - 9), flash[1], outline=flash[0])
            for k in range(3):
                s.put(bx - 30 - k * 8, by - 14 - k * 3, flash[1])
    # a homing torpedo running under the near swell towards the serpent, its bubbles behind
    murk = s.ramp((4, 14, 20), (12, 26, 32), (24, 40, 44), n=3)          # steel seen through green water
    tx, ty = 150, 176
    t = Figure(s, light=(-0.3, -0.9, 0.4))
    t.capsule((tx - 10, ty), (tx + 8, ty - 2), 2.2, 2.0, murk, gloss=0.6)
    t.paint(layers[3][0])
    for k in range(9):
        s.put(tx - 14 - k * 5, ty + 1 + (k % 2), foam[0] if k < 4 else layers[3][5])
    # a weapons crate bobbing on the swell
    cx = 96
    cy = int(crest(2, cx)) - 2
    c = Figure(s, light=(-0.5, -0.7, 0.5))
    c.slab([(cx - 5, cy - 5), (cx + 5, cy - 6), (cx + 6, cy + 3), (cx - 4, cy + 4)], crate, bulge=0.4)
    c.line([(cx - 4, cy - 4), (cx + 5, cy + 3)], crate[0])
    c.line([(cx + 4, cy - 5), (cx - 3, cy + 3)], crate[0])
    c.paint(outline)
    # the fighter: a white float-plane jet skimming the waves, its wake and its spread shot
    px, py = 56, 88
    p = Figure(s, light=(-0.4, -0.8, 0.45))
    p.capsule((px - 22, py), (px + 18, py + 1), 4.2, 3.0, white, gloss=1.0)            # the fuselage
    p.capsule((px + 18, py + 1), (px + 28, py + 2), 3.0, 0.8, white, gloss=1.0)        # the nose
    p.slab([(px - 24, py - 2), (px - 28, py - 14), (px - 20, py - 14), (px - 12, py - 2)], white, bulge=0.4)  # the fin
    p.slab([(px - 6, py + 1), (px + 10, py + 1), (px - 2, py + 5), (px - 14, py + 5)], white, bulge=0.5, lo=0.1, hi=0.8)  # the wing
    p.ellipsoid(px + 10, py - 3, 7, 3.2, canopy, gloss=1.4, mask=lambda x, y: y < py)
    for fx in (-10, 8):                                                # the float struts
        p.capsule((px + fx, py + 3), (px + fx - 2, py + 10), 0.8, 0.8, white)
    p.capsule((px - 16, py + 12), (px + 14, py + 12), 2.2, 1.6, white, gloss=0.8)      # the float
    p.slab([(px - 26, py - 10), (px - 22, py - 13), (px - 20, py - 9)], stripe, bulge=0.3)
    p.capsule((px - 4, py + 1), (px + 10, py + 1), 0.6, 0.6, stripe, gloss=0.4)
    p.paint(outline)
    exhaust = s.ramp((14, 20, 50), (36, 44, 63), (58, 60, 63), n=3)      # the jet's blue exhaust
    ex = Figure(s, light=(0, 0, 1))
    ex.capsule((px - 31, py), (px - 24, py), 1.2, 2.6, exhaust, ambient=0.4)
    ex.paint()
    for k in range(3):                                                 # the spread shot fanning out
        for n in range(4):
            sx, sy = px + 36 + n * 14, py + 2 + (k - 1) * n * 5
            s.line([(sx, sy), (sx + 4, sy)], hud)
    for k in range(22):                                                # spray thrown up from the wave tops
        x = px - 22 - (k * 11) % 60
        y = int(crest(1, x)) - 2 - (k * 3) % 6
        s.put(x, y, foam[2 - k % 2])
    # the status line: score, torpedoes, the wave cannon's charge
    s.rect((0, 0, W, 10), outline)
    s.text(4, 1, "SCORE 0031250", hud)
    s.text(144, 1, "TORPS 4", hud)
    s.small(214, 2, "WAVE", hud)
    s.rect((246, 2, 316, 8), hud_dim)
    s.rect((247, 3, 290, 7), hud)


def topdown_vehicle(s, x, y, body, metal, track, load, outline, shadow, length, width, turret, heading):
    """A vehicle seen from above: tracks, a rounded hull and either a lit
    turret and gun or a harvester's scoop and loaded hopper; heading -1
    faces left, 1 right. Its shadow falls down and to the right."""
    s.shade((x - length // 2 + 3, y - width // 2 + 3, x + length // 2 + 4, y + width // 2 + 4), [shadow],
            lambda px, py: 0, mask=lambda px, py: (px + py) % 2 == 0)
    v = Figure(s)
    for side in (-1, 1):
        ty = y + side * (width // 2 - 1)
        v.slab([(x - length // 2, ty - 2), (x + length // 2, ty - 2), (x + length // 2, ty + 2), (x - length // 2, ty + 2)],
               track, bulge=0.3, fn=lambda px, py: 0.5 if (px % 3) == 0 else 0)
    v.slab([(x - length // 2 + 1, y - width // 2 + 2), (x + length // 2 - 1, y - width // 2 + 2),
            (x + length // 2 - 1, y + width // 2 - 2), (x - length // 2 + 1, y + width // 2 - 2)], body, bulge=0.7)
    if turret:
        v.capsule((x, y), (x + heading * (length // 2 + 5), y), 1.1, 1.1, metal, gloss=0.5)
        v.ellipsoid(x - heading, y, width // 3 + 1, width // 3 + 1, body, gloss=0.9)
    else:
        v.slab([(x + heading * length // 2, y - width // 2), (x + heading * (length // 2 + 4), y - width // 2 - 1),
                (x + heading * (length // 2 + 4), y + width // 2 + 1), (x + heading * length // 2, y + width // 2)],
               metal, bulge=0.5)
        v.ellipsoid(x - heading * 3, y, length // 4, width // 3, load, gloss=0.4)
    v.paint(outline)


# ---- 45 Steel Harvest --------------------------------------------------------

def steel_shadow(s, points, shade):
    """A machine's shadow thrown down and to the right on the ice, dithered."""
    mask, box = s.poly_mask(points)
    s.shade(box, [shade], lambda x, y: 0, mask=lambda x, y: mask(x, y) and (x + y) % 2 == 0)


def steel_cutter(s, x, y, paint, steel, smoke, outline, shade, scale=1.0):
    """Our cutter from above: a brass boiler on broad runners, the cab, the
    funnel and the big saw disc out in front, facing up the map."""
    k = scale
    steel_shadow(s, [(x - 6 * k + 3, y - 6 * k + 3), (x + 6 * k + 3, y - 6 * k + 3), (x + 6 * k + 3, y + 9 * k + 3),
                     (x - 6 * k + 3, y + 9 * k + 3)], shade)
    f = BandedFigure(s, soft=0.3)
    for side in (-1, 1):
        f.slab([(x + side * 6 * k - 1.5 * k, y - 6 * k), (x + side * 6 * k + 1.5 * k, y - 6 * k),
                (x + side * 6 * k + 1.5 * k, y + 9 * k), (x + side * 6 * k - 1.5 * k, y + 9 * k)], steel, bulge=0.5,
               fn=lambda px, py: -0.35 if int(py) % 3 == 0 else 0, hi=0.7)
    f.capsule((x, y + 6 * k), (x, y - 3 * k), 4.2 * k, 4.2 * k, paint, gloss=0.6)              # the boiler
    f.slab([(x - 4.5 * k, y + 4 * k), (x + 4.5 * k, y + 4 * k), (x + 4.5 * k, y + 10 * k), (x - 4.5 * k, y + 10 * k)],
           paint, bulge=0.8, lo=0.1, hi=0.8)                                                   # the cab roof
    for band in (-1, 3):
        f.line([(x - 3.6 * k, y + band * k), (x + 3.6 * k, y + band * k)], paint[1])
    f.ellipsoid(x, y - 10 * k, 7 * k, 4 * k, steel, gloss=0.9, lo=0.2)                     # the saw, tilted
    f.ellipsoid(x, y - 10 * k, 1.6 * k, 1.2 * k, steel, lo=0.0, hi=0.3)
    f.ellipsoid(x + 1.5 * k, y + 0.5 * k, 1.7 * k, 1.7 * k, smoke, lo=0.0, hi=0.3)             # the funnel's mouth
    f.paint(outline)
    for t in range(16):                                                                         # the saw's teeth
        a = t / 16 * 2 * math.pi
        s.put(int(x + math.cos(a) * 7.6 * k), int(y - 10 * k + math.sin(a) * 4.6 * k), steel[4] if t % 2 else outline)


def steel_block(s, x, y, ice, ore, outline, size=6):
    """A cut block of glacier ice with its seam of ore, seen from above."""
    s.rect((x + 2, y + 2, x + size + 3, y + size + 3), outline)
    s.rect((x, y, x + size, y + size), ice[6])
    s.rect((x + size, y + 1, x + size + 2, y + size + 2), ice[3])
    s.rect((x + 1, y + size, x + size + 2, y + size + 2), ice[2])
    s.line([(x, y + size - 2), (x + size - 2, y)], ore[3])
    s.line([(x + 1, y + size - 1), (x + size - 1, y + 1)], ore[2])
    s.rect((x - 1, y - 1, x + size + 2, y + size + 2), None, outline=outline)


def steel_skiff(s, x, y, facing, paint, canvas, timber, outline, shade, scale=1.0):
    """An ice skiff seen from high above: a long narrow hull on a cross
    plank with a runner at each end, the sail standing up from the mast
    on its boom, its shadow long on the ice; facing -1 sails left."""
    k = scale
    bow, stern = (x + facing * 12 * k, y), (x - facing * 9 * k, y)
    mast = (x + facing * 4 * k, y)
    steel_shadow(s, [(mast[0] + 2, y + 2), (mast[0] + 16 * k, y + 8 * k), (mast[0] - facing * 10 * k + 10 * k, y + 6 * k)], shade)
    f = BandedFigure(s, soft=0.3)
    f.capsule((x - facing * 2 * k, y - 7 * k), (x - facing * 2 * k, y + 7 * k), 0.9 * k, 0.9 * k, timber)
    for side in (-1, 1):
        f.capsule((x - facing * 5 * k, y + side * 7 * k), (x + facing * 1 * k, y + side * 7 * k), 0.8 * k, 0.8 * k, timber)
    f.capsule(stern, bow, 1.6 * k, 1.0 * k, paint, gloss=0.5)
    f.paint(outline)
    g = BandedFigure(s, soft=0.3)
    g.slab([(mast[0], y - 20 * k), (mast[0], y - 2 * k), (mast[0] - facing * 13 * k, y - 1 * k)], canvas, bulge=0.9, gloss=0.5)
    g.paint(outline)
    s.line([(mast[0], y - 21 * k), (mast[0], y)], timber[0])
    s.line([(mast[0], y - 1 * k), (mast[0] - facing * 14 * k, y)], timber[1])
    s.poly([(mast[0], y - 21 * k), (mast[0] + facing * 4 * k, y - 20 * k), (mast[0], y - 19 * k)], paint[4])   # the pennant


def steel_ram(s, x, y, paint, steel, smoke, outline, shade, scale=1.0, sunk=None):
    """A steam ram from above, facing left: a heavy hull on tracks, its iron
    prow, the funnel; sunk, only its stern shows above the broken ice."""
    k = scale
    if sunk is None:
        steel_shadow(s, [(x - 12 * k + 3, y - 6 * k + 3), (x + 9 * k + 3, y - 6 * k + 3), (x + 9 * k + 3, y + 6 * k + 3),
                         (x - 12 * k + 3, y + 6 * k + 3)], shade)
    f = BandedFigure(s, soft=0.3)
    for side in (-1, 1):
        f.slab([(x - 8 * k, y + side * 5 * k - 1.5 * k), (x + 9 * k, y + side * 5 * k - 1.5 * k),
                (x + 9 * k, y + side * 5 * k + 1.5 * k), (x - 8 * k, y + side * 5 * k + 1.5 * k)], steel, bulge=0.4,
               fn=lambda px, py: -0.35 if int(px) % 3 == 0 else 0, hi=0.7)
    f.slab([(x - 7 * k, y - 4 * k), (x + 8 * k, y - 4 * k), (x + 8 * k, y + 4 * k), (x - 7 * k, y + 4 * k)], paint, bulge=0.9)
    f.slab([(x - 7 * k, y - 5 * k), (x - 13 * k, y), (x - 7 * k, y + 5 * k)], steel, bulge=0.8, gloss=0.8)   # the prow
    f.ellipsoid(x + 1 * k, y, 3.2 * k, 3.2 * k, paint, gloss=0.8)
    f.ellipsoid(x + 5 * k, y - 1 * k, 1.5 * k, 1.5 * k, smoke, lo=0.0, hi=0.3)
    if sunk is not None:
        f.thin(lambda px, py: px > sunk)
    f.paint(outline)


def steel_mortar(s, x, y, paint, steel, outline, shade, scale=1.0):
    """A mortar on its sledge from above: a squat carriage and the fat
    barrel cocked up at the sky, its black mouth."""
    k = scale
    steel_shadow(s, [(x - 6 * k + 3, y - 5 * k + 3), (x + 7 * k + 3, y - 5 * k + 3), (x + 7 * k + 3, y + 5 * k + 3),
                     (x - 6 * k + 3, y + 5 * k + 3)], shade)
    f = BandedFigure(s, soft=0.3)
    for side in (-1, 1):
        f.capsule((x - 7 * k, y + side * 5 * k), (x + 7 * k, y + side * 5 * k), 0.9 * k, 0.9 * k, steel)
    f.slab([(x - 5 * k, y - 4 * k), (x + 6 * k, y - 4 * k), (x + 6 * k, y + 4 * k), (x - 5 * k, y + 4 * k)], paint, bulge=0.8)
    f.capsule((x + 1 * k, y), (x - 3 * k, y - 1 * k), 3.4 * k, 3.0 * k, steel, gloss=0.9)
    f.paint(outline)
    s.ellipse((x - 5 * k, y - 3 * k, x - 1 * k, y + 1 * k), outline)


def steel_tower(s, x, y, stone, timber, steel, rope, outline, shade, aim, scale=1.0):
    """A harpoon tower from above: a square stone base, a round timber
    stage on it, the gun with its barbed harpoon and a coil of line."""
    k = scale
    steel_shadow(s, [(x - 7 * k + 4, y - 7 * k + 4), (x + 7 * k + 4, y - 7 * k + 4), (x + 7 * k + 4, y + 7 * k + 4),
                     (x - 7 * k + 4, y + 7 * k + 4)], shade)
    f = BandedFigure(s, soft=0.3)
    f.slab([(x - 7 * k, y - 7 * k), (x + 7 * k, y - 7 * k), (x + 7 * k, y + 7 * k), (x - 7 * k, y + 7 * k)], stone, bulge=0.5,
           fn=lambda px, py: -0.3 if int(py - y) % 4 == 0 or int(px - x + (int(py - y) // 4) * 3) % 6 == 0 else 0)
    f.ellipsoid(x, y, 5.2 * k, 5.2 * k, timber, gloss=0.3)
    f.ellipsoid(x - 2.4 * k, y + 2.2 * k, 1.8 * k, 1.8 * k, rope)
    hx, hy = x + math.cos(aim) * 11 * k, y + math.sin(aim) * 11 * k
    f.capsule((x - math.cos(aim) * 3 * k, y - math.sin(aim) * 3 * k), (hx, hy), 1.3 * k, 0.9 * k, steel, gloss=0.9)
    f.ellipsoid(x, y, 2.2 * k, 2.2 * k, steel, gloss=0.9)
    f.paint(outline)
    px, py = -math.sin(aim), math.cos(aim)
    s.line([(hx + px * 2 * k, hy + py * 2 * k), (hx + math.cos(aim) * 3 * k, hy + math.sin(aim) * 3 * k),
            (hx - px * 2 * k, hy - py * 2 * k)], steel[4])


def steel_hole(s, cx, cy, rx, ry, water, ice, outline):
    """A hole broken in the ice: black water, floes turning in it, cracks
    running out across the sheet."""
    mask = lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 < 1 + 0.25 * math.sin(x * 1.7 + y)
    s.shade((cx - rx - 2, cy - ry - 2, cx + rx + 3, cy + ry + 3), water, lambda x, y: 0.2 + 0.6 * (y - cy + ry) / (2 * ry) * 0.5,
            mask=mask)
    for y in range(cy - ry - 2, cy + ry + 3):                                   # the broken lip catches the light
        for x in range(cx - rx - 2, cx + rx + 3):
            if mask(x, y) and not mask(x, y - 1):
                s.put(x, y, ice[7])
            elif mask(x, y) and not mask(x, y + 1):
                s.put(x, y + 1, ice[2])
    rng = s.rng
    for _ in range(4):
        fx, fy = cx + rng.randrange(-rx // 2, rx // 2 + 1), cy + rng.randrange(-ry // 2, ry // 2 + 1)
        s.poly([(fx - 2, fy - 1), (fx + 2, fy - 2), (fx + 3, fy + 1), (fx - 1, fy + 2)], ice[6], outline=ice[3])
    for a in (0.3, 1.6, 2.7, 4.0, 5.2):
        x, y = cx + math.cos(a) * rx, cy + math.sin(a) * ry
        pts = [(x, y)]
        for _ in range(4):
            a += rng.uniform(-0.5, 0.5)
            x, y = x + math.cos(a) * 6, y + math.sin(a) * 4
            pts.append((x, y))
        s.line(pts, ice[1])


def steel_ice(s, top, ice, snow, crevasse, ore, outline):
    """The glacier's broken front across the top, crevassed, its seams of
    rust-red ore running down through the ice and out in the cliff, and the
    frozen sheet below it swept by drifts."""
    rng = s.rng
    jag = [rng.uniform(-2, 2) for _ in range(W // 6 + 2)]

    def edge(x):
        return 40 + 5 * math.sin(x / 23.0) + 3 * math.sin(x / 9.0 + 1) + jag[int(x) // 6]

    def seam(x, y):
        """How far (x, y) lies inside an ore seam: 1 at its heart, 0 outside."""
        best = 0.0
        for sx, width in ((30, 9), (124, 6), (208, 10), (292, 6)):
            d = abs(x - (sx + y * 0.3 + 5 * math.sin(y / 13.0 + sx)))
            best = max(best, 1 - d / width)
        return best

    for y in range(0, top):
        for x in range(W):
            e = edge(x)
            m = seam(x, y)
            if y < e - 10:                                                      # the glacier's back
                v = 0.85 - 0.3 * (y / e)
                c = banded_level(s, snow, x, y, v, 0.3)
                if m > 0 and m > threshold(x, y) * 0.7:
                    c = banded_level(s, ore, x, y, 0.15 + 0.45 * m - 0.15 * (y / e) + 0.15 * math.sin(x * 1.3 + y * 0.7), 0.6)
            elif y < e:                                                         # its cliff, in shadow
                t = (y - e + 10) / 10.0
                v = 0.9 - t * 0.65 - (0.18 if (x + int(jag[int(x) // 6] * 3)) % 9 == 0 else 0)
                c = banded_level(s, crevasse, x, y, v, 0.3)
                if m > 0.2:
                    c = banded_level(s, ore, x, y, 0.6 - t * 0.5, 0.4)
            else:                                                               # the sheet of clear ice
                drift = math.sin(y / 9.0 + 1.5 * math.sin(x / 61.0))
                c = banded_level(s, ice, x, y, 0.62 + 0.06 * drift - 0.12 * (y - e) / top, 0.3)
            s.px[x, y] = c
    for x in range(W):                                                          # the lit lip along the cliff top
        e = int(edge(x)) - 10
        s.put(x, e, snow[3])
        s.put(x, e - 1, snow[3] if x % 5 else snow[2])
    # crevasses: long curving cracks, the far wall in shadow, the near wall blue
    for row, (cy, n) in enumerate(((9, 5), (22, 6))):
        for k in range(n):
            cx = (k * W // n + row * 27 + rng.randrange(0, 20)) % W
            length = rng.randrange(30, 56)
            bend = rng.uniform(-4, 4)
            for dx in range(-length // 2, length // 2 + 1):
                x = cx + dx
                if not 0 <= x < W:
                    continue
                t = 2 * dx / length
                y = int(cy + bend * (1 - t * t) + 1.5 * math.sin(x / 11.0))
                w = int(4.2 * max(0.0, 1 - t * t) ** 0.7 + 0.3)
                if w <= 0 or y + w >= edge(x) - 11:
                    continue
                s.put(x, y, crevasse[0])
                if w > 1:
                    s.line([(x, y + 1), (x, y + w - 1)], crevasse[1 if w > 2 else 2])
                    s.put(x, y + w - 1, crevasse[3])
                s.put(x, y + w, snow[3])
    # rubble fallen from the cliff onto the sheet
    for _ in range(30):
        x = rng.randrange(0, W)
        y = int(edge(x)) + rng.randrange(1, 6)
        s.rect((x, y, x + 2, y + 1), snow[2])
        s.rect((x, y + 1, x + 2, y + 2), ice[2])
    # long drifts of snow blown across the sheet, and patches of black ice
    for _ in range(30):
        x, y = rng.randrange(-40, W), rng.randrange(56, top)
        length = rng.randrange(18, 80)
        s.line([(x, y), (x + length, y)], snow[1])
        s.line([(x + 4, y + 1), (x + length - 6, y + 1)], ice[6])
    for cx, cy, rx, ry in ((150, 150, 30, 6), (250, 60, 22, 4), (120, 96, 18, 4)):
        s.shade((cx - rx, cy - ry, cx + rx + 1, cy + ry + 1), ice, lambda x, y, cy=cy, ry=ry: 0.18 + 0.2 * (y - cy + ry) / (2 * ry),
                mask=lambda x, y, cx=cx, cy=cy, rx=rx, ry=ry: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 < 1)
        s.line([(cx - rx // 2, cy - ry // 2), (cx + rx // 3, cy - ry // 2)], ice[5])
    # cracks running across the sheet
    for x0, y0 in ((150, 58), (40, 92), (214, 150), (120, 132)):
        x, y, a = x0, y0, rng.uniform(0, math.pi)
        pts = [(x, y)]
        for _ in range(9):
            a += rng.uniform(-0.6, 0.6)
            x, y = x + math.cos(a) * 6, y + math.sin(a) * 3
            pts.append((x, y))
        s.line(pts, ice[1])
        s.line([(px, py + 1) for px, py in pts], ice[7])
    return edge


def steel_foundry(s, x, y, brick, slate, fire, smoke, ore, water, ice, outline, shade):
    """Our foundry from above: a long pitched slate roof over brick walls,
    a casting shed against it, a square stack smoking, the furnace door
    glowing on the yard, the ore heap, and the meltwater the heat keeps
    open round the works."""
    w, h = 62, 30
    # meltwater pools round the works, slush and small floes in them
    for px, py, rx, ry in ((x + w + 8, y + 16, 14, 18), (x + 24, y + h + 14, 34, 8), (x - 4, y + 8, 8, 14)):
        s.shade((px - rx, py - ry, px + rx + 1, py + ry + 1), water, lambda qx, qy, py=py, ry=ry: 0.2 + 0.5 * (qy - py + ry) / (2 * ry),
                mask=lambda qx, qy, px=px, py=py, rx=rx, ry=ry: ((qx - px) / rx) ** 2 + ((qy - py) / ry) ** 2 < 1 + 0.2 * math.sin(qx * 0.9 + qy * 1.3))
    for gx, gy, gl in ((x + w + 2, y + 4, 8), (x + 8, y + h + 10, 14), (x - 8, y + 2, 4)):
        s.line([(gx, gy), (gx + gl, gy)], ice[4])
    for fx, fy in ((x + w + 10, y + 6), (x + w + 4, y + 26), (x + 6, y + h + 14), (x + 44, y + h + 16)):
        s.poly([(fx - 3, fy - 1), (fx + 2, fy - 2), (fx + 4, fy + 1), (fx, fy + 2)], ice[6], outline=ice[3])
    steel_shadow(s, [(x + 4, y + 4), (x + w + 16, y + 4), (x + w + 16, y + h + 5), (x + 4, y + h + 5)], shade)
    # the glow of the furnace door on the yard
    gx, gy = x + 18, y + h + 3
    s.shade((gx - 18, gy - 2, gx + 19, gy + 11), fire, lambda px, py: 0.85 - math.hypot(px - gx, (py - gy) * 1.8) / 18,
            mask=lambda px, py: math.hypot(px - gx, (py - gy) * 1.8) < 18)
    f = BandedFigure(s, soft=0.3)
    f.slab([(x, y + h - 5), (x + w, y + h - 5), (x + w, y + h + 1), (x, y + h + 1)], brick, bulge=0.3,
           fn=lambda px, py: -0.3 if (py - y) % 3 == 0 or (px + ((py - y) // 3) * 3) % 6 == 0 else 0)  # the south wall
    f.slab([(x, y), (x + w, y), (x + w, y + 12), (x, y + 12)], slate, bulge=0.2, lo=0.45, hi=1.0,
           fn=lambda px, py: -0.15 if (px - x) % 5 == 0 else 0)                    # the lit slope
    f.slab([(x, y + 12), (x + w, y + 12), (x + w, y + h - 5), (x, y + h - 5)], slate, bulge=0.2, lo=0.0, hi=0.45,
           fn=lambda px, py: -0.15 if (px - x) % 5 == 0 else 0)                    # the slope in shade
    f.slab([(x + w, y + 6), (x + w + 14, y + 6), (x + w + 14, y + h + 1), (x + w, y + h + 1)], slate, bulge=0.3,
           lo=0.25, hi=0.8, fn=lambda px, py: -0.15 if (py - y) % 4 == 0 else 0)  # the casting shed
    f.paint(outline)
    s.line([(x, y + 12), (x + w - 1, y + 12)], slate[-1])
    for k in range(3):                                                           # louvres over the furnaces
        s.rect((x + 28 + k * 9, y + 9, x + 33 + k * 9, y + 15), outline)
        s.rect((x + 29 + k * 9, y + 10, x + 32 + k * 9, y + 14), fire[2 + k % 2])
    s.rect((gx - 5, y + h - 4, gx + 6, y + h + 1), fire[4])                           # the furnace door
    s.rect((gx - 3, y + h - 3, gx + 4, y + h + 1), fire[6])
    # the stack at the west end, smoke leaning on the wind
    g = BandedFigure(s, soft=0.3)
    g.slab([(x + 6, y + 3), (x + 15, y + 3), (x + 15, y + 12), (x + 6, y + 12)], brick, bulge=0.6, gloss=0.3)
    g.paint(outline)
    s.rect((x + 8, y + 5, x + 13, y + 10), outline)
    for k in range(7):
        r = 3 + k * 0.9
        sx, sy = x + 14 + k * 7, y + 2 - k * 3
        s.shade((int(sx - r), int(sy - r), int(sx + r) + 1, int(sy + r) + 1), smoke,
                lambda px, py, sx=sx, sy=sy, r=r, k=k: 0.95 - math.hypot(px - sx + r / 2, py - sy + r / 2) / (1.7 * r) - k * 0.05,
                mask=lambda px, py, sx=sx, sy=sy, r=r, k=k: math.hypot(px - sx, py - sy) < r and (k < 4 or (px + py) % 2 == 0))
    # the ore heap by the door, blocks waiting for the furnaces
    for hx, hy in ((x + 36, y + h + 4), (x + 44, y + h + 6), (x + 40, y + h + 9), (x + 50, y + h + 4)):
        e = BandedFigure(s, soft=0.3)
        e.ellipsoid(hx, hy, 4.5, 3, ore, gloss=0.2)
        e.paint(outline)


@scene(45)
def steel_harvest(s):
    ice = s.ramp((10, 16, 28), (18, 28, 42), (28, 40, 52), (38, 50, 58), (48, 57, 62), (56, 61, 63), n=8)
    snow = s.ramp((40, 46, 54), (50, 55, 60), (57, 60, 63), (63, 63, 63), n=4)
    crevasse = s.ramp((3, 6, 16), (10, 18, 34), (22, 36, 52), (34, 48, 60), n=5)
    water = s.ramp((1, 3, 8), (4, 9, 18), (10, 18, 30), n=3)
    ore = s.ramp((16, 5, 2), (32, 12, 5), (46, 20, 8), (58, 32, 16), (62, 46, 30), n=5)
    brick = s.ramp((14, 5, 3), (28, 11, 7), (40, 18, 11), (52, 28, 18), (60, 40, 28), n=5)
    slate = s.ramp((8, 9, 13), (16, 18, 24), (26, 28, 34), (38, 40, 46), n=4)
    fire = s.ramp((30, 6, 0), (46, 14, 0), (58, 26, 2), (63, 40, 8), (63, 52, 20), (63, 60, 40), (63, 63, 56), n=7)
    smoke = s.ramp((12, 12, 14), (22, 22, 25), (32, 32, 35), (42, 42, 45), n=4)
    brass = s.ramp((14, 9, 2), (30, 20, 4), (44, 32, 8), (56, 44, 14), (62, 56, 28), (63, 63, 48), n=6)
    crimson = s.ramp((12, 2, 4), (26, 4, 8), (40, 8, 12), (52, 16, 18), (60, 32, 30), (63, 48, 44), n=6)
    steel = s.ramp((6, 7, 9), (16, 17, 20), (28, 30, 33), (42, 44, 47), (56, 58, 60), n=5)
    timber = s.ramp((10, 6, 3), (22, 14, 7), (34, 24, 13), (46, 34, 20), n=4)
    canvas = s.ramp((34, 32, 28), (46, 44, 38), (56, 54, 48), (63, 62, 56), n=4)
    shade = s.colour((8, 14, 26))
    outline = s.colour((2, 2, 4))
    white = s.colour((63, 63, 63))
    grey = greys(s, (0, 1, 3))
    text = s.colour((58, 60, 60))
    amber = s.colour((63, 50, 12))
    frost = s.ramp((20, 34, 50), (40, 54, 63), (58, 63, 63), n=3)
    top = 166

    edge = steel_ice(s, top, ice, snow, crevasse, ore, outline)
    steel_foundry(s, 14, 108, brick, slate, fire, smoke, ore, water, ice, outline, shade)
    # ice walls cut from the glacier, stacked across the way in
    for k in range(6):
        steel_block(s, 96 + k * 8, 148 - k * 3, ice, ore, outline, size=6)
    steel_tower(s, 112, 116, slate, timber, steel, canvas, outline, shade, aim=-0.25, scale=1.2)
    # at the glacier's face: our cutter at a seam, a block cut out; the enemy's at another
    for cx in (46, 218):                                                          # the slots the saws have cut
        s.rect((cx - 2, int(edge(cx)) - 9, cx + 3, int(edge(cx)) + 2), crevasse[0])
        s.line([(cx + 3, int(edge(cx)) - 9), (cx + 3, int(edge(cx)) + 1)], crevasse[3])
    steel_cutter(s, 46, int(edge(46)) + 12, brass, steel, smoke, outline, shade)
    steel_block(s, 60, int(edge(60)) + 8, ice, ore, outline)
    for cx, cy in ((38, 0), (54, 1), (46, -2), (41, -3), (51, -4), (35, -1), (57, -2)):   # chips flying off the saw
        s.put(cx, int(edge(46)) + cy, white)
    steel_cutter(s, 218, int(edge(218)) + 12, crimson, steel, smoke, outline, shade)
    # a sledge on its way home with three blocks behind its little tractor
    sy = 82
    s.line([(126, sy + 4), (200, sy + 4)], ice[2])
    s.line([(126, sy - 4), (200, sy - 4)], ice[2])
    for k in range(3):
        steel_block(s, 134 + k * 9, sy - 3, ice, ore, outline, size=6)
    s.line([(132, sy - 5), (162, sy - 5)], timber[1])
    s.line([(132, sy + 5), (162, sy + 5)], timber[1])
    s.line([(122, sy), (132, sy)], outline)
    g = BandedFigure(s, soft=0.3)
    g.slab([(110, sy - 4), (122, sy - 4), (122, sy + 4), (110, sy + 4)], brass, bulge=0.8, gloss=0.5)
    g.ellipsoid(113, sy, 2, 2, smoke, lo=0.0, hi=0.3)
    g.paint(outline)
    # our skiffs scouting, one selected
    steel_skiff(s, 172, 120, 1, brass, canvas, timber, outline, shade)
    steel_skiff(s, 196, 70, 1, brass, canvas, timber, outline, shade)
    for (bx, by), (dx, dy) in (((156, 96), (1, 1)), ((189, 96), (-1, 1)), ((156, 130), (1, -1)), ((189, 130), (-1, -1))):
        s.line([(bx, by), (bx + 4 * dx, by)], white)
        s.line([(bx, by), (bx, by + 4 * dy)], white)
    # the enemy coming in from the right: rams, a mortar, one ram through the ice
    steel_hole(s, 236, 134, 13, 8, water, ice, outline)
    steel_ram(s, 242, 132, crimson, steel, smoke, outline, shade, sunk=236)
    steel_ram(s, 270, 100, crimson, steel, smoke, outline, shade)
    steel_ram(s, 286, 128, crimson, steel, smoke, outline, shade)
    steel_mortar(s, 300, 76, crimson, steel, outline, shade)
    # a shell in flight from the mortar, and the hole the last one made
    for k in range(8):
        s.put(286 - k * 9, 74 + (k * k) // 3 - k * 2, smoke[2 + (k % 2)])
    s.ellipse((212, 84, 216, 88), outline)
    steel_hole(s, 206, 100, 6, 4, water, ice, outline)

    # the command bar along the bottom: ore, the frost gauge, what to build
    s.panel((0, top, W, H), grey)
    s.panel((2, top + 3, 72, H - 3), grey, inset=True)
    s.small(5, top + 6, "ORE", text)
    s.small(69 - (4 * 7 - 1), top + 6, "3200", amber)
    s.small(5, top + 15, "FROST", text)
    s.rect((5, top + 24, 69, top + 29), outline)
    s.hgrad((6, top + 25, 6 + int(62 * 0.7), top + 28), frost, 0.0, 1.0)
    for i, label in enumerate(["CUTTER", "SKIFF", "RAM", "MORTAR", "TOWER"]):
        x0 = 75 + i * 49
        s.panel((x0, top + 3, x0 + 48, H - 3), grey, inset=(i == 2))
        s.small(x0 + (48 - (len(label) * 7 - 1) + 1) // 2, top + 23, label, amber if i == 2 else text)
    icon_y = top + 11
    steel_cutter(s, 75 + 24, icon_y + 1, brass, steel, smoke, outline, grey[2], scale=0.55)
    steel_skiff(s, 124 + 24, icon_y + 5, 1, brass, canvas, timber, outline, grey[2], scale=0.55)
    steel_ram(s, 173 + 25, icon_y, brass, steel, smoke, outline, grey[2], scale=0.75)
    steel_mortar(s, 222 + 24, icon_y, brass, steel, outline, grey[2], scale=0.8)
    steel_tower(s, 271 + 24, icon_y, slate, timber, steel, canvas, outline, grey[2], aim=-0.6, scale=0.7)


# ---- 46 Tilt Alley Pinball ---------------------------------------------------

@scene(46)
def tilt_alley(s):
    night = s.ramp((2, 2, 10), (8, 4, 22), (18, 8, 34), (30, 12, 40), (42, 20, 44), n=11)
    tent_red = s.ramp((22, 2, 4), (42, 6, 8), (58, 16, 14), (63, 36, 30), n=6)
    tent_cream = s.ramp((36, 30, 20), (50, 46, 34), (62, 60, 50), n=5)
    chrome = s.ramp((6, 6, 10), (18, 18, 24), (32, 32, 38), (46, 46, 52), (58, 58, 62), (63, 63, 63), n=10)
    wood = s.ramp((12, 5, 2), (26, 12, 5), (40, 22, 10), (52, 34, 18), (60, 46, 28), n=7)
    caps = [s.ramp((20, 0, 2), (44, 4, 6), (62, 20, 20), (63, 50, 46), n=6),
            s.ramp((24, 16, 0), (48, 36, 2), (62, 56, 12), (63, 63, 44), n=6),
            s.ramp((2, 6, 24), (6, 20, 46), (20, 40, 62), (48, 58, 63), n=6)]
    wheel_art = s.ramp((20, 4, 20), (38, 10, 36), (54, 24, 50), (63, 46, 60), n=8)
    rubber = s.ramp((26, 26, 26), (44, 44, 42), (62, 62, 60), n=5)
    sugar = s.ramp((30, 28, 30), (46, 44, 46), (58, 56, 58), (63, 63, 63), n=6)
    coconut = s.ramp((10, 5, 2), (24, 13, 5), (38, 24, 12), (52, 38, 24), (60, 52, 40), n=5)
    lamps = [(s.colour((22, 18, 2)), s.colour((63, 58, 16))), (s.colour((22, 4, 4)), s.colour((63, 24, 16))),
             (s.colour((4, 18, 6)), s.colour((30, 63, 30)))]
    halos = [None, s.colour((40, 14, 30)), s.colour((16, 30, 34))]   # a lit insert's light on the playfield
    bulb = s.ramp((40, 30, 6), (63, 56, 20), (63, 63, 56), n=3)
    dmd = s.ramp((12, 3, 0), (30, 10, 0), (48, 22, 2), (60, 38, 8), (63, 52, 24), n=5)
    black = s.colour((0, 0, 0))
    outline = s.colour((2, 1, 4))
    text = s.colour((56, 54, 48))
    left, right, top = 44, 276, 27
    s.rect((0, 0, W, H), black)
    # the playfield: a painted night sky over the fair, the big top's stripes lower down
    banded_shade(s, (left, top, right, H), night, lambda x, y: 0.1 + 0.8 * (y - top) / (H - top))
    s.stars((left + 4, top + 2, right - 20, 80), [bulb[2], night[6]], 40)
    tx, ty = 160, 132
    for y in range(ty, H):
        for x in range(left, right - 20):
            if abs(x - tx) < (y - ty) * 1.6 + 6:
                a = math.atan2(x - tx, y - ty + 8)
                stripe = int((a + 2) * 9) % 2
                shade = 0.55 + 0.4 * math.cos(a * 5 + 0.6) * (0.6 if stripe else 1)
                s.px[x, y] = banded_level(s, tent_cream if stripe else tent_red, x, y, shade, soft=0.3)
    for k in range(-3, 4):                                              # the scalloped hem
        s.ellipse_shade((tx + k * 14 - 8, 181, tx + k * 14 + 8, 190), tent_red, lo=0.2, hi=0.8)
    # the high striker up the left side: a ladder of lamps to the bell, five of eight lit
    for k in range(8):
        hue = k / 7
        lit = s.colour((20 + 43 * hue, 63 - 40 * hue * hue, 8))
        dim = s.colour((6 + 14 * hue, 18 - 12 * hue * hue, 3))
        y = 86 - k * 6
        s.rect((left + 6, y, left + 16, y + 5), lit if k < 5 else dim, outline=outline)
    bell = Figure(s)
    bell.slab([(left + 7, 34), (left + 15, 34), (left + 18, 42), (left + 4, 42)], caps[1], bulge=0.8, gloss=1.0)
    bell.paint(outline)
    pennants = [caps[0], caps[1], caps[2], tent_cream]
    for k in range(14):                                                 # bunting strung across the top
        x = left + 24 + k * 12
        y = top + 3 + int(4 * math.sin(k / 13 * math.pi))
        pen = Figure(s, light=(-0.4, -0.8, 0.5))
        pen.slab([(x, y), (x + 8, y + 1), (x + 4, y + 7)], pennants[k % 4], bulge=0.4, lo=0.2)
        pen.paint()
    # the ferris wheel painted on the playfield, and its gondolas
    wx, wy, wr = 206, 82, 34
    for a in range(0, 360, 3):
        for dr in (0, 1):
            x, y = wx + math.cos(math.radians(a)) * (wr - dr), wy + math.sin(math.radians(a)) * (wr - dr)
            s.put(int(x), int(y), wheel_art[3 - dr * 2])
    for k in range(12):
        a = k / 12 * math.tau
        s.line([(wx, wy), (wx + math.cos(a) * wr, wy + math.sin(a) * wr)], wheel_art[1 + k % 2])
    s.line([(wx, wy), (wx - 22, wy + 62)], wheel_art[2], 2)
    s.line([(wx, wy), (wx + 22, wy + 62)], wheel_art[2], 2)
    for k in range(8):
        a = k / 8 * math.tau + 0.2
        gx, gy = wx + math.cos(a) * wr, wy + math.sin(a) * wr
        g = Figure(s)
        g.slab([(gx - 4, gy + 1), (gx + 4, gy + 1), (gx + 3, gy + 7), (gx - 3, gy + 7)], caps[k % 3], bulge=0.7)
        g.line([(gx, gy), (gx, gy + 1)], chrome[5])
        g.paint(outline)
    for k in range(24):                                                # bulbs round its rim, chasing
        a = k / 24 * math.tau
        s.put(int(wx + math.cos(a) * (wr + 3)), int(wy + math.sin(a) * (wr + 3)), bulb[2] if k % 3 == 0 else bulb[0])
    hub = Figure(s)
    hub.ellipsoid(wx, wy, 5, 5, chrome, gloss=1.0)
    hub.paint(outline)
    # the outer rails, wood capped with chrome, the shooter lane on the right
    s.vgrad((left - 6, top, left, H), wood, 0.9, 0.2)
    s.vgrad((right, top, right + 6, H), wood, 0.9, 0.2)
    s.rect((left, top, left + 1, H), chrome[6])
    s.rect((right - 1, top, right, H), chrome[2])
    lane = right - 18
    s.rect((lane, 56, lane + 2, H), chrome[5])
    s.rect((lane + 2, 56, lane + 3, H), chrome[1])
    s.rect((lane + 3, 56, right - 1, H), night[1])
    plunger = Figure(s)
    plunger.capsule((lane + 10, 178), (lane + 10, H + 4), 2.5, 2.5, chrome, gloss=0.9)
    plunger.ellipsoid(lane + 10, 176, 3, 2, caps[0], gloss=0.6)
    plunger.paint(outline)
    # four roll-over lanes at the top: R I D E, three of them lit
    for k, letter in enumerate("RIDE"):
        x = 70 + k * 20
        post = Figure(s)
        post.ellipsoid(x - 1, top + 13, 2.5, 2.5, chrome, gloss=1.0)
        post.capsule((x - 1, top + 13), (x - 1, top + 26), 1.0, 1.0, chrome)
        post.paint(outline)
        off, on = lamps[0]
        s.ellipse((x + 4, top + 24, x + 15, top + 35), on if k != 2 else off, outline=outline)
        s.small(x + 7, top + 27, letter, outline)
    post = Figure(s)
    post.ellipsoid(149, top + 13, 2.5, 2.5, chrome, gloss=1.0)
    post.capsule((149, top + 13), (149, top + 26), 1.0, 1.0, chrome)
    post.paint(outline)
    # three pop bumpers, striped candy caps on chrome skirts
    for k, (x, y) in enumerate(((92, 80), (128, 72), (112, 108))):
        b = Figure(s)
        b.ellipsoid(x + 2, y + 3, 11, 9, chrome, gloss=0.4)
        for stripe, ramp in ((0, caps[k]), (1, sugar)):             # a candy top in twisted stripes
            b.ellipsoid(x, y, 9, 8, ramp, gloss=1.2,
                        mask=lambda px, py, x=x, y=y, stripe=stripe: int((math.atan2(py - y, px - x) + math.pi) / math.tau * 8
                                                                         + math.hypot(px - x, py - y) / 6) % 2 == stripe)
        b.paint(outline, shadow=night[0], shadow_offset=(3, 4))
        c = Figure(s)
        c.ellipsoid(x, y, 3.5, 3, bulb, gloss=1.0)
        c.paint()
    # the coconut shy: a bank of four drop targets on the left, one knocked down
    s.rect((left + 3, 104, left + 20, 152), wood[1], outline=wood[3])
    for k in range(4):
        y = 108 + k * 11
        if k == 2:                                                  # knocked down: an empty cup
            s.ellipse((left + 7, y + 4, left + 16, y + 8), wood[0], outline=wood[3])
            continue
        n = Figure(s)
        n.ellipsoid(left + 11.5, y + 4, 5, 4.5, coconut, gloss=0.4)
        n.pixel(left + 10, y + 3, coconut[0])
        n.pixel(left + 13, y + 3, coconut[0])
        n.paint(outline)
    s.small(left + 2, 94, "SHY", lamps[0][1])
    # arrow inserts pointing at the ramp and the shy, lit in turn
    for k, (x, y, lamp, lit) in enumerate(((150, 128, 1, True), (162, 118, 1, True), (174, 108, 1, False),
                                          (84, 134, 2, True), (80, 146, 2, False))):
        off, on = lamps[lamp]
        d = 1 if k < 3 else -1
        if lit:
            for hy in range(y - 12, y + 7):
                for hx in range(x - 8 + d * 4, x + 9 + d * 4):
                    if (hx + hy) % 2 == 0 and math.hypot(hx - x - d * 4, (hy - y + 3) * 1.2) < 9:
                        s.put(hx, hy, halos[lamp])
        s.poly([(x, y - 4), (x + d * 8, y - 8), (x + d * 4, y + 2)], on if lit else off, outline=outline)
    # the ferris wheel ramp: a wire ramp from the middle round the wheel and down to the right inlane
    ramp_path = [(150 + 30 * t - 6 * math.sin(t * 3), 120 - 70 * t) for t in (k / 16 for k in range(17))]
    ramp_path += [(wx + math.cos(a) * (wr + 8), wy + math.sin(a) * (wr + 8))
                  for a in (math.radians(200 + k * 10) for k in range(1, 26))]
    ramp_path += [(wx + (wr + 8) * math.cos(math.radians(450)) + 16 * t + 12, wy + wr + 8 + 70 * t)
                  for t in (k / 10 for k in range(11))]
    for off, c, sh in ((-3, chrome[6], True), (3, chrome[4], True)):
        pts = [(x + off * 0.7, y + off * 0.3) for x, y in ramp_path]
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            s.line([(ax + 3, ay + 4), (bx + 3, by + 4)], night[0])
    for off, c in ((-3, chrome[6]), (3, chrome[4])):
        pts = [(x + off * 0.7, y + off * 0.3) for x, y in ramp_path]
        for (ax, ay), (bx, by) in zip(pts, pts[1:]):
            s.line([(ax, ay), (bx, by)], chrome[1], 2)
            s.line([(ax, ay), (bx, by)], c)
    for x, y in ramp_path[4::6]:                                        # the wire's brackets
        s.line([(x - 3, y - 1), (x + 3, y + 1)], chrome[3])
    # the slingshots above the flippers and the lane guides
    for side in (-1, 1):
        cx = 160 + side * 62
        pts = [(cx - side * 10, 146), (cx - side * 10, 168), (cx + side * 6, 174)]
        sl = Figure(s)
        sl.slab(pts, caps[1], bulge=0.5, gloss=0.6)
        sl.paint(outline)
        for (ax, ay), (bx, by) in zip(pts + pts[:1], pts[1:] + pts[:1]):
            s.line([(ax, ay), (bx, by)], rubber[2])
        post = Figure(s)
        post.ellipsoid(160 + side * 106, 160, 2.5, 2.5, chrome, gloss=1.0)
        post.paint(outline)
        s.line([(160 + side * 96, 140), (160 + side * 96, 168)], chrome[5], 2)
        s.line([(160 + side * 96, 168), (160 + side * 44, 186)], chrome[4], 2)
    pink = s.ramp((24, 8, 24), (50, 22, 48), (63, 48, 63), n=3)         # the inlane lamps, lit for the ride
    for side in (-1, 1):
        for k in range(3):
            lamp = Figure(s)
            lamp.ellipsoid(160 + side * (88 - k * 8), 160 + k * 5, 2.5, 2.0, pink, lo=0.0 if k == 2 else 0.3,
                           hi=0.4 if k == 2 else 1.0, gloss=0.8)
            lamp.paint(outline)
    # the flippers at rest
    for side in (-1, 1):
        px, py = 160 + side * 44, 186
        fl = Figure(s, light=(-0.5, -0.8, 0.4))
        fl.capsule((px, py), (160 + side * 10, 194), 4.5, 2.5, rubber, gloss=0.8)
        fl.capsule((px, py), (160 + side * 10, 194), 3.0, 1.5, caps[0], gloss=0.4)
        fl.ellipsoid(px, py, 1.6, 1.6, chrome, gloss=1.0)
        fl.paint(outline)
    # the chrome ball in flight up the ramp's mouth, its reflection of the lights
    ball = Figure(s, light=(-0.5, -0.7, 0.5))
    ball.ellipsoid(152, 112, 5.5, 5.5, chrome, gloss=1.6, ambient=0.1)
    ball.paint(outline, shadow=night[0], shadow_offset=(3, 4))
    s.put(150, 110, bulb[2])
    s.put(154, 115, caps[0][2])
    # a string of bulbs along the top of the view
    for k in range(23):
        x = left + 6 + k * 10
        s.put(x, top + 1 + int(2 * math.sin(k / 2.0)), bulb[k % 3])
    # the dot-matrix display: every dot drawn, the lit ones in amber
    s.rect((0, 0, W, 26), black)
    mask = Shot(0)
    mask.text(70, 4, "2,481,900", 1, scale=2)
    for y in range(1, 25, 2):
        for x in range(2, W - 2, 2):
            if mask.get(x, y - 1) or mask.get(x + 1, y - 1):
                s.put(x, y, dmd[4])
                for ox, oy in ((1, 0), (0, 1)):                    # the glow between lit dots
                    if mask.get(x + ox * 2, y - 1 + oy * 2):
                        s.put(x + ox, y + oy, dmd[1])
            else:
                s.put(x, y, dmd[0])
    for k in range(8):                                                  # its little ferris wheel, turning
        a = k / 8 * math.tau
        for r in range(0, 9, 2):
            s.put(32 + round(math.cos(a) * r / 2) * 2, 13 + round(math.sin(a) * r / 2) * 2 - 1, dmd[2])
    s.rect((0, 25, W, 26), dmd[1])
    # beside the table: the ball in play and the ride multiplier
    s.text(4, 40, "BALL", text)
    s.text(16, 52, "2", lamps[0][1])
    s.text(286, 40, "RIDE", text)
    s.text(290, 52, "x3", lamps[0][1])
    s.text(286, 80, "TILT", lamps[1][0])


# ---- 47, 48 Trident Strike --------------------------------------------------

@scene(47)
def trident_carrier(s):
    sky = s.ramp((14, 6, 22), (30, 10, 28), (48, 16, 22), (60, 30, 12), (63, 46, 16), (63, 58, 34), n=16)
    streak = s.ramp((30, 10, 24), (50, 20, 24), (63, 40, 24), (63, 54, 36), n=5)
    sun = s.ramp((63, 50, 20), (63, 60, 40), (63, 63, 56), n=3)
    sea = s.ramp((8, 4, 12), (22, 8, 14), (40, 14, 10), (54, 26, 8), (62, 40, 12), (63, 54, 28), n=10)
    deck = s.ramp((6, 5, 8), (14, 12, 14), (24, 20, 22), (36, 30, 28), (48, 38, 32), n=8)
    hull = s.ramp((3, 3, 6), (10, 8, 12), (18, 14, 18), (28, 20, 22), n=6)
    paint = s.ramp((40, 34, 10), (60, 54, 20), (62, 62, 50), n=3)          # the deck's lines
    jet = s.ramp((6, 6, 8), (14, 14, 18), (24, 24, 28), (36, 34, 36), (48, 42, 40), (60, 50, 40), n=10)
    canopy = s.ramp((8, 4, 10), (30, 16, 20), (56, 38, 30), (63, 60, 46), n=5)
    burner = s.ramp((50, 16, 0), (63, 44, 8), (63, 63, 40), n=3)
    black = s.colour((2, 1, 3))
    horizon = 112
    # the sunset sky in bands, long thin clouds lit from below
    banded_shade(s, (0, 0, W, horizon), sky, lambda x, y: (y / horizon) ** 1.2, soft=0.5)
    for cy, x0, x1 in ((22, 30, 170), (30, 120, 300), (48, 0, 110), (60, 180, 320), (74, 60, 200), (86, 230, 310)):
        for y in range(cy, cy + 4):
            inset = abs(y - cy - 1.5) * 12
            for x in range(int(x0 + inset), int(x1 - inset)):
                s.px[x, y] = banded_level(s, streak, x, y, 0.2 + 0.6 * (y - cy) / 3 + 0.4 * cy / horizon)
    # the sun on the horizon, cut by bands of haze
    scx, scy, sr = 82, horizon + 4, 20
    for y in range(scy - sr, horizon):
        half = math.sqrt(max(0, sr * sr - (y - scy) ** 2))
        if (horizon - y) in (3, 4, 8, 12, 13):
            continue
        for x in range(int(scx - half), int(scx + half) + 1):
            s.px[x, y] = sun[2 if abs(x - scx) < half - 3 else 1]
    # the sea glowing orange: bands of swell, the sun's path broken on the water
    banded_shade(s, (0, horizon, W, H), sea, lambda x, y: 0.9 - (y - horizon) / 70 - abs(x - scx) / 900, soft=0.4)
    for k in range(46):
        y = horizon + 2 + (k * 5) % 40 + k // 20
        w = 4 + (k * 7) % 14
        x = scx - w // 2 + ((k * 13) % 21 - 10) * (1 + (y - horizon) / 20)
        s.line([(x, y), (x + w, y)], sun[k % 2] if y < horizon + 24 else sea[9])
    for k in range(30):                                              # the sea sparkles further out
        x, y = (k * 67) % W, horizon + 3 + (k * 11) % 30
        s.line([(x, y), (x + 2, y)], sea[8])
    # an escort on the horizon
    s.poly([(236, horizon), (240, horizon - 4), (262, horizon - 4), (266, horizon)], hull[1])
    s.rect((248, horizon - 8, 254, horizon - 4), hull[1])
    s.line([(251, horizon - 13), (251, horizon - 8)], hull[1])
    # the carrier's deck, a long wedge across the picture, its edge and catwalk
    dtop = lambda x: 136 - x * 0.035
    for x in range(W):
        top = int(dtop(x))
        for y in range(top, H):
            if y < top + 2:
                s.px[x, y] = deck[6]
            elif y < 172:
                s.px[x, y] = banded_level(s, deck, x, y, 0.55 - (y - top) / 80 + 0.25 * max(0.0, 1 - abs(x - scx) / 220))
            elif y < 176:
                s.px[x, y] = hull[3] if y == 172 else hull[0]
            else:
                s.px[x, y] = banded_level(s, hull, x, y, 0.45 - (y - 176) / 40)
    for x in range(0, W, 6):                                         # the catwalk's railings
        s.line([(x, 172), (x, 175)], hull[3])
    for x in range(0, W, 28):                                        # the centre line, dashed
        y = int(dtop(x)) + 16
        s.line([(x, y), (x + 14, y - 1)], paint[1])
    s.line([(0, int(dtop(0)) + 6), (W, int(dtop(W)) + 6)], paint[2])
    for x in range(0, W, 10):                                        # the landing area's edge, dashed white
        y = int(dtop(x)) + 28
        s.line([(x, y), (x + 5, y)], paint[2])
    for x in range(8, W, 40):                                        # the seams of the deck plates
        s.line([(x, int(dtop(x)) + 3), (x - 6, 171)], deck[1])
    # the island on the right: flat steel blocks, the bridge's slanted windows, the stack, the mast
    # and its radar, all in shadow but for the sun's rim along their left edges
    def block(x0, y0, x1, y1):
        banded_shade(s, (x0, y0, x1, y1), hull, lambda x, y: 0.55 - (x - x0) / (x1 - x0) * 0.35 - (y - y0) / 300, soft=0.3)
        s.rect((x0, y0, x1, y0 + 1), hull[5])
        s.rect((x0, y0, x0 + 1, y1), sky[12])
        s.rect((x1, y0, x1 + 1, y1), black)
    block(250, 98, 300, 134)
    block(256, 82, 296, 98)
    block(284, 56, 296, 82)                                            # the stack
    s.rect((284, 54, 297, 56), black)
    block(260, 70, 284, 82)                                            # the bridge
    s.poly([(258, 70), (286, 70), (284, 75), (260, 75)], black)
    for x in range(261, 284, 3):
        s.rect((x, 71, x + 2, 74), sun[1] if x % 2 else sun[0])
    for wy, x0, x1 in ((87, 260, 292), (104, 254, 298), (116, 254, 298)):
        for x in range(x0, x1, 5):
            s.rect((x, wy, x + 2, wy + 2), sun[0] if (x // 5) % 3 else hull[0])
    s.line([(272, 70), (272, 30)], black)                             # the mast, its yards and radar
    s.line([(273, 70), (273, 40)], hull[3])
    s.line([(262, 44), (284, 44)], black)
    s.line([(266, 56), (280, 56)], black)
    s.rect((264, 34, 282, 37), hull[2], outline=black)
    s.line([(260, 98), (258, 74)], black)                             # aerials
    s.line([(298, 98), (304, 76)], black)
    # the jet on the wire: two seats, twin fins, its hook down and the cable dragged into a V
    jx, jy = 150, 146
    f = Figure(s, light=(-0.85, -0.35, 0.45))
    f.capsule((jx - 62, jy - 6), (jx + 40, jy - 8), 7.5, 5.5, jet, gloss=0.9)            # the fuselage
    f.capsule((jx + 40, jy - 8), (jx + 62, jy - 7), 5.5, 1.2, jet, gloss=0.9)           # the nose
    f.slab([(jx - 30, jy - 4), (jx + 14, jy - 4), (jx - 20, jy + 6), (jx - 44, jy + 6)], jet, bulge=0.4, lo=0.05, hi=0.7)
    for k, fin in enumerate((0, 8)):                                                    # the twin fins
        f.slab([(jx - 66 + fin, jy - 10), (jx - 56 + fin, jy - 36), (jx - 48 + fin, jy - 36), (jx - 38 + fin, jy - 11)], jet,
               bulge=0.3, lo=0.15 * k, hi=1.0 - 0.3 * k)
    f.slab([(jx - 70, jy - 4), (jx - 46, jy - 4), (jx - 50, jy + 2), (jx - 72, jy + 2)], jet, bulge=0.4, lo=0.05, hi=0.6)
    f.ellipsoid(jx + 22, jy - 14, 20, 6.5, canopy, gloss=1.3, mask=lambda x, y: y < jy - 11)  # the two-seat canopy
    f.line([(jx + 20, jy - 20), (jx + 20, jy - 12)], jet[1])
    f.slab([(jx - 14, jy + 3), (jx + 8, jy + 3), (jx + 6, jy + 7), (jx - 12, jy + 7)], jet, bulge=0.5, lo=0.0, hi=0.5)  # a tank
    for gx, gl in ((jx - 24, 12), (jx + 38, 12)):                                      # the gear, its struts squatting
        f.capsule((gx, jy), (gx - 1, jy + gl), 1.4, 1.2, jet, gloss=0.6)
        f.ellipsoid(gx - 1, jy + gl + 2, 4, 4, jet, lo=0.0, hi=0.35)
        f.pixel(gx - 1, jy + gl + 2, jet[5])
    f.capsule((jx - 50, jy + 4), (jx - 66, jy + 18), 1.0, 0.9, jet, gloss=0.5)          # the hook
    f.ellipsoid(jx - 74, jy - 6, 3, 4.5, burner, ambient=0.95)                        # the nozzles, still in burner
    f.ellipsoid(jx - 74, jy - 3, 3, 3.5, burner, ambient=0.8)
    stripe = s.ramp((30, 4, 4), (52, 12, 8), (62, 34, 24), n=3)
    f.slab([(jx - 58, jy - 28), (jx - 54, jy - 33), (jx - 49, jy - 33), (jx - 51, jy - 28)], stripe, bulge=0.3)  # the squadron's flash
    f.pixel(jx - 18, jy + 6, s.colour((63, 8, 8)))                    # the wingtip light, and the fin's
    f.pixel(jx - 52, jy - 36, s.colour((56, 63, 56)))
    f.paint(black)
    for k in range(7):                                                # the burner's flame and heat behind
        s.line([(jx - 78 - k * 3, jy - 6 + k % 2), (jx - 80 - k * 3, jy - 6 + k % 2)], burner[2 - k // 3])
    wire = int(dtop(jx - 66)) + 18
    s.line([(0, wire - 2), (jx - 66, jy + 18), (W, wire - 6)], paint[2])
    smoke = s.ramp((30, 22, 26), (44, 34, 36), (56, 46, 44), (62, 56, 52), n=4)
    for k in range(5):                                                # tyre smoke blown back from the main gear
        r = 3 + k
        puff = Figure(s, light=(-0.85, -0.5, 0.4))
        puff.ellipsoid(jx - 30 - k * 8, jy + 12 - k * 2, r, r * 0.7, smoke, ambient=0.3, hi=1.0 - k * 0.12)
        puff.paint()
    # the deck crew in their coloured shirts: directors, the wire crew, fuel and ordnance, safety
    skin = s.ramp((16, 8, 6), (36, 22, 16), (52, 36, 26), n=4)
    slacks = s.ramp((4, 4, 8), (12, 12, 18), (22, 20, 26), n=3)
    cranial = s.ramp((24, 24, 26), (44, 42, 42), (62, 60, 56), n=3)
    crew = [((62, 54, 10), 234, -1, True), ((10, 46, 14), 46, 1, False), ((36, 22, 10), 26, 1, False),
            ((56, 10, 8), 10, 1, False), ((40, 12, 46), 252, -1, False), ((58, 58, 56), 302, -1, True)]
    for shirt_rgb, x, facing, arm in crew:
        shirt = s.ramp(tuple(v * 0.3 for v in shirt_rgb), shirt_rgb, tuple(min(63, v + 14) for v in shirt_rgb), n=4)
        fig, _ = standing_figure(s, x, int(dtop(x)) + 30, 22, skin, shirt, slacks, None, black, facing=facing,
                                 hat=cranial, arm_up=arm, light=(-0.85, -0.35, 0.45))
        fig.paint(black)
    s.text(4, 4, "TRAP: 3 WIRE  OK", paint[2], black)


@scene(48)
def trident_cockpit(s):
    sky = s.ramp((4, 12, 34), (10, 24, 48), (22, 38, 58), (40, 52, 62), (54, 60, 63), n=16)
    glass = s.ramp((4, 14, 32), (10, 26, 46), (22, 40, 56), (40, 54, 60), (54, 62, 62), n=16)   # seen through the HUD
    sea = s.ramp((2, 8, 18), (6, 16, 30), (14, 28, 42), (30, 42, 52), n=10)
    sea_glass = s.ramp((2, 10, 16), (6, 18, 28), (14, 30, 40), (30, 44, 50), n=10)
    cloud = s.ramp((22, 28, 42), (34, 40, 52), (46, 52, 60), (58, 60, 63), (63, 63, 63), n=12)
    isle = s.ramp((8, 12, 12), (16, 22, 18), (26, 32, 26), (36, 40, 34), n=5)
    bandit = s.ramp((8, 10, 12), (20, 22, 26), (34, 36, 40), (50, 50, 54), n=8)
    burner = s.ramp((50, 20, 4), (63, 50, 20), n=2)
    hud = s.colour((30, 63, 30))
    hud_dim = s.colour((14, 40, 16))
    frame = s.ramp((2, 2, 3), (10, 10, 12), (20, 20, 24), (32, 32, 36), (44, 44, 48), n=10)
    phosphor = s.ramp((0, 6, 2), (0, 16, 4), (4, 30, 8), (14, 48, 16), (36, 63, 36), n=7)
    amber = s.ramp((30, 18, 0), (63, 44, 0), (63, 58, 30), n=3)
    red = s.ramp((30, 2, 2), (63, 10, 8), (63, 40, 34), n=3)
    black = s.colour((1, 1, 1))
    horizon = 96
    # the sky and a warm sea far below, islands on the horizon
    banded_shade(s, (0, 0, W, horizon), sky, lambda x, y: 0.05 + 0.95 * (y / horizon) ** 1.6, soft=0.5)
    banded_shade(s, (0, horizon, W, 130), sea, lambda x, y: 0.95 - (y - horizon) / 30, soft=0.5)
    for k in range(36):                                                  # the sun's glitter on the water
        x, y = 150 + (k * 41) % 110, horizon + 2 + (k * 7) % 26
        s.line([(x, y), (x + 1 + k % 3, y)], sea[9] if k % 2 else sea[8])
    for x0, x1, hgt in ((12, 60, 3), (238, 300, 4), (300, 330, 2)):
        for x in range(x0, x1):
            h = int(hgt * math.sin((x - x0) / (x1 - x0) * math.pi) + 0.5)
            for y in range(horizon - h, horizon + 1):
                s.put(x, y, s.level(isle, x, y, 0.8 - (y - horizon + h) / 6))
    # cumulus below and ahead, lit from above, flat and blue underneath
    for cx, cy, w in ((46, 86, 34), (270, 80, 40), (120, 104, 26), (262, 114, 30)):
        cf = Figure(s, light=(-0.3, -0.9, 0.4))
        for k in range(5):
            ox = (k - 2) * w / 3.2
            r = w / 3.6 * (1.2 - abs(k - 2) * 0.15)
            cf.ellipsoid(cx + ox, cy - r * 0.4, r, r * 0.75, cloud, ambient=0.25,
                         mask=lambda x, y, cy=cy: y < cy + 3)
        cf.paint()
    # the bandit: a twin-tailed fighter from behind, its burners glowing
    bx, by = 205, 56
    b = Figure(s, light=(-0.4, -0.8, 0.5))
    b.slab([(bx - 12, by + 1), (bx - 3, by - 2), (bx + 3, by - 2), (bx + 12, by + 1), (bx + 3, by + 3), (bx - 3, by + 3)],
           bandit, bulge=0.4)
    b.ellipsoid(bx, by, 3.5, 3, bandit, gloss=0.8)
    for side in (-1, 1):
        b.slab([(bx + side * 2, by - 2), (bx + side * 4, by - 10), (bx + side * 5, by - 9), (bx + side * 4, by - 1)], bandit,
               bulge=0.3)
        b.slab([(bx + side * 3, by + 2), (bx + side * 7, by + 4), (bx + side * 3, by + 4)], bandit, bulge=0.3, lo=0.1, hi=0.6)
    b.ellipsoid(bx, by - 3, 1.8, 1.4, cloud, gloss=1.0)
    b.paint(black)
    for side in (-1, 1):
        s.put(bx + side, by + 1, burner[1])
        s.put(bx + side, by + 2, burner[0])
    # the HUD: its glass tints the sky behind it, the symbols in green
    x0, x1, y0, y1 = 96, 224, 8, 126
    for y in range(y0, y1):
        for x in range(x0, x1):
            c = s.get(x, y)
            if c in sky:
                s.px[x, y] = glass[sky.index(c)]
            elif c in sea:
                s.px[x, y] = sea_glass[sea.index(c)]
    s.line([(x0, y0), (x0, y1)], frame[3])
    s.line([(x1 - 1, y0), (x1 - 1, y1)], frame[3])
    s.line([(x0, y0), (x1 - 1, y0)], frame[2])
    for k in range(-3, 4):                                               # the heading tape
        x = 160 + k * 16
        s.line([(x, 20), (x, 24 if k % 2 else 26)], hud)
        if k % 2 == 0:
            s.small(x - 6, 12, "%02d" % (27 + k // 2), hud)
    s.poly([(160, 28), (157, 32), (163, 32)], hud)
    s.rect((102, 52, 134, 62), None, outline=hud)                        # airspeed and altitude boxes
    s.small(106, 54, "540", hud)
    s.rect((182, 100, 222, 110), None, outline=hud)
    s.small(185, 102, "18400", hud)
    s.small(102, 66, "M0.92", hud_dim)
    for k in (-1, 1, 2):                                                  # the pitch ladder
        y = 80 - k * 18
        for sx in (-1, 1):
            for x in range(160 + sx * 12, 160 + sx * 24, sx):
                if k > 0 or (x // 3) % 2 == 0:
                    s.put(x, y, hud)
            s.line([(160 + sx * 24, y), (160 + sx * 24, y + (4 if k > 0 else -4))], hud)
    s.ellipse((154, 77, 166, 85), None, outline=hud)                     # the flight path marker
    s.line([(148, 81), (154, 81)], hud)
    s.line([(166, 81), (172, 81)], hud)
    s.line([(160, 72), (160, 77)], hud)
    s.rect((190, 44, 221, 68), None, outline=hud)                         # the lock box round the bandit
    s.rect((191, 45, 220, 67), None, outline=hud_dim)
    s.small(192, 34, "LOCK", hud)
    s.small(102, 114, "SRM 2", hud)
    s.small(150, 114, "R4.2", hud_dim)
    # the canopy's bow and the frame across the top corners
    for side in (0, 1):
        pts = [(0, 0), (46, 0), (0, 34)] if side == 0 else [(W, 0), (W - 46, 0), (W, 34)]
        fr = Figure(s, light=(-0.5, -0.6, 0.6))
        fr.slab(pts, frame, bulge=0.3, lo=0.1, hi=0.6)
        fr.paint(black)
    # the glare shield and the instrument panel
    top = 128
    fr = Figure(s, light=(-0.3, -0.9, 0.4))
    fr.slab([(0, top + 4), (90, top - 2), (230, top - 2), (W, top + 4), (W, top + 12), (0, top + 12)], frame, bulge=0.2,
            lo=0.0, hi=0.5)
    fr.paint(black)
    banded_shade(s, (0, top + 10, W, H), frame, lambda x, y: 0.35 - (y - top) / 200)

    def bezel(box):
        x0, y0, x1, y1 = box
        s.rect((x0 - 2, y0 - 2, x1 + 2, y1 + 2), frame[1], outline=black)
        s.line([(x0 - 2, y0 - 2), (x1 + 1, y0 - 2)], frame[5])
        for sx, sy in ((x0 - 1, y0 - 1), (x1, y0 - 1), (x0 - 1, y1), (x1, y1)):
            s.put(sx, sy, frame[6])
    # the left display: the stores page, four buttons
    bezel((8, 142, 102, 194))
    s.rect((8, 142, 102, 194), phosphor[0])
    for i, (label, c) in enumerate([("GUN", phosphor[5]), ("SRM", red[1]), ("MRM", amber[1]), ("FLAR", phosphor[5])]):
        bx0, by0 = 12 + (i % 2) * 46, 146 + (i // 2) * 24
        s.panel((bx0, by0, bx0 + 40, by0 + 20), frame)
        s.small(bx0 + (40 - (len(label) * 7 - 1)) // 2, by0 + 7, label, c)
    # the radar scope: range rings, the sweep and its fading trail, the bandit's blip
    bezel((116, 140, 204, 198))
    s.rect((116, 140, 204, 198), phosphor[0])
    rcx, rcy = 160, 196
    for y in range(140, 198):
        for x in range(116, 204):
            a = math.atan2(rcy - y, x - rcx)
            trail = (a - math.radians(58)) / math.radians(40)
            if 0 <= trail < 1:
                s.px[x, y] = banded_level(s, phosphor, x, y, 0.45 * (1 - trail), soft=0.3)
    for r in (18, 36, 54):
        for k in range(0, 181, 4 if r < 54 else 2):
            a = math.radians(k)
            s.put(int(rcx + math.cos(a) * r), int(rcy - math.sin(a) * r), phosphor[2])
    s.line([(rcx, rcy), (rcx + math.cos(math.radians(58)) * 54, rcy - math.sin(math.radians(58)) * 54)], phosphor[6])
    s.rect((174, 152, 178, 156), phosphor[5])
    s.rect((140, 162, 143, 165), phosphor[3])
    s.small(120, 143, "20", phosphor[3])
    # between the displays: the striped jettison button and three guarded switches
    jett = s.ramp((30, 24, 0), (56, 48, 6), (63, 62, 36), n=3)
    s.rect((103, 148, 115, 160), black)
    for y in range(149, 159):
        for x in range(104, 114):
            s.put(x, y, jett[1] if (x + y) // 2 % 2 else black)
    s.rect((106, 151, 112, 157), red[1], outline=black)
    s.line([(104, 149), (113, 149)], jett[2])
    for k in range(3):
        y = 148 + k * 14
        s.rect((207, y, 217, y + 10), red[0], outline=black)
        sw = Figure(s, light=(-0.5, -0.7, 0.5))
        sw.capsule((212, y + 6), (212, y + 1), 1.4, 1.0, frame, gloss=1.0)
        sw.paint(black)
    # the right display: fuel, g, waypoint and the master caution
    bezel((220, 142, 312, 194))
    s.rect((220, 142, 312, 194), phosphor[0])
    s.small(226, 146, "FUEL 6.2", phosphor[5])
    s.small(226, 158, "G    1.4", phosphor[5])
    s.small(226, 170, "WPT  3", phosphor[5])
    s.rect((224, 180, 272, 191), red[0], outline=red[1])
    s.small(227, 183, "MASTER", red[2])
    for k, c in enumerate((amber[1], amber[0], phosphor[4])):           # the annunciator lamps
        s.rect((280 + k * 10, 182, 287 + k * 10, 189), c, outline=black)
        s.put(281 + k * 10, 183, amber[2] if k == 0 else c)


# ---- 49 Velvet Claw ----------------------------------------------------------

@scene(49)
def velvet_claw(s):
    grey = s.ramp((0, 0, 0), (63, 63, 63), n=64)
    red = s.ramp((14, 0, 2), (36, 2, 8), (56, 8, 16), (63, 28, 34), (63, 52, 54), n=10)
    glows = [s.ramp((a, 0, 0), (24 + a, 24, 24), n=9) for a in (3, 6, 10, 15)]   # the neon's light on grey brick
    bricks = grey[0:46:3]
    ui = greys(s)
    text = grey[56]
    outline = grey[0]
    lamp_x, lamp_y = 154, 52
    sign_x, sign_y = 246, 24
    street = 132

    def g(v):
        return grey[max(0, min(63, int(v * 63)))]

    def lamplight(x, y):
        return max(0.0, 0.6 - math.hypot((x - lamp_x) * 0.9, (y - lamp_y) * 0.8) / 130)

    def neon(x, y):
        return max(0.0, 1 - math.hypot((x - sign_x - 8) * 1.1, (y - sign_y - 34) * 0.45) / 56)

    def wall(x, y, base):
        n, v = neon(x, y), base + lamplight(x, y) * 0.5
        if n > 0.05:
            return banded_level(s, glows[min(3, int(n * 4))], x, y, v * 63 / 24 + n * 0.3)
        return banded_level(s, bricks, x, y, v * 63 / 45, soft=0.25)
    # the night sky, and three tenements: soot-dark brick, window ledges, fire escapes
    banded_shade(s, (0, 0, W, street), grey, lambda x, y: 0.02 + 0.2 * (y / street) ** 1.5, soft=0.6)
    for k in range(9):                                                # the far roofs in the murk, a water tower
        x0 = k * 38 - 6
        top = 30 + (k * 17) % 22
        banded_shade(s, (x0, top, x0 + 36, street), grey, lambda x, y: 0.13 + 0.05 * (y - top) / 60, soft=0.6)
    s.rect((60, 14, 76, 28), grey[7])
    s.line([(62, 28), (60, 40)], grey[7])
    s.line([(74, 28), (76, 40)], grey[7])
    s.poly([(58, 14), (68, 8), (78, 14)], grey[7])
    blocks = [(-4, 84, 44, 0.16), (84, 206, 26, 0.1), (206, 324, 16, 0.19)]
    for x0, x1, roof, base in blocks:
        for y in range(roof, street):
            for x in range(max(0, x0), min(W, x1)):
                mortar = y % 4 == 0 or ((x + (y // 4) * 4) % 8 == 0 and lamplight(x, y) + neon(x, y) > 0.2)
                s.px[x, y] = wall(x, y, base - (0.03 if mortar else 0) + 0.04 * (y - roof) / (street - roof))
        s.rect((max(0, x0), roof, min(W, x1), roof + 3), g(base + 0.12))
        s.rect((max(0, x0), roof + 3, min(W, x1), roof + 4), g(0.02))
        for wy in range(roof + 12, street - 22, 24):
            for wx in range(x0 + 8, x1 - 14, 20):
                lit = (wx * 7 + wy * 3) % 5 == 0
                s.rect((wx, wy, wx + 10, wy + 14), g(0.02))
                n = neon(wx + 5, wy + 7)
                if n > 0.05:                                          # a dark pane with the sign in it
                    banded_shade(s, (wx + 1, wy + 1, wx + 9, wy + 13), glows[min(3, int(n * 4))],
                                 lambda x, y, wy=wy, n=n: n * 1.6 - (y - wy) / 20)
                if lit:                                               # a lit window, its blind half down
                    banded_shade(s, (wx + 1, wy + 1, wx + 9, wy + 13), grey, lambda x, y, wy=wy: 0.75 - (y - wy) / 40)
                    s.rect((wx + 1, wy + 1, wx + 9, wy + 5), g(0.45))
                    s.line([(wx + 5, wy + 5), (wx + 5, wy + 13)], g(0.3))
                else:
                    s.line([(wx + 1, wy + 13), (wx + 9, wy + 1)], g(0.07))
                s.rect((wx - 1, wy + 14, wx + 11, wy + 16), g(base + 0.2))
        # the fire escape: landings and ladders in black iron
        fx = x0 + 26
        if x1 - x0 > 100:
            for fy in range(roof + 30, street - 20, 24):
                s.rect((fx, fy, fx + 34, fy + 2), outline)
                for k in range(fx, fx + 35, 3):
                    s.put(k, fy - 4, outline)
                s.line([(fx, fy - 5), (fx + 34, fy - 5)], outline)
                s.line([(fx + 6, fy), (fx + 28, fy + 22)], outline)
                s.line([(fx + 8, fy), (fx + 30, fy + 22)], g(0.25))
    # the neon sign down the corner of the hotel, the only colour in town
    s.rect((sign_x - 2, sign_y - 2, sign_x + 20, sign_y + 72), grey[3], outline=grey[10])
    for k, letter in enumerate("HOTEL"):
        y = sign_y + 3 + k * 14
        s.text(sign_x + 6, y + 1, letter, red[1])
        s.text(sign_x + 5, y, letter, red[6])
        s.text(sign_x + 5, y - 1, letter, red[9]) if k != 3 else None
    s.line([(sign_x + 9, sign_y + 72), (sign_x + 9, sign_y + 80)], outline)
    # the wet street: the kerb, the cobbles and the long smears of light
    banded_shade(s, (0, street, W, street + 3), grey, lambda x, y: 0.3 + lamplight(x, y) * 0.5)
    banded_shade(s, (sign_x - 40, street, sign_x + 60, street + 3), glows[3],
                 lambda x, y: 1.1 - abs(x - sign_x - 9) / 40, mask=lambda x, y: abs(x - sign_x - 9) < 44)
    s.rect((0, street + 3, W, street + 4), g(0.05))

    def street_shade(x, y):
        v = 0.05 + 0.3 * max(0.0, 1 - abs(x - lamp_x) / 24) * (1 - (y - street) / 40) + lamplight(x, y - 60) * 0.4
        if (y - street) % 4 == 0:
            v -= 0.04
        return v
    for y in range(street + 4, 160):
        for x in range(W):
            n = max(0.0, 1 - abs(x - sign_x - 9 + 2 * math.sin(y)) / 14) * (1 - (y - street) / 34)
            if n > 0.15 and (y + (x - sign_x) // 5) % 3 != 0:
                s.px[x, y] = banded_level(s, red if n > 0.7 else glows[3], x, y, (n - 0.5) * 2 if n > 0.7 else n * 1.5)
            else:
                s.px[x, y] = banded_level(s, grey, x, y, street_shade(x, y), soft=0.6)
    # the street lamp: an iron post and a glass lantern, its cone of light full of rain
    s.poly_shade([(lamp_x - 36, street + 8), (lamp_x - 5, lamp_y + 6), (lamp_x + 5, lamp_y + 6), (lamp_x + 36, street + 8)],
                 grey, lambda x, y: (s.get(x, y) - grey[0]) / 63.0 + 0.1 + 0.12 * (1 - abs(x - lamp_x) / 40))
    lp = Figure(s, light=(-0.7, -0.4, 0.6))
    lp.capsule((lamp_x, lamp_y + 8), (lamp_x, street + 2), 1.4, 2.4, grey[6:28])
    lp.capsule((lamp_x - 4, street + 2), (lamp_x + 4, street + 2), 1.6, 1.6, grey[4:24])
    lp.capsule((lamp_x, lamp_y + 8), (lamp_x + 5, lamp_y + 10), 0.8, 0.8, grey[6:28])
    lp.slab([(lamp_x - 7, lamp_y - 6), (lamp_x + 7, lamp_y - 6), (lamp_x, lamp_y - 12)], grey[4:24], bulge=0.6)
    lp.slab([(lamp_x - 5, lamp_y - 6), (lamp_x + 5, lamp_y - 6), (lamp_x + 3, lamp_y + 6), (lamp_x - 3, lamp_y + 6)],
            grey[40:64], ambient=0.85, gloss=1.0)
    lp.paint(outline)
    for k in range(40):                                                # rain, caught in the light
        x = lamp_x - 30 + (k * 37) % 61
        y = lamp_y + 14 + (k * 53) % 80
        if abs(x - lamp_x) < (y - lamp_y) * 0.42:
            s.line([(x, y), (x - 1, y + 4)], grey[40 + (k % 3) * 6])
    for k in range(44):                                                # and faint everywhere else
        x, y = (k * 97) % W, (k * 61) % (street - 10)
        s.line([(x, y), (x - 1, y + 5)], grey[14 + int(lamplight(x, y) * 30)])
    # Lou Velvet: a black cat in a pale trench coat and a fedora, smoking under the lamp
    f = Figure(s, light=(0.7, -0.6, 0.45))
    cx, feet = 118, street + 10
    coat = grey[14:58]
    fur = grey[1:22]
    hat = grey[2:26]
    f.capsule((cx - 5, feet), (cx - 4, feet - 22), 2.8, 3.2, grey[2:18])           # the trouser legs and shoes
    f.capsule((cx + 5, feet), (cx + 4, feet - 22), 2.8, 3.2, grey[2:18])
    f.capsule((cx - 9, feet), (cx - 3, feet), 2.0, 2.2, grey[1:30], gloss=1.0)
    f.capsule((cx + 1, feet), (cx + 8, feet), 2.0, 2.2, grey[1:30], gloss=1.0)
    f.capsule((cx - 12, feet - 20), (cx - 24, feet - 26), 2.0, 1.6, fur)           # the tail, out under the coat
    f.capsule((cx - 24, feet - 26), (cx - 26, feet - 38), 1.6, 1.4, fur, gloss=0.6)
    f.slab([(cx - 12, feet - 62), (cx + 11, feet - 62), (cx + 16, feet - 16), (cx - 17, feet - 16)], coat, bulge=0.8,
           fn=lambda x, y: (-0.3 if x in (cx + 2, cx + 3) and y > feet - 54 else 0)
           + (-0.25 if y in (feet - 40, feet - 39) else 0) + (-0.15 if (x - cx) % 7 == 0 and y > feet - 36 else 0))
    f.slab([(cx - 16, feet - 38), (cx + 15, feet - 38), (cx + 15, feet - 35), (cx - 16, feet - 35)], coat, bulge=0.8,
           lo=0.0, hi=0.8)                                                             # the belt
    f.slab([(cx - 3, feet - 39), (cx + 3, feet - 39), (cx + 3, feet - 34), (cx - 3, feet - 34)], grey[20:50], gloss=1.0)
    f.slab([(cx - 12, feet - 62), (cx - 2, feet - 62), (cx + 2, feet - 46), (cx - 7, feet - 50)], coat, lo=0.35)   # lapels
    f.slab([(cx + 11, feet - 62), (cx + 3, feet - 62), (cx + 2, feet - 46), (cx + 7, feet - 50)], coat, lo=0.35)
    f.slab([(cx - 11, feet - 66), (cx + 10, feet - 66), (cx + 8, feet - 59), (cx - 9, feet - 59)], coat, bulge=0.9)  # the collar, up
    f.capsule((cx - 13, feet - 58), (cx - 15, feet - 34), 3.6, 3.0, coat)        # the far arm, its paw in a pocket
    f.capsule((cx + 12, feet - 58), (cx + 17, feet - 42), 3.6, 3.2, coat)        # the near arm, paw up to the mouth
    f.capsule((cx + 17, feet - 42), (cx + 9, feet - 62), 3.2, 2.6, coat)
    f.ellipsoid(cx + 8, feet - 63, 2.6, 2.4, fur, gloss=0.6)
    hx, hy = cx, feet - 70
    f.ellipsoid(hx, hy, 9.5, 8, fur, gloss=1.0, ambient=0.05)                # the head, rim-lit by the lamp
    f.ellipsoid(hx + 3, hy + 3, 4.5, 3.0, fur, gloss=0.6, lo=0.1)               # the muzzle
    for side in (-1, 1):                                              # the ears, through slits in the hat
        f.slab([(hx + side * 8, hy - 10), (hx + side * 9, hy - 21), (hx + side * 3, hy - 12)], fur, bulge=0.4, gloss=0.6)
    f.slab([(hx - 9, hy - 6), (hx + 9, hy - 6), (hx + 7, hy - 15), (hx - 7, hy - 15)], hat, bulge=0.7, gloss=0.5,
           fn=lambda x, y: -0.35 if y == hy - 14 and abs(x - hx) < 3 else 0)     # the fedora, its crown pinched
    f.slab([(hx - 9, hy - 9), (hx + 9, hy - 9), (hx + 9, hy - 7), (hx - 9, hy - 7)], grey[1:8], bulge=0.3)  # its band
    f.ellipsoid(hx + 1, hy - 6, 14, 2.6, hat, gloss=0.8)                        # the brim, tipped low
    for ex in (hx - 2, hx + 5):
        f.pixel(ex, hy - 1, grey[58])
        f.pixel(ex + 1, hy - 1, grey[40])
    f.pixel(hx + 6, hy + 2, grey[30])
    for side in (-1, 1):
        f.line([(hx + 3 + side * 2, hy + 3), (hx + 3 + side * 11, hy + 1)], grey[38])
        f.line([(hx + 3 + side * 2, hy + 4), (hx + 3 + side * 10, hy + 6)], grey[30])
    f.line([(hx + 9, hy + 5), (hx + 15, hy + 3)], grey[62])
    f.pixel(hx + 16, hy + 3, red[8])
    f.pixel(hx + 15, hy + 3, red[4])
    f.paint(outline)
    # his reflection in the wet street, dark and broken
    for (x, y), c in list(f.px.items()):
        ry = 2 * feet + 1 - y
        if street + 4 <= ry < 160 and (ry % 3) != 0:
            level = grey.index(c) if c in grey else 8
            s.put(x + (ry % 2), ry, grey[max(1, level // 4)])
    for k in range(26):                                                 # smoke curling up from the cigarette
        sx = hx + 17 + 4 * math.sin(k / 3.0) + k * 0.3
        sy = hy + 1 - k * 2.2
        r = 1 + k * 0.08
        for oy in (0, 1):
            for ox in (-1, 0, 1):
                if (int(sx) + ox + int(sy) + oy + k) % 2 == 0 and abs(ox) <= r:
                    s.put(int(sx) + ox, int(sy) + oy, grey[46 - k])
    s.panel((0, 160, W, H), ui)
    s.text(8, 166, "The rain never stops in Ashport.", text)
    s.text(8, 178, "Neither do I.", text)
    s.text(8, 190, "LOOK  ASK  USE  WALK", red[6])


# ---- 50, 51 Warden of the Marches -------------------------------------------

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


# ---- 52 Whistle Stop Railroad ------------------------------------------------

@scene(52)
def whistle_stop(s):
    grass = s.ramp((10, 28, 8), (24, 44, 14), n=6)
    rail = s.colour((20, 16, 12))
    sleeper = s.colour((30, 20, 10))
    town = [s.colour((50, 14, 10)), s.colour((52, 50, 44)), s.colour((30, 30, 40))]
    loco = s.colour((10, 10, 10))
    coach = s.colour((40, 10, 10))
    steam = s.ramp((44, 44, 44), (62, 62, 62), n=3)
    grey = greys(s, (2, 1, -1))
    text = s.colour((60, 56, 40))
    s.rect((0, 0, 226, H), grass[3])
    # meadows in a lighter wash between the hedged fields
    for x0, y0, x1, y1 in ((0, 0, 70, 60), (120, 110, 226, 170), (20, 120, 70, 170), (150, 0, 226, 30)):
        s.shade((x0, y0, x1, y1), grass, lambda x, y: 0.7)
        s.rect((x0, y0, x1, y1), None, outline=grass[1])
    for _ in range(40):
        x, y = s.rng.randrange(0, 226), s.rng.randrange(0, H)
        s.ellipse((x - 4, y - 4, x + 4, y + 4), grass[0])
    line = [(10, 180), (60, 150), (80, 100), (140, 80), (160, 40), (210, 20)]
    s.line(line, sleeper, 6)
    s.line(line, rail, 2)
    names = ["Ashby", "Cole Green", "Marrow", "Fenwick"]
    for (x, y), name in zip((line[0], line[2], line[3], line[5]), names):
        for k in range(4):
            s.rect((x + 6 + (k % 2) * 8, y - 10 + (k // 2) * 8, x + 12 + (k % 2) * 8, y - 4 + (k // 2) * 8), town[k % 3])
        s.text(min(x + 4, 222 - len(name) * 8), y + 2 if y < 170 else y - 22, name, text, rail)
    tx, ty = 110, 88
    s.rect((tx - 8, ty - 4, tx + 8, ty + 4), loco)
    s.rect((tx - 26, ty + 2, tx - 12, ty + 8), coach)
    s.rect((tx - 44, ty + 8, tx - 30, ty + 14), coach)
    for k in range(4):
        s.ellipse_shade((tx + k * 6, ty - 10 - k * 5, tx + 8 + k * 7, ty - 4 - k * 5), steam)
    s.panel((226, 0, W, H), grey)
    s.text(232, 6, "TIMETABLE", text)
    for i, (place, time) in enumerate([("ASHBY", "8:15"), ("COLE G", "8:52"), ("MARROW", "9:30"), ("FENWCK", "10:05"), ("ASHBY", "11:40")]):
        s.small(230, 22 + i * 14, place, text)
        s.small(280, 28 + i * 14 - 6, "", text)
        s.small(314 - len(time) * 7, 22 + i * 14, time, town[0])
    s.small(232, 100, "FARE 2S 6D", text)
    s.small(232, 114, "PROFIT 412", text)


# ---- 53, 54 Quillon's Descent (trade show) ----------------------------------

@scene(53)
def quillon_terraces(s):
    sky = s.ramp((20, 24, 44), (50, 40, 40), (62, 52, 34), n=10)
    far = s.ramp((22, 18, 26), (30, 24, 30), n=4)
    mid = s.ramp((30, 20, 16), (40, 28, 20), n=5)
    stone = s.ramp((20, 14, 10), (46, 36, 26), (56, 48, 36), n=8)
    cloth = [s.colour(c) for c in ((56, 50, 44), (50, 14, 10), (14, 30, 50), (50, 44, 10))]
    rope = s.colour((30, 20, 10))
    lamp = s.ramp((50, 36, 10), (63, 60, 36), n=3)
    coat = s.colour((16, 20, 30))
    skin = s.colour((52, 38, 28))
    pigeon = s.colour((30, 30, 34))
    text = s.colour((63, 60, 44))
    s.vgrad((0, 0, W, 120), sky, 0, 1)
    # parallax canyon walls, three layers
    for layer, ramp, base, amp in ((0, far, 50, 20), (1, mid, 80, 26)):
        h = s.ridge(base, amp, 0.5)
        for x in range(W):
            edge = 60 + layer * 40
            if edge < x < W - edge:
                continue
            for y in range(max(0, int(h[x] - 40)), H):
                s.put(x, y, s.level(ramp, x, y, 0.5 + ((x // 3) % 2) * 0.1))
    # stone houses stepped down the canyon wall
    for k in range(6):
        x = 10 + k * 50
        y = 96 + (k % 3) * 14
        s.shade((x, y, x + 44, H), stone, lambda px, py, x=x: 0.4 + ((px - x) // 11 % 2) * 0.1 + ((py // 7) % 2) * 0.04)
        s.rect((x + 8, y + 10, x + 16, y + 22), stone[0])
        s.rect((x + 26, y + 10, x + 34, y + 22), lamp[0] if k % 2 else stone[0])
        s.rect((x - 2, y - 3, x + 46, y), stone[7])
    # washing lines and a rope bridge
    for x0 in (20, 120, 220):
        s.line([(x0, 92), (x0 + 30, 98), (x0 + 60, 92)], rope)
        for k in range(4):
            s.rect((x0 + 8 + k * 12, 95 + (k % 2), x0 + 14 + k * 12, 103 + (k % 2)), cloth[k])
    s.line([(60, 60), (160, 72), (260, 60)], rope)
    s.line([(60, 66), (160, 78), (260, 66)], rope)
    for x in range(64, 258, 6):
        y = 66 + int(12 * math.sin((x - 60) / 200 * math.pi))
        s.line([(x, y - 6), (x, y)], rope)
    # the lamplighter with his pole
    s.person(150, 180, 30, skin, coat, coat, hat=coat)
    s.line([(156, 166), (176, 120)], rope, 2)
    s.ellipse((172, 114, 182, 124), lamp[2])
    # angry pigeons
    for px, py in ((200, 150), (214, 140), (230, 156), (120, 130)):
        s.ellipse((px - 4, py - 3, px + 4, py + 3), pigeon)
        s.poly([(px - 4, py - 1), (px - 10, py - 6), (px - 2, py - 2)], pigeon)
        s.put(px + 3, py - 2, s.colour((60, 30, 0)) if px == 200 else pigeon)
    s.rect((0, 0, W, 12), s.colour((4, 4, 8)))
    s.text(4, 2, "LAMPS 03/12", text)
    s.text(200, 2, "OIL", text)
    s.bar((228, 3, 316, 10), 0.6, lamp, stone[0])


@scene(54)
def quillon_cistern(s):
    shadow = s.ramp((0, 2, 8), (4, 10, 24), (10, 18, 36), n=8)
    warm = s.ramp((24, 14, 6), (50, 34, 14), (63, 54, 30), n=8)
    water = s.ramp((0, 4, 14), (6, 16, 30), n=5)
    wood = s.colour((24, 14, 6))
    coat = s.colour((16, 20, 30))
    skin = s.colour((56, 42, 30))
    lamp = s.colour((63, 62, 44))
    text = s.colour((63, 60, 44))
    lx, ly = 170, 70

    def light(x, y):
        return max(0.0, 1.0 - math.hypot(x - lx, y - ly) / 70)
    for y in range(H):
        for x in range(W):
            block = ((x // 20) + (y // 10)) % 2
            mortar = (x % 20 == 0) or (y % 10 == 0)
            v = light(x, y)
            if v > 0.05:                                       # the lamp's pool in rings of flat colour
                s.px[x, y] = banded_level(s, warm, x, y, v * 0.9 + block * 0.05 - mortar * 0.2, soft=0.15)
            else:
                s.px[x, y] = banded_level(s, shadow, x, y, 0.35 + block * 0.1 - mortar * 0.2 + 0.2 * math.sin(x / 50), soft=0.15)
    # arches of the flooded hall
    for ax in (40, 280):
        s.ellipse((ax - 30, 20, ax + 30, 100), shadow[0])
        s.rect((ax - 30, 60, ax + 30, 140), shadow[0])
    # rising water
    # rising water: flat, the lamp's reflection banded, ripples drawn in staggered rows
    banded_shade(s, (0, 140, W, H), water, lambda x, y: 0.4 + light(x, y - 60) * 0.6, soft=0.3)
    for row, y in enumerate(range(146, H, 7)):
        for x in range((row % 2) * 12, W, 24):
            s.line([(x, y), (x + 7, y)], water[4] if light(x, y - 60) < 0.3 else warm[5])
            s.line([(x + 2, y + 1), (x + 9, y + 1)], water[0])
    for x in range(0, W, 3):
        s.put(x, 140, water[4] if light(x, 80) < 0.1 else warm[6])
    # the wet ladder and the lamplighter climbing it
    s.line([(160, 20), (160, 190)], wood, 2)
    s.line([(180, 20), (180, 190)], wood, 2)
    for y in range(26, 190, 10):
        s.line([(160, y), (180, y)], wood)
    s.person(170, 118, 30, skin, coat, coat, hat=coat)
    s.line([(176, 96), (182, 76)], wood, 2)
    s.ellipse((178, 64, 188, 76), lamp)
    s.rect((0, 0, W, 12), s.colour((2, 2, 6)))
    s.text(4, 2, "THE FIRST CISTERN", text)
    s.text(236, 2, "WATER", text)
    s.bar((280, 3, 316, 10), 0.8, water, shadow[0])
