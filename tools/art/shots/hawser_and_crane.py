# SPDX-License-Identifier: MIT
"""Shot 29: Hawser & Crane, management sim."""
import math

from .toolkit import H, W
from .common import scene


@scene(29)
def hawser_crane(s):
    water = s.ramp((4, 14, 22), (12, 26, 34), n=5)
    quay = s.ramp((20, 20, 20), (40, 38, 36), n=5)
    roofs = [s.ramp((30, 10, 6), (48, 20, 12), n=3), s.ramp((20, 24, 30), (36, 40, 46), n=3)]
    crane = s.colour((60, 48, 6))
    ship = s.colour((30, 6, 6))
    deck = s.colour((40, 40, 40))
    boxes = [s.colour((50, 12, 8)), s.colour((10, 30, 50)), s.colour((14, 40, 14)), s.colour((54, 46, 10))]
    tug = s.colour((50, 50, 46))
    text = s.colour((62, 62, 40))
    black = s.colour((2, 2, 2))
    s.shade((0, 14, W, H), water, lambda x, y: 0.5 + 0.2 * math.sin(x / 5 + y / 3) * math.sin(y / 9))
    s.shade((0, 14, W, 70), quay, lambda x, y: 0.5 + ((x // 4 + y // 4) % 7 == 0) * 0.2)
    for k in range(3):
        s.shade((40 + k * 100, 70, 80 + k * 100, 130), quay, lambda x, y: 0.5 + ((x // 4 + y // 4) % 7 == 0) * 0.2)
    for k in range(6):
        x = 10 + k * 52
        r = roofs[k % 2]
        s.rect((x, 20, x + 44, 44), r[1])
        s.line([(x, 32), (x + 43, 32)], r[2])
        s.rect((x, 44, x + 44, 46), r[0])
    for k in range(8):
        x, y = 48 + (k % 4) * 8 + (k // 4) * 100, 100 + (k // 4) * 12 - (k % 2) * 4
        s.rect((x, y, x + 7, y + 12), boxes[k % 4], outline=black)
    for x in (80, 180, 280):
        s.rect((x - 2, 52, x + 2, 74), crane)
        s.line([(x, 56), (x + 24, 84)], crane, 2)
        s.line([(x + 24, 84), (x + 24, 96)], black)
    # container ship with tugs
    s.poly([(90, 150), (250, 150), (270, 162), (250, 174), (90, 174)], ship)
    s.rect((96, 154, 240, 170), deck)
    for i in range(16):
        s.rect((100 + i * 8, 155, 107 + i * 8, 169), boxes[(i * 7) % 4], outline=black)
    s.rect((232, 152, 246, 172), tug)
    for tx, ty in ((272, 160), (80, 180)):
        s.ellipse((tx - 7, ty - 4, tx + 7, ty + 4), tug)
        s.rect((tx - 2, ty - 2, tx + 2, ty + 2), black)
    s.line([(265, 161), (270, 160)], black)
    s.rect((0, 0, W, 14), black)
    s.text(4, 3, "$ 2,384,500", text)
    s.text(200, 3, "MAR 1994", text)
