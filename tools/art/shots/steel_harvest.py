# SPDX-License-Identifier: MIT
"""Shot 45: Steel Harvest, real-time strategy game."""
import math

from .toolkit import H, W, BandedFigure, banded_level, threshold, banded_ellipse_shade
from .common import greys, scene


def steel_shadow(s, points, shade):
    """A machine's shadow thrown down and to the right on the ice, dithered."""
    mask, box = s.poly_mask(points)
    s.shade(box, [shade], lambda x, y: 0, mask=lambda x, y: mask(x, y) and (x + y) % 2 == 0)


def steel_cutter(s, x, y, paint, steel, smoke, outline, shade, scale=1.0):
    """Our cutter from above: a brass boiler on broad runners, the cab, the
    funnel and the big saw disc out in front, facing up the map."""
    k = scale
    steel_shadow(s, [(x - 6 * k + 3, y - 6 * k + 3), (x + 6 * k + 3, y - 6 * k + 3), (x + 6 * k + 3, y + 9 * k + 3),
                     (x - 6 * k + 3, y + 9 * k + 3)], shade)
    f = BandedFigure(s, soft=0.3)
    for side in (-1, 1):
        f.slab([(x + side * 6 * k - 1.5 * k, y - 6 * k), (x + side * 6 * k + 1.5 * k, y - 6 * k),
                (x + side * 6 * k + 1.5 * k, y + 9 * k), (x + side * 6 * k - 1.5 * k, y + 9 * k)], steel, bulge=0.5,
               fn=lambda px, py: -0.35 if int(py) % 3 == 0 else 0, hi=0.7)
    f.capsule((x, y + 6 * k), (x, y - 3 * k), 4.2 * k, 4.2 * k, paint, gloss=0.6)              # the boiler
    f.slab([(x - 4.5 * k, y + 4 * k), (x + 4.5 * k, y + 4 * k), (x + 4.5 * k, y + 10 * k), (x - 4.5 * k, y + 10 * k)],
           paint, bulge=0.8, lo=0.1, hi=0.8)                                                   # the cab roof
    for band in (-1, 3):
        f.line([(x - 3.6 * k, y + band * k), (x + 3.6 * k, y + band * k)], paint[1])
    f.ellipsoid(x, y - 10 * k, 7 * k, 4 * k, steel, gloss=0.9, lo=0.2)                     # the saw, tilted
    f.ellipsoid(x, y - 10 * k, 1.6 * k, 1.2 * k, steel, lo=0.0, hi=0.3)
    f.ellipsoid(x + 1.5 * k, y + 0.5 * k, 1.7 * k, 1.7 * k, smoke, lo=0.0, hi=0.3)             # the funnel's mouth
    f.paint(outline)
    for t in range(16):                                                                         # the saw's teeth
        a = t / 16 * 2 * math.pi
        s.put(int(x + math.cos(a) * 7.6 * k), int(y - 10 * k + math.sin(a) * 4.6 * k), steel[4] if t % 2 else outline)


def steel_block(s, x, y, ice, ore, outline, size=6):
    """A cut block of glacier ice with its seam of ore, seen from above."""
    s.rect((x + 2, y + 2, x + size + 3, y + size + 3), outline)
    s.rect((x, y, x + size, y + size), ice[6])
    s.rect((x + size, y + 1, x + size + 2, y + size + 2), ice[3])
    s.rect((x + 1, y + size, x + size + 2, y + size + 2), ice[2])
    s.line([(x, y + size - 2), (x + size - 2, y)], ore[3])
    s.line([(x + 1, y + size - 1), (x + size - 1, y + 1)], ore[2])
    s.rect((x - 1, y - 1, x + size + 2, y + size + 2), None, outline=outline)


def steel_skiff(s, x, y, facing, paint, canvas, timber, outline, shade, scale=1.0):
    """An ice skiff seen from high above: a long narrow hull on a cross
    plank with a runner at each end, the sail standing up from the mast
    on its boom, its shadow long on the ice; facing -1 sails left."""
    k = scale
    bow, stern = (x + facing * 12 * k, y), (x - facing * 9 * k, y)
    mast = (x + facing * 4 * k, y)
    steel_shadow(s, [(mast[0] + 2, y + 2), (mast[0] + 16 * k, y + 8 * k), (mast[0] - facing * 10 * k + 10 * k, y + 6 * k)], shade)
    f = BandedFigure(s, soft=0.3)
    f.capsule((x - facing * 2 * k, y - 7 * k), (x - facing * 2 * k, y + 7 * k), 0.9 * k, 0.9 * k, timber)
    for side in (-1, 1):
        f.capsule((x - facing * 5 * k, y + side * 7 * k), (x + facing * 1 * k, y + side * 7 * k), 0.8 * k, 0.8 * k, timber)
    f.capsule(stern, bow, 1.6 * k, 1.0 * k, paint, gloss=0.5)
    f.paint(outline)
    g = BandedFigure(s, soft=0.3)
    g.slab([(mast[0], y - 20 * k), (mast[0], y - 2 * k), (mast[0] - facing * 13 * k, y - 1 * k)], canvas, bulge=0.9, gloss=0.5)
    g.paint(outline)
    s.line([(mast[0], y - 21 * k), (mast[0], y)], timber[0])
    s.line([(mast[0], y - 1 * k), (mast[0] - facing * 14 * k, y)], timber[1])
    s.poly([(mast[0], y - 21 * k), (mast[0] + facing * 4 * k, y - 20 * k), (mast[0], y - 19 * k)], paint[4])   # the pennant


def steel_ram(s, x, y, paint, steel, smoke, outline, shade, scale=1.0, sunk=None):
    """A steam ram from above, facing left: a heavy hull on tracks, its iron
    prow, the funnel; sunk, only its stern shows above the broken ice."""
    k = scale
    if sunk is None:
        steel_shadow(s, [(x - 12 * k + 3, y - 6 * k + 3), (x + 9 * k + 3, y - 6 * k + 3), (x + 9 * k + 3, y + 6 * k + 3),
                         (x - 12 * k + 3, y + 6 * k + 3)], shade)
    f = BandedFigure(s, soft=0.3)
    for side in (-1, 1):
        f.slab([(x - 8 * k, y + side * 5 * k - 1.5 * k), (x + 9 * k, y + side * 5 * k - 1.5 * k),
                (x + 9 * k, y + side * 5 * k + 1.5 * k), (x - 8 * k, y + side * 5 * k + 1.5 * k)], steel, bulge=0.4,
               fn=lambda px, py: -0.35 if int(px) % 3 == 0 else 0, hi=0.7)
    f.slab([(x - 7 * k, y - 4 * k), (x + 8 * k, y - 4 * k), (x + 8 * k, y + 4 * k), (x - 7 * k, y + 4 * k)], paint, bulge=0.9)
    f.slab([(x - 7 * k, y - 5 * k), (x - 13 * k, y), (x - 7 * k, y + 5 * k)], steel, bulge=0.8, gloss=0.8)   # the prow
    f.ellipsoid(x + 1 * k, y, 3.2 * k, 3.2 * k, paint, gloss=0.8)
    f.ellipsoid(x + 5 * k, y - 1 * k, 1.5 * k, 1.5 * k, smoke, lo=0.0, hi=0.3)
    if sunk is not None:
        f.thin(lambda px, py: px > sunk)
    f.paint(outline)


def steel_mortar(s, x, y, paint, steel, outline, shade, scale=1.0):
    """A mortar on its sledge from above: a squat carriage and the fat
    barrel cocked up at the sky, its black mouth."""
    k = scale
    steel_shadow(s, [(x - 6 * k + 3, y - 5 * k + 3), (x + 7 * k + 3, y - 5 * k + 3), (x + 7 * k + 3, y + 5 * k + 3),
                     (x - 6 * k + 3, y + 5 * k + 3)], shade)
    f = BandedFigure(s, soft=0.3)
    for side in (-1, 1):
        f.capsule((x - 7 * k, y + side * 5 * k), (x + 7 * k, y + side * 5 * k), 0.9 * k, 0.9 * k, steel)
    f.slab([(x - 5 * k, y - 4 * k), (x + 6 * k, y - 4 * k), (x + 6 * k, y + 4 * k), (x - 5 * k, y + 4 * k)], paint, bulge=0.8)
    f.capsule((x + 1 * k, y), (x - 3 * k, y - 1 * k), 3.4 * k, 3.0 * k, steel, gloss=0.9)
    f.paint(outline)
    s.ellipse((x - 5 * k, y - 3 * k, x - 1 * k, y + 1 * k), outline)


def steel_tower(s, x, y, stone, timber, steel, rope, outline, shade, aim, scale=1.0):
    """A harpoon tower from above: a square stone base, a round timber
    stage on it, the gun with its barbed harpoon and a coil of line."""
    k = scale
    steel_shadow(s, [(x - 7 * k + 4, y - 7 * k + 4), (x + 7 * k + 4, y - 7 * k + 4), (x + 7 * k + 4, y + 7 * k + 4),
                     (x - 7 * k + 4, y + 7 * k + 4)], shade)
    f = BandedFigure(s, soft=0.3)
    f.slab([(x - 7 * k, y - 7 * k), (x + 7 * k, y - 7 * k), (x + 7 * k, y + 7 * k), (x - 7 * k, y + 7 * k)], stone, bulge=0.5,
           fn=lambda px, py: -0.3 if int(py - y) % 4 == 0 or int(px - x + (int(py - y) // 4) * 3) % 6 == 0 else 0)
    f.ellipsoid(x, y, 5.2 * k, 5.2 * k, timber, gloss=0.3)
    f.ellipsoid(x - 2.4 * k, y + 2.2 * k, 1.8 * k, 1.8 * k, rope)
    hx, hy = x + math.cos(aim) * 11 * k, y + math.sin(aim) * 11 * k
    f.capsule((x - math.cos(aim) * 3 * k, y - math.sin(aim) * 3 * k), (hx, hy), 1.3 * k, 0.9 * k, steel, gloss=0.9)
    f.ellipsoid(x, y, 2.2 * k, 2.2 * k, steel, gloss=0.9)
    f.paint(outline)
    px, py = -math.sin(aim), math.cos(aim)
    s.line([(hx + px * 2 * k, hy + py * 2 * k), (hx + math.cos(aim) * 3 * k, hy + math.sin(aim) * 3 * k),
            (hx - px * 2 * k, hy - py * 2 * k)], steel[4])


def steel_hole(s, cx, cy, rx, ry, water, ice, outline):
    """A hole broken in the ice: black water, floes turning in it, cracks
    running out across the sheet."""
    mask = lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 < 1 + 0.25 * math.sin(x * 1.7 + y)
    s.shade((cx - rx - 2, cy - ry - 2, cx + rx + 3, cy + ry + 3), water, lambda x, y: 0.2 + 0.6 * (y - cy + ry) / (2 * ry) * 0.5,
            mask=mask)
    for y in range(cy - ry - 2, cy + ry + 3):                                   # the broken lip catches the light
        for x in range(cx - rx - 2, cx + rx + 3):
            if mask(x, y) and not mask(x, y - 1):
                s.put(x, y, ice[7])
            elif mask(x, y) and not mask(x, y + 1):
                s.put(x, y + 1, ice[2])
    rng = s.rng
    for _ in range(4):
        fx, fy = cx + rng.randrange(-rx // 2, rx // 2 + 1), cy + rng.randrange(-ry // 2, ry // 2 + 1)
        s.poly([(fx - 2, fy - 1), (fx + 2, fy - 2), (fx + 3, fy + 1), (fx - 1, fy + 2)], ice[6], outline=ice[3])
    for a in (0.3, 1.6, 2.7, 4.0, 5.2):
        x, y = cx + math.cos(a) * rx, cy + math.sin(a) * ry
        pts = [(x, y)]
        for _ in range(4):
            a += rng.uniform(-0.5, 0.5)
            x, y = x + math.cos(a) * 6, y + math.sin(a) * 4
            pts.append((x, y))
        s.line(pts, ice[1])


def steel_ice(s, top, ice, snow, crevasse, ore, outline):
    """The glacier's broken front across the top, crevassed, its seams of
    rust-red ore running down through the ice and out in the cliff, and the
    frozen sheet below it swept by drifts."""
    rng = s.rng
    jag = [rng.uniform(-2, 2) for _ in range(W // 6 + 2)]

    def edge(x):
        return 40 + 5 * math.sin(x / 23.0) + 3 * math.sin(x / 9.0 + 1) + jag[int(x) // 6]

    def seam(x, y):
        """How far (x, y) lies inside an ore seam: 1 at its heart, 0 outside."""
        best = 0.0
        for sx, width in ((30, 9), (124, 6), (208, 10), (292, 6)):
            d = abs(x - (sx + y * 0.3 + 5 * math.sin(y / 13.0 + sx)))
            best = max(best, 1 - d / width)
        return best

    for y in range(0, top):
        for x in range(W):
            e = edge(x)
            m = seam(x, y)
            if y < e - 10:                                                      # the glacier's back
                v = 0.85 - 0.3 * (y / e)
                c = banded_level(s, snow, x, y, v, 0.3)
                if m > 0 and m > threshold(x, y) * 0.7:
                    c = banded_level(s, ore, x, y, 0.15 + 0.45 * m - 0.15 * (y / e) + 0.15 * math.sin(x * 1.3 + y * 0.7), 0.6)
            elif y < e:                                                         # its cliff, in shadow
                t = (y - e + 10) / 10.0
                v = 0.9 - t * 0.65 - (0.18 if (x + int(jag[int(x) // 6] * 3)) % 9 == 0 else 0)
                c = banded_level(s, crevasse, x, y, v, 0.3)
                if m > 0.2:
                    c = banded_level(s, ore, x, y, 0.6 - t * 0.5, 0.4)
            else:                                                               # the sheet of clear ice
                drift = math.sin(y / 9.0 + 1.5 * math.sin(x / 61.0))
                c = banded_level(s, ice, x, y, 0.62 + 0.06 * drift - 0.12 * (y - e) / top, 0.3)
            s.px[x, y] = c
    for x in range(W):                                                          # the lit lip along the cliff top
        e = int(edge(x)) - 10
        s.put(x, e, snow[3])
        s.put(x, e - 1, snow[3] if x % 5 else snow[2])
    # crevasses: long curving cracks, the far wall in shadow, the near wall blue
    for row, (cy, n) in enumerate(((9, 5), (22, 6))):
        for k in range(n):
            cx = (k * W // n + row * 27 + rng.randrange(0, 20)) % W
            length = rng.randrange(30, 56)
            bend = rng.uniform(-4, 4)
            for dx in range(-length // 2, length // 2 + 1):
                x = cx + dx
                if not 0 <= x < W:
                    continue
                t = 2 * dx / length
                y = int(cy + bend * (1 - t * t) + 1.5 * math.sin(x / 11.0))
                w = int(4.2 * max(0.0, 1 - t * t) ** 0.7 + 0.3)
                if w <= 0 or y + w >= edge(x) - 11:
                    continue
                s.put(x, y, crevasse[0])
                if w > 1:
                    s.line([(x, y + 1), (x, y + w - 1)], crevasse[1 if w > 2 else 2])
                    s.put(x, y + w - 1, crevasse[3])
                s.put(x, y + w, snow[3])
    # rubble fallen from the cliff onto the sheet
    for _ in range(30):
        x = rng.randrange(0, W)
        y = int(edge(x)) + rng.randrange(1, 6)
        s.rect((x, y, x + 2, y + 1), snow[2])
        s.rect((x, y + 1, x + 2, y + 2), ice[2])
    # long drifts of snow blown across the sheet, and patches of black ice
    for _ in range(30):
        x, y = rng.randrange(-40, W), rng.randrange(56, top)
        length = rng.randrange(18, 80)
        s.line([(x, y), (x + length, y)], snow[1])
        s.line([(x + 4, y + 1), (x + length - 6, y + 1)], ice[6])
    for cx, cy, rx, ry in ((150, 150, 30, 6), (250, 60, 22, 4), (120, 96, 18, 4)):
        s.shade((cx - rx, cy - ry, cx + rx + 1, cy + ry + 1), ice, lambda x, y, cy=cy, ry=ry: 0.18 + 0.2 * (y - cy + ry) / (2 * ry),
                mask=lambda x, y, cx=cx, cy=cy, rx=rx, ry=ry: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 < 1)
        s.line([(cx - rx // 2, cy - ry // 2), (cx + rx // 3, cy - ry // 2)], ice[5])
    # cracks running across the sheet
    for x0, y0 in ((150, 58), (40, 92), (214, 150), (120, 132)):
        x, y, a = x0, y0, rng.uniform(0, math.pi)
        pts = [(x, y)]
        for _ in range(9):
            a += rng.uniform(-0.6, 0.6)
            x, y = x + math.cos(a) * 6, y + math.sin(a) * 3
            pts.append((x, y))
        s.line(pts, ice[1])
        s.line([(px, py + 1) for px, py in pts], ice[7])
    return edge


def steel_foundry(s, x, y, brick, slate, fire, smoke, ore, water, ice, outline, shade):
    """Our foundry from above: a long pitched slate roof over brick walls,
    a casting shed against it, a square stack smoking, the furnace door
    glowing on the yard, the ore heap, and the meltwater the heat keeps
    open round the works."""
    w, h = 62, 30
    # meltwater pools round the works, slush and small floes in them
    for px, py, rx, ry in ((x + w + 8, y + 16, 14, 18), (x + 24, y + h + 14, 34, 8), (x - 4, y + 8, 8, 14)):
        s.shade((px - rx, py - ry, px + rx + 1, py + ry + 1), water, lambda qx, qy, py=py, ry=ry: 0.2 + 0.5 * (qy - py + ry) / (2 * ry),
                mask=lambda qx, qy, px=px, py=py, rx=rx, ry=ry: ((qx - px) / rx) ** 2 + ((qy - py) / ry) ** 2 < 1 + 0.2 * math.sin(qx * 0.9 + qy * 1.3))
    for gx, gy, gl in ((x + w + 2, y + 4, 8), (x + 8, y + h + 10, 14), (x - 8, y + 2, 4)):
        s.line([(gx, gy), (gx + gl, gy)], ice[4])
    for fx, fy in ((x + w + 10, y + 6), (x + w + 4, y + 26), (x + 6, y + h + 14), (x + 44, y + h + 16)):
        s.poly([(fx - 3, fy - 1), (fx + 2, fy - 2), (fx + 4, fy + 1), (fx, fy + 2)], ice[6], outline=ice[3])
    steel_shadow(s, [(x + 4, y + 4), (x + w + 16, y + 4), (x + w + 16, y + h + 5), (x + 4, y + h + 5)], shade)
    # the glow of the furnace door on the yard
    gx, gy = x + 18, y + h + 3
    s.shade((gx - 18, gy - 2, gx + 19, gy + 11), fire, lambda px, py: 0.85 - math.hypot(px - gx, (py - gy) * 1.8) / 18,
            mask=lambda px, py: math.hypot(px - gx, (py - gy) * 1.8) < 18)
    f = BandedFigure(s, soft=0.3)
    f.slab([(x, y + h - 5), (x + w, y + h - 5), (x + w, y + h + 1), (x, y + h + 1)], brick, bulge=0.3,
           fn=lambda px, py: -0.3 if (py - y) % 3 == 0 or (px + ((py - y) // 3) * 3) % 6 == 0 else 0)  # the south wall
    f.slab([(x, y), (x + w, y), (x + w, y + 12), (x, y + 12)], slate, bulge=0.2, lo=0.45, hi=1.0,
           fn=lambda px, py: -0.15 if (px - x) % 5 == 0 else 0)                    # the lit slope
    f.slab([(x, y + 12), (x + w, y + 12), (x + w, y + h - 5), (x, y + h - 5)], slate, bulge=0.2, lo=0.0, hi=0.45,
           fn=lambda px, py: -0.15 if (px - x) % 5 == 0 else 0)                    # the slope in shade
    f.slab([(x + w, y + 6), (x + w + 14, y + 6), (x + w + 14, y + h + 1), (x + w, y + h + 1)], slate, bulge=0.3,
           lo=0.25, hi=0.8, fn=lambda px, py: -0.15 if (py - y) % 4 == 0 else 0)  # the casting shed
    f.paint(outline)
    s.line([(x, y + 12), (x + w - 1, y + 12)], slate[-1])
    for k in range(3):                                                           # louvres over the furnaces
        s.rect((x + 28 + k * 9, y + 9, x + 33 + k * 9, y + 15), outline)
        s.rect((x + 29 + k * 9, y + 10, x + 32 + k * 9, y + 14), fire[2 + k % 2])
    s.rect((gx - 5, y + h - 4, gx + 6, y + h + 1), fire[4])                           # the furnace door
    s.rect((gx - 3, y + h - 3, gx + 4, y + h + 1), fire[6])
    # the stack at the west end, smoke leaning on the wind
    g = BandedFigure(s, soft=0.3)
    g.slab([(x + 6, y + 3), (x + 15, y + 3), (x + 15, y + 12), (x + 6, y + 12)], brick, bulge=0.6, gloss=0.3)
    g.paint(outline)
    s.rect((x + 8, y + 5, x + 13, y + 10), outline)
    for k in range(7):
        r = 3 + k * 0.9
        sx, sy = x + 14 + k * 7, y + 2 - k * 3
        s.shade((int(sx - r), int(sy - r), int(sx + r) + 1, int(sy + r) + 1), smoke,
                lambda px, py, sx=sx, sy=sy, r=r, k=k: 0.95 - math.hypot(px - sx + r / 2, py - sy + r / 2) / (1.7 * r) - k * 0.05,
                mask=lambda px, py, sx=sx, sy=sy, r=r, k=k: math.hypot(px - sx, py - sy) < r and (k < 4 or (px + py) % 2 == 0))
    # the ore heap by the door, blocks waiting for the furnaces
    for hx, hy in ((x + 36, y + h + 4), (x + 44, y + h + 6), (x + 40, y + h + 9), (x + 50, y + h + 4)):
        e = BandedFigure(s, soft=0.3)
        e.ellipsoid(hx, hy, 4.5, 3, ore, gloss=0.2)
        e.paint(outline)


def steel_flag(s, x, y, paint, timber, outline, letter, ink):
    """An order flag planted in the ice: a pole, a pennant with its letter."""
    s.line([(x, y), (x, y - 13)], outline)
    s.line([(x + 1, y), (x + 1, y - 12)], timber[2])
    s.rect((x + 2, y - 14, x + 12, y - 5), outline)
    s.rect((x + 2, y - 13, x + 11, y - 6), paint[3])
    s.line([(x + 2, y - 13), (x + 10, y - 13)], paint[5])
    s.small(x + 4, y - 13, letter, ink)
    s.ellipse((x - 2, y - 1, x + 3, y + 1), outline)


def steel_crew(s, x, y, paint, steel, outline, shade):
    """A crewman from above walking out over the ice: cap, coat, a pick."""
    f = BandedFigure(s, soft=0.3)
    f.ellipsoid(x, y + 1, 3, 2.2, paint, gloss=0.3)
    f.ellipsoid(x, y - 1, 1.8, 1.8, steel, gloss=0.5)
    f.line([(x + 2, y + 2), (x + 5, y - 1)], steel[1])
    f.paint(outline, shadow=shade, shadow_offset=(2, 2))


def steel_blast(s, x, y, smoke, snow, fire, outline):
    """A charge going off in the glacier: a flash, a plume of snow and
    smoke, chunks of ice thrown out, a new crack running from it."""
    for k, (dx, dy, r) in enumerate(((0, -4, 9), (-9, 0, 6), (9, -1, 6), (-4, -12, 6), (5, -11, 5))):
        banded_ellipse_shade(s, (x + dx - r, y + dy - r, x + dx + r, y + dy + r), snow if k % 2 else smoke, lo=0.2)
    banded_ellipse_shade(s, (x - 4, y - 1, x + 4, y + 5), fire, lo=0.4)
    for dx, dy in ((-12, -8), (13, -6), (-10, 4), (11, 5), (0, -16), (-15, -2), (16, 0)):
        s.rect((x + dx, y + dy, x + dx + 2, y + dy + 2), snow[3])
        s.put(x + dx + 1, y + dy + 2, outline)
    s.line([(x - 2, y + 6), (x - 6, y + 10), (x - 4, y + 14), (x - 9, y + 18)], outline)


def steel_keg(s, x, y, timber, steel, fire, outline):
    """A powder keg, the blast order's icon: staves, hoops, a lit fuse."""
    f = BandedFigure(s, soft=0.3)
    f.slab([(x - 5, y - 5), (x + 5, y - 5), (x + 6, y + 5), (x - 6, y + 5)], timber, bulge=0.9, gloss=0.4)
    f.paint(outline)
    for hy in (y - 3, y + 3):
        s.line([(x - 5, hy), (x + 5, hy)], steel[1])
    s.line([(x + 2, y - 6), (x + 5, y - 9)], outline)
    s.put(x + 6, y - 10, fire[6])
    s.put(x + 5, y - 11, fire[4])
    s.put(x + 7, y - 9, fire[3])


@scene(45)
def steel_harvest(s):
    ice = s.ramp((10, 16, 28), (18, 28, 42), (28, 40, 52), (38, 50, 58), (48, 57, 62), (56, 61, 63), n=8)
    snow = s.ramp((40, 46, 54), (50, 55, 60), (57, 60, 63), (63, 63, 63), n=4)
    crevasse = s.ramp((3, 6, 16), (10, 18, 34), (22, 36, 52), (34, 48, 60), n=5)
    water = s.ramp((1, 3, 8), (4, 9, 18), (10, 18, 30), n=3)
    ore = s.ramp((16, 5, 2), (32, 12, 5), (46, 20, 8), (58, 32, 16), (62, 46, 30), n=5)
    brick = s.ramp((14, 5, 3), (28, 11, 7), (40, 18, 11), (52, 28, 18), (60, 40, 28), n=5)
    slate = s.ramp((8, 9, 13), (16, 18, 24), (26, 28, 34), (38, 40, 46), n=4)
    fire = s.ramp((30, 6, 0), (46, 14, 0), (58, 26, 2), (63, 40, 8), (63, 52, 20), (63, 60, 40), (63, 63, 56), n=7)
    smoke = s.ramp((12, 12, 14), (22, 22, 25), (32, 32, 35), (42, 42, 45), n=4)
    brass = s.ramp((14, 9, 2), (30, 20, 4), (44, 32, 8), (56, 44, 14), (62, 56, 28), (63, 63, 48), n=6)
    crimson = s.ramp((12, 2, 4), (26, 4, 8), (40, 8, 12), (52, 16, 18), (60, 32, 30), (63, 48, 44), n=6)
    steel = s.ramp((6, 7, 9), (16, 17, 20), (28, 30, 33), (42, 44, 47), (56, 58, 60), n=5)
    timber = s.ramp((10, 6, 3), (22, 14, 7), (34, 24, 13), (46, 34, 20), n=4)
    canvas = s.ramp((34, 32, 28), (46, 44, 38), (56, 54, 48), (63, 62, 56), n=4)
    shade = s.colour((8, 14, 26))
    outline = s.colour((2, 2, 4))
    white = s.colour((63, 63, 63))
    grey = greys(s, (0, 1, 3))
    text = s.colour((58, 60, 60))
    amber = s.colour((63, 50, 12))
    frost = s.ramp((20, 34, 50), (40, 54, 63), (58, 63, 63), n=3)
    top = 166

    edge = steel_ice(s, top, ice, snow, crevasse, ore, outline)
    steel_foundry(s, 14, 108, brick, slate, fire, smoke, ore, water, ice, outline, shade)
    # ice walls cut from the glacier, stacked across the way in
    for k in range(6):
        steel_block(s, 96 + k * 8, 148 - k * 3, ice, ore, outline, size=6)
    steel_tower(s, 112, 116, slate, timber, steel, canvas, outline, shade, aim=-0.25, scale=1.2)
    # at the glacier's face: our cutter at a seam, a block cut out; the enemy's at another
    for cx in (46, 218):                                                          # the slots the saws have cut
        s.rect((cx - 2, int(edge(cx)) - 9, cx + 3, int(edge(cx)) + 2), crevasse[0])
        s.line([(cx + 3, int(edge(cx)) - 9), (cx + 3, int(edge(cx)) + 1)], crevasse[3])
    steel_cutter(s, 46, int(edge(46)) + 12, brass, steel, smoke, outline, shade)
    steel_block(s, 60, int(edge(60)) + 8, ice, ore, outline)
    for cx, cy in ((38, 0), (54, 1), (46, -2), (41, -3), (51, -4), (35, -1), (57, -2)):   # chips flying off the saw
        s.put(cx, int(edge(46)) + cy, white)
    steel_cutter(s, 218, int(edge(218)) + 12, crimson, steel, smoke, outline, shade)
    # the glacier creeps down towards the face: flow arrows on its back
    for ax, ay in ((80, 4), (214, 6), (262, 2), (12, 10)):
        for k in range(3):
            y = ay + k * 6
            s.line([(ax - 6, y), (ax, y + 4), (ax + 6, y)], crevasse[1], 2)
            s.line([(ax - 6, y - 1), (ax, y + 3), (ax + 6, y - 1)], white)
    # our order flags on the ice: a blast going off upstream of a seam,
    # a cut marked across the next one
    steel_blast(s, 168, 18, smoke, snow, fire, outline)
    steel_flag(s, 146, 26, brass, timber, outline, "B", white)
    steel_flag(s, 104, 26, brass, timber, outline, "C", white)
    for k in range(11):                                                            # the cut line pegged out
        s.put(100 - k * 3, 28 + k, outline if k % 2 else brass[4])
    # a crew walking out to the cut flag, by a ladder up the cliff
    lx = 118
    s.line([(lx, int(edge(lx)) + 2), (lx, int(edge(lx)) - 12)], timber[2])
    s.line([(lx + 4, int(edge(lx)) + 2), (lx + 4, int(edge(lx)) - 12)], timber[2])
    for ry in range(int(edge(lx)) - 10, int(edge(lx)) + 2, 3):
        s.line([(lx, ry), (lx + 4, ry)], timber[1])
    for k in range(14):                                                            # their trail from the foundry
        s.put(92 + k * 2, 112 - k * 3, ice[1] if k % 2 else ice[7])
    for cx, cy in ((120, 36), (118, 60), (112, 74), (106, 88)):
        steel_crew(s, cx, cy, brass, steel, outline, shade)
    # planks laid as a bridge over a crevasse opened in the sheet
    s.poly([(140, 62), (176, 56), (178, 59), (142, 66)], crevasse[0])
    s.line([(142, 66), (178, 59)], crevasse[3])
    for k in range(4):
        s.rect((152 + k * 4, 54, 155 + k * 4, 67), timber[2 + (k % 2)])
        s.line([(152 + k * 4, 67), (154 + k * 4, 67)], outline)
    # the enemy's crew at their own flag on the right
    steel_flag(s, 282, 22, crimson, timber, outline, "B", white)
    steel_crew(s, 276, 30, crimson, steel, outline, shade)
    steel_crew(s, 290, 34, crimson, steel, outline, shade)
    # the enemy coming in from the right: rams, a mortar, one ram through the ice
    steel_hole(s, 236, 134, 13, 8, water, ice, outline)
    steel_ram(s, 242, 132, crimson, steel, smoke, outline, shade, sunk=236)
    steel_ram(s, 270, 100, crimson, steel, smoke, outline, shade)
    steel_ram(s, 286, 128, crimson, steel, smoke, outline, shade)
    steel_mortar(s, 300, 76, crimson, steel, outline, shade)
    # a shell in flight from the mortar, and the hole the last one made
    for k in range(8):
        s.put(286 - k * 9, 74 + (k * k) // 3 - k * 2, smoke[2 + (k % 2)])
    s.ellipse((212, 84, 216, 88), outline)
    steel_hole(s, 206, 100, 6, 4, water, ice, outline)

    # the command bar along the bottom: ore, the frost gauge, what to build
    s.panel((0, top, W, H), grey)
    s.panel((2, top + 3, 72, H - 3), grey, inset=True)
    s.small(5, top + 6, "ORE", text)
    s.small(69 - (4 * 7 - 1), top + 6, "3200", amber)
    s.small(5, top + 15, "FROST", text)
    s.rect((5, top + 24, 69, top + 29), outline)
    s.hgrad((6, top + 25, 6 + int(62 * 0.7), top + 28), frost, 0.0, 1.0)
    for i, label in enumerate(["BLAST", "CUT", "BRIDGE", "MOAT", "MORTAR"]):
        x0 = 75 + i * 49
        s.panel((x0, top + 3, x0 + 48, H - 3), grey, inset=(i == 0))
        s.small(x0 + (48 - (len(label) * 7 - 1) + 1) // 2, top + 23, label, amber if i == 0 else text)
    icon_y = top + 11
    steel_keg(s, 75 + 24, icon_y, timber, steel, fire, outline)
    steel_cutter(s, 124 + 24, icon_y + 1, brass, steel, smoke, outline, grey[2], scale=0.55)
    for k in range(4):                                                             # planks
        s.rect((163 + k * 5, icon_y - 5, 167 + k * 5, icon_y + 6), timber[2 + (k % 2)])
        s.line([(163 + k * 5, icon_y + 6), (166 + k * 5, icon_y + 6)], outline)
    steel_hole(s, 222 + 24, icon_y - 1, 8, 4, water, ice, outline)
    steel_mortar(s, 271 + 24, icon_y, brass, steel, outline, grey[2], scale=0.8)
