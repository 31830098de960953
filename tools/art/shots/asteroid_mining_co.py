# SPDX-License-Identifier: MIT
"""Shot 07: Asteroid Mining Co., strategy game."""
import math

from .toolkit import H, W
from .common import greys, scene


@scene(7)
def asteroid_mining(s):
    rock = s.ramp((6, 6, 7), (40, 38, 36), n=8)
    ore = {"Fe": s.colour((56, 20, 10)), "Ni": s.colour((40, 50, 60)), "Au": s.colour((62, 52, 10))}
    ship = s.ramp((10, 12, 16), (50, 54, 60), n=5)
    flame = s.colour((60, 40, 10))
    grey = greys(s, (0, 1, 4))
    text = s.colour((30, 60, 40))
    amber = s.colour((60, 48, 10))
    star = [s.colour((20, 20, 26)), s.colour((40, 40, 48)), s.colour((63, 63, 63))]
    s.stars((0, 0, 220, H), star, 220)
    # the belt, a band of rocks across the view
    for i in range(26):
        t = i / 25
        cx = int(10 + t * 200 + s.rng.randrange(-8, 8))
        cy = int(150 - t * 110 + s.rng.randrange(-18, 18))
        r = s.rng.randrange(4, 13)
        s.ellipse_shade((cx - r, cy - r * 4 // 5, cx + r, cy + r * 4 // 5), rock)
        for _ in range(r // 3):
            px, py = cx + s.rng.randrange(-r // 2, r // 2 + 1), cy + s.rng.randrange(-r // 3, r // 3 + 1)
            s.put(px, py, rock[1])
        if r > 7:
            kind = s.rng.choice(list(ore))
            s.rect((cx + r - 2, cy - r, cx + r + 13, cy - r + 8), ore[kind])
            s.small(cx + r, cy - r + 1, kind, star[2] if kind != "Au" else rock[0])
    # the mining ship towing a rock
    s.poly_shade([(120, 100), (150, 92), (156, 100), (150, 108)], ship, lambda x, y: 0.9 - abs(y - 100) / 10)
    s.rect((114, 97, 120, 103), flame)
    s.line([(156, 100), (176, 112)], star[1])
    s.ellipse_shade((172, 106, 190, 122), rock)
    # company ledger
    s.panel((222, 0, W, H), grey)
    s.text(228, 6, "LEDGER", amber)
    s.panel((226, 18, 316, 110), grey, inset=True)
    rows = [("Cr", "48,210"), ("Share", "12.75"), ("Fe t", "320"), ("Ni t", "140"), ("Au kg", "26"), ("Crew", "14")]
    for i, (k, v) in enumerate(rows):
        s.small(230, 24 + i * 14, k, text)
        v = v.strip()
        s.small(313 - len(v) * 7, 31 + i * 14 - 7, v, amber)
    s.small(228, 118, "SHARE PRICE", text)
    s.rect((226, 128, 316, 176), grey[0])
    pts = [(228 + i * 8, 170 - int(20 + 14 * math.sin(i * 0.9) + i * 2)) for i in range(12)]
    s.line(pts, text)
    s.panel((226, 180, 316, 196), grey)
    s.small(240, 185, "END MONTH", amber)
