# SPDX-License-Identifier: MIT
"""Shot 24: Fathom Five, graphic adventure."""
import math

from .toolkit import H, W, Figure
from .common import greys, scene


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
