# SPDX-License-Identifier: MIT
"""Shot 37: Lowfold, horror graphic adventure."""
import math

from .toolkit import W, Figure, threshold
from .common import greys, scene, standing_figure, verb_bar


@scene(37)
def lowfold(s):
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
