# SPDX-License-Identifier: MIT
"""What several of the shots share: the registry of scenes by shot number,
grey ramps, an adventure's verb bar, party portraits, a standing figure, a
crowd in the stands and a vehicle seen from above."""
from .toolkit import H, W, Figure

SCENES = {}


def scene(number):
    """Registers a function that draws shot number on a Shot."""
    def register(fn):
        SCENES[number] = fn
        return fn
    return register


def greys(s, tint=(0, 0, 0), n=8):
    return s.ramp((4 + tint[0], 4 + tint[1], 5 + tint[2]), (52 + tint[0], 52 + tint[1], 54 + tint[2]), n=n)


def verb_bar(s, top, verbs, grey, text, inventory=None, label=None):
    """An adventure's verb bar: buttons on the left, inventory on the right."""
    s.panel((0, top, W, H), grey)
    bw = 52
    for i, verb in enumerate(verbs):
        cx, cy = 4 + (i % 4) * (bw + 2), top + 5 + (i // 4) * 16
        s.panel((cx, cy, cx + bw, cy + 14), grey)
        s.text(cx + (bw - len(verb) * 8) // 2, cy + 3, verb, text, grey[1])
    if label:
        s.rect((0, top - 10, W, top), grey[0])
        s.text((W - len(label) * 8) // 2, top - 9, label, text)
    if inventory:
        x = 4 + 4 * (bw + 2) + 4
        s.panel((x, top + 4, W - 4, H - 4), grey, inset=True)
        for i, (draw_item) in enumerate(inventory):
            ix = x + 4 + i * 22
            if ix + 20 > W - 6:
                break
            s.panel((ix, top + 8, ix + 20, top + 28), grey)
            draw_item(s, ix + 2, top + 10)


def party_faces(s, grey, healths):
    """Four different adventurers: skin, hair, health, clothing ramps."""
    skins = [s.ramp((16, 8, 6), (36, 22, 16), (54, 38, 28), (63, 52, 42), n=8),
             s.ramp((8, 4, 2), (22, 12, 6), (36, 24, 14), (50, 36, 24), n=8),
             s.ramp((20, 12, 10), (40, 28, 22), (58, 46, 38), (63, 58, 50), n=8)]
    hairs = [s.ramp((6, 4, 2), (22, 14, 6), (40, 30, 14), n=5), s.ramp((20, 6, 2), (44, 16, 4), (60, 34, 12), n=5),
             s.ramp((24, 24, 24), (44, 44, 46), (62, 62, 63), n=5), s.ramp((1, 1, 1), (8, 7, 8), (20, 18, 20), n=5)]
    cloths = [s.ramp((14, 2, 2), (38, 8, 6), (56, 24, 16), n=5), s.ramp((2, 6, 16), (8, 18, 36), (24, 36, 54), n=5),
              s.ramp((4, 12, 4), (12, 30, 12), (30, 48, 24), n=5), s.ramp((14, 10, 2), (36, 28, 6), (56, 48, 20), n=5)]
    return [(skins[i % 3], hairs[i], healths[i], cloths[i]) for i in range(4)]


def portrait_row(s, top, faces, grey, frame, hp_ramp, back):
    """Party portraits along the bottom, painted busts lit from the left,
    with health bars."""
    n = len(faces)
    width = 60
    gap = (W - 100 - n * width) // (n + 1) if n * width + 100 < W else 2
    x = gap
    outline = s.colour((2, 1, 1))
    white = s.colour((58, 58, 56))
    for k, (skin, hair, health, cloth) in enumerate(faces):
        s.panel((x - 2, top - 2, x + width + 2, H - 2), grey)
        s.vgrad((x, top, x + width, top + 32), back, 0.2, 0.8)
        f = Figure(s)
        cx = x + 30
        f.slab([(cx - 20, top + 32), (cx - 14, top + 24), (cx + 14, top + 24), (cx + 20, top + 32)], cloth, bulge=0.9)
        f.capsule((cx, top + 20), (cx, top + 25), 4, 5, skin, hi=0.6)
        if k == 3:                                             # long dark hair behind
            f.ellipsoid(cx, top + 16, 11, 13, hair)
        f.ellipsoid(cx, top + 14, 8, 10, skin, ambient=0.15)
        f.ellipsoid(cx, top + 7, 9, 5, hair, mask=lambda px, py, t=top: py < t + 8 or abs(px - cx) > 6)
        for ex in (cx - 3, cx + 3):
            f.pixel(ex, top + 13, white)
            f.pixel(ex + (1 if ex < cx else 0), top + 13, outline)
            f.line([(ex - 2, top + 11), (ex + 1, top + 11)], hair[1])
        f.line([(cx, top + 14), (cx + 1, top + 17)], skin[2])
        f.line([(cx - 2, top + 20), (cx + 2, top + 20)], skin[1])
        if k == 1:                                             # a beard
            f.ellipsoid(cx, top + 21, 6, 4, hair, mask=lambda px, py, t=top: py > t + 19)
        f.paint(outline)
        s.bar((x, top + 34, x + width, top + 39), health, hp_ramp, back[0])
        x += width + gap
    return x


def standing_figure(s, x, y, h, skin, top, legs, hair, outline, facing=1, hat=None, dress=False,
                    hood=False, arm_up=False, light=(-0.5, -0.6, 0.6)):
    """A person standing side-on or three-quarter, feet at (x, y), h pixels
    tall, painted from lit volumes: legs (or a long dress or robe), a body
    with a fold, arms, a head with hair, hood or hat, an eye facing the way
    they look. Returns the Figure (not yet painted) and the hand's place,
    for anything the figure holds."""
    f = Figure(s, light=light)
    u = h / 60.0
    hip, shoulder, neck = y - 28 * u, y - 46 * u, y - 50 * u
    if dress:
        f.slab([(x - 7 * u, shoulder), (x + 7 * u, shoulder), (x + 12 * u, y), (x - 12 * u, y)], top,
               fn=lambda px, py: -0.2 if int(px - x) % max(2, int(5 * u)) == 0 and py > hip else 0)
    else:
        for side in (-1, 1):
            f.capsule((x + side * 3 * u, y - 1), (x + side * 3 * u, hip), 2.2 * u, 2.8 * u, legs)
            f.capsule((x + side * 3 * u + facing * 2 * u, y - 1), (x + side * 3 * u - facing * u, y - 1), 1.6 * u, 1.6 * u,
                      legs, lo=0.0, hi=0.4)
        f.slab([(x - 7 * u, shoulder), (x + 7 * u, shoulder), (x + 8 * u, hip + 4 * u), (x - 8 * u, hip + 4 * u)], top,
               fn=lambda px, py: -0.2 if abs(px - x - facing * 2 * u) < 0.6 else 0)
    back = -facing
    f.capsule((x + back * 6 * u, shoulder + 2 * u), (x + back * 7 * u, hip + 2 * u), 2.2 * u, 2.0 * u, top)
    if arm_up == "punch":
        hand = (x + facing * 17 * u, shoulder + 1 * u)
        f.capsule((x + facing * 6 * u, shoulder + 2 * u), hand, 2.2 * u, 2.0 * u, top)
        f.ellipsoid(hand[0], hand[1], 2.2 * u, 2.0 * u, skin)
    elif arm_up:
        hand = (x + facing * 10 * u, shoulder - 6 * u)
        f.capsule((x + facing * 6 * u, shoulder + 2 * u), (x + facing * 9 * u, shoulder + 8 * u), 2.2 * u, 2.0 * u, top)
        f.capsule((x + facing * 9 * u, shoulder + 8 * u), hand, 2.0 * u, 1.8 * u, top)
    else:
        hand = (x + facing * 10 * u, hip - 2 * u)
        f.capsule((x + facing * 6 * u, shoulder + 2 * u), hand, 2.2 * u, 2.0 * u, top)
    f.ellipsoid(hand[0], hand[1], 1.6 * u, 1.6 * u, skin)
    f.capsule((x, neck + 3 * u), (x, neck), 1.6 * u, 1.6 * u, skin)
    hx, hy = x + facing * 0.5 * u, neck - 5 * u
    f.ellipsoid(hx, hy, 4.2 * u, 5 * u, skin)
    if hood:
        f.ellipsoid(hx - facing * 0.8 * u, hy - 0.5 * u, 5.2 * u, 6 * u, top,
                    mask=lambda px, py: (px - hx) * facing < 1.5 * u or py < hy - 3 * u)
    elif hair is not None:
        f.ellipsoid(hx - facing * 0.6 * u, hy - 2 * u, 4.6 * u, 3.6 * u, hair,
                    mask=lambda px, py: py < hy - 1.5 * u or (px - hx) * facing < -1.5 * u)
    if hat is not None:
        f.slab([(hx - 3.6 * u, hy - 3 * u), (hx + 3.6 * u, hy - 3 * u), (hx + 3 * u, hy - 8 * u), (hx - 3 * u, hy - 8 * u)],
               hat, bulge=0.7)
        f.ellipsoid(hx, hy - 3 * u, 6.5 * u, 1.2 * u + 0.6, hat)
    f.pixel(hx + facing * 2.2 * u, hy - 0.5 * u, outline)
    return f, hand



def topdown_vehicle(s, x, y, body, metal, track, load, outline, shadow, length, width, turret, heading):
    """A vehicle seen from above: tracks, a rounded hull and either a lit
    turret and gun or a harvester's scoop and loaded hopper; heading -1
    faces left, 1 right. Its shadow falls down and to the right."""
    s.shade((x - length // 2 + 3, y - width // 2 + 3, x + length // 2 + 4, y + width // 2 + 4), [shadow],
            lambda px, py: 0, mask=lambda px, py: (px + py) % 2 == 0)
    v = Figure(s)
    for side in (-1, 1):
        ty = y + side * (width // 2 - 1)
        v.slab([(x - length // 2, ty - 2), (x + length // 2, ty - 2), (x + length // 2, ty + 2), (x - length // 2, ty + 2)],
               track, bulge=0.3, fn=lambda px, py: 0.5 if (px % 3) == 0 else 0)
    v.slab([(x - length // 2 + 1, y - width // 2 + 2), (x + length // 2 - 1, y - width // 2 + 2),
            (x + length // 2 - 1, y + width // 2 - 2), (x - length // 2 + 1, y + width // 2 - 2)], body, bulge=0.7)
    if turret:
        v.capsule((x, y), (x + heading * (length // 2 + 5), y), 1.1, 1.1, metal, gloss=0.5)
        v.ellipsoid(x - heading, y, width // 3 + 1, width // 3 + 1, body, gloss=0.9)
    else:
        v.slab([(x + heading * length // 2, y - width // 2), (x + heading * (length // 2 + 4), y - width // 2 - 1),
                (x + heading * (length // 2 + 4), y + width // 2 + 1), (x + heading * length // 2, y + width // 2)],
               metal, bulge=0.5)
        v.ellipsoid(x - heading * 3, y, length // 4, width // 3, load, gloss=0.4)
    v.paint(outline)



def blindside_crowd(s, box, crowd):
    """The stands as rows of heads and shoulders, a tile drawn once and repeated."""
    tile = ["1..3..2..4..1.3.",
            "11.33.22.44.1133",
            "0000000000000000",
            ".4..1.3..2..4..2",
            "444.1133.22.44.2",
            "0000000000000000"]
    colours = {str(k): crowd[k] for k in range(5)}
    s.rect(box, crowd[0])
    for y in range(box[1], box[3]):
        row = tile[(y - box[1]) % len(tile)]
        for x in range(box[0], box[2]):
            ch = row[(x + (y - box[1]) // len(tile) * 5) % len(row)]
            if ch in colours:
                s.put(x, y, colours[ch])
