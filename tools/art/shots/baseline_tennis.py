# SPDX-License-Identifier: MIT
"""Shot 09: Baseline Tennis, tennis game."""
from .toolkit import H, W, banded_shade
from .common import blindside_crowd, scene, standing_figure


@scene(9)
def baseline_tennis(s):
    grass = s.ramp((8, 26, 6), (24, 46, 14), n=8)
    crowd = s.ramp((10, 8, 8), (40, 30, 26), n=6)
    white = s.colour((60, 60, 58))
    skin = s.colour((52, 36, 26))
    net = s.colour((20, 20, 20))
    ball = s.colour((56, 62, 10))
    board = s.colour((4, 10, 4))
    lit = s.colour((60, 50, 10))
    blindside_crowd(s, (0, 0, W, 50), crowd)
    s.rect((0, 44, W, 52), s.colour((10, 24, 14)))
    s.text(98, 45, "LINDENBERG OPEN", lit)
    # the court in perspective, stripes of mown grass
    top, bottom = 56, 200

    def court(x, y):
        t = (y - top) / (bottom - top)
        return 0.35 + 0.25 * ((int((y - top) ** 1.2) // 10) % 2) + t * 0.2
    banded_shade(s, (0, top, W, H), grass, court, soft=0.3)   # the mown stripes flat, nearer ones lighter

    def xat(u, y):
        t = (y - top) / (bottom - top)
        half = 70 + 150 * t
        return 160 + u * half
    for u in (-1, -0.78, 0.78, 1):
        s.line([(xat(u, top), top), (xat(u, bottom), bottom)], white)
    for y in (top, 96, 186):
        s.line([(xat(-1, y), y), (xat(1, y), y)], white)
    s.line([(xat(0, 96), 96), (xat(0, 140), 140)], white)
    s.line([(xat(-0.78, 140), 140), (xat(0.78, 140), 140)], white)
    # the net
    ny = 84
    s.rect((int(xat(-1.1, ny)), ny - 10, int(xat(1.1, ny)), ny), net)
    for x in range(int(xat(-1.1, ny)), int(xat(1.1, ny)), 3):
        s.line([(x, ny - 10), (x, ny)], grass[2])
    s.line([(xat(-1.1, ny), ny - 10), (xat(1.1, ny), ny - 10)], white)
    # players
    out = s.colour((2, 6, 2))
    whites = s.ramp((26, 28, 26), (44, 46, 44), (58, 60, 58), (63, 63, 63), n=6)
    skin8 = s.ramp((18, 10, 6), (40, 26, 18), (58, 42, 30), n=5)
    hair8 = s.ramp((6, 4, 2), (22, 14, 6), (36, 26, 12), n=4)
    far, _ = standing_figure(s, 176, 70, 18, skin8, whites, whites, hair8, out, facing=-1, arm_up=True,
                             light=(-0.4, -0.7, 0.5))
    far.paint(out)
    near, hand = standing_figure(s, 140, 192, 44, skin8, whites, whites, hair8, out, facing=-1, arm_up=True,
                                 light=(-0.4, -0.7, 0.5))
    near.capsule((hand[0], hand[1]), (hand[0] - 6, hand[1] - 8), 0.8, 0.8, s.ramp((10, 10, 12), (40, 40, 44), n=3))
    near.paint(out)
    rx, ry = hand[0] - 9, hand[1] - 12
    s.ellipse((rx - 4, ry - 5, rx + 4, ry + 5), None, outline=net)
    for k in (-2, 0, 2):
        s.line([(rx + k, ry - 4), (rx + k, ry + 4)], whites[1])
        s.line([(rx - 3, ry + k), (rx + 3, ry + k)], whites[1])
    s.ellipse((157, 58, 161, 62), ball)
    s.ellipse((158, 88, 162, 90), grass[0])
    # scoreboard
    s.rect((226, 2, 318, 40), board, outline=lit)
    s.small(232, 8, "HARLAND", lit)
    s.small(232, 24, "OKONJO", lit)
    s.text(290, 7, "30", white)
    s.text(290, 23, "15", white)
