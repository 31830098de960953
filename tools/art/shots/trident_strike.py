# SPDX-License-Identifier: MIT
"""Shots 47, 48: Trident Strike, jet combat flight sim."""
import math

from .toolkit import H, W, Figure, banded_level, banded_shade
from .common import scene, standing_figure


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
