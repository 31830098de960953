# SPDX-License-Identifier: MIT
"""Shots 27, 28: Glass Citadel, role-playing game."""
from .toolkit import H, W, Figure
from .common import greys, scene, standing_figure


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
