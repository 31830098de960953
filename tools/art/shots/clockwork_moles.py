# SPDX-License-Identifier: MIT
"""Shot 16: Clockwork Moles, puzzle game."""
from .toolkit import H, W
from .common import scene


@scene(16)
def clockwork_moles(s):
    sky = s.ramp((30, 44, 60), (50, 56, 62), n=5)
    soil = s.ramp((12, 7, 3), (34, 22, 10), n=8)
    tunnel = s.ramp((4, 2, 1), (12, 7, 3), n=3)
    grass = s.ramp((10, 30, 6), (24, 50, 14), n=4)
    carrot = s.colour((62, 30, 4))
    leaf = s.colour((14, 44, 8))
    brass = s.ramp((24, 16, 4), (56, 44, 14), (63, 60, 40), n=5)
    text = s.colour((62, 58, 40))
    s.vgrad((0, 0, W, 50), sky, 1, 0)
    # soil in strata, darker with depth, stepped through an ordered dither
    s.shade((0, 50, W, H), soil, lambda x, y: 0.62 - 0.3 * (y - 50) / 150 + 0.05 * ((y // 23) % 2))
    s.rect((0, 46, W, 51), grass[2])
    s.line([(0, 46), (W, 46)], grass[3])
    s.line([(0, 51), (W, 51)], grass[0])
    for x in range(3, W, 7):
        s.line([(x, 45), (x + 1, 43 + (x % 3))], grass[3 if x % 2 else 1])
    for x in range(30, W, 40):
        s.line([(x, 62), (x - 3, 70), (x - 5, 72)], soil[2])
        s.line([(x, 60), (x + 4, 67)], soil[2])
    for x in range(30, W, 40):
        s.poly([(x - 3, 46), (x + 3, 46), (x, 62)], carrot)
        s.line([(x, 46), (x - 4, 38)], leaf, 2)
        s.line([(x, 46), (x + 4, 38)], leaf, 2)
    # tunnels
    for path in ([(0, 90), (80, 90), (120, 120), (220, 120), (260, 80), (320, 80)],
                 [(40, 90), (40, 160), (200, 160), (200, 120)], [(260, 80), (290, 150), (320, 150)]):
        s.line(path, tunnel[1], 12)
        s.line(path, tunnel[0], 8)
    for _ in range(40):
        x, y = s.rng.randrange(W), s.rng.randrange(56, H)
        s.ellipse((x - 2, y - 1, x + 2, y + 1), soil[6])
    # brass moles marching
    for x, y in ((20, 86), (50, 110), (80, 156), (140, 156), (160, 116), (216, 118)):
        s.ellipse_shade((x - 8, y - 5, x + 8, y + 5), brass)
        s.put(x + 7, y - 1, tunnel[0])
        s.line([(x - 8, y - 4), (x - 8, y - 9)], brass[2])
        s.line([(x - 11, y - 9), (x - 5, y - 9)], brass[4])
        s.line([(x - 6, y + 5), (x - 6, y + 6)], tunnel[0])
        s.line([(x + 4, y + 5), (x + 4, y + 6)], tunnel[0])
    s.rect((0, 188, W, H), tunnel[0])
    s.text(4, 190, "LEVEL 12", text)
    s.text(120, 190, "TIME 01:45", text)
    s.text(240, 190, "MOLES 6", text)
