# SPDX-License-Identifier: MIT
"""Shot 11: Bog Road Rally, rally driving game."""
from .toolkit import H, W
from .common import scene


@scene(11)
def bog_rally(s):
    sky = s.ramp((30, 32, 34), (48, 50, 52), n=6)
    bog = s.ramp((12, 8, 4), (34, 26, 14), n=8)
    mud = s.ramp((14, 10, 6), (30, 22, 14), n=5)
    stone = s.ramp((14, 14, 14), (40, 40, 38), n=5)
    red = s.ramp((24, 2, 2), (56, 10, 8), (63, 40, 30), n=6)
    glass = s.colour((14, 18, 24))
    black = s.colour((4, 4, 4))
    hud = s.colour((63, 60, 40))
    s.vgrad((0, 0, W, 70), sky, 0.8, 0.2)
    s.mountains(70, 8, s.ramp((20, 20, 20), (30, 30, 28), n=4), rough=0.5, bottom=76)
    # the peat: lighter towards the viewer, with dark cuttings, pools and tufts
    s.shade((0, 72, W, H), bog, lambda x, y: 0.25 + 0.4 * (y - 72) / 128)
    for k in range(26):
        y = 78 + int(((k * 0.61) % 1) ** 1.5 * 118)
        x = s.rng.randrange(-20, W)
        size = 1 + (y - 72) // 20
        s.line([(x, y), (x + 6 + size * 5, y)], bog[0], max(1, size // 2))
    for x, y, r in ((30, 96, 8), (268, 118, 10), (14, 150, 14), (292, 176, 12)):
        s.ellipse((x - r, y - r // 3, x + r, y + r // 3), bog[0])
        s.ellipse((x - r + 2, y - r // 3 + 1, x + r - 2, y + r // 3 - 1), sky[2])
    for k in range(40):
        x, y = s.rng.randrange(W), s.rng.randrange(80, H)
        for dx in (-1, 0, 1):
            s.put(x + dx * 2, y - (dx == 0) - (y - 72) // 50, bog[6])
            s.put(x + dx * 2, y, bog[4])
    # the road bending away
    pts = [(60, H), (300, H), (230, 130), (210, 100), (230, 76), (222, 76), (180, 100), (150, 130)]
    s.poly_shade(pts, mud, lambda x, y: 0.3 + ((x * 3 + y * 7) % 9) / 20 + (y - 76) / 300)
    # stone walls beside it
    for side in (0, 1):
        for k in range(30):
            t = k / 29
            x = (40 + t * 160) if side == 0 else (310 - t * 70)
            y = H - 10 - t * 110
            r = 6 - t * 4
            s.ellipse_shade((x - r, y - r * 0.7, x + r, y + r * 0.7), stone)
    # the hatchback sliding, spraying mud
    cx, cy = 150, 150
    s.poly_shade([(118, 160), (120, 146), (138, 138), (170, 136), (186, 146), (186, 160)], red, lambda x, y: 0.9 - (y - 136) / 30)
    s.poly([(136, 141), (142, 131), (166, 130), (172, 139)], red[3])
    s.poly([(140, 140), (145, 133), (164, 132), (168, 139)], glass)
    for wx in (128, 174):
        s.ellipse((wx - 8, 154, wx + 8, 168), black)
        s.ellipse((wx - 3, 158, wx + 3, 164), stone[3])
    for _ in range(60):
        x, y = 112 - s.rng.random() ** 2 * 60, 160 - s.rng.random() * 30
        s.put(int(x), int(y), s.rng.choice(mud[:3]))
    # timer and pace-note arrow
    s.rect((4, 4, 100, 22), black)
    s.text(10, 9, "1:42.36", hud)
    s.rect((270, 4, 316, 34), black)
    s.poly([(300, 10), (300, 20), (282, 20), (282, 28), (276, 28), (276, 14), (300, 14)], hud)
    s.poly([(300, 6), (308, 15), (300, 24)], hud)
    s.text(118, 9, "STAGE 4  KILCORRAN", hud, black)
