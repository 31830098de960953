# SPDX-License-Identifier: MIT
"""Shot 25: Fourth & Long Football, football coaching game."""
import math

from .toolkit import H, W
from .common import greys, scene


@scene(25)
def fourth_long(s):
    chalkboard = s.ramp((4, 12, 8), (12, 24, 16), n=5)
    chalk = s.colour((56, 58, 54))
    yellow = s.colour((60, 56, 20))
    frame = s.ramp((14, 8, 2), (40, 24, 8), n=4)
    turf = s.ramp((6, 24, 6), (16, 40, 12), n=4)
    home = s.colour((54, 10, 8))
    away = s.colour((10, 14, 50))
    grey = greys(s)
    text = s.colour((60, 60, 50))
    s.rect((0, 0, 210, H), frame[1])
    s.rect((6, 6, 204, 194), chalkboard[2])
    # smudges where earlier plays were wiped off, and a dusty chalk ledge
    for x0, y0, x1, y1 in ((14, 24, 90, 44), (120, 28, 196, 52), (30, 160, 110, 188), (150, 140, 200, 176)):
        cx, cy, rx, ry = (x0 + x1) / 2, (y0 + y1) / 2, (x1 - x0) / 2, (y1 - y0) / 2
        s.shade((x0, y0, x1, y1), chalkboard, lambda x, y: 0.5 + 0.5 * max(0, 1 - math.hypot((x - cx) / rx, (y - cy) / ry)),
                lambda x, y: math.hypot((x - cx) / rx, (y - cy) / ry) < 1)
    for y in (30, 34, 166, 171):
        s.line([(20 + y % 7, y), (84 + y % 5, y + 2)], chalkboard[3])
    s.shade((6, 190, 204, 194), chalkboard, lambda x, y: 0.75)
    for x in range(20, 200, 30):
        s.ellipse((x - 5, 60, x + 5, 70), None, outline=chalk)
    for x in range(20, 200, 30):
        s.line([(x - 4, 90), (x + 4, 98)], chalk, 2)
        s.line([(x + 4, 90), (x - 4, 98)], chalk, 2)
    s.line([(8, 80), (202, 80)], chalk)
    for path in ([(20, 96), (20, 130), (60, 150)], [(80, 96), (100, 160)], [(140, 96), (130, 130), (180, 170)], [(110, 100), (60, 120)]):
        for a, b in zip(path, path[1:]):
            s.line([a, b], yellow if path[0][0] == 140 else chalk, 2)
        ex, ey = path[-1]
        s.ellipse((ex - 2, ey - 2, ex + 2, ey + 2), chalk)
    s.text(12, 10, "PLAY 44 - HOOK & GO", chalk)
    s.panel((212, 0, W, 110), grey)
    s.text(220, 6, "HOME  17", home)
    s.text(220, 18, "AWAY  20", away)
    s.text(220, 36, "4TH & 9", text)
    s.text(220, 48, "ON OWN 41", text)
    s.text(220, 60, "Q4  0:48", text)
    s.text(220, 80, "TIMEOUTS", text)
    for k in range(3):
        s.rect((222 + k * 14, 92, 232 + k * 14, 100), yellow if k == 0 else grey[2])
    s.panel((212, 112, W, H), grey)
    s.rect((216, 116, 316, 196), turf[0])
    s.vgrad((216, 150, 316, 196), turf, 0.2, 0.9)
    for k in range(4):
        s.line([(220 + k * 30, 150), (210 + k * 34, 196)], chalk)
    s.person(250, 184, 26, home, home, chalk)
    s.person(276, 180, 26, away, away, chalk, facing=-1)
    s.text(220, 118, "REPLAY", yellow)
