# SPDX-License-Identifier: MIT
"""Shot 35: Knucklebone Alley, side-scrolling brawler."""
import math

from .toolkit import H, W, banded_shade
from .common import scene, standing_figure


@scene(35)
def knucklebone(s):
    wall = s.ramp((4, 4, 8), (16, 14, 22), n=6)
    ground = s.ramp((2, 2, 4), (14, 14, 20), n=5)
    neon = s.ramp((30, 0, 20), (63, 20, 50), n=4)
    neon2 = s.colour((20, 60, 63))
    jacket = s.ramp((4, 4, 4), (20, 16, 14), n=3)
    skin = s.colour((50, 34, 24))
    thug = s.colour((30, 30, 12))
    jeans = s.colour((10, 14, 30))
    rain = s.colour((24, 26, 38))
    text = s.colour((63, 63, 40))
    hp = s.ramp((40, 40, 0), (63, 63, 20), n=4)
    # brick courses, the sign's glow on them in flat rings
    banded_shade(s, (0, 12, W, 140), wall, lambda x, y: 0.3 + ((x // 16 + y // 8) % 2) * 0.08
                 + max(0, 0.5 - math.hypot(x - 200, y - 40) / 120), soft=0.15)
    for y in range(12, 140, 8):
        s.line([(0, y), (W, y)], wall[0])
    s.shade((0, 140, W, H), ground, lambda x, y: 0.25 + 0.25 * ((x + y * 2) % 23 < 3))   # wet streaks, two flat tones
    # neon pawn sign
    s.rect((150, 26, 254, 52), wall[0], outline=neon[3])
    s.text(160, 30, "PAWN", neon[3])
    s.text(160, 40, "& LOAN", neon2)
    for k in range(3):
        s.ellipse((236 + 0, 28 + k * 7, 244, 34 + k * 7), None, outline=neon[2])
    # bins and a broken phone box
    for bx in (20, 44):
        s.rect((bx, 120, bx + 20, 148), s.colour((20, 24, 20)))
        s.rect((bx - 2, 116, bx + 22, 120), s.colour((30, 34, 30)))
    s.rect((270, 70, 300, 148), s.colour((40, 6, 4)))
    s.rect((274, 76, 296, 130), rain)
    s.line([(276, 80), (290, 110), (280, 126)], wall[5])
    out = s.colour((0, 0, 2))
    skin8 = s.ramp((16, 8, 4), (38, 24, 16), (56, 40, 28), (63, 52, 40), n=6)
    leather = s.ramp((2, 2, 2), (10, 8, 8), (22, 18, 16), (40, 34, 30), n=6)
    denim = s.ramp((2, 4, 12), (8, 12, 28), (20, 26, 44), n=5)
    vest = s.ramp((14, 14, 4), (28, 28, 10), (44, 44, 20), n=5)
    khaki = s.ramp((10, 10, 6), (22, 22, 14), (36, 34, 22), n=5)
    hairs = [s.ramp((2, 2, 2), (12, 10, 8), n=3), s.ramp((30, 8, 2), (54, 24, 6), n=3), s.ramp((30, 26, 16), (56, 50, 30), n=3)]
    figures = []
    # Jax the big one, Rosa the quick one, and the one with the boots, in leather jackets
    hits = []
    for i, (x, y, h, facing) in enumerate(((70, 184, 72, 1), (170, 178, 62, 1), (276, 186, 66, -1))):
        f, hand = standing_figure(s, x, y, h, skin8, leather, denim, hairs[i], out, facing=facing,
                                  arm_up="punch" if i != 2 else True, light=(0.5, -0.7, 0.5))
        figures.append(f)
        hits.append(hand)
    # the thugs in vests, closing in
    for x, y, facing in ((112, 180, -1), (206, 176, -1), (246, 182, 1)):
        f, hand = standing_figure(s, x, y, 64, skin8, vest, khaki, hairs[0], out, facing=facing,
                                  arm_up=(x == 246), light=(0.5, -0.7, 0.5))
        figures.append(f)
    for f in figures[3:] + figures[:3]:
        f.paint(out)
    for hx, hy in hits[:2]:                                          # the punches land
        for k in range(6):
            a = k / 6 * math.tau
            s.line([(hx + 3 + math.cos(a) * 3, hy + math.sin(a) * 3), (hx + 3 + math.cos(a) * 7, hy + math.sin(a) * 7)], text)
    for _ in range(140):
        x, y = s.rng.randrange(W), s.rng.randrange(12, H)
        s.line([(x, y), (x - 1, y + 4)], rain)
    s.rect((0, 0, W, 12), s.colour((2, 2, 2)))
    s.text(4, 2, "JAX", text)
    s.bar((32, 3, 112, 10), 0.8, hp, wall[0])
    s.text(124, 2, "ROSA", text)
    s.bar((160, 3, 240, 10), 0.5, hp, wall[0])
    s.text(252, 2, "CREDIT 2", text)
