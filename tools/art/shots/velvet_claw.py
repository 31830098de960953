# SPDX-License-Identifier: MIT
"""Shot 49: Velvet Claw, film-noir graphic adventure."""
import math

from .toolkit import H, W, Figure, banded_level, banded_shade
from .common import greys, scene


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
    # Sergeant Ada Marsh in a pale trench coat and a fedora, smoking under the lamp
    f = Figure(s, light=(0.7, -0.6, 0.45))
    cx, feet = 118, street + 10
    coat = grey[14:58]
    skin = grey[24:62]
    hair = grey[1:16]
    hat = grey[2:26]
    f.capsule((cx - 5, feet), (cx - 4, feet - 22), 2.4, 2.8, grey[2:18])           # stockings and shoes
    f.capsule((cx + 5, feet), (cx + 4, feet - 22), 2.4, 2.8, grey[2:18])
    f.capsule((cx - 8, feet), (cx - 3, feet), 1.6, 1.8, grey[1:30], gloss=1.0)
    f.capsule((cx + 2, feet), (cx + 7, feet), 1.6, 1.8, grey[1:30], gloss=1.0)
    f.slab([(cx - 11, feet - 62), (cx + 10, feet - 62), (cx + 16, feet - 18), (cx - 16, feet - 18)], coat, bulge=0.8,
           fn=lambda x, y: (-0.3 if x in (cx + 2, cx + 3) and y > feet - 54 else 0)
           + (-0.25 if y in (feet - 42, feet - 41) else 0) + (-0.15 if (x - cx) % 7 == 0 and y > feet - 36 else 0))
    f.slab([(cx - 14, feet - 44), (cx + 13, feet - 44), (cx + 13, feet - 41), (cx - 14, feet - 41)], coat, bulge=0.8,
           lo=0.0, hi=0.8)                                                             # the belt, pulled tight
    f.slab([(cx - 3, feet - 45), (cx + 3, feet - 45), (cx + 3, feet - 40), (cx - 3, feet - 40)], grey[20:50], gloss=1.0)
    f.slab([(cx - 11, feet - 62), (cx - 2, feet - 62), (cx + 2, feet - 48), (cx - 7, feet - 52)], coat, lo=0.35)   # lapels
    f.slab([(cx + 10, feet - 62), (cx + 3, feet - 62), (cx + 2, feet - 48), (cx + 7, feet - 52)], coat, lo=0.35)
    f.slab([(cx - 10, feet - 66), (cx + 9, feet - 66), (cx + 7, feet - 59), (cx - 8, feet - 59)], coat, bulge=0.9)  # the collar, up
    f.capsule((cx - 12, feet - 58), (cx - 14, feet - 36), 3.2, 2.8, coat)        # the far arm, hand in a pocket
    f.capsule((cx + 11, feet - 58), (cx + 16, feet - 44), 3.2, 3.0, coat)        # the near arm, hand up to the mouth
    f.capsule((cx + 16, feet - 44), (cx + 8, feet - 63), 3.0, 2.4, coat)
    f.ellipsoid(cx + 7, feet - 64, 2.2, 2.0, skin, gloss=0.6)
    hx, hy = cx + 1, feet - 72
    f.capsule((hx, hy + 4), (hx, hy + 8), 2.6, 2.6, skin, hi=0.7)               # the neck, in the collar's shadow
    f.ellipsoid(hx - 3, hy + 1, 7, 8.5, hair, ambient=0.05)                      # her hair, down to the collar
    f.ellipsoid(hx, hy, 5.5, 7, skin, gloss=0.7, ambient=0.08)                  # the face, rim-lit by the lamp
    f.ellipsoid(hx + 4, hy + 1, 1.6, 2.0, skin, gloss=0.8, lo=0.2)               # the nose
    f.slab([(hx - 8, hy - 4), (hx + 8, hy - 4), (hx + 6, hy - 13), (hx - 6, hy - 13)], hat, bulge=0.7, gloss=0.5,
           fn=lambda x, y: -0.35 if y == hy - 12 and abs(x - hx) < 3 else 0)     # the fedora, its crown pinched
    f.slab([(hx - 8, hy - 7), (hx + 8, hy - 7), (hx + 8, hy - 5), (hx - 8, hy - 5)], grey[1:8], bulge=0.3)  # its band
    f.ellipsoid(hx + 1, hy - 4, 12, 2.2, hat, gloss=0.8)                        # the brim, tipped low
    f.pixel(hx + 2, hy, grey[6])
    f.pixel(hx + 3, hy, grey[44])
    f.line([(hx + 2, hy + 4), (hx + 4, hy + 4)], grey[8])                         # the mouth, and the cigarette
    f.line([(hx + 5, hy + 4), (hx + 10, hy + 3)], grey[62])
    f.pixel(hx + 11, hy + 3, red[8])
    f.pixel(hx + 10, hy + 3, red[4])
    # Smoke, the late Lou Velvet's black cat, sitting in the wet at her feet,
    # his eyes full of the neon
    fur = grey[1:24]
    kx, ky = cx + 34, feet
    f.capsule((kx - 9, ky - 1), (kx - 20, ky - 2), 2.0, 1.6, fur, gloss=0.5)     # the tail, round his feet
    f.capsule((kx - 20, ky - 2), (kx - 23, ky - 7), 1.6, 1.4, fur, gloss=0.5)
    f.ellipsoid(kx - 3, ky - 7, 8, 7, fur, gloss=1.0, ambient=0.04)               # the haunch
    f.slab([(kx - 4, ky - 20), (kx + 4, ky - 20), (kx + 5, ky - 1), (kx - 3, ky - 1)], fur, bulge=0.9, gloss=0.9)  # the chest
    for side in (0, 3):
        f.capsule((kx + side, ky - 12), (kx + side + 1, ky - 1), 1.4, 1.3, fur, gloss=0.8)   # the forelegs
    f.ellipsoid(kx + 1, ky - 24, 5.5, 4.8, fur, gloss=1.0, ambient=0.04)          # the head, turned up to her
    for side in (-1, 1):
        f.slab([(kx + 1 + side * 5, ky - 25), (kx + 1 + side * 5, ky - 33), (kx + 1 + side * 1, ky - 27)], fur,
               bulge=0.4, gloss=0.8)
    f.ellipsoid(kx + 3, ky - 22, 2.4, 1.6, fur, gloss=0.7, lo=0.05)              # the muzzle
    for ex in (kx - 1, kx + 3):
        f.pixel(ex, ky - 25, red[7])
        f.pixel(ex + 1, ky - 25, red[9])
    for side in (-1, 1):
        f.line([(kx + 3 + side * 2, ky - 22), (kx + 3 + side * 8, ky - 23)], grey[36])
    f.paint(outline)
    # his reflection in the wet street, dark and broken
    for (x, y), c in list(f.px.items()):
        ry = 2 * feet + 1 - y
        if street + 4 <= ry < 160 and (ry % 3) != 0:
            level = grey.index(c) if c in grey else 8
            s.put(x + (ry % 2), ry, grey[max(1, level // 4)])
    for k in range(26):                                                 # smoke curling up from the cigarette
        sx = hx + 12 + 4 * math.sin(k / 3.0) + k * 0.3
        sy = hy + 2 - k * 2.2
        r = 1 + k * 0.08
        for oy in (0, 1):
            for ox in (-1, 0, 1):
                if (int(sx) + ox + int(sy) + oy + k) % 2 == 0 and abs(ox) <= r:
                    s.put(int(sx) + ox, int(sy) + oy, grey[46 - k])
    s.panel((0, 160, W, H), ui)
    s.text(8, 166, "Lou went into the Velvet Claw at nine.", text)
    s.text(8, 178, "He never came out. So I went in.", text)
    s.text(8, 190, "LOOK  SNIFF  PAW  MEOW  WALK", red[6])
