# SPDX-License-Identifier: MIT
"""Shot 10: Blindside Bowl '93, american football game."""
import math

from .toolkit import H, W, Figure
from .common import blindside_crowd, greys, scene


@scene(10)
def blindside_bowl(s):
    sky = s.ramp((1, 1, 6), (8, 8, 22), n=5)
    crowd = s.ramp((6, 6, 10), (30, 26, 30), n=5)
    turf = s.ramp((4, 16, 4), (14, 38, 10), (22, 48, 16), (34, 56, 26), n=12)
    light = s.colour((63, 63, 50))
    white = s.colour((60, 60, 60))
    home = s.ramp((26, 4, 4), (58, 14, 10), n=4)
    away = s.ramp((6, 10, 30), (20, 30, 60), n=4)
    gold = s.ramp((36, 30, 4), (63, 58, 20), n=3)
    silver = s.ramp((30, 30, 34), (58, 58, 62), n=3)
    arrow = s.colour((63, 56, 8))
    grey = greys(s, (0, 0, 4))
    black = s.colour((2, 2, 2))
    s.vgrad((0, 0, W, 40), sky, 0, 1)
    for x in (30, 150, 290):
        s.line([(x, 4), (x, 40)], grey[3])
        s.rect((x - 12, 2, x + 12, 8), light)
    blindside_crowd(s, (0, 30, W, 70), crowd)
    s.rect((0, 68, W, 72), grey[1])
    # the field seen from the side, floodlit from above
    s.shade((0, 72, W, H), turf, lambda x, y: 0.35 + ((x + (y - 72) // 3) // 40 % 2) * 0.12 + 0.25 * math.exp(-((x - 160) / 140) ** 2))
    for k in range(9):
        x0 = k * 40 + 4
        s.line([(x0 + 14, 72), (x0 - 14, H)], white)
    s.text(2, 150, "30", white)
    s.text(298, 150, "40", white)

    home8 = s.ramp((14, 2, 2), (34, 6, 4), (52, 14, 10), (63, 34, 28), n=6)
    away8 = s.ramp((2, 4, 14), (6, 12, 34), (16, 28, 54), (40, 50, 63), n=6)
    gold8 = s.ramp((20, 14, 0), (44, 34, 4), (60, 54, 16), (63, 63, 50), n=6)
    silver8 = s.ramp((14, 14, 16), (32, 32, 36), (50, 50, 54), (63, 63, 63), n=6)
    pants = s.ramp((30, 30, 28), (50, 50, 46), (62, 62, 60), n=4)
    skin8 = s.ramp((14, 8, 4), (34, 22, 14), (52, 36, 24), n=4)

    def lineman(x, feet, team, helmet, facing):
        """A lineman crouched in a three-point stance, side on, lit by the
        floodlights from above."""
        f = Figure(s, light=(0.0, -0.9, 0.45))
        f.capsule((x - facing * 5, feet), (x - facing * 6, feet - 9), 2.0, 2.6, pants)      # shins
        f.capsule((x + facing * 3, feet), (x + facing * 1, feet - 9), 2.0, 2.6, pants)
        f.capsule((x - facing * 6, feet - 9), (x - facing * 1, feet - 15), 3.0, 3.4, pants)  # thighs
        f.capsule((x + facing * 1, feet - 9), (x + facing * 3, feet - 15), 3.0, 3.4, pants)
        f.capsule((x - facing * 2, feet - 16), (x + facing * 8, feet - 20), 6.0, 7.0, team, gloss=0.3)   # back and pads
        f.capsule((x + facing * 10, feet - 18), (x + facing * 12, feet - 2), 2.4, 2.0, team)  # the arm down to the turf
        f.ellipsoid(x + facing * 12, feet - 1, 2.0, 1.6, skin8)
        hx = x + facing * 15
        f.ellipsoid(hx, feet - 22, 5.5, 5.5, helmet, gloss=1.0)
        f.line([(hx + facing * 3, feet - 24), (hx + facing * 6, feet - 21), (hx + facing * 3, feet - 18)], black)
        f.line([(x - facing * 3, feet - 21), (x + facing * 5, feet - 24)], white)      # the shoulder stripe
        f.paint(black)
    for i in range(6):
        lineman(120 - i * 4, 98 + i * 17, home8, gold8, 1)
        lineman(172 + i * 4, 100 + i * 17, away8, silver8, -1)
    s.ellipse((146, 178, 154, 184), s.colour((30, 14, 4)))
    # the chosen play drawn over the field
    for path in ([(110, 110), (70, 90), (40, 96)], [(100, 170), (70, 178), (30, 160)], [(120, 140), (90, 140), (60, 124)]):
        s.line(path, arrow, 2)
        ex, ey = path[-1]
        s.poly([(ex - 1, ey - 4), (ex - 7, ey), (ex - 1, ey + 4)], arrow)
    # the playbook: all twelve plays of the side, the chosen one lit
    s.panel((200, 70, 318, 146), grey)
    s.text(208, 74, "OFFENSE", arrow)
    s.panel((203, 84, 315, 142), grey, inset=True)
    plays = ["A SLANT", "B DRAW", "C BOMB", "D SWEEP", "E SCRN", "F OPTN",
             "G DIVE", "H BOOT", "I HOOK", "J FLEA", "K POST", "L SNEAK"]
    for i, play in enumerate(plays):
        x, y = 206 + (i // 6) * 55, 87 + (i % 6) * 9
        if i == 0:
            s.rect((x - 1, y - 1, x + 49, y + 7), grey[1])
        s.small(x, y, play, arrow if i == 0 else white)
    s.rect((0, 188, W, H), sky[0])
    s.text(4, 190, "3RD & 7   BALL ON 34   Q4 1:52", white)
