# SPDX-License-Identifier: MIT
"""Shot 46: Tilt Alley Pinball, pinball game."""
import math

from .toolkit import H, W, Figure, banded_level, banded_shade
from .common import scene


@scene(46)
def tilt_alley(s):
    night = s.ramp((2, 6, 10), (4, 14, 20), (8, 24, 30), (16, 36, 38), (30, 46, 44), n=11)
    tent_red = s.ramp((4, 16, 18), (8, 30, 32), (18, 44, 44), (36, 56, 54), n=6)
    tent_cream = s.ramp((36, 30, 20), (50, 46, 34), (62, 60, 50), n=5)
    chrome = s.ramp((6, 6, 10), (18, 18, 24), (32, 32, 38), (46, 46, 52), (58, 58, 62), (63, 63, 63), n=10)
    wood = s.ramp((12, 5, 2), (26, 12, 5), (40, 22, 10), (52, 34, 18), (60, 46, 28), n=7)
    caps = [s.ramp((20, 0, 2), (44, 4, 6), (62, 20, 20), (63, 50, 46), n=6),
            s.ramp((24, 16, 0), (48, 36, 2), (62, 56, 12), (63, 63, 44), n=6),
            s.ramp((2, 6, 24), (6, 20, 46), (20, 40, 62), (48, 58, 63), n=6)]
    wheel_art = s.ramp((6, 16, 4), (12, 28, 8), (22, 40, 14), (36, 52, 24), n=8)   # the infield turf
    rubber = s.ramp((26, 26, 26), (44, 44, 42), (62, 62, 60), n=5)
    sugar = s.ramp((30, 28, 30), (46, 44, 46), (58, 56, 58), (63, 63, 63), n=6)
    dirt = s.ramp((14, 8, 4), (26, 16, 8), (38, 26, 14), (50, 38, 22), (58, 50, 34), n=5)   # the track
    lamps = [(s.colour((22, 18, 2)), s.colour((63, 58, 16))), (s.colour((22, 4, 4)), s.colour((63, 24, 16))),
             (s.colour((4, 18, 6)), s.colour((30, 63, 30)))]
    halos = [None, s.colour((40, 14, 30)), s.colour((16, 30, 34))]   # a lit insert's light on the playfield
    bulb = s.ramp((40, 30, 6), (63, 56, 20), (63, 63, 56), n=3)
    drum = s.ramp((10, 9, 6), (26, 24, 18), (42, 40, 32), (54, 52, 44), (62, 61, 56), n=7)   # the score reels
    silks = [s.colour(c) for c in ((62, 8, 8), (8, 20, 62), (62, 54, 8), (8, 44, 10), (60, 60, 60))]
    black = s.colour((0, 0, 0))
    outline = s.colour((2, 1, 4))
    text = s.colour((56, 54, 48))
    left, right, top = 44, 276, 27
    s.rect((0, 0, W, H), black)
    # the playfield: a painted dusk sky over the course, the grandstand's awning stripes lower down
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
    # the furlong ladder up the left side: a lamp for each furlong run, five of eight lit, the bell at the post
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
    # the racecourse painted on the playfield: an oval of dirt round the turf,
    # the white rails, and five horses strung out round it (the race runs on
    # as the targets fall)
    wx, wy, wr = 206, 82, 34
    for y in range(wy - wr - 2, wy + wr + 3):
        for x in range(wx - wr - 6, wx + wr + 7):
            d = math.hypot((x - wx) / (wr + 5), (y - wy) / (wr + 1))
            if d <= 1.0:
                if d > 0.72:
                    s.px[x, y] = banded_level(s, dirt, x, y, 0.75 - (y - wy) / (3 * wr) - (d - 0.72) * 1.2, soft=0.4)
                else:
                    s.px[x, y] = banded_level(s, wheel_art, x, y, 0.7 - (y - wy) / (2.5 * wr)
                                              + (0.12 if (x // 6) % 2 else 0), soft=0.0)
    for a_deg in range(0, 360, 4):                                         # the white rails
        a = math.radians(a_deg)
        for f in (1.0, 0.72):
            s.put(int(wx + math.cos(a) * (wr + 5) * f), int(wy + math.sin(a) * (wr + 1) * f), sugar[5])
    s.line([(wx + wr + 1, wy - 6), (wx + wr + 6, wy - 6)], caps[0][3])      # the winning post
    horse = [".......oo..",
             "......o##o.",
             "oooooo###o.",
             "o########o.",
             "o########o.",
             ".o#oooo#o..",
             ".o#o..o#o..",
             ".oo....oo.."]
    coats = [wood[3], sugar[3], wood[2], wood[4], chrome[3]]
    for k, a_deg in enumerate((30, 54, 78, 102, 124)):
        a = math.radians(a_deg)
        hx, hy = int(wx + math.cos(a) * (wr + 1)), int(wy + math.sin(a) * (wr - 3))
        s.sprite(hx - 5, hy - 6, horse, {"#": coats[k], "o": outline}, flip=True)
        s.rect((hx - 1, hy - 9, hx + 2, hy - 5), outline)                  # the jockey in his silks
        s.rect((hx, hy - 8, hx + 1, hy - 6), silks[k])
        s.put(hx + 1, hy - 8, silks[k])
    for k in range(24):                                                # bulbs round the course, chasing
        a = k / 24 * math.tau
        s.put(int(wx + math.cos(a) * (wr + 9)), int(wy + math.sin(a) * (wr + 5)), bulb[2] if k % 3 == 0 else bulb[0])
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
    # four roll-over lanes at the top: G A T E, three of them lit
    for k, letter in enumerate("GATE"):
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
    # three pop bumpers, caps in racing silks on chrome skirts
    for k, (x, y) in enumerate(((92, 80), (128, 72), (112, 108))):
        b = Figure(s)
        b.ellipsoid(x + 2, y + 3, 11, 9, chrome, gloss=0.4)
        for stripe, ramp in ((0, caps[k]), (1, sugar)):             # a jockey's cap in quarters
            b.ellipsoid(x, y, 9, 8, ramp, gloss=1.2,
                        mask=lambda px, py, x=x, y=y, stripe=stripe: int((math.atan2(py - y, px - x) + math.pi) / math.tau * 8
                                                                         + math.hypot(px - x, py - y) / 6) % 2 == stripe)
        b.paint(outline, shadow=night[0], shadow_offset=(3, 4))
        c = Figure(s)
        c.ellipsoid(x, y, 3.5, 3, bulb, gloss=1.0)
        c.paint()
    # the stable: a bank of four drop targets on the left, horseshoes, one knocked down
    s.rect((left + 3, 104, left + 20, 152), wood[1], outline=wood[3])
    for k in range(4):
        y = 108 + k * 11
        if k == 2:                                                  # knocked down: an empty cup
            s.ellipse((left + 7, y + 4, left + 16, y + 8), wood[0], outline=wood[3])
            continue
        n = Figure(s)
        n.capsule((left + 7.5, y + 7), (left + 8, y + 2), 1.6, 1.6, chrome, gloss=1.0)
        n.capsule((left + 8, y + 2), (left + 15, y + 2), 1.6, 1.6, chrome, gloss=1.0)
        n.capsule((left + 15, y + 2), (left + 15.5, y + 7), 1.6, 1.6, chrome, gloss=1.0)
        n.paint(outline)
    s.small(left + 2, 94, "BET", lamps[0][1])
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
    # the home-straight ramp: a wire ramp from the middle round the course and down to the right inlane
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
    pink = s.ramp((24, 8, 24), (50, 22, 48), (63, 48, 63), n=3)         # the inlane lamps, lit for the odds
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
    # the backbox: five score reels behind their window, each drum shaded
    # round, and the lit glass of the machine's name
    s.rect((0, 0, W, 26), black)
    s.rect((96, 2, 224, 24), wood[1], outline=wood[3])
    for k, digit in enumerate("24810"):
        x0 = 102 + k * 24
        s.shade((x0, 4, x0 + 20, 23), drum, lambda x, y: 0.95 - abs(y - 13.5) / 11)
        s.rect((x0 - 1, 3, x0 + 21, 4), outline)
        s.rect((x0 - 1, 23, x0 + 21, 24), outline)
        s.text(x0 + 6, 10, digit, outline)
        s.line([(x0 + 2, 7), (x0 + 17, 7)], drum[2])
        s.line([(x0 + 2, 19), (x0 + 17, 19)], drum[2])
    s.text(8, 9, "PHOTO", lamps[0][1])
    s.text(240, 9, "FINISH", lamps[0][1])
    s.rect((0, 25, W, 26), wood[3])
    # beside the table: the ball in play and the odds the next race pays
    s.text(4, 40, "BALL", text)
    s.text(16, 52, "2", lamps[0][1])
    s.text(286, 40, "ODDS", text)
    s.text(286, 52, "3-1", lamps[0][1])
    s.text(286, 80, "TILT", lamps[1][0])
