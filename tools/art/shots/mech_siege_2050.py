# SPDX-License-Identifier: MIT
"""Shot 38: Mech Siege 2050, giant robot combat."""
from .toolkit import H, W
from .common import scene


@scene(38)
def mech_siege(s):
    sky = s.ramp((40, 20, 12), (58, 40, 24), n=6)
    desert = s.ramp((26, 8, 4), (48, 20, 10), n=8)
    rock = s.ramp((12, 6, 4), (34, 18, 10), n=5)
    mech = s.ramp((10, 10, 12), (34, 36, 38), n=5)
    fire = s.ramp((50, 20, 0), (63, 60, 30), n=3)
    metal = s.ramp((4, 4, 6), (22, 24, 28), n=6)
    hud = s.colour((63, 30, 10))
    heat = s.ramp((40, 20, 0), (63, 10, 0), n=4)
    s.vgrad((0, 0, W, 80), sky, 0, 1)
    s.shade((0, 80, W, H), desert, lambda x, y: 0.4 + ((x * 3 + y * 11) % 13) / 50 + (y - 80) / 200)
    s.poly_shade([(170, 96), (200, 70), (250, 74), (270, 100)], rock, lambda x, y: 0.6 - (x - 170) / 200)
    s.poly_shade([(214, 54), (240, 54), (244, 80), (210, 80)], mech, lambda x, y: 0.6)
    s.rect((216, 46, 238, 56), mech[3])
    for k in range(3):
        x, y = 200 - k * 30, 60 - k * 8
        s.line([(x, y), (x + 10, y + 2)], fire[2], 2)
        s.ellipse((x - 4, y - 3, x + 2, y + 3), s.colour((40, 36, 34)))
    s.rect((0, 0, W, 10), metal[0])
    s.poly_shade([(0, 0), (30, 0), (50, 140), (0, 140)], metal, lambda x, y: 0.4)
    s.poly_shade([(W, 0), (W - 30, 0), (W - 50, 140), (W, 140)], metal, lambda x, y: 0.4)
    s.poly_shade([(0, 140), (W, 140), (W, H), (0, H)], metal, lambda x, y: 0.6 - (y - 140) / 100)
    s.ellipse((140, 50, 180, 90), None, outline=hud)
    s.line([(130, 70), (150, 70)], hud)
    s.line([(170, 70), (190, 70)], hud)
    s.line([(160, 40), (160, 60)], hud)
    s.rect((210, 44, 246, 84), None, outline=hud)
    s.text(206, 34, "LOCK", hud)
    s.text(60, 146, "HEAT", hud)
    s.bar((100, 146, 220, 154), 0.68, heat, metal[0])
    s.text(60, 162, "ARM  RKT-20  CAN-10  LAS", hud)
    s.text(60, 176, "SPD 54 KPH   HDG 088", hud)
