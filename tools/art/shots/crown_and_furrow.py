# SPDX-License-Identifier: MIT
"""Shot 20: Crown & Furrow, medieval strategy game."""
import math

from .toolkit import H, W
from .common import greys, scene


@scene(20)
def crown_furrow(s):
    strips = [s.ramp((14, 30, 8), (26, 44, 14), n=4), s.ramp((40, 34, 8), (56, 48, 16), n=4),
              s.ramp((20, 14, 6), (34, 24, 12), n=4)]
    wall = s.ramp((20, 18, 16), (46, 44, 40), n=5)
    roof = s.ramp((30, 10, 6), (50, 22, 12), n=4)
    thatch = s.ramp((34, 26, 10), (52, 42, 20), n=4)
    ox = s.colour((30, 20, 12))
    peasant = s.colour((22, 22, 40))
    grey = greys(s, (3, 2, -2))
    text = s.colour((62, 56, 38))
    gold = s.colour((60, 48, 12))
    for i in range(0, 240, 12):
        ramp = strips[(i // 12) % 3]
        # furrows as flat rows of two tones, the strip's edges in its darkest
        s.shade((i, 0, i + 12, H), ramp, lambda x, y: 0.0 if (x - i) in (0, 11) else (1 + (y // 3) % 2) / 3)
    # the walled village
    s.ellipse((40, 40, 190, 150), wall[1])
    s.ellipse((46, 46, 184, 144), s.colour((24, 30, 12)))
    for k in range(24):
        a = k / 24 * math.tau
        x, y = 115 + math.cos(a) * 72, 95 + math.sin(a) * 52
        s.ellipse_shade((x - 4, y - 4, x + 4, y + 4), wall)
    for hx, hy in ((80, 70), (110, 60), (140, 72), (90, 100), (130, 104), (160, 96), (100, 126), (140, 126)):
        s.rect((hx - 8, hy - 5, hx + 8, hy + 5), thatch[1])
        s.line([(hx - 8, hy), (hx + 7, hy)], thatch[3])
        s.rect((hx - 8, hy + 5, hx + 8, hy + 7), thatch[0])
    s.rect((108, 82, 124, 100), roof[2])
    s.poly([(104, 82), (116, 72), (128, 82)], roof[3])
    # ploughing with oxen
    for x, y in ((200, 40), (214, 120)):
        s.ellipse((x, y, x + 10, y + 5), ox)
        s.ellipse((x + 12, y, x + 22, y + 5), ox)
        s.line([(x - 6, y + 2), (x, y + 2)], ox)
        s.rect((x - 10, y, x - 6, y + 5), peasant)
    s.panel((240, 0, W, H), grey)
    # the season wheel
    cx, cy = 280, 40
    for q, c in enumerate([strips[0][3], gold, strips[2][2], s.colour((50, 54, 60))]):
        s.draw.pieslice((cx - 30, cy - 30, cx + 30, cy + 30), q * 90 - 90, q * 90, fill=c, outline=grey[0])
    s.line([(cx, cy), (cx + 22, cy + 10)], grey[0], 2)
    s.small(252, 76, "HARVEST", text)
    s.small(248, 92, "GRANARY", text)
    s.rect((260, 104, 300, 170), grey[0])
    s.vgrad((262, 130, 298, 168), s.ramp((40, 30, 6), (62, 52, 18), n=4), 1, 0)
    s.small(258, 176, "620 BU", gold)
