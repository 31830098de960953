# SPDX-License-Identifier: MIT
"""Shot 35: Knucklebone Alley, side-scrolling brawler."""
import math

from .toolkit import H, W, BandedFigure, PartSprite, banded_level, banded_shade
from .common import scene

FLOOR = 150            # where the alley's back wall meets the wet ground

# The fighters' poses, in hundredths of a fighter's height from his feet
# (x forward, y down), so one table draws a big man and a small one alike.
JAX_PUNCH = {"head": (6, -91), "neck": (4, -83), "sh_f": (9, -79), "sh_b": (-5, -78), "el_f": (24, -79),
             "ha_f": (39, -80), "el_b": (-1, -63), "ha_b": (8, -72), "hip_f": (4, -50), "hip_b": (-4, -50),
             "kn_f": (14, -27), "an_f": (18, -4), "to_f": (27, -1), "kn_b": (-10, -26), "an_b": (-19, -4),
             "to_b": (-11, -1)}
THUG_REELING = {"head": (-9, -88), "neck": (-5, -81), "sh_f": (-1, -77), "sh_b": (-10, -76), "el_f": (9, -84),
                "ha_f": (15, -96), "el_b": (-21, -70), "ha_b": (-31, -78), "hip_f": (0, -49), "hip_b": (-6, -49),
                "kn_f": (7, -27), "an_f": (9, -4), "to_f": (17, -1), "kn_b": (-11, -26), "an_b": (-17, -6),
                "to_b": (-11, -1)}
ROSA_FLYING_KICK = {"head": (-23, -84), "neck": (-18, -78), "sh_f": (-12, -74), "sh_b": (-19, -72),
                    "el_f": (-6, -64), "ha_f": (1, -72), "el_b": (-30, -66), "ha_b": (-38, -58),
                    "hip_f": (0, -52), "hip_b": (-4, -50), "kn_f": (17, -56), "an_f": (34, -60), "to_f": (39, -66),
                    "kn_b": (9, -36), "an_b": (-6, -30), "to_b": (-3, -24)}
THUG_PIPE = {"head": (-6, -89), "neck": (-4, -82), "sh_f": (0, -78), "sh_b": (-8, -77), "el_f": (6, -92),
             "ha_f": (2, -104), "el_b": (-11, -91), "ha_b": (-5, -104), "hip_f": (1, -49), "hip_b": (-5, -49),
             "kn_f": (7, -27), "an_f": (10, -4), "to_f": (18, -1), "kn_b": (-9, -27), "an_b": (-13, -4),
             "to_b": (-5, -1)}
DEKE_STOMP = {"head": (2, -90), "neck": (1, -82), "sh_f": (5, -78), "sh_b": (-6, -77), "el_f": (13, -66),
              "ha_f": (8, -58), "el_b": (-17, -66), "ha_b": (-24, -56), "hip_f": (3, -50), "hip_b": (-3, -49),
              "kn_f": (20, -56), "an_f": (24, -34), "to_f": (32, -32), "kn_b": (-4, -27), "an_b": (-6, -4),
              "to_b": (3, -1)}


def joints(pose, x, y, h, facing):
    u = h / 100
    return {k: (x + facing * dx * u, y + dy * u) for k, (dx, dy) in pose.items()}, u


def limb(sp, a, b, c, r0, r1, r2, ramp, gloss):
    f = sp.part()
    f.capsule(a, b, r0, r1, ramp, gloss=gloss)
    f.capsule(b, c, r1, r2, ramp, gloss=gloss)
    sp.lay(f)


def boot(sp, ankle, toe, u, ramp, tall):
    f = sp.part()
    if tall:                                     # the biker boots, laced to the knee
        f.capsule((ankle[0], ankle[1] - 9 * u), ankle, 3.9 * u, 3.7 * u, ramp, gloss=0.9)
    f.capsule(ankle, toe, 3.2 * u, 2.7 * u, ramp, gloss=0.9)
    sp.lay(f)
    sole = sp.part()
    dx, dy = toe[0] - ankle[0], toe[1] - ankle[1]
    n = math.hypot(dx, dy) or 1
    ox, oy = -dy / n * 2.8 * u, dx / n * 2.8 * u     # the sole, on the side away from the leg
    if oy < 0:
        ox, oy = -ox, -oy
    sole.capsule((ankle[0] + ox - dx / n * 2, ankle[1] + oy - dy / n * 2), (toe[0] + ox, toe[1] + oy), 1.0 * u, 1.0 * u,
                 ramp, lo=0.0, hi=0.25)
    sp.lay(sole)


def torso(sp, j, u, facing, jacket, shirt, hip_ramp):
    f = sp.part()
    shf, shb = j["sh_f"], j["sh_b"]
    hf, hb = j["hip_f"], j["hip_b"]
    f.slab([(shb[0] - facing * 4 * u, shb[1] - 1 * u), (shf[0] + facing * 4.5 * u, shf[1] - 1 * u),
            (hf[0] + facing * 4 * u, hf[1] + 2 * u), (hb[0] - facing * 4 * u, hb[1] + 2 * u)], jacket, bulge=0.85,
           gloss=0.8)
    sp.lay(f)
    if shirt is not None:                        # the shirt in the open front of the jacket
        t = sp.part()
        nx, ny = j["neck"]
        t.slab([(nx, ny + 3 * u), (nx + facing * 5 * u, ny + 3 * u), (hf[0] + facing * 2.5 * u, hf[1] - 4 * u),
                (hf[0] - facing * 1 * u, hf[1] - 4 * u)], shirt, bulge=0.6)
        sp.lay(t)
    belt = sp.part()
    belt.slab([(hb[0] - facing * 4 * u, hb[1]), (hf[0] + facing * 4 * u, hf[1]), (hf[0] + facing * 4 * u, hf[1] + 3 * u),
               (hb[0] - facing * 4 * u, hb[1] + 3 * u)], hip_ramp, bulge=0.8, gloss=0.6)
    sp.lay(belt)


def head(sp, j, u, facing, skin, hair, style, eye, line):
    hx, hy = j["head"]
    neck = sp.part()
    neck.capsule(j["neck"], (hx - facing * 1 * u, hy + 4 * u), 2.6 * u, 2.6 * u, skin, hi=0.75)
    sp.lay(neck)
    f = sp.part()
    f.ellipsoid(hx, hy, 6.6 * u, 8.2 * u, skin, gloss=0.4)
    f.ellipsoid(hx + facing * 5.8 * u, hy + 0.8 * u, 1.5 * u, 1.9 * u, skin, gloss=0.6)        # the nose
    f.ellipsoid(hx + facing * 2.6 * u, hy + 5.6 * u, 3.6 * u, 2.4 * u, skin, lo=0.1)           # the jaw
    if style == "flat":                          # a flat-top, cut square
        f.slab([(hx - 6.4 * u, hy - 0 * u), (hx - 3 * u, hy - 3 * u), (hx + 5.4 * u, hy - 4 * u),
                (hx + 5.6 * u, hy - 9 * u), (hx - 6 * u, hy - 9 * u)], hair, bulge=0.5, gloss=0.2, hi=0.8)
    elif style == "goatee":                      # shaved bald, a beard on the chin
        f.ellipsoid(hx + facing * 3 * u, hy + 6.4 * u, 2.6 * u, 2.4 * u, hair, gloss=0.3)
    elif style == "pony":                        # long red hair tied back, flying
        f.ellipsoid(hx - facing * 0.8 * u, hy - 3 * u, 6.2 * u, 5 * u, hair, gloss=0.9,
                    mask=lambda px, py: py < hy - 2 * u or (px - hx) * facing < -2.4 * u)
        f.capsule((hx - facing * 5 * u, hy - 3 * u), (hx - facing * 16 * u, hy - 1 * u), 2.4 * u, 1.2 * u, hair,
                  gloss=0.9)
    elif style == "quiff":                       # a greased quiff
        f.ellipsoid(hx + facing * 1.2 * u, hy - 6 * u, 6 * u, 3.6 * u, hair, gloss=1.0,
                    mask=lambda px, py: py < hy - 3 * u or (px - hx) * facing < -2.6 * u)
    elif style == "mohawk":
        f.capsule((hx - facing * 3 * u, hy - 5 * u), (hx + facing * 2 * u, hy - 11 * u), 1.8 * u, 1.6 * u, hair,
                  gloss=0.6)
    sp.lay(f)
    details = sp.part()
    ex, ey = hx + facing * 3.2 * u, hy - 0.6 * u
    details.line([(ex - 1.6 * u, ey - 1.6 * u), (ex + 1.6 * u, ey - 1.2 * u)], line)     # the brow, low
    if style == "quiff":                                                                   # dark glasses
        details.line([(ex - 2 * u, ey - 1), (ex + 2.6 * u, ey - 1)], line)
        details.line([(ex - 1.6 * u, ey), (ex + 2.4 * u, ey)], line)
        details.pixel(ex + 1 * u, ey - 1, skin[-1])                                       # a glint on the lens
    else:
        details.pixel(ex, ey, eye)
        details.pixel(ex + facing, ey, line)
    details.line([(hx + facing * 2 * u, hy + 4 * u), (hx + facing * 4.4 * u, hy + 3.6 * u)], line)   # the mouth
    details.pixel(hx - facing * 1.4 * u, hy + 0.4 * u, skin[1])                        # the ear
    details.pixel(hx - facing * 1.4 * u, hy + 1.4 * u, skin[1])
    sp.px.update(details.px)


def fighter(s, pose, x, y, h, facing, look, line, light, behind=None):
    """One fighter painted on the shot; look names the ramps of skin, hair,
    jacket, shirt, trousers and boots, the hair style and bare arms."""
    j, u = joints(pose, x, y, h, facing)
    sp = PartSprite(s, line, light)
    sleeve = look["skin"] if look.get("bare_arms") else look["jacket"]
    sg = 0.4 if look.get("bare_arms") else 0.9
    limb(sp, j["sh_b"], j["el_b"], j["ha_b"], 4.0 * u, 3.5 * u, 3.0 * u, sleeve, sg)
    fist = sp.part()
    fist.ellipsoid(j["ha_b"][0], j["ha_b"][1], 3.2 * u, 3.0 * u, look["skin"], gloss=0.5)
    sp.lay(fist)
    limb(sp, j["hip_b"], j["kn_b"], j["an_b"], 5.4 * u, 4.4 * u, 3.4 * u, look["legs"], 0.3)
    boot(sp, j["an_b"], j["to_b"], u, look["boots"], look.get("tall_boots"))
    if behind is not None:
        behind(sp, j, u)
    torso(sp, j, u, facing, look["jacket"] if not look.get("vest") else look["vest"], look.get("shirt"), look["belt"])
    limb(sp, j["hip_f"], j["kn_f"], j["an_f"], 5.6 * u, 4.6 * u, 3.5 * u, look["legs"], 0.3)
    boot(sp, j["an_f"], j["to_f"], u, look["boots"], look.get("tall_boots"))
    head(sp, j, u, facing, look["skin"], look["hair"], look["style"], look["eye"], line)
    collar = sp.part()
    nx, ny = j["neck"]
    if not look.get("vest"):
        collar.slab([(nx - facing * 4 * u, ny + 1 * u), (nx + facing * 3 * u, ny + 3 * u),
                     (nx + facing * 1 * u, ny + 8 * u), (nx - facing * 5 * u, ny + 5 * u)], look["jacket"], bulge=0.5,
                    gloss=1.0, lo=0.2)
        sp.lay(collar)
    shoulder = sp.part()
    shoulder.ellipsoid(j["sh_f"][0], j["sh_f"][1] + 1 * u, 5 * u, 4.6 * u, sleeve, gloss=sg)
    sp.lay(shoulder)
    limb(sp, j["sh_f"], j["el_f"], j["ha_f"], 4.3 * u, 3.8 * u, 3.2 * u, sleeve, sg)
    fist = sp.part()
    fist.ellipsoid(j["ha_f"][0], j["ha_f"][1], 3.5 * u, 3.2 * u, look["skin"], gloss=0.5)
    sp.lay(fist)
    if look.get("tattoo") is not None:           # a tattoo on the thug's forearm
        ax, ay = (j["el_f"][0] + j["ha_f"][0]) / 2, (j["el_f"][1] + j["ha_f"][1]) / 2
        sp.px[(int(ax), int(ay))] = look["tattoo"]
        sp.px[(int(ax) + 1, int(ay))] = look["tattoo"]
        sp.px[(int(ax), int(ay) + 1)] = look["tattoo"]
    sp.paint(line)
    return j, u


def ground_shadow(s, cx, cy, rx, ry, dark):
    for y in range(int(cy - ry), int(cy + ry) + 1):
        for x in range(int(cx - rx), int(cx + rx) + 1):
            if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1 and (x + y) % 2 == 0:
                s.put(x, y, dark)


@scene(35)
def knucklebone(s):
    line = s.colour((1, 0, 3))
    # the brick, lit more and more by the pawnbroker's neon: one ramp per step of its glow
    bricks = [s.ramp((3 + 2 * k, 3, 8 + k), (12 + 8 * k, 9 + 2 * k, 20 + 5 * k), n=4) for k in range(3)]
    mortar = s.ramp((2, 2, 5), (8, 6, 12), (20, 12, 22), n=3)
    wet = s.ramp((1, 1, 3), (6, 6, 12), (14, 14, 24), (26, 24, 36), n=5)
    pink = s.ramp((30, 2, 20), (56, 10, 40), (63, 40, 58), (63, 60, 63), n=4)
    cyan = s.ramp((2, 20, 28), (10, 44, 54), (40, 62, 63), n=4)
    red_box = s.ramp((12, 1, 1), (32, 4, 3), (50, 10, 6), (62, 26, 18), n=5)
    glass = s.ramp((6, 8, 14), (16, 20, 30), (34, 40, 50), (56, 60, 63), n=4)
    steel = s.ramp((4, 5, 7), (14, 16, 18), (28, 30, 32), (46, 48, 50), (62, 63, 63), n=5)
    window = s.ramp((20, 12, 2), (48, 34, 10), (63, 56, 30), n=4)
    rain = s.ramp((14, 14, 26), (30, 30, 44), (48, 46, 58), n=3)
    skin_a = s.ramp((12, 5, 3), (30, 16, 10), (48, 30, 20), (60, 46, 34), (63, 58, 48), n=5)
    skin_b = s.ramp((8, 3, 2), (20, 10, 5), (34, 20, 11), (48, 32, 20), (58, 46, 34), n=5)
    skin_c = s.ramp((14, 7, 5), (34, 20, 15), (52, 36, 28), (62, 50, 42), (63, 60, 54), n=5)
    # leather is dark all through and shines only where it turns to the light
    black_leather = s.ramp((1, 1, 2), (4, 4, 7), (8, 8, 12), (12, 11, 17), (18, 16, 24), (40, 38, 50), n=5)
    red_leather = s.ramp((5, 1, 2), (16, 2, 4), (26, 4, 6), (36, 6, 8), (46, 10, 12), (62, 36, 36), n=5)
    brown_leather = s.ramp((4, 2, 1), (12, 7, 3), (20, 12, 5), (28, 17, 8), (36, 23, 11), (56, 42, 26), n=5)
    denim = s.ramp((2, 3, 8), (6, 9, 20), (12, 18, 34), (22, 30, 46), (38, 46, 58), n=5)
    black_jeans = s.ramp((2, 2, 4), (8, 8, 12), (18, 18, 24), (32, 32, 40), n=5)
    khaki = s.ramp((6, 6, 3), (16, 16, 8), (28, 27, 16), (42, 40, 26), n=5)
    combat = s.ramp((4, 6, 4), (10, 14, 8), (20, 24, 14), (34, 38, 26), n=5)
    white_shirt = s.ramp((22, 20, 24), (40, 38, 42), (56, 54, 58), (63, 63, 63), n=4)
    vest_grubby = s.ramp((16, 14, 10), (34, 32, 24), (50, 48, 38), (60, 58, 50), n=5)
    denim_vest = s.ramp((4, 8, 14), (12, 20, 32), (26, 36, 50), (42, 50, 60), n=5)
    boots = s.ramp((1, 1, 1), (4, 3, 3), (8, 7, 7), (14, 12, 13), (36, 34, 40), n=5)
    hair_black = s.ramp((1, 1, 2), (3, 3, 5), (7, 6, 10), (14, 13, 20), (28, 26, 36), n=4)
    hair_red = s.ramp((14, 3, 1), (34, 8, 2), (52, 20, 6), (63, 40, 16), n=4)
    hair_blond = s.ramp((24, 18, 6), (42, 34, 14), (58, 50, 28), (63, 62, 46), n=4)
    hair_green = s.ramp((2, 12, 4), (8, 34, 10), (24, 56, 20), n=4)
    eye = s.colour((60, 60, 58))
    tattoo = s.colour((10, 16, 40))
    text = s.colour((63, 63, 44))
    text_dim = s.colour((40, 30, 10))
    hp = s.ramp((44, 16, 0), (63, 48, 0), (63, 63, 30), n=4)
    hp_back = s.colour((14, 2, 2))
    hud = s.colour((3, 2, 6))
    spark = s.ramp((63, 40, 0), (63, 63, 40), n=2)

    sign_x, sign_y = 176, 20

    def glow(x, y):
        return max(0.0, 1 - math.hypot((x - sign_x - 52) / 1.5, y - sign_y - 18) / 70)

    def brick(x, y, base):
        g = glow(x, y)
        return banded_level(s, bricks[min(2, int(g * 4))], x, y, base + g * 0.5, soft=0.0)
    # the back wall: courses of brick, each brick a little different, the mortar sunk
    for y in range(14, FLOOR):
        course = (y - 14) // 6
        for x in range(W):
            bx = (x + (course % 2) * 8) // 16
            if (y - 14) % 6 == 5 or (x + (course % 2) * 8) % 16 == 15:
                s.px[x, y] = mortar[min(2, int(glow(x, y) * 3))]
            else:
                top = 0.12 if (y - 14) % 6 == 0 else 0.0
                s.px[x, y] = brick(x, y, 0.28 + ((bx * 7 + course * 3) % 5) * 0.03 + top)
    # up on the left a lit window with its blind half down, and a drainpipe
    s.rect((14, 14, 32, 60), line)
    banded_shade(s, (16, 16, 30, 58), window, lambda x, y: 0.9 - (y - 16) / 50 - (x - 16) / 40, soft=0.4)
    s.rect((16, 16, 30, 28), window[0])
    s.line([(23, 28), (23, 58)], line)
    s.line([(16, 37), (30, 37)], line)
    s.rect((12, 60, 34, 63), bricks[0][3])
    for x0 in range(4):
        s.line([(112 + x0, 14), (112 + x0, FLOOR)], steel[(1, 3, 2, 0)[x0]])
    for y0 in (40, 96):
        s.rect((110, y0, 118, y0 + 3), steel[1])
    # the pawnbroker's: a barred shop window below the neon
    s.rect((150, 62, 262, 146), line)
    banded_shade(s, (153, 65, 259, 143), glass, lambda x, y: 0.15 + 0.25 * glow(x, y) + 0.3 * ((x - y) % 53 < 4),
                 soft=0.0)
    for k, (ix, iy) in enumerate(((164, 100), (196, 112), (228, 96))):   # a guitar, a clock and a trumpet in it
        if k == 0:
            s.ellipse((ix - 6, iy + 6, ix + 6, iy + 20), window[1], outline=line)
            s.rect((ix - 1, iy - 16, ix + 2, iy + 8), brown_leather[4])
        elif k == 1:
            s.ellipse((ix - 8, iy - 8, ix + 8, iy + 8), window[2], outline=line)
            s.line([(ix, iy), (ix, iy - 6)], line)
            s.line([(ix, iy), (ix + 4, iy + 2)], line)
        else:
            s.line([(ix - 10, iy), (ix + 8, iy)], window[2], 2)
            s.poly([(ix + 8, iy - 4), (ix + 14, iy - 7), (ix + 14, iy + 7), (ix + 8, iy + 4)], window[3])
    for bx in range(156, 260, 8):
        s.line([(bx, 65), (bx, 142)], steel[1])
        s.line([(bx + 1, 65), (bx + 1, 142)], steel[3])
    s.rect((148, 142, 264, 150), steel[2])
    s.line([(148, 142), (263, 142)], steel[4])
    # the neon: PAWN in pink, & LOAN in blue, the three balls hanging from a bracket
    s.rect((sign_x - 4, sign_y - 4, sign_x + 100, sign_y + 34), line)
    s.rect((sign_x - 2, sign_y - 2, sign_x + 98, sign_y + 32), mortar[0], outline=pink[0])
    for dx, dy, c in ((1, 1, pink[0]), (0, -1, pink[2]), (-1, 0, pink[2]), (0, 0, pink[3])):
        s.text(sign_x + 6 + dx, sign_y + 3 + dy, "PAWN", c, scale=2)
    s.text(sign_x + 23, sign_y + 22, "& LOAN", cyan[0])
    s.text(sign_x + 22, sign_y + 21, "& LOAN", cyan[3])
    s.line([(sign_x - 4, sign_y + 6), (sign_x - 28, sign_y + 6)], steel[2], 2)
    for k, (bx, by) in enumerate(((sign_x - 22, sign_y + 18), (sign_x - 10, sign_y + 18), (sign_x - 16, sign_y + 29))):
        s.line([(sign_x - 16, sign_y + 7), (bx, by - 5)], steel[3])
        f = BandedFigure(s, light=(-0.4, -0.6, 0.7), soft=0.3)
        f.ellipsoid(bx, by, 5.5, 5.5, pink if k != 2 else cyan, gloss=1.0)
        f.paint(line)
    # a broken phone box on the right: red iron, its glass smashed, the door hanging off
    px0, px1, top = 276, 316, 40
    banded_shade(s, (px0, top, px1, FLOOR + 4), red_box, lambda x, y: 0.8 - abs(x - px0 - 10) / 36, soft=0.0)
    s.rect((px0 - 2, top - 6, px1 + 2, top), red_box[1])
    banded_shade(s, (px0 - 1, top - 12, px1 + 1, top - 6), red_box,
                 lambda x, y: 0.9 - abs(x - (px0 + px1) / 2) / 30, soft=0.0)
    s.rect((px0 + 4, top - 4, px1 - 4, top + 4), line)
    s.small(px0 + 3, top - 3, "PHONE", s.colour((60, 58, 50)))
    for row in range(4):
        for col in range(3):
            gx, gy = px0 + 4 + col * 11, top + 10 + row * 20
            banded_shade(s, (gx, gy, gx + 9, gy + 17), glass, lambda x, y, gx=gx: 0.35 + (x - gx) / 30, soft=0.0)
            if (row, col) in ((0, 1), (1, 2), (2, 1)):                  # the smashed panes: jagged black holes
                s.poly([(gx + 1, gy + 2), (gx + 7, gy + 1), (gx + 5, gy + 6), (gx + 8, gy + 11), (gx + 2, gy + 15),
                        (gx + 3, gy + 8)], line)
                s.line([(gx + 1, gy + 2), (gx + 3, gy + 8)], glass[3])
    s.line([(px0, top + 2), (px0 - 8, top + 14), (px0 - 8, FLOOR + 2)], red_box[3], 2)   # the door, swung out
    # the wet ground: dark asphalt, and puddles holding the neon in wavering streaks
    banded_shade(s, (0, FLOOR, W, H), wet, lambda x, y: 0.2 + 0.35 * (y - FLOOR) / (H - FLOOR), soft=0.0)
    for cx, cy, rx, ry in ((206, 160, 46, 5), (238, 182, 58, 9), (40, 176, 30, 5), (150, 196, 40, 4)):
        for y in range(cy - ry, cy + ry + 1):
            for x in range(cx - rx, cx + rx + 1):
                if ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 > 1 or not (0 <= x < W and y < H):
                    continue
                wob = x + 2 * math.sin(y * 1.3)               # the sign upside down, broken by ripples
                edge = 1 - ((x - cx) / rx) ** 2 - ((y - cy) / ry) ** 2
                if y % 3 == 0:
                    s.px[x, y] = wet[1]
                elif sign_x - 2 <= wob < sign_x + 60:
                    s.px[x, y] = banded_level(s, pink, x, y, 0.1 + 0.5 * edge, soft=0.0)
                elif sign_x + 60 <= wob < sign_x + 98:
                    s.px[x, y] = banded_level(s, cyan, x, y, 0.1 + 0.5 * edge, soft=0.0)
                else:
                    s.px[x, y] = banded_level(s, wet, x, y, 0.35 + 0.3 * edge, soft=0.0)
    s.rect((0, FLOOR, W, FLOOR + 2), mortar[2])
    # dustbins under the shop window, rubbish tipped out beside them
    for bx, by in ((194, FLOOR + 4), (220, FLOOR + 6)):
        f = BandedFigure(s, light=(0.3, -0.6, 0.7), soft=0.3)
        f.slab([(bx - 10, by - 28), (bx + 10, by - 28), (bx + 9, by), (bx - 9, by)], steel, bulge=0.9, gloss=0.8,
               hi=0.7, fn=lambda x, y, by=by: -0.25 if (by - y) % 7 == 0 else 0)
        if bx == 194:
            f.ellipsoid(bx, by - 30, 12, 3.4, steel, gloss=0.9, hi=0.8)
            f.capsule((bx - 2, by - 34), (bx + 2, by - 34), 1.5, 1.5, steel)
        f.paint(line)
    for k in range(9):
        rx, ry = 226 + (k * 13) % 22, FLOOR + 2 + (k * 5) % 6
        s.rect((rx, ry, rx + 3 + k % 3, ry + 2), [window[1], white_shirt[2], khaki[3]][k % 3])

    jax = {"skin": skin_a, "hair": hair_black, "style": "flat", "jacket": black_leather, "shirt": white_shirt,
           "legs": denim, "boots": boots, "belt": boots, "eye": eye}
    rosa = {"skin": skin_c, "hair": hair_red, "style": "pony", "jacket": red_leather, "shirt": black_jeans,
            "legs": black_jeans, "boots": boots, "belt": boots, "eye": eye}
    deke = {"skin": skin_a, "hair": hair_blond, "style": "quiff", "jacket": brown_leather, "shirt": black_jeans,
            "legs": denim, "boots": boots, "belt": brown_leather, "eye": line, "tall_boots": True}
    thug_a = {"skin": skin_b, "hair": hair_black, "style": "goatee", "jacket": skin_b, "vest": vest_grubby,
              "legs": khaki, "boots": boots, "belt": boots, "eye": eye, "bare_arms": True, "tattoo": tattoo}
    thug_b = {"skin": skin_c, "hair": hair_green, "style": "mohawk", "jacket": skin_c, "vest": denim_vest,
              "legs": combat, "boots": boots, "belt": boots, "eye": eye, "bare_arms": True, "tattoo": tattoo}
    light = (0.35, -0.75, 0.55)
    dark = mortar[0]
    # at the back: Deke, the one with the boots, stamping a bin lid flat; Rosa's
    # flying kick into the thug with the pipe
    for cx, cy, rx in ((34, 166, 18), (254, 164, 16), (212, 168, 22)):
        ground_shadow(s, cx, cy, rx, 3, dark)

    def pipe(sp, j, u):
        p = sp.part()
        p.capsule((j["ha_b"][0] + 10 * u, j["ha_b"][1] - 6 * u), (j["ha_f"][0] - 22 * u, j["ha_f"][1] + 8 * u),
                  1.4 * u, 1.4 * u, steel, gloss=1.0)
        sp.lay(p)
    fighter(s, THUG_PIPE, 256, 164, 92, -1, thug_b, line, light, behind=pipe)
    rj, ru = fighter(s, ROSA_FLYING_KICK, 214, 150, 90, 1, rosa, line, light)
    lid = BandedFigure(s, light=(0.3, -0.7, 0.6), soft=0.3)
    lid.ellipsoid(58, 167, 11, 3, steel, gloss=1.0, hi=0.8)
    lid.paint(line)
    fighter(s, DEKE_STOMP, 30, 166, 94, 1, deke, line, light)
    # the front: Jax, the big one, landing a punch on the thug with the beard
    ground_shadow(s, 92, 194, 26, 4, dark)
    ground_shadow(s, 142, 190, 22, 4, dark)
    fighter(s, THUG_REELING, 136, 190, 104, -1, thug_a, line, light)
    ja, u = fighter(s, JAX_PUNCH, 82, 196, 116, 1, jax, line, light)
    for hx, hy, r in ((ja["ha_f"][0] + 5, ja["ha_f"][1] - 2, 9), (rj["to_f"][0] + 3, rj["to_f"][1] + 2, 7)):
        for k in range(8):                                                # where the blows land
            a = k / 8 * math.tau + 0.3
            rr = r if k % 2 else r * 0.55
            s.line([(hx + math.cos(a) * 2, hy + math.sin(a) * 2), (hx + math.cos(a) * rr, hy + math.sin(a) * rr)],
                   spark[k % 2])
    # rain, falling slant across the whole alley, and splashes on the ground
    for k in range(48):
        x, y = s.rng.randrange(W + 20), s.rng.randrange(14, H)
        s.line([(x, y), (x - 2, y + 6)], rain[k % 3] if glow(x, y) < 0.3 else pink[2])
    for k in range(30):
        x, y = s.rng.randrange(W), s.rng.randrange(FLOOR + 4, H)
        s.put(x - 1, y, rain[2])
        s.put(x + 1, y, rain[2])
        s.put(x, y - 1, rain[1])
    # the panel: each fighter's name and health, and the credits
    s.rect((0, 0, W, 14), hud)
    s.line([(0, 13), (W, 13)], mortar[2])
    for i, (name, health) in enumerate((("JAX", 0.8), ("ROSA", 0.55), ("DEKE", 0.35))):
        x = 4 + i * 106
        s.text(x, 3, name, text, text_dim)
        s.bar((x + 36, 3, x + 98, 10), health, hp, hp_back)
    s.text(124, 190, "CREDIT 2", text, line)
