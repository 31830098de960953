# SPDX-License-Identifier: MIT
"""Shot 11: Bog Road Rally, rally driving game."""
import math

from .toolkit import H, W, BandedFigure, banded_level, banded_shade
from .common import scene


def bog_road_centre(y):
    """Where the road runs at screen row y: straight under the car, then
    bending hard left past the cottage and away over the bog."""
    t = (H - y) / (H - 78)
    return 170 - 150 * t * t + 30 * t


def bog_sheep(s, x, y, fleece, face, outline, facing=1):
    """A black-faced sheep, fleece banded round, standing in the road."""
    f = BandedFigure(s, soft=0.3)
    f.ellipsoid(x, y - 4, 6, 4, fleece, gloss=0.4)
    f.ellipsoid(x + facing * 6, y - 6, 2.2, 2, face, gloss=0.5)
    for dx in (-3, 3):
        f.capsule((x + dx, y - 1), (x + dx, y + 2), 0.8, 0.8, face)
    f.paint(outline)


@scene(11)
def bog_rally(s):
    sky = s.ramp((26, 28, 32), (36, 38, 42), (46, 48, 50), (54, 55, 56), n=10)
    faces = s.ramp((3, 3, 3), (10, 9, 8), (18, 16, 14), n=3)
    hills = s.ramp((14, 16, 16), (20, 22, 22), (26, 28, 27), n=3)
    bog = s.ramp((12, 8, 4), (20, 14, 7), (28, 20, 10), (36, 28, 14), (44, 36, 20), n=10)
    heather = s.ramp((18, 8, 14), (28, 14, 20), (36, 22, 26), n=3)
    mud = s.ramp((14, 10, 6), (22, 16, 10), (30, 22, 14), (38, 30, 20), (46, 38, 26), n=8)
    stone = s.ramp((12, 12, 12), (22, 22, 21), (32, 32, 30), (42, 42, 40), (52, 52, 50), n=8)
    whitewash = s.ramp((38, 38, 36), (50, 50, 48), (60, 60, 58), n=3)
    thatch = s.ramp((18, 12, 4), (30, 22, 8), (40, 30, 12), n=3)
    red = s.ramp((16, 1, 1), (30, 3, 3), (44, 6, 5), (56, 12, 10), (62, 30, 24), (63, 50, 44), n=8)
    glass = s.ramp((4, 6, 8), (12, 16, 20), (26, 30, 34), n=3)
    fleece = s.ramp((36, 34, 30), (48, 46, 42), (58, 56, 52), n=3)
    lamp = s.ramp((40, 4, 2), (63, 20, 10), n=2)
    black = s.colour((3, 3, 3))
    white = s.colour((60, 60, 58))
    hud = s.colour((63, 60, 40))
    outline = s.colour((2, 2, 2))
    horizon = 78
    # a grey sky with low cloud, the hills, the bog in bands to the road's edge
    banded_shade(s, (0, 0, W, horizon), sky, lambda x, y: 0.9 - 0.7 * y / horizon
                 + 0.12 * math.sin(x / 37.0 + y / 9.0), soft=0.1)
    s.mountains(horizon - 4, 10, hills, rough=0.5, bottom=horizon + 2)
    banded_shade(s, (0, horizon, W, H), bog, lambda x, y: 0.2 + 0.6 * (y - horizon) / (H - horizon)
                 + 0.1 * math.sin(x / 23.0 + y / 7.0), soft=0.0)
    for k in range(30):                                                # heather clumps and peat cuttings
        y = horizon + 4 + int(((k * 0.61) % 1) ** 1.4 * 116)
        x = s.rng.randrange(-10, W)
        size = 1 + (y - horizon) // 24
        s.line([(x, y), (x + 4 + size * 4, y)], heather[k % 3], max(1, size // 2))
        if k % 3 == 0:
            s.line([(x + 2, y + 2), (x + 8 + size * 6, y + 2)], bog[0], max(1, size // 2))
    for x, y, r in ((40, 100, 10), (286, 128, 12), (24, 170, 16)):       # bog pools holding the sky
        s.ellipse((x - r, y - r // 3, x + r, y + r // 3), bog[0])
        s.ellipse((x - r + 2, y - r // 3 + 1, x + r - 2, y + r // 3 - 1), sky[5])
    # the road: a muddy ribbon bending left, ruts and puddles, narrowing away
    for y in range(horizon + 2, H):
        c = bog_road_centre(y)
        half = 6 + (y - horizon) * 0.75
        for x in range(max(0, int(c - half)), min(W, int(c + half))):
            u = (x - c) / half
            rut = 0.15 if abs(abs(u) - 0.45) < 0.08 else 0
            s.px[x, y] = banded_level(s, mud, x, y, 0.35 + 0.3 * (y - horizon) / (H - horizon) - rut, soft=0.1)
    # dry-stone walls along both sides of the road
    for side in (-1, 1):
        for y in range(horizon + 2, H, 2):
            c = bog_road_centre(y)
            half = 6 + (y - horizon) * 0.75
            x = c + side * (half + 3 + (y - horizon) * 0.08)
            h = 1 + (y - horizon) // 14
            for k in range(h):
                s.put(int(x) + (k % 2), y - k, stone[2 + (int(x) + y + k) % 5])
            s.put(int(x), y - h, stone[7])
    # the cottage on the bend: whitewashed walls, a thatched roof, a peat fire's smoke
    cx, cy = 70, 96
    s.rect((cx, cy - 10, cx + 34, cy), whitewash[1], outline=outline)
    s.rect((cx + 34, cy - 10, cx + 42, cy), whitewash[0], outline=outline)
    s.poly([(cx - 3, cy - 10), (cx + 6, cy - 20), (cx + 40, cy - 20), (cx + 45, cy - 10)], thatch[1], outline)
    s.line([(cx + 6, cy - 19), (cx + 40, cy - 19)], thatch[2])
    s.rect((cx + 8, cy - 7, cx + 12, cy - 2), glass[0])
    s.rect((cx + 22, cy - 7, cx + 26, cy), glass[0])
    s.rect((cx + 30, cy - 24, cx + 33, cy - 18), stone[3], outline=outline)
    for k in range(8):                                                  # the smoke, blown across
        r = 2 + k * 0.6
        x, y = cx + 33 + k * 5, cy - 27 - k * 1.5
        s.ellipse((x - r, y - r * 0.6, x + r, y + r * 0.6), sky[1 + k % 2])
    # sheep wandering on the road beyond the bend
    for x, y, facing in ((122, 108, 1), (138, 112, -1), (106, 114, 1)):
        bog_sheep(s, x, y, fleece, faces, outline, facing)
    # the red hatchback from behind, sliding into the bend, tail out
    car = BandedFigure(s, light=(-0.5, -0.7, 0.5), soft=0.25)
    bx, by = 176, 176                                                   # the middle of the rear bumper
    s.ellipse((bx + 30, by - 8, bx + 44, by + 6), black)                 # the front right wheel, under the flank
    car.slab([(bx - 30, by - 2), (bx + 30, by - 4), (bx + 30, by - 30), (bx - 28, by - 28)], red, bulge=0.8,
             gloss=0.7)                                                 # the rear of the body
    car.slab([(bx + 30, by - 4), (bx + 42, by - 10), (bx + 40, by - 30), (bx + 30, by - 30)], red, bulge=0.5,
             lo=0.0, hi=0.5)                                            # its right flank, shown as it slides
    car.slab([(bx - 24, by - 28), (bx + 30, by - 30), (bx + 24, by - 48), (bx - 18, by - 46)], red, bulge=0.7,
             gloss=0.9)                                                 # the hatch
    car.slab([(bx + 30, by - 30), (bx + 40, by - 30), (bx + 32, by - 46), (bx + 24, by - 48)], red, bulge=0.5,
             lo=0.0, hi=0.45)                                           # the roof's side
    car.slab([(bx - 19, by - 31), (bx + 25, by - 33), (bx + 20, by - 45), (bx - 14, by - 44)], glass,
             bulge=0.6, gloss=0.8)                                      # the rear window
    car.paint(outline)
    s.line([(bx - 12, by - 42), (bx + 4, by - 43)], glass[2])
    s.rect((bx - 32, by - 4, bx + 33, by + 2), black)                   # the bumper
    s.rect((bx - 8, by - 12, bx + 9, by - 6), white)                    # the number plate
    s.small(bx - 6, by - 12, "KR", black)
    for lx in (bx - 27, bx + 21):                                       # the tail lights, lit as he brakes
        s.rect((lx, by - 20, lx + 8, by - 13), lamp[1], outline=outline)
        s.rect((lx + 1, by - 19, lx + 4, by - 16), white)
    for wx in (bx - 22, bx + 22):                                       # the rear wheels
        s.ellipse((wx - 8, by - 6, wx + 8, by + 8), black)
        s.line([(wx - 5, by + 1), (wx + 5, by + 1)], stone[1])
    # mud sprayed out by the spinning rear wheels, away from the slide
    for k in range(50):
        a = s.rng.uniform(math.pi * 0.9, math.pi * 1.35)
        d = s.rng.random() ** 0.7 * 50
        x, y = bx - 30 + math.cos(a) * d, by - 4 + math.sin(a) * d * 0.6
        s.rect((int(x), int(y), int(x) + 2, int(y) + 1), mud[s.rng.randrange(0, 3)])
    # the stage timer and the co-driver's next note
    s.rect((4, 4, 100, 22), black)
    s.text(10, 9, "1:42.36", hud)
    s.rect((270, 4, 316, 34), black)
    s.poly([(304, 28), (304, 16), (286, 16), (286, 10), (276, 19), (286, 28), (286, 22), (298, 22), (298, 28)], hud)
    s.text(118, 9, "STAGE 4  KILCORRAN", hud, black)
    s.small(260, 37, "L4 SHEEP", hud)
