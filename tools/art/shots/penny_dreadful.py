# SPDX-License-Identifier: MIT
"""Shot 41: Penny Dreadful, victorian graphic adventure."""
from .toolkit import H, W
from .common import greys, scene, standing_figure


@scene(41)
def penny_dreadful(s):
    sky = s.ramp((24, 26, 28), (40, 40, 40), n=5)
    house = s.ramp((12, 12, 14), (32, 30, 30), n=6)
    cobble = s.ramp((10, 10, 12), (28, 28, 28), n=5)
    awning = [s.colour((50, 10, 10)), s.colour((56, 54, 48))]
    dress = s.colour((20, 30, 20))
    boy = s.colour((30, 24, 16))
    skin = s.colour((52, 38, 30))
    paper = s.colour((56, 56, 50))
    rain = s.colour((34, 36, 40))
    grey = greys(s, (1, 1, 1))
    text = s.colour((58, 56, 44))
    s.vgrad((0, 0, W, 50), sky, 0.6, 1)
    for k in range(7):
        x = k * 48
        h = 60 + (k * 37) % 40
        s.shade((x, 20 + (80 - h), x + 46, 140), house, lambda px, py, x=x: 0.3 + ((px - x) // 6 % 2) * 0.05)
        for wy in range(30 + (80 - h), 120, 22):
            s.rect((x + 8, wy, x + 18, wy + 14), house[0])
            s.rect((x + 28, wy, x + 38, wy + 14), house[0])
        s.rect((x + 18, 18 + (80 - h), x + 24, 20 + (80 - h) + 4), house[1])
    s.shade((0, 140, W, 160), cobble, lambda x, y: 0.3 + (((x // 6) + (y // 4)) % 2) * 0.2)
    # striped awning over a stall
    for k in range(12):
        s.poly([(150 + k * 10, 96), (160 + k * 10, 96), (162 + k * 10, 108), (152 + k * 10, 108)], awning[k % 2])
    s.rect((154, 108, 268, 140), house[1])
    for k in range(5):
        s.ellipse((160 + k * 20, 120, 172 + k * 20, 130), [s.colour((50, 30, 6)), s.colour((20, 40, 10))][k % 2])
    out = s.colour((2, 2, 2))
    skinr = s.ramp((20, 10, 6), (42, 28, 20), (58, 44, 34), n=5)
    f, hand = standing_figure(s, 80, 152, 34, skinr, s.ramp((8, 8, 6), (20, 18, 14), (34, 30, 22), n=5),
                              s.ramp((6, 6, 6), (16, 15, 14), (28, 26, 22), n=4), None, out, facing=1,
                              hat=s.ramp((4, 4, 4), (14, 13, 12), (26, 24, 20), n=4), arm_up=True)
    f.slab([(hand[0] - 1, hand[1] - 4), (hand[0] + 9, hand[1] - 4), (hand[0] + 9, hand[1] + 8), (hand[0] - 1, hand[1] + 8)],
           s.ramp((34, 34, 30), (58, 58, 52), n=3), bulge=0.3)
    f.line([(hand[0] + 1, hand[1] - 1), (hand[0] + 7, hand[1] - 1)], out)
    f.line([(hand[0] + 1, hand[1] + 2), (hand[0] + 6, hand[1] + 2)], house[0])
    f.paint(out)
    s.text(50, 90, "EXTRA!", paper, house[0])
    g, hand = standing_figure(s, 210, 157, 46, skinr, s.ramp((6, 14, 10), (14, 30, 22), (28, 46, 36), (44, 56, 48), n=6),
                              None, s.ramp((14, 6, 2), (34, 18, 6), (48, 30, 12), n=4), out, facing=-1, dress=True,
                              hat=s.ramp((10, 6, 10), (24, 14, 22), (38, 26, 34), n=4), arm_up=True)
    g.slab([(hand[0] - 6, hand[1] - 3), (hand[0], hand[1] - 3), (hand[0], hand[1] + 5), (hand[0] - 6, hand[1] + 5)],
           s.ramp((40, 38, 32), (60, 58, 52), n=3), bulge=0.3)
    g.paint(out)
    for _ in range(120):
        x, y = s.rng.randrange(W), s.rng.randrange(0, 160)
        s.line([(x, y), (x - 1, y + 5)], rain)
    s.panel((0, 160, W, H), grey)
    for i, (label, draw) in enumerate([("EYE", lambda x, y: s.ellipse((x, y + 4, x + 16, y + 12), text)),
                                       ("HAND", lambda x, y: s.rect((x + 4, y, x + 12, y + 16), skin)),
                                       ("LIPS", lambda x, y: s.ellipse((x, y + 5, x + 16, y + 11), awning[0])),
                                       ("FEET", lambda x, y: s.rect((x + 2, y + 10, x + 16, y + 16), boy)),
                                       ("BOOK", lambda x, y: s.rect((x + 2, y + 2, x + 14, y + 16), paper))]):
        s.panel((6 + i * 34, 164, 36 + i * 34, 196), grey)
        draw(13 + i * 34, 168)
    s.panel((178, 164, 316, 196), grey, inset=True)
    s.text(184, 170, "Fleet Row", text)
    s.text(184, 182, "Mar. 1888", text)
