# SPDX-License-Identifier: MIT
"""Shot 02: Ace Tern: Coastal Patrol, flight sim."""
import math

from .toolkit import H, W
from .common import scene


def cockpit_frame(s, top, metal, dark):
    s.poly_shade([(0, top), (W, top), (W, H), (0, H)], metal, lambda x, y: 0.7 - (y - top) / 150)
    s.rect((0, top, W, top + 3), dark)


@scene(2)
def ace_tern(s):
    sky = s.ramp((18, 30, 52), (46, 52, 60), n=10)
    sea = s.ramp((4, 14, 26), (14, 30, 40), n=8)
    rock = s.ramp((10, 9, 8), (42, 38, 32), n=8)
    metal = s.ramp((6, 8, 8), (30, 34, 32), n=8)
    face = s.colour((3, 3, 4))
    rim = s.colour((48, 48, 44))
    needle = s.colour((63, 60, 20))
    green = s.colour((20, 60, 24))
    s.vgrad((0, 0, W, 70), sky, 0.2, 1.0)
    s.vgrad((0, 70, W, 140), sea, 0.8, 0.2)
    # coastline with cliffs receding to the horizon
    coast = [(0, 70), (60, 70), (90, 74), (110, 86), (120, 110), (90, 140), (0, 140)]
    s.poly_shade(coast, rock, lambda x, y: 0.3 + 0.5 * ((x * 7 + y * 3) % 11) / 11 + (y - 70) / 200)
    for i in range(30):
        x = s.rng.randrange(0, 120)
        y = s.rng.randrange(74, 138)
        if s.get(x, y) in rock:
            s.put(x, y, rock[7])
    for y in range(76, 138, 5):
        for x in range(s.rng.randrange(4), W, 17):
            if s.get(x, y) in sea:
                s.line([(x, y), (x + 3 + (y - 70) // 12, y)], sea[7])
    # trawler
    hull = s.colour((40, 10, 8))
    s.poly([(190, 100), (230, 100), (226, 106), (194, 106)], hull)
    s.rect((210, 92, 220, 100), s.colour((56, 56, 50)))
    s.line([(202, 84), (202, 100)], rim)
    s.line([(202, 86), (232, 100)], rim)
    s.line([(186, 107), (234, 107)], sea[7])
    # cockpit: frame struts and the panel
    strut = metal[1]
    s.poly([(0, 0), (24, 0), (70, 140), (40, 140)], strut)
    s.poly([(W, 0), (W - 24, 0), (W - 70, 140), (W - 40, 140)], strut)
    s.rect((0, 0, W, 6), strut)
    cockpit_frame(s, 138, metal, metal[0])
    s.gauge(60, 170, 20, face, rim, needle, 0.62)
    s.text(46, 186, "FUEL", rim)
    s.gauge(160, 168, 24, face, rim, needle, 0.35, ticks=12)
    for i, letter in enumerate("NESW"):
        a = math.radians(90 - i * 90)
        s.small(160 + int(math.cos(a) * 16) - 3, 168 - int(math.sin(a) * 16) - 3, letter, green)
    s.gauge(260, 170, 20, face, rim, needle, 0.48)
    s.text(244, 186, "KNOTS", rim)
    s.text(4, 143, "ALT 0450", green)
    s.text(260, 143, "HDG 050", green)
