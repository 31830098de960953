# SPDX-License-Identifier: MIT
"""Shot 43: Rune Ravens, viking role-playing game."""
import math

from .toolkit import H, W, Figure
from .common import scene, standing_figure


@scene(43)
def rune_ravens(s):
    sky = s.ramp((20, 24, 30), (40, 44, 48), n=10)
    fjord = s.ramp((4, 8, 12), (12, 18, 22), (24, 30, 34), n=8)
    cliff = s.ramp((6, 8, 8), (16, 18, 18), (30, 32, 30), n=8)
    hull = s.ramp((14, 8, 4), (36, 22, 10), n=4)
    sails = [s.colour((50, 8, 6)), s.colour((56, 54, 46))]
    raven = s.colour((2, 2, 4))
    stone = s.ramp((14, 14, 12), (36, 34, 30), n=5)
    rune = s.colour((8, 8, 6))
    warriors = [s.colour(c) for c in ((40, 30, 20), (20, 30, 40), (30, 40, 20), (40, 20, 20))]
    s.vgrad((12, 12, W - 12, 90), sky, 0, 1)
    s.mountains(70, 26, cliff, rough=0.6, bottom=100)
    s.shade((12, 96, W - 12, H - 12), fjord, lambda x, y: 0.4 + 0.2 * math.sin(x / 5 + y / 2) - (y - 96) / 300)
    out = s.colour((1, 1, 2))
    hull8 = s.ramp((6, 3, 1), (18, 10, 4), (32, 20, 9), (44, 30, 14), n=7)
    sail8 = [s.ramp((18, 2, 2), (40, 6, 4), (58, 16, 12), n=4), s.ramp((30, 28, 22), (48, 46, 38), (60, 58, 52), n=4)]
    shield8 = [s.ramp((20, 16, 4), (48, 40, 10), (62, 56, 24), n=4), s.ramp((4, 8, 20), (12, 22, 44), (30, 40, 58), n=4)]
    skin8 = s.ramp((18, 10, 6), (40, 26, 18), (56, 40, 30), n=4)
    helm = s.ramp((12, 12, 14), (30, 30, 34), (54, 54, 58), n=4)
    cloth = [s.ramp(tuple(v // 3 for v in s.pal[c]), s.pal[c], tuple(min(63, v + 14) for v in s.pal[c]), n=4) for c in warriors]
    # the sail: red and white stripes, bellied by the wind, on its yard
    sf = Figure(s, light=(-0.6, -0.5, 0.6))
    for k in range(8):
        x0 = 124 + k * 9
        sf.slab([(x0, 76), (x0 + 9, 76), (x0 + 9, 130), (x0, 130)], sail8[k % 2], bulge=0.2,
                fn=lambda x, y: 0.2 * math.sin((y - 76) / 54 * math.pi) - 0.1)
    sf.capsule((118, 75), (202, 75), 1.6, 1.6, hull8)
    sf.capsule((160, 146), (160, 66), 1.6, 1.4, hull8)
    sf.paint(out)
    # the four warriors on deck, helmeted
    for k, ramp in enumerate(cloth):
        x = 112 + k * 30 + (10 if k > 1 else 0)
        f, hand = standing_figure(s, x, 148, 22, skin8, ramp, ramp, None, out, facing=1 if k < 2 else -1,
                                  hat=helm, arm_up=(k == 0))
        if k == 0:
            f.capsule(hand, (hand[0] + 2, hand[1] - 10), 0.8, 0.6, helm, gloss=0.8)      # a spear raised
        f.paint(out)
    # the longship: clinker planks, a curling prow and stern, shields along the side
    hf = Figure(s, light=(-0.6, -0.5, 0.6))
    hf.slab([(90, 144), (230, 144), (250, 126), (240, 160), (100, 164), (80, 126)], hull8, bulge=0.5,
            fn=lambda x, y: 0.12 if (y - 144) % 5 == 0 else 0)
    hf.capsule((250, 126), (254, 116), 2.2, 1.6, hull8)
    hf.capsule((80, 126), (76, 116), 2.2, 1.6, hull8)
    for k in range(6):
        hf.ellipsoid(109 + k * 22, 150, 5.5, 5.5, shield8[k % 2], gloss=0.8)
        hf.pixel(109 + k * 22, 150, helm[3])
    hf.paint(out)
    # the two ravens circling
    black = s.ramp((0, 0, 2), (6, 6, 12), (16, 18, 30), n=4)
    for rx, ry, flap in ((80, 40, 1), (220, 30, -1)):
        r = Figure(s, light=(-0.5, -0.7, 0.5))
        r.slab([(rx - 14, ry - 2 * flap), (rx - 2, ry + 2), (rx - 4, ry + 4)], black, bulge=0.3, gloss=0.6)
        r.slab([(rx + 14, ry - 2 * flap), (rx + 2, ry + 2), (rx + 4, ry + 4)], black, bulge=0.3, gloss=0.6)
        r.ellipsoid(rx, ry + 3, 3, 2.5, black, gloss=0.9)
        r.slab([(rx - 2, ry + 5), (rx + 2, ry + 5), (rx, ry + 9)], black, bulge=0.3)
        r.paint(out)
    # rune-carved stone border
    for box in ((0, 0, W, 12), (0, H - 12, W, H), (0, 0, 12, H), (W - 12, 0, W, H)):
        s.shade(box, stone, lambda x, y: 0.55 - 0.2 * ((x + 2) % 14 == 0 or (y + 2) % 14 == 0))
    for x in range(16, W - 16, 14):
        s.line([(x, 3), (x, 9)], rune)
        s.line([(x, 4), (x + 4, 6)], rune)
        s.line([(x, H - 9), (x, H - 3)], rune)
        s.line([(x + 4, H - 8), (x, H - 5)], rune)
    for y in range(16, H - 16, 14):
        s.line([(3, y), (9, y)], rune)
        s.line([(6, y), (6, y + 4)], rune)
        s.line([(W - 9, y), (W - 3, y)], rune)
        s.line([(W - 6, y), (W - 4, y + 4)], rune)
