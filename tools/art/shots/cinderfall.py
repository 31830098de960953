# SPDX-License-Identifier: MIT
"""Shot 15: Cinderfall, action platform game."""
import math

from .toolkit import H, W
from .common import scene


@scene(15)
def cinderfall(s):
    rock = s.ramp((2, 2, 3), (18, 14, 14), n=6)
    lava = s.ramp((40, 4, 0), (63, 30, 0), (63, 60, 30), n=8)
    glow = s.ramp((8, 2, 2), (40, 10, 2), n=6)
    lamp = s.colour((63, 56, 20))
    cloak = s.ramp((10, 10, 20), (24, 26, 44), n=3)
    skin = s.colour((50, 36, 28))
    text = s.colour((63, 60, 40))
    s.vgrad((0, 0, W, H), glow, 0.1, 1.0)
    # volcano walls
    heights_l = s.ridge(60, 30, 0.6)
    for y in range(H):
        lx = int(40 + 30 * math.sin(y / 17) + heights_l[y % W] / 6)
        s.shade((0, y, lx, y + 1), rock, lambda x, yy: 0.2 + (x % 7 == 0) * 0.15 + (lx - x) / 200)
        rx = W - int(40 + 26 * math.sin(y / 23 + 1))
        s.shade((rx, y, W, y + 1), rock, lambda x, yy: 0.25 + (x % 9 == 0) * 0.1)
    # lava lake
    s.shade((0, 170, W, H), lava, lambda x, y: 0.5 + 0.4 * math.sin(x / 9 + y / 2) * math.cos(x / 23) - (y - 170) / 80)
    # ledges
    for x0, y0, w in ((40, 150, 70), (140, 120, 60), (220, 92, 60), (120, 62, 50), (40, 90, 50)):
        s.shade((x0, y0, x0 + w, y0 + 10), rock, lambda x, y, y0=y0: 0.6 - (y - y0) / 12)
        s.line([(x0, y0 + 10), (x0 + w - 1, y0 + 10)], lava[0])
    # the lantern bearer climbing
    s.person(166, 120, 20, skin, cloak[2], cloak[0], hair=cloak[0])
    s.line([(172, 106), (178, 102)], rock[5])
    s.ellipse((176, 100, 182, 106), lamp)
    for _ in range(50):
        x, y = s.rng.randrange(W), s.rng.randrange(12, 170)
        s.put(x, y, s.rng.choice(lava[3:]))
        s.put(x, y + 1, lava[0])
    s.rect((0, 0, W, 12), rock[0])
    s.text(4, 2, "HEAT", text)
    s.bar((40, 2, 140, 10), 0.72, lava, rock[1])
    s.text(200, 2, "EMBERS 27", text)
