# SPDX-License-Identifier: MIT
"""Shot 44: Spindrift, horizontal scrolling shoot-em-up."""
import math

from .toolkit import H, W, Figure, banded_level, banded_shade
from .common import scene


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
