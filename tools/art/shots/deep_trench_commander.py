# SPDX-License-Identifier: MIT
"""Shot 23: Deep Trench Commander, submarine sim."""
import math

from .toolkit import H, W
from .common import scene


@scene(23)
def deep_trench(s):
    metal = s.ramp((4, 8, 6), (24, 30, 26), n=8)
    sea = s.ramp((14, 18, 20), (30, 34, 36), n=6)
    sky = s.ramp((30, 34, 36), (46, 48, 48), n=5)
    red = s.ramp((8, 0, 0), (40, 4, 2), n=4)
    face = s.colour((40, 40, 34))
    rim = s.colour((10, 10, 8))
    needle = s.colour((60, 4, 4))
    hull = s.colour((12, 12, 14))
    text = s.colour((60, 20, 14))
    s.shade((0, 0, W, H), metal, lambda x, y: 0.3 + ((x // 40 + y // 30) % 2) * 0.05)
    for x in range(0, W, 40):
        for y in range(0, H, 30):
            s.put(x + 3, y + 3, metal[7])
    # periscope view
    cx, cy, r = 110, 76, 66
    s.ellipse((cx - r - 4, cy - r - 4, cx + r + 4, cy + r + 4), rim)

    def inside(x, y):
        return (x - cx) ** 2 + (y - cy) ** 2 < r * r
    s.shade((cx - r, cy - r, cx + r, cy), sky, lambda x, y: (y - cy + r) / r, inside)
    s.shade((cx - r, cy, cx + r, cy + r), sea, lambda x, y: 0.7 - (y - cy) / 100 + 0.1 * math.sin(x / 3 + y), inside)
    s.poly([(80, 76), (140, 76), (136, 70), (84, 70)], hull)
    s.rect((120, 60, 130, 70), hull)
    s.line([(126, 60), (126, 50)], hull)
    s.rect((96, 64, 108, 70), hull)
    s.line([(cx - r, cy), (cx + r, cy)], rim)
    s.line([(cx, cy - r), (cx, cy + r)], rim)
    for k in range(-5, 6):
        s.line([(cx + k * 10, cy - 2), (cx + k * 10, cy + 2)], rim)
    s.text(cx - 30, cy + r - 16, "BRG 047", rim)
    s.gauge(230, 40, 26, face, rim, needle, 0.4, ticks=10)
    s.text(210, 70, "DEPTH", text)
    s.text(214, 80, "18 M", face)
    # engine telegraph
    s.ellipse((246, 88, 316, 158), rim)
    s.ellipse((248, 90, 314, 156), face)
    for i, label in enumerate(["FULL", "HALF", "SLOW", "STOP"]):
        s.small(262, 100 + i * 12, label, rim if i != 2 else needle)
    s.line([(293, 128), (306, 112)], needle, 2)
    # plotting table
    s.poly_shade([(20, 160), (300, 160), (318, 200), (2, 200)], red, lambda x, y: 0.5)
    for k in range(0, 300, 16):
        s.line([(20 + k, 160), (2 + k * 1.06, 200)], red[0])
    s.line([(60, 196), (120, 178), (200, 170)], face)
    s.line([(150, 180), (210, 166)], needle)
