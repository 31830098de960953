# SPDX-License-Identifier: MIT
"""Shot 26: Gallowglass, one-on-one fighting game."""
from .toolkit import H, W, Figure
from .common import scene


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
