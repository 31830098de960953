# SPDX-License-Identifier: MIT
"""Shot 52: Whistle Stop Railroad, railway strategy game."""
from .toolkit import H, W
from .common import greys, scene


@scene(52)
def whistle_stop(s):
    grass = s.ramp((10, 28, 8), (24, 44, 14), n=6)
    rail = s.colour((20, 16, 12))
    sleeper = s.colour((30, 20, 10))
    town = [s.colour((50, 14, 10)), s.colour((52, 50, 44)), s.colour((30, 30, 40))]
    loco = s.colour((10, 10, 10))
    coach = s.colour((40, 10, 10))
    steam = s.ramp((44, 44, 44), (62, 62, 62), n=3)
    grey = greys(s, (2, 1, -1))
    text = s.colour((60, 56, 40))
    s.rect((0, 0, 226, H), grass[3])
    # meadows in a lighter wash between the hedged fields
    for x0, y0, x1, y1 in ((0, 0, 70, 60), (120, 110, 226, 170), (20, 120, 70, 170), (150, 0, 226, 30)):
        s.shade((x0, y0, x1, y1), grass, lambda x, y: 0.7)
        s.rect((x0, y0, x1, y1), None, outline=grass[1])
    for _ in range(40):
        x, y = s.rng.randrange(0, 226), s.rng.randrange(0, H)
        s.ellipse((x - 4, y - 4, x + 4, y + 4), grass[0])
    line = [(10, 180), (60, 150), (80, 100), (140, 80), (160, 40), (210, 20)]
    s.line(line, sleeper, 6)
    s.line(line, rail, 2)
    names = ["Ashby", "Cole Green", "Marrow", "Fenwick"]
    for (x, y), name in zip((line[0], line[2], line[3], line[5]), names):
        for k in range(4):
            s.rect((x + 6 + (k % 2) * 8, y - 10 + (k // 2) * 8, x + 12 + (k % 2) * 8, y - 4 + (k // 2) * 8), town[k % 3])
        s.text(min(x + 4, 222 - len(name) * 8), y + 2 if y < 170 else y - 22, name, text, rail)
    tx, ty = 110, 88
    s.rect((tx - 8, ty - 4, tx + 8, ty + 4), loco)
    s.rect((tx - 26, ty + 2, tx - 12, ty + 8), coach)
    s.rect((tx - 44, ty + 8, tx - 30, ty + 14), coach)
    for k in range(4):
        s.ellipse_shade((tx + k * 6, ty - 10 - k * 5, tx + 8 + k * 7, ty - 4 - k * 5), steam)
    s.panel((226, 0, W, H), grey)
    s.text(232, 6, "TIMETABLE", text)
    for i, (place, time) in enumerate([("ASHBY", "8:15"), ("COLE G", "8:52"), ("MARROW", "9:30"), ("FENWCK", "10:05"), ("ASHBY", "11:40")]):
        s.small(230, 22 + i * 14, place, text)
        s.small(280, 28 + i * 14 - 6, "", text)
        s.small(314 - len(time) * 7, 22 + i * 14, time, town[0])
    s.small(232, 100, "FARE 2S 6D", text)
    s.small(232, 114, "PROFIT 412", text)
