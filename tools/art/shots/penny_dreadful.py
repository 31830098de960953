# SPDX-License-Identifier: MIT
"""Shot 41: Penny Dreadful, victorian graphic adventure."""
from .toolkit import H, W, BandedFigure, PartSprite, banded_shade
from .common import greys, scene

PAVEMENT = 118         # the foot of the terrace across the street
KERB = 128             # where the flagstones end and the cobbles begin
BAR = 160              # the top of the verb bar

# The icons of the verb bar, 16 by 14: look, take, talk, walk, the notebook
ICONS = (["....oooooooo....", "..oowwwwwwwwoo..", ".owwwwiiiiwwwwo.", "owwwwiippiiwwwwo", "owwwiipkkpiiwwwo",
          "owwwiipkkpiiwwwo", ".owwwiippiiwwwo.", "..oowwiiiiwwoo..", "....oooooooo....", "................",
          "..o.o.o.o.o.o...", "................", "................", "................"],
         ["......oo.oo.....", ".....oso.sso....", ".....oso.sso.oo.", "..oo.oso.ssooso.", ".osso.ossssooso.",
          ".osssossssssoso.", "..ossssssssssso.", "..osssssssssso..", "...osssssssssso.", "...ossssssssso..",
          "....osssssssso..", ".....ossssssso..", ".....oooooooo...", "................"],
         ["................", "................", "...oooo..oooo...", "..orrrroorrrro..", ".orrrrrrrrrrrro.",
          "orrrhhrrrrhhrrro", "ooooooooooooooo.", "orrrrrrrrrrrrro.", ".orrrrrrrrrrro..", "..orrrhhhrrro...",
          "...ooorrrooo....", "......ooo.......", "................", "................"],
         ["......oooo......", "......obbo......", "......obbo......", "......obbo......", "......obbo......",
          "......obbboo....", ".....obbbbbboo..", ".....obhbbbbbbo.", ".....obbbbbbbbo.", ".....ooooooooooo",
          ".....o.......oo.", "................", "................", "................"],
         ["..ooooooooooo...", "..occcccccccoo..", "..ocpppppppco.o.", "..ocpllllllcoo..", "..ocppppppppco..",
          "..ocpllllllpco..", "..ocppppppppco..", "..ocplllllppco..", "..ocppppppppco..", "..ocpllllllpco..",
          "..occcccccccco..", "..ooooooooooooo.", "................", "................"])


def terrace_house(s, x0, x1, roof, stucco, ramps, line, sign=None, sign_at=None):
    """One house of the terrace across the street: a brick or stucco front
    with a cornice, two floors of sash windows, a chimney stack with its
    pots on the party wall, and a shop front with its fascia below."""
    wall, trim, slate, glass, pots, fascia, letters = ramps
    banded_shade(s, (x0, roof, x1, PAVEMENT), wall,
                 lambda x, y: 0.55 - (x - x0) / (x1 - x0) * 0.2, soft=0.0)
    if not stucco:                                  # the courses, sooty
        for y in range(roof + 3, PAVEMENT, 3):
            s.line([(x0, y), (x1 - 1, y)], wall[1])
    else:                                           # channelled joints in the rendered ground floor
        for y in range(roof + 66, PAVEMENT - 24, 4):
            s.line([(x0, y), (x1 - 1, y)], wall[2])
    s.rect((x0 - 1, roof - 4, x1 + 1, roof), trim[3])   # the cornice and parapet
    s.line([(x0 - 1, roof - 1), (x1, roof - 1)], trim[1])
    s.rect((x0, roof - 8, x1, roof - 4), slate[2])
    cx = x1 - 12                                    # the chimney stack and its pots
    banded_shade(s, (cx, roof - 18, cx + 12, roof - 8), wall, lambda x, y: 0.5 - (x - cx) / 30, soft=0.0)
    s.rect((cx - 1, roof - 20, cx + 13, roof - 18), trim[2])
    for k, px in enumerate((cx + 1, cx + 5, cx + 9)):
        tall = 5 + (k + x0) % 3
        banded_shade(s, (px, roof - 20 - tall, px + 3, roof - 20), pots, lambda x, y, px=px: 0.8 - (x - px) / 4,
                     soft=0.0)
        s.line([(px - 1, roof - 20 - tall), (px + 3, roof - 20 - tall)], pots[1])
    for row, (wy, wh) in enumerate(((roof + 8, 16), (roof + 30, 18))):
        for wx in range(x0 + 7, x1 - 12, 19):
            s.rect((wx - 2, wy - 3, wx + 12, wy - 1), trim[3] if stucco else trim[2])   # the lintel or hood
            s.rect((wx, wy, wx + 10, wy + wh), trim[3])
            banded_shade(s, (wx + 1, wy + 1, wx + 9, wy + wh - 1), glass, lambda x, y, wy=wy: 0.6 - (y - wy) / 30,
                         soft=0.0)
            s.line([(wx + 2, wy + 5), (wx + 4, wy + 2)], glass[3])                       # the sky in the pane
            s.line([(wx + 1, wy + wh // 2), (wx + 9, wy + wh // 2)], trim[3])             # the sashes
            s.line([(wx + 5, wy + 1), (wx + 5, wy + wh - 1)], trim[2])
            s.rect((wx - 1, wy + wh, wx + 11, wy + wh + 2), trim[2])                     # the sill
    # the shop front: a fascia with the shopkeeper's name, a window, a door
    fy = PAVEMENT - 28
    s.rect((x0 + 2, fy, x1 - 2, fy + 9), fascia[1])
    s.line([(x0 + 2, fy), (x1 - 3, fy)], fascia[2])
    s.line([(x0 + 2, fy + 8), (x1 - 3, fy + 8)], fascia[0])
    if sign:
        s.small(x0 + 2 + (x1 - x0 - 4 - len(sign) * 7) // 2 if sign_at is None else sign_at, fy + 2, sign, letters)
    s.rect((x0 + 4, fy + 10, x1 - 16, PAVEMENT), line)
    banded_shade(s, (x0 + 5, fy + 11, x1 - 17, PAVEMENT - 2), glass, lambda x, y: 0.5 - (y - fy) / 40, soft=0.0)
    s.line([(x0 + 8, PAVEMENT - 4), (x0 + 16, fy + 13)], glass[3])             # the grey sky in the glass
    for mx in range(x0 + 14, x1 - 17, 10):
        s.line([(mx, fy + 11), (mx, PAVEMENT - 2)], fascia[1])
    s.rect((x1 - 14, fy + 10, x1 - 4, PAVEMENT), fascia[0])
    s.rect((x1 - 12, fy + 12, x1 - 6, PAVEMENT), fascia[1])


def gas_lamp(s, x, top, foot, iron, flame, line):
    f = BandedFigure(s, light=(-0.6, -0.6, 0.6), soft=0.3)
    f.capsule((x, top + 16), (x, foot - 6), 1.3, 1.8, iron, gloss=0.6)
    f.slab([(x - 4, foot - 10), (x + 4, foot - 10), (x + 5, foot), (x - 5, foot)], iron, bulge=0.8, gloss=0.6)
    f.capsule((x - 7, top + 22), (x + 7, top + 22), 0.9, 0.9, iron)                  # the ladder bar
    f.slab([(x - 6, top + 4), (x + 6, top + 4), (x + 3, top + 16), (x - 3, top + 16)], flame, ambient=0.7, gloss=0.6)
    f.slab([(x - 7, top + 1), (x + 7, top + 1), (x, top - 5)], iron, bulge=0.6, gloss=0.8)
    f.capsule((x, top - 5), (x, top - 8), 0.8, 0.8, iron)
    f.paint(line)
    for k in (-3, 0, 3):
        s.line([(x + k, top + 4), (x + k * 0.6, top + 15)], iron[1])


def harriet(s, x, y, h, look, line, light):
    """Harriet Pim-Kettle under the awning, a notebook in her hand, facing
    left to the boy, her pencil up and one brow raised."""
    u = h / 100
    skin, hair, dress, lace, hat, paper, feather, eye = look
    sp = PartSprite(s, line, light)
    f = sp.part()                                                     # the bustle, behind
    f.ellipsoid(x + 8 * u, y - 44 * u, 8 * u, 10 * u, dress, gloss=0.5)
    sp.lay(f)
    f = sp.part()                                                     # the skirt, pleated to the ground
    f.slab([(x - 7 * u, y - 52 * u), (x + 8 * u, y - 52 * u), (x + 19 * u, y), (x - 17 * u, y)], dress, bulge=0.9,
           gloss=0.4, fn=lambda px, py: -0.22 if (px - x) % max(3, int(6 * u)) == 0 and py > y - 40 * u else 0)
    sp.lay(f)
    f = sp.part()
    f.slab([(x - 18 * u, y - 3 * u), (x + 20 * u, y - 3 * u), (x + 20 * u, y), (x - 18 * u, y)], dress, bulge=0.9,
           lo=0.0, hi=0.5)                                            # the hem, dark with the wet
    f.ellipsoid(x - 16 * u, y - 0.5 * u, 3.5 * u, 1.8 * u, look[4], gloss=1.0)     # a boot's toe
    sp.lay(f)
    f = sp.part()                                                     # the bodice, buttoned to the throat
    f.slab([(x - 7 * u, y - 80 * u), (x + 7 * u, y - 80 * u), (x + 5 * u, y - 52 * u), (x - 6 * u, y - 52 * u)],
           dress, bulge=0.9, gloss=0.6, fn=lambda px, py: 0.3 if px == int(x - 3 * u) and int(py) % 4 == 0 else 0)
    sp.lay(f)
    f = sp.part()                                                     # the far arm, up with the pencil
    f.ellipsoid(x + 5 * u, y - 76 * u, 4.5 * u, 5 * u, dress, gloss=0.6)
    f.capsule((x + 5 * u, y - 74 * u), (x + 2 * u, y - 62 * u), 3 * u, 2.6 * u, dress)
    f.capsule((x + 2 * u, y - 62 * u), (x - 9 * u, y - 70 * u), 2.6 * u, 2.2 * u, dress)
    f.ellipsoid(x - 10 * u, y - 71 * u, 2.2 * u, 2 * u, skin)
    sp.lay(f)
    f = sp.part()                                                     # the notebook, open
    f.slab([(x - 22 * u, y - 70 * u), (x - 11 * u, y - 66 * u), (x - 11 * u, y - 54 * u), (x - 22 * u, y - 58 * u)],
           paper, bulge=0.3, ambient=0.5, fn=lambda px, py: -0.4 if int(py + (px - x) * 0.35) % 3 == 0 else 0)
    sp.lay(f)
    f = sp.part()
    f.capsule((x - 8 * u, y - 72 * u), (x - 15 * u, y - 63 * u), 0.8 * u, 0.6 * u, look[4])     # the pencil
    sp.lay(f)
    f = sp.part()                                                     # the near arm, holding the book
    f.ellipsoid(x - 6 * u, y - 76 * u, 4.8 * u, 5.2 * u, dress, gloss=0.6)
    f.capsule((x - 6 * u, y - 74 * u), (x - 8 * u, y - 60 * u), 3.2 * u, 2.8 * u, dress)
    f.capsule((x - 8 * u, y - 60 * u), (x - 17 * u, y - 59 * u), 2.8 * u, 2.4 * u, dress)
    f.ellipsoid(x - 18 * u, y - 59 * u, 2.3 * u, 2.1 * u, skin)
    sp.lay(f)
    f = sp.part()                                                     # the lace collar and the neck
    f.capsule((x, y - 80 * u), (x - 1 * u, y - 85 * u), 2.6 * u, 2.6 * u, lace, ambient=0.5)
    sp.lay(f)
    hx, hy = x - 1 * u, y - 92 * u
    f = sp.part()
    f.ellipsoid(hx + 5 * u, hy - 2 * u, 5 * u, 6 * u, hair, gloss=0.8)               # her hair, up in a bun
    f.ellipsoid(hx + 8 * u, hy - 6 * u, 3.5 * u, 3.5 * u, hair, gloss=0.9)
    sp.lay(f)
    f = sp.part()
    f.ellipsoid(hx, hy, 5.6 * u, 7 * u, skin, gloss=0.5)
    f.ellipsoid(hx - 5.2 * u, hy + 0.5 * u, 1.3 * u, 1.6 * u, skin, gloss=0.5)       # the nose, tip-tilted
    f.ellipsoid(hx - 2 * u, hy + 4.6 * u, 3.2 * u, 2 * u, skin, lo=0.15)
    f.ellipsoid(hx + 1.5 * u, hy - 4 * u, 6 * u, 3.4 * u, hair, gloss=0.8, mask=lambda px, py: py < hy - 2.4 * u
                or px > hx + 2 * u)
    sp.lay(f)
    f = sp.part()                                                     # a little hat tipped forward, a feather
    f.slab([(hx - 6 * u, hy - 6 * u), (hx + 6 * u, hy - 9 * u), (hx + 4 * u, hy - 13 * u), (hx - 4 * u, hy - 11 * u)],
           hat, bulge=0.6, gloss=0.7)
    f.capsule((hx + 2 * u, hy - 11 * u), (hx + 8 * u, hy - 15 * u), 1.6 * u, 1.2 * u, feather, gloss=0.6)
    f.capsule((hx + 8 * u, hy - 15 * u), (hx + 13 * u, hy - 12 * u), 1.2 * u, 0.6 * u, feather, gloss=0.6)
    sp.lay(f)
    ex, ey = hx - 3 * u, hy - 0.5 * u
    sp.px[(int(ex), int(ey))] = eye
    sp.px[(int(ex) + 1, int(ey))] = line
    for k in range(3):                                                # one brow up: she knows
        sp.px[(int(ex) - 1 + k, int(ey - 2 * u) - (1 if k == 1 else 0) - (1 if k == 0 else 0))] = hair[1]
    sp.px[(int(hx - 3 * u), int(hy + 4 * u))] = skin[1]               # the smile, crooked
    sp.px[(int(hx - 2 * u), int(hy + 4.4 * u))] = line
    sp.px[(int(hx - 1 * u), int(hy + 4.4 * u))] = line
    sp.px[(int(hx), int(hy + 3.8 * u))] = line
    sp.paint(line)


def newsboy(s, x, y, h, look, line, light):
    """The newspaper boy in a flat cap, a paper held up, shouting the
    headline, his satchel of papers at his hip."""
    u = h / 100
    skin, jacket, breeches, socks, boots, cap, paper, satchel, mouth, eye = look
    sp = PartSprite(s, line, light)
    f = sp.part()                                                     # the far arm, down on the satchel
    f.capsule((x + 4 * u, y - 78 * u), (x + 8 * u, y - 62 * u), 4 * u, 3.6 * u, jacket)
    f.capsule((x + 8 * u, y - 62 * u), (x + 12 * u, y - 48 * u), 3.6 * u, 3 * u, jacket)
    sp.lay(f)
    for side, (kx, ax, tx) in ((-1, (-6, -10, -3)), (1, (7, 9, 17))):
        f = sp.part()
        f.capsule((x + side * 4 * u, y - 50 * u), (x + kx * u, y - 30 * u), 6 * u, 5.4 * u, breeches, gloss=0.3)
        f.capsule((x + kx * u, y - 27 * u), (x + ax * u, y - 6 * u), 3.6 * u, 3 * u, socks)
        f.capsule((x + ax * u, y - 4 * u), (x + tx * u, y - 2 * u), 3.4 * u, 3 * u, boots, gloss=0.9)
        sp.lay(f)
    f = sp.part()                                                     # the jacket, a size too big
    f.slab([(x - 10 * u, y - 80 * u), (x + 9 * u, y - 80 * u), (x + 11 * u, y - 46 * u), (x - 12 * u, y - 46 * u)],
           jacket, bulge=0.9, gloss=0.3, fn=lambda px, py: -0.25 if abs(px - x - 3 * u) < 0.6 else 0)
    sp.lay(f)
    f = sp.part()                                                     # the satchel of papers on its strap
    f.capsule((x - 8 * u, y - 80 * u), (x + 8 * u, y - 52 * u), 1.2 * u, 1.2 * u, satchel)
    f.slab([(x + 2 * u, y - 56 * u), (x + 16 * u, y - 56 * u), (x + 15 * u, y - 38 * u), (x + 3 * u, y - 38 * u)],
           satchel, bulge=0.7, gloss=0.3)
    f.slab([(x + 4 * u, y - 60 * u), (x + 14 * u, y - 60 * u), (x + 14 * u, y - 55 * u), (x + 4 * u, y - 55 * u)],
           paper, bulge=0.4, ambient=0.6)
    sp.lay(f)
    f = sp.part()                                                     # the near arm, holding the paper up
    f.capsule((x - 8 * u, y - 76 * u), (x - 16 * u, y - 92 * u), 4.2 * u, 3.6 * u, jacket, gloss=0.3)
    f.capsule((x - 16 * u, y - 92 * u), (x - 14 * u, y - 110 * u), 3.6 * u, 3 * u, jacket, gloss=0.3)
    sp.lay(f)
    f = sp.part()
    f.slab([(x - 30 * u, y - 128 * u), (x - 4 * u, y - 124 * u), (x - 4 * u, y - 100 * u), (x - 30 * u, y - 104 * u)],
           paper, bulge=0.3, ambient=0.55, fn=lambda px, py: -0.45 if int(py - (px - x) * 0.15) % 3 == 0
           and abs(px - x + 17 * u) < 11 * u else 0)
    f.ellipsoid(x - 14 * u, y - 112 * u, 2.6 * u, 2.4 * u, skin)
    sp.lay(f)
    f = sp.part()
    f.capsule((x, y - 80 * u), (x + 1 * u, y - 86 * u), 2.8 * u, 2.8 * u, skin, hi=0.7)
    sp.lay(f)
    hx, hy = x + 3 * u, y - 94 * u
    f = sp.part()
    f.ellipsoid(hx, hy, 7 * u, 8.6 * u, skin, gloss=0.4)
    f.ellipsoid(hx + 6.4 * u, hy + 1 * u, 1.6 * u, 1.8 * u, skin, gloss=0.5)
    sp.lay(f)
    f = sp.part()                                                     # the flat cap, its peak
    f.ellipsoid(hx - 0.5 * u, hy - 5.5 * u, 8.4 * u, 4.6 * u, cap, gloss=0.4, mask=lambda px, py: py < hy - 3 * u)
    f.slab([(hx + 3 * u, hy - 5 * u), (hx + 12 * u, hy - 4 * u), (hx + 11 * u, hy - 2.6 * u), (hx + 3 * u, hy - 3 * u)],
           cap, bulge=0.5, lo=0.0, hi=0.6)
    sp.lay(f)
    ex, ey = hx + 3.6 * u, hy - 0.8 * u
    sp.px[(int(ex), int(ey))] = eye
    sp.px[(int(ex) + 1, int(ey))] = line
    mx, my = hx + 4.4 * u, hy + 4.2 * u
    for oy in range(3):                                               # the mouth, wide open
        for ox in range(2):
            sp.px[(int(mx) + ox, int(my) + oy)] = mouth
    sp.px[(int(hx - 1.6 * u), int(hy + 0.5 * u))] = skin[1]           # the ear
    sp.paint(line)


@scene(41)
def penny_dreadful(s):
    line = s.colour((3, 2, 2))
    sky = s.ramp((26, 28, 30), (34, 35, 36), (42, 42, 42), n=4)
    smoke = s.ramp((24, 24, 26), (32, 32, 33), n=2)
    brick = s.ramp((8, 4, 3), (16, 9, 7), (24, 14, 10), (32, 20, 14), (40, 28, 20), n=6)
    brick2 = s.ramp((6, 5, 4), (13, 10, 8), (20, 16, 12), (28, 22, 17), (36, 30, 24), n=6)
    stucco = s.ramp((20, 20, 18), (30, 30, 27), (38, 37, 33), (46, 45, 40), (52, 51, 46), n=6)
    trim = s.ramp((18, 18, 17), (32, 32, 30), (44, 44, 41), (56, 56, 52), n=4)
    slate = s.ramp((8, 9, 11), (14, 15, 18), (22, 23, 26), n=3)
    glass = s.ramp((4, 5, 7), (10, 12, 15), (20, 22, 26), (34, 36, 40), n=5)
    pots = s.ramp((22, 8, 4), (38, 16, 8), (50, 26, 14), n=3)
    fascias = [s.ramp((2, 10, 6), (6, 20, 12), (14, 32, 22), n=3), s.ramp((14, 2, 2), (28, 6, 5), (42, 14, 10), n=3),
               s.ramp((2, 4, 12), (6, 10, 24), (16, 20, 36), n=3)]
    gold = s.colour((56, 46, 20))
    flags = s.ramp((14, 14, 15), (22, 22, 23), (30, 30, 30), (38, 38, 37), n=4)
    setts = s.ramp((4, 4, 5), (10, 10, 11), (17, 17, 18), (25, 25, 25), (34, 34, 33), (46, 46, 44), n=6)
    iron = s.ramp((2, 2, 3), (6, 7, 8), (14, 15, 16), (28, 29, 30), n=4)
    flame = s.ramp((40, 30, 10), (58, 48, 22), (63, 60, 40), n=3)
    red = s.ramp((20, 2, 2), (40, 6, 4), (54, 12, 8), (62, 26, 18), n=4)
    cream = s.ramp((30, 28, 22), (44, 42, 34), (56, 54, 46), (62, 62, 56), n=4)
    wood = s.ramp((8, 5, 2), (18, 11, 5), (30, 19, 9), (42, 29, 15), n=4)
    oranges = s.ramp((34, 12, 0), (56, 26, 2), (63, 44, 10), n=3)
    apples = s.ramp((26, 2, 2), (46, 6, 4), (60, 24, 16), n=3)
    greens = s.ramp((4, 14, 2), (12, 30, 6), (28, 46, 14), n=3)
    lemons = s.ramp((42, 36, 2), (58, 54, 10), (63, 63, 36), n=3)
    skin = s.ramp((16, 8, 6), (34, 20, 15), (50, 34, 26), (60, 46, 38), (63, 56, 50), n=7)
    hair = s.ramp((6, 2, 1), (16, 6, 2), (28, 12, 4), (42, 22, 10), n=5)
    dress = s.ramp((4, 2, 5), (10, 5, 12), (17, 9, 19), (24, 13, 26), (32, 19, 33), (44, 32, 44), n=7)
    lace = s.ramp((40, 40, 38), (56, 56, 54), (63, 63, 62), n=3)
    paper = s.ramp((30, 30, 26), (44, 44, 38), (56, 56, 50), (62, 62, 58), n=4)
    feather = s.ramp((4, 16, 14), (12, 34, 30), (30, 52, 46), n=3)
    tweed = s.ramp((8, 6, 3), (18, 14, 8), (28, 22, 14), (38, 32, 22), n=5)
    breeches = s.ramp((4, 4, 6), (10, 10, 14), (18, 18, 24), n=4)
    socks = s.ramp((14, 14, 14), (26, 26, 26), (38, 38, 36), n=3)
    boots = s.ramp((1, 1, 1), (5, 4, 4), (12, 10, 10), (26, 24, 24), n=4)
    cap = s.ramp((6, 6, 6), (14, 14, 14), (24, 24, 22), (32, 31, 28), n=4)
    canvas = s.ramp((18, 14, 8), (30, 24, 14), (42, 36, 22), n=3)
    mouth = s.colour((14, 2, 2))
    eye = s.colour((58, 58, 56))
    rain = s.ramp((38, 40, 44), (48, 50, 52), n=2)
    ui = greys(s, (2, 1, 0))
    text = s.colour((58, 54, 40))
    light = (-0.5, -0.7, 0.55)
    # a low grey sky full of rain and the city's smoke
    banded_shade(s, (0, 0, W, 40), sky, lambda x, y: 0.9 - y / 40 * 0.6, soft=0.6)
    # the terrace across the street: brick and stucco, each house its own height
    houses = ((-6, 58, 38, False, "J.BUNCE", 0, None), (58, 122, 30, True, "PIES", 1, 62),
              (122, 188, 34, False, "TAILOR", 2, None), (188, 254, 28, True, None, 0, None),
              (254, 326, 36, False, "DRAPER", 1, 260))
    for x0, x1, roof, rendered, sign, fascia, sign_at in houses:
        for k in range(3):                                                 # the smoke of its chimney
            cx = x1 - 6 + k * 5
            s.ellipse((cx - 5 + k, roof - 34 - k * 6, cx + 5 + k * 2, roof - 28 - k * 6), smoke[k % 2])
        terrace_house(s, x0, x1, roof, rendered, (stucco if rendered else (brick if x0 % 4 else brick2), trim, slate,
                                                  glass, pots, fascias[fascia], gold), line, sign, sign_at)
    # the pavement's flagstones, the kerb, and the wet cobbles
    banded_shade(s, (0, PAVEMENT, W, KERB), flags, lambda x, y: 0.3 + 0.5 * ((x + (y - PAVEMENT) * 3) // 24 % 2) * 0.4
                 + (y - PAVEMENT) / 30, soft=0.0)
    for fx in range(0, W, 24):
        s.line([(fx, PAVEMENT), (fx - 8, KERB)], flags[0])
    s.rect((0, KERB, W, KERB + 2), trim[2])
    s.line([(0, KERB + 2), (W, KERB + 2)], line)
    for y in range(KERB + 3, BAR):
        row = (y - KERB - 3) // 5
        for x in range(W):
            sx = (x + row * 4) % 9
            sy = (y - KERB - 3) % 5
            if sx == 8 or sy == 4:
                s.px[x, y] = setts[0]
            else:
                v = 0.55 - sy * 0.08 - sx * 0.02 + (y - KERB) / 90
                if sx < 3 and sy == 0:
                    v += 0.3                                             # the wet shine on each sett
                s.px[x, y] = setts[max(1, min(5, int(v * 3 + 0.5) * 5 // 3))]
    # the market stall: a striped canvas on poles over a trestle of fruit
    st0, st1, cy = 190, 312, 54
    for px in (st0 + 4, st1 - 6):
        s.rect((px, cy + 8, px + 3, BAR - 4), wood[2])
        s.line([(px, cy + 8), (px, BAR - 4)], wood[0])
    s.rect((st0 + 6, cy + 70, st1 - 6, cy + 92), wood[1])
    for k in range(6):                                                    # the crates of fruit and greens
        bx = st0 + 10 + k * 19
        s.rect((bx, cy + 60, bx + 17, cy + 72), wood[2], outline=wood[0])
        produce = (oranges, apples, greens, lemons, apples, oranges)[k]
        for n in range(7):
            fx, fy = bx + 2 + (n * 5) % 14, cy + 57 + (n // 3) * 3
            f = BandedFigure(s, light=(-0.5, -0.7, 0.5), soft=0.0)
            f.ellipsoid(fx + 1.5, fy + 1.5, 2.2, 2.2, produce, gloss=0.8)
            f.paint(line)
    for k in range(12):                                                   # the canvas, red and cream
        x0 = st0 + k * (st1 - st0) / 12
        x1 = st0 + (k + 1) * (st1 - st0) / 12
        stripe = red if k % 2 == 0 else cream
        s.poly([(x0 + 4, cy - 6), (x1 + 4, cy - 6), (x1, cy + 6), (x0, cy + 6)], stripe[2])
        s.poly([(x0 + 4, cy - 6), (x0 + 7, cy - 6), (x0 + 3, cy + 6), (x0, cy + 6)], stripe[3])
        s.rect((int(x0), cy + 6, int(x1), cy + 10), stripe[1])
        s.ellipse((int(x0), cy + 7, int(x1), cy + 14), stripe[1])        # the scalloped edge
        s.ellipse((int(x0) + 1, cy + 7, int(x1) - 1, cy + 12), stripe[2])
    s.line([(st0 + 4, cy - 6), (st1 + 4, cy - 6)], line)
    s.line([(st0, cy + 6), (st1, cy + 6)], red[0])
    s.small(st0 + 9, cy + 76, "FRESH", gold)
    s.small(st0 + 9, cy + 84, "2D", gold)
    # the gas lamp, lit early in the gloom, and the paper's placard against it
    gas_lamp(s, 132, 46, BAR - 6, iron, flame, line)
    s.poly([(4, 155), (14, 102), (76, 102), (86, 155)], wood[1])
    s.rect((14, 105, 76, 148), paper[2], outline=line)
    for k, words in enumerate(("BLOODY", "HAND IN", "BISHOP'S", "BATH!")):
        s.small(46 - (len(words) * 7 - 1) // 2, 110 + k * 9, words, red[1] if k != 3 else line)
    s.line([(4, 155), (14, 102)], line)
    s.line([(86, 155), (76, 102)], line)
    # the boy shouting it, and Harriet writing it down
    for cx, rx in ((108, 18), (248, 26)):
        for y in range(155, 159):
            for x in range(cx - rx, cx + rx):
                if ((x - cx) / rx) ** 2 + ((y - 157) / 2.4) ** 2 < 1 and (x + y) % 2:
                    s.put(x, y, setts[0])
    newsboy(s, 106, 157, 80, (skin, tweed, breeches, socks, boots, cap, paper, canvas, mouth, eye), line, light)
    harriet(s, 246, 156, 96, (skin, hair, dress, lace, boots, paper, red, eye), line, light)
    s.text(30, 6, "EXTRA! EXTRA!", lace[2], line)                        # what the boy shouts
    s.text(14, 16, "Read all about it!", lace[2], line)
    # the rain, thin and slant
    for k in range(40):
        x, y = s.rng.randrange(W + 10), s.rng.randrange(0, BAR - 6)
        s.line([(x, y), (x - 1, y + 4)], rain[k % 2])
    # the verb icons and the place
    s.panel((0, BAR, W, H), ui)
    icon_colours = {"o": line, "w": lace[1], "i": feather[1], "p": feather[0], "k": line, "s": skin[3], "r": red[2],
                    "h": red[3], "b": boots[2], "c": wood[2], "l": hair[1]}
    for i, icon in enumerate(ICONS):
        s.panel((6 + i * 34, 164, 36 + i * 34, 196), ui)
        paper_colours = dict(icon_colours, p=paper[3] if i == 4 else feather[0])
        s.sprite(13 + i * 34, 173, icon, paper_colours)
    s.panel((178, 164, 316, 196), ui, inset=True)
    s.text(184, 170, "Fleet Row", text)
    s.text(184, 182, "Mar. 1888", text)
