# SPDX-License-Identifier: MIT
"""Shot 33: Iron Wings Over Kessen, helicopter combat sim."""
import math

from .toolkit import W, Figure
from .common import scene


def lattice_noise(s, cols, rows):
    """Smooth value noise over a coarse random lattice: f(u, v) -> -1..1,
    u and v in lattice cells."""
    grid = [[s.rng.uniform(-1, 1) for _ in range(cols + 2)] for _ in range(rows + 2)]

    def f(u, v):
        u = max(0.0, min(cols, u))
        v = max(0.0, min(rows, v))
        i, j = int(u), int(v)
        a, b = u - i, v - j
        a, b = a * a * (3 - 2 * a), b * b * (3 - 2 * b)
        top = grid[j][i] + (grid[j][i + 1] - grid[j][i]) * a
        low = grid[j + 1][i] + (grid[j + 1][i + 1] - grid[j + 1][i]) * a
        return top + (low - top) * b
    return f


@scene(33)
def iron_wings(s):
    sky = s.ramp((8, 16, 34), (22, 34, 52), (40, 48, 58), (54, 56, 60), n=16)
    snow = s.ramp((22, 26, 36), (40, 44, 52), (56, 58, 62), (63, 63, 63), n=8)
    snow_far = s.ramp((30, 36, 48), (44, 48, 56), (54, 56, 60), n=6)
    rock = s.ramp((8, 8, 10), (20, 18, 18), (32, 30, 28), (44, 42, 38), n=10)
    rock_far = s.ramp((20, 24, 34), (30, 34, 42), (40, 44, 50), n=7)
    grass = s.ramp((4, 10, 4), (10, 20, 6), (20, 30, 10), (32, 38, 16), n=10)
    grass_far = s.ramp((18, 26, 28), (26, 34, 34), (36, 42, 42), n=6)
    pine = s.ramp((2, 6, 3), (6, 14, 6), (12, 22, 10), n=4)
    road = s.ramp((14, 12, 10), (26, 24, 20), (38, 36, 30), n=4)
    roof = s.ramp((22, 6, 4), (40, 14, 8), (52, 26, 16), n=3)
    house = s.ramp((30, 28, 24), (50, 48, 42), n=3)
    stream = s.ramp((18, 26, 34), (24, 32, 40), (32, 40, 48), n=4)
    hud = s.colour((24, 63, 24))
    hud_dim = s.colour((10, 36, 10))
    horizon, focal, cam_h = 64, 150.0, 30.0
    ridge = lattice_noise(s, 24, 24)
    light = (-0.55, 0.75, -0.35)
    n_l = math.sqrt(sum(c * c for c in light))
    light = tuple(c / n_l for c in light)

    def bend(z):
        return 22 * math.sin(z / 110.0) - 10

    def height(x, z):
        off = abs(x - bend(z))
        h = max(0.0, off - 36) ** 1.15 * 0.42
        h *= 1 + 0.35 * ridge(x / 40.0 + 12, z / 40.0)
        h += 9 * ridge(x / 14.0 + 6, z / 14.0 + 3) * min(1.0, off / 40.0)
        h *= 0.3 + 0.7 * min(1.0, z / 240.0)          # the valley opens out behind us
        h += min(70.0, max(0.0, z - 460) * 0.5)                    # the valley closes at a far ridge
        return max(0.0, h)

    def project(x, y, z):
        return 160 + focal * x / z, horizon - focal * (y - cam_h) / z

    # a banded sky, bright haze at the horizon
    for y in range(horizon + 4):
        s.rect((0, y, W, y + 1), sky[min(15, y * 16 // (horizon - 18))])
    # a few flat-bottomed clouds over the far end of the valley
    cloud = s.ramp((36, 40, 50), (46, 50, 56), (56, 58, 62), (63, 63, 63), n=5)
    for cx, cy, size in ((138, 26, 0.8), (182, 18, 1.1), (226, 30, 0.6)):
        for k, (ox, oy, r) in enumerate(((0, 0, 9), (-10, 3, 6), (11, 2, 7), (5, -4, 6))):
            r *= size
            s.shade((int(cx + ox * size - r), int(cy + oy * size - r), int(cx + ox * size + r) + 1, int(cy) + 2), cloud,
                    lambda x, y, cy=cy, r=r, oy=oy * size: 0.95 - (y - (cy + oy - r)) / (2.2 * r),
                    mask=lambda x, y, ox=cx + ox * size, oy=cy + oy * size, r=r: (x - ox) ** 2 + (y - oy) ** 2 <= r * r and y <= cy + 1)
    xs = [x for x in range(-260, 261, 10)]
    zs, z = [], 10.0
    while z < 620:
        zs.append(z)
        z *= 1.075
    grid = [[height(x, z) for x in xs] for z in zs]

    def pick(h, steep, z, v):
        far = z > 260
        if h > 52 + 14 * ridge(0, z / 30.0) and steep < 1.6:
            ramp = snow_far if far else snow
        elif h > 14 or steep > 0.9:
            ramp = rock_far if far else rock
        else:
            ramp = grass_far if far else grass
        return ramp[max(0, min(len(ramp) - 1, int(v * len(ramp))))]

    def facet(p):
        (ax, ay, az), (bx, by, bz), (cx, cy, cz) = p
        ux, uy, uz = bx - ax, by - ay, bz - az
        vx, vy, vz = cx - ax, cy - ay, cz - az
        nx, ny, nz = uy * vz - uz * vy, uz * vx - ux * vz, ux * vy - uy * vx
        n = math.sqrt(nx * nx + ny * ny + nz * nz) or 1
        if ny < 0:
            nx, ny, nz = -nx, -ny, -nz
        d = max(0.0, (nx * light[0] + ny * light[1] + nz * light[2]) / n)
        steep = math.sqrt(nx * nx + nz * nz) / max(1e-6, ny)
        h = (ay + by + cy) / 3
        colour = pick(h, steep, (az + bz + cz) / 3, 0.15 + 0.85 * d)
        s.poly([project(*q) for q in p], colour)

    trucks = []
    for j in range(len(zs) - 2, -1, -1):               # far to near, the painter's way
        z0, z1 = zs[j], zs[j + 1]
        for i in range(len(xs) - 1):
            a = (xs[i], grid[j][i], z0)
            b = (xs[i + 1], grid[j][i + 1], z0)
            c = (xs[i], grid[j + 1][i], z1)
            d = (xs[i + 1], grid[j + 1][i + 1], z1)
            facet((c, d, a))
            facet((d, b, a))
        # the road along the valley floor, a village, pines on the lower slopes
        r0, r1 = bend(z0) + 4, bend(z1) + 4
        if z1 < 460:
            w0, w1 = r0 - 7 - 2 * math.sin(z0 / 40.0), r1 - 7 - 2 * math.sin(z1 / 40.0)
            s.poly([project(w0 - 1.0, 0.05, z0), project(w0 + 1.0, 0.05, z0),
                    project(w1 + 1.0, 0.05, z1), project(w1 - 1.0, 0.05, z1)],
                   stream[3] if z0 < 50 else stream[2] if z0 < 150 else stream[1] if z0 < 300 else stream[0])
            tone = road[3] if z0 < 60 else road[2] if z0 < 180 else road[1]
            s.poly([project(r0 - 2.2, 0.1, z0), project(r0 + 2.2, 0.1, z0),
                    project(r1 + 2.2, 0.1, z1), project(r1 - 2.2, 0.1, z1)], tone)
        if j % 3 == 1 and 40 < z0 < 330:
            for k in range(-9, 10):
                tx = bend(z0) + k * 11 + 5 * ridge(k + 12, j / 3.0)
                th = height(tx, z0)
                if 2 < th < 30 and abs(tx - r0) > 10:
                    bx, by = project(tx, th, z0)
                    size = max(1.0, 300.0 / z0)
                    s.poly([(bx, by - size * 2.2), (bx - size * 0.7, by), (bx, by)], pine[2])
                    s.poly([(bx, by - size * 2.2), (bx + size * 0.7, by), (bx, by)], pine[0])
        if j == 33:
            for k, (hx, hz) in enumerate(((-16, 0), (-24, 6), (-13, 12), (16, 3))):
                bx, by = project(bend(z0) + hx, 0.5, z0 + hz)
                u = 170.0 / (z0 + hz)
                s.rect((int(bx - 2 * u), int(by - 2 * u), int(bx + 2 * u) + 1, int(by) + 1), house[k % 2 + 1])
                s.poly([(bx - 2.6 * u, by - 2 * u), (bx, by - 3.6 * u), (bx + 2.6 * u, by - 2 * u)], roof[k % 3])
        if j == 27:
            trucks.append(project(r0, 0.1, z0) + (z0,))

    # the radar truck on the road ahead: cab, box body and its dish
    olive = s.ramp((8, 10, 4), (18, 22, 10), (30, 34, 18), (42, 46, 28), n=6)
    outline = s.colour((2, 3, 2))
    metal = s.ramp((8, 8, 10), (20, 20, 22), (34, 34, 36), (52, 52, 54), n=5)
    tx, ty, tz = trucks[0]
    tx, ty = int(tx), int(ty)
    f = Figure(s, light=(-0.6, -0.6, 0.5))
    f.slab([(tx - 3, ty - 9), (tx + 3, ty - 9), (tx + 4, ty - 5), (tx - 4, ty - 5)], olive, bulge=0.5, lo=0.1, hi=0.7)  # the cab
    f.slab([(tx - 6, ty - 8), (tx + 6, ty - 8), (tx + 6, ty - 1), (tx - 6, ty - 1)], olive, bulge=0.6)               # the body
    f.line([(tx - 6, ty - 4), (tx + 6, ty - 4)], olive[1])
    f.capsule((tx, ty - 8), (tx, ty - 12), 0.6, 0.6, metal, hi=0.7)
    f.ellipsoid(tx, ty - 14, 5, 2.2, metal, gloss=0.8)                        # the dish, turning
    f.line([(tx - 4, ty - 14), (tx + 4, ty - 14)], metal[1])
    f.pixel(tx, ty - 17, s.colour((63, 12, 8)))                                  # its beacon
    for wx in (tx - 5, tx - 4, tx + 4, tx + 5):
        f.pixel(wx, ty, outline)
    f.paint(outline)

    # our gunship in the chase view: long nose, stub wings with pods, the
    # tail boom running back at us, the rotor a dithered disc
    body = s.ramp((4, 6, 2), (12, 16, 6), (22, 26, 12), (32, 36, 18), (44, 46, 28), (56, 58, 40), n=8)
    glass = s.ramp((2, 4, 8), (8, 16, 24), (22, 34, 44), (48, 56, 60), n=6)
    blade = s.colour((12, 12, 12))
    gx, gy = 160, 150
    g = Figure(s, light=(-0.5, -0.7, 0.5))
    g.capsule((gx, gy + 34), (gx, gy + 8), 2.4, 4.2, body)                     # the tail boom
    g.slab([(gx - 1, gy + 28), (gx + 1, gy + 28), (gx + 1, gy + 44), (gx - 1, gy + 44)], body, bulge=0.4)   # the fin
    g.capsule((gx - 11, gy + 39), (gx + 11, gy + 39), 1.2, 1.2, metal, gloss=0.6)                          # tail rotor
    for side in (-1, 1):
        g.slab([(gx + side * 8, gy - 2), (gx + side * 26, gy + 1), (gx + side * 26, gy + 4), (gx + side * 8, gy + 5)],
               body, bulge=0.3, lo=0.1)
        for k in (15, 23):
            g.capsule((gx + side * k, gy + 5), (gx + side * k, gy - 2), 2.2, 2.2, metal, gloss=0.7)     # rocket pods
    g.ellipsoid(gx, gy - 2, 8, 11, body, gloss=0.5)                           # the fuselage, seen from behind
    for side in (-1, 1):
        g.capsule((gx + side * 6, gy - 6), (gx + side * 6, gy + 2), 3.2, 2.6, body, gloss=0.4)          # the engines
        g.ellipsoid(gx + side * 6, gy + 3, 2.2, 1.6, metal, lo=0.0, hi=0.4)                           # their exhausts
    g.ellipsoid(gx, gy - 11, 5, 4, glass, gloss=1.0, ambient=0.25,
                mask=lambda x, y: y < gy - 9)                                  # the canopy
    g.capsule((gx, gy - 12), (gx, gy - 16), 1.6, 1.6, metal)                  # the rotor mast
    g.pixel(gx - 26, gy + 2, s.colour((63, 10, 6)))                              # the navigation lights,
    g.pixel(gx + 26, gy + 2, s.colour((10, 63, 20)))                              # port and starboard
    g.paint(outline)
    for y in range(gy - 26, gy - 5):
        for x in range(gx - 80, gx + 81):
            u, v = (x - gx) / 80.0, (y - gy + 16) / 10.0
            d = u * u + v * v
            if d <= 1 and (x + y) % 2 == 0 and (d > 0.8 or (x + 3 * y) % 8 == 0):
                s.put(x, y, blade)
    for k in (-1, 1):                                                           # the blades, caught by the shutter
        s.line([(gx, gy - 16), (gx + k * 76, gy - 16 - k * 3)], metal[0])
    # the head-up display
    for k in range(-6, 7):
        hx = 160 + k * 16 - 4
        s.line([(hx, 4), (hx, 7 if k % 2 else 9)], hud)
    s.rect((146, 11, 175, 21), hud_dim)
    s.text(148, 12, "045", hud)
    s.line([(160, 9), (160, 10)], hud)
    s.text(8, 26, "SPD", hud)
    s.text(8, 36, "098", hud)
    s.text(284, 26, "ALT", hud)
    s.text(284, 36, "120", hud)
    for k in range(6):
        y = 50 + k * 12
        s.line([(300, y), (306 if k % 2 else 310, y)], hud)
        s.line([(10, y), (14 if k % 2 else 18, y)], hud)
    s.poly([(296, 66), (292, 63), (292, 69)], hud)
    box = (tx - 10, ty - 19, tx + 11, ty + 4)
    s.rect(box, None, outline=hud)
    s.text(tx - 35, ty - 29, "RADAR TRK", hud)
    s.line([(150, 100), (156, 100)], hud)
    s.line([(164, 100), (170, 100)], hud)
    s.line([(160, 92), (160, 96)], hud)
    s.text(8, 188, "GUN 640", hud)
    s.text(248, 188, "RKT 12", hud)
