# SPDX-License-Identifier: MIT
"""Shots 53, 54: Quillon's Descent (trade show), side-view action adventure."""
import math

from .toolkit import H, W, banded_level, banded_shade, threshold
from .common import scene


@scene(53)
def quillon_terraces(s):
    sky = s.ramp((20, 24, 44), (50, 40, 40), (62, 52, 34), n=10)
    far = s.ramp((22, 18, 26), (30, 24, 30), n=4)
    mid = s.ramp((30, 20, 16), (40, 28, 20), n=5)
    stone = s.ramp((20, 14, 10), (46, 36, 26), (56, 48, 36), n=8)
    cloth = [s.colour(c) for c in ((56, 50, 44), (50, 14, 10), (14, 30, 50), (50, 44, 10))]
    rope = s.colour((30, 20, 10))
    lamp = s.ramp((50, 36, 10), (63, 60, 36), n=3)
    coat = s.colour((16, 20, 30))
    skin = s.colour((52, 38, 28))
    pigeon = s.colour((30, 30, 34))
    text = s.colour((63, 60, 44))
    s.vgrad((0, 0, W, 120), sky, 0, 1)
    # the canyon's depths below the sky, in shadow: the alleys and stairs
    # between the houses look down into it
    depths = s.ramp((8, 6, 8), (16, 12, 12), (24, 18, 14), n=4)
    banded_shade(s, (0, 100, W, H), depths, lambda x, y: 0.9 - (y - 100) / 120, soft=0.3)
    for k in range(6):                                             # the stairs down each alley
        x = 10 + k * 50 + 44
        for y in range(104 + (k % 3) * 14, H, 5):
            s.line([(x, y), (x + 5, y)], depths[3])
    # parallax canyon walls, three layers
    for layer, ramp, base, amp in ((0, far, 50, 20), (1, mid, 80, 26)):
        h = s.ridge(base, amp, 0.5)
        for x in range(W):
            edge = 60 + layer * 40
            if edge < x < W - edge:
                continue
            for y in range(max(0, int(h[x] - 40)), H):
                s.put(x, y, s.level(ramp, x, y, 0.5 + ((x // 3) % 2) * 0.1))
    # stone houses stepped down the canyon wall
    for k in range(6):
        x = 10 + k * 50
        y = 96 + (k % 3) * 14
        s.shade((x, y, x + 44, H), stone, lambda px, py, x=x: 0.4 + ((px - x) // 11 % 2) * 0.1 + ((py // 7) % 2) * 0.04)
        s.rect((x + 8, y + 10, x + 16, y + 22), stone[0])
        s.rect((x + 26, y + 10, x + 34, y + 22), lamp[0] if k % 2 else stone[0])
        s.rect((x - 2, y - 3, x + 46, y), stone[7])
    # washing lines and a rope bridge
    for x0 in (20, 120, 220):
        s.line([(x0, 92), (x0 + 30, 98), (x0 + 60, 92)], rope)
        for k in range(4):
            s.rect((x0 + 8 + k * 12, 95 + (k % 2), x0 + 14 + k * 12, 103 + (k % 2)), cloth[k])
    s.line([(60, 60), (160, 72), (260, 60)], rope)
    s.line([(60, 66), (160, 78), (260, 66)], rope)
    for x in range(64, 258, 6):
        y = 66 + int(12 * math.sin((x - 60) / 200 * math.pi))
        s.line([(x, y - 6), (x, y)], rope)
    # the lamplighter with his pole
    s.person(150, 180, 30, skin, coat, coat, hat=coat)
    s.line([(156, 166), (176, 120)], rope, 2)
    s.ellipse((172, 114, 182, 124), lamp[2])
    # angry pigeons
    for px, py in ((200, 150), (214, 140), (230, 156), (120, 130)):
        s.ellipse((px - 4, py - 3, px + 4, py + 3), pigeon)
        s.poly([(px - 4, py - 1), (px - 10, py - 6), (px - 2, py - 2)], pigeon)
        s.put(px + 3, py - 2, s.colour((60, 30, 0)) if px == 200 else pigeon)
    s.rect((0, 0, W, 12), s.colour((4, 4, 8)))
    s.text(4, 2, "LAMPS 03/12", text)
    s.text(200, 2, "OIL", text)
    s.bar((228, 3, 316, 10), 0.6, lamp, stone[0])


@scene(54)
def quillon_cistern(s):
    shadow = s.ramp((0, 2, 8), (4, 10, 24), (10, 18, 36), n=8)
    warm = s.ramp((24, 14, 6), (50, 34, 14), (63, 54, 30), n=8)
    water = s.ramp((0, 4, 14), (6, 16, 30), n=5)
    wood = s.colour((24, 14, 6))
    coat = s.colour((16, 20, 30))
    skin = s.colour((56, 42, 30))
    lamp = s.colour((63, 62, 44))
    text = s.colour((63, 60, 44))
    lx, ly = 182, 70

    def light(x, y):
        return max(0.0, 1.0 - math.hypot(x - lx, (y - ly) * 1.1) / 100) ** 1.7
    for y in range(H):
        for x in range(W):
            block = ((x // 20) + (y // 10)) % 2
            mortar = (x % 20 == 0) or (y % 10 == 0)
            v = light(x, y)
            # the lamp's light fades into the dark: warm stone where it is
            # strong, the cold stone taking over through an ordered dither
            if v > 0.02 and v > threshold(x, y) * 0.1:
                s.px[x, y] = banded_level(s, warm, x, y, v * 1.2 + block * 0.05 - mortar * 0.2, soft=0.05)
            else:
                s.px[x, y] = banded_level(s, shadow, x, y, 0.35 + block * 0.1 - mortar * 0.2 + 0.2 * math.sin(x / 50), soft=0.15)
    # arches of the flooded hall
    for ax in (40, 280):
        s.ellipse((ax - 30, 20, ax + 30, 100), shadow[0])
        s.rect((ax - 30, 60, ax + 30, 140), shadow[0])
    # rising water
    # rising water: flat, the lamp's reflection banded, ripples drawn in staggered rows
    banded_shade(s, (0, 140, W, H), water, lambda x, y: 0.4 + light(x, y - 60) * 0.6, soft=0.3)
    for row, y in enumerate(range(146, H, 7)):
        for x in range((row % 2) * 12, W, 24):
            s.line([(x, y), (x + 7, y)], water[4] if light(x, y - 60) < 0.3 else warm[5])
            s.line([(x + 2, y + 1), (x + 9, y + 1)], water[0])
    for x in range(0, W, 3):
        s.put(x, 140, water[4] if light(x, 80) < 0.1 else warm[6])
    # the wet ladder and the lamplighter climbing it
    s.line([(160, 20), (160, 190)], wood, 2)
    s.line([(180, 20), (180, 190)], wood, 2)
    for y in range(26, 190, 10):
        s.line([(160, y), (180, y)], wood)
    s.person(170, 118, 30, skin, coat, coat, hat=coat)
    s.line([(176, 96), (182, 76)], wood, 2)
    s.ellipse((178, 64, 188, 76), lamp)
    s.rect((0, 0, W, 12), s.colour((2, 2, 6)))
    s.text(4, 2, "THE FIRST CISTERN", text)
    s.text(236, 2, "WATER", text)
    s.bar((280, 3, 316, 10), 0.8, water, shadow[0])
