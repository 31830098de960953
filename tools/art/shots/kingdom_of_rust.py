# SPDX-License-Identifier: MIT
"""Shot 34: Kingdom of Rust, role-playing game."""
import math

from dither import threshold

from .toolkit import H, W, BandedFigure, banded_ellipse_shade, banded_level, banded_shade
from .common import greys, scene

MAP_W, MAP_H = 236, 150
PLATE = 16


def iron_street(s, iron, rust, seam, rivet):
    """The street seen from above: riveted iron plates in a few tones, each
    lit along its upper and left edges, a seam between each, a rivet at each
    corner and rust weeping from some of the seams."""
    for ty in range(0, MAP_H, PLATE):
        for tx in range(0, MAP_W, PLATE):
            odd = (tx // PLATE * 3 + ty // PLATE * 5) % 7
            s.rect((tx, ty, tx + PLATE, ty + PLATE), iron[1 + odd % 3 // 2])
            s.line([(tx, ty), (tx + PLATE - 2, ty)], iron[3])
            s.line([(tx, ty), (tx, ty + PLATE - 2)], iron[3])
            if odd in (2, 5):                                             # rust weeping up from the seam
                for rx in range(tx + 1, tx + PLATE - 1):
                    reach = 2 + 3 * abs(math.sin((rx + odd * 5) * 0.7)) + 2 * abs(math.sin(rx * 0.23 + ty))
                    for ry in range(int(ty + PLATE - 1 - reach), ty + PLATE - 1):
                        fade = (ty + PLATE - 1 - ry) / reach
                        if fade < 0.8 or threshold(rx, ry) > fade:
                            s.put(rx, ry, rust[min(len(rust) - 1, int((1 - fade) * len(rust)))])
            s.line([(tx, ty + PLATE - 1), (tx + PLATE - 1, ty + PLATE - 1)], seam)
            s.line([(tx + PLATE - 1, ty), (tx + PLATE - 1, ty + PLATE - 1)], seam)
            for rx, ry in ((tx + 2, ty + 2), (tx + 13, ty + 2), (tx + 2, ty + 13), (tx + 13, ty + 13)):
                s.put(rx, ry, rivet)
                s.put(rx + 1, ry + 1, seam)


def corrugated_roof(s, box, roof, eave, light=0.0):
    """A rusted corrugated roof from above, its ridges running down the
    picture, with the eave's shadow along its lower edge."""
    x0, y0, x1, y1 = box
    banded_shade(s, box, roof, lambda x, y: 0.35 + light + 0.32 * math.cos((x - x0) / 4 * math.tau / 2)
                 - 0.12 * (y - y0) / (y1 - y0), soft=0.3)
    s.line([(x0, y0), (x1 - 1, y0)], roof[-1])
    s.line([(x0, y1 - 1), (x1 - 1, y1 - 1)], eave)


def front_wall(s, box, wall, window, glow=None):
    """The face of a building below its roof (the view leans a little, as
    in the top-down games of the day): riveted sheet with lit windows."""
    x0, y0, x1, y1 = box
    banded_shade(s, box, wall, lambda x, y: 0.55 - 0.4 * (y - y0) / (y1 - y0), soft=0.4)
    for x in range(x0 + 5, x1 - 6, 12):
        s.rect((x, y0 + 3, x + 5, y1 - 3), window[0])
        if glow is not None:
            banded_shade(s, (x + 1, y0 + 4, x + 5, y1 - 3), glow, lambda px, py, y=y0: 0.9 - 0.6 * (py - y) / 10,
                         soft=0.5)


def chimney(s, cx, cy, r, brick, out):
    """A round stack seen from above, its sooty mouth open to the sky."""
    banded_ellipse_shade(s, (cx - r, cy - r, cx + r, cy + r), brick, light=(-0.5, -0.5), lo=0.1, soft=0.3)
    s.draw.ellipse((cx - r, cy - r, cx + r, cy + r), outline=out)
    s.ellipse((cx - r + 3, cy - r + 3, cx + r - 3, cy + r - 3), out)


def smoke_plume(s, x, y, puffs, smoke, drift=(7, -3)):
    """Smoke rolling off a stack in round puffs that grow and thin as they
    drift: each a lit ball with a ragged, dithered fringe over the roofs."""
    for j in range(puffs):
        r = 3.5 + j * 2.0
        px, py = x + drift[0] * j, y + drift[1] * j
        core = 0.75 - 0.1 * j

        def inside(qx, qy, px=px, py=py, r=r, core=core):
            d = math.hypot(qx + 0.5 - px, qy + 0.5 - py) / r
            return d <= core or (d <= 1 and threshold(qx, qy) > (d - core) / (1 - core))
        banded_shade(s, (int(px - r), int(py - r), int(px + r) + 1, int(py + r) + 1), smoke,
                     lambda qx, qy, px=px, py=py, r=r, j=j: 1.0 - 0.45 * math.hypot(qx - px + r * 0.4, qy - py + r * 0.4) / r
                     - 0.12 * j, inside, 0.4)


def gear(s, cx, cy, r, teeth, ramp, out, phase=0.0, spokes=True):
    """A gear lying in its pit, seen from above: teeth, a rim, spokes (or a
    solid web on a small one) and a boss, lit from the upper left."""
    f = BandedFigure(s, light=(-0.5, -0.6, 0.62), soft=0.35)
    for k in range(teeth):
        a = phase + k / teeth * math.tau
        f.capsule((cx + math.cos(a) * (r - 2), cy + math.sin(a) * (r - 2)),
                  (cx + math.cos(a) * (r + 1.5), cy + math.sin(a) * (r + 1.5)), 2.0, 1.8, ramp, lo=0.1, hi=0.8)
    f.ellipsoid(cx, cy, r, r, ramp, gloss=0.5, lo=0.1, hi=0.85,
                mask=lambda x, y: not spokes or (x + 0.5 - cx) ** 2 + (y + 0.5 - cy) ** 2 >= (r - 4) ** 2)
    if not spokes:
        f.ellipsoid(cx, cy, r - 3, r - 3, ramp, lo=0.0, hi=0.45)
    for k in range(4 if spokes else 0):
        a = phase + k / 4 * math.tau + 0.4
        f.capsule((cx, cy), (cx + math.cos(a) * (r - 3), cy + math.sin(a) * (r - 3)), 1.6, 1.4, ramp, gloss=0.4)
    f.ellipsoid(cx, cy, 4, 4, ramp, gloss=1.0)
    f.paint(out)


def pipe(s, points, ramp, out, width=3):
    """A steam pipe along the street: a lit cylinder with a flange at each bend."""
    f = BandedFigure(s, light=(-0.4, -0.8, 0.45), soft=0.0)
    for a, b in zip(points, points[1:]):
        f.capsule(a, b, width, width, ramp, gloss=0.6)
    for (x, y) in points[1:-1]:
        f.ellipsoid(x, y, width + 1.5, width + 1.5, ramp, gloss=0.7)
    f.paint(out)


def rails(s, y0, x0, x1, sleeper, rail):
    """A tram line across the street: sleepers under two bright rails."""
    for x in range(x0, x1, 5):
        s.rect((x, y0 - 1, x + 3, y0 + 9), sleeper)
    for y in (y0 + 1, y0 + 6):
        s.line([(x0, y), (x1 - 1, y)], rail[0])
        s.line([(x0, y - 1), (x1 - 1, y - 1)], rail[1])


def walker(s, x, y, kit, out, shadow, carry=None, u=1.4):
    """A companion seen from above and a little behind, feet at (x, y): a
    head and shoulders, a body foreshortened below them, what they carry."""
    skin, hair, coat, extra = kit
    f = BandedFigure(s, light=(-0.5, -0.7, 0.5), soft=0.0)
    for side in (-1, 1):
        f.capsule((x + side * 2 * u, y - 1 * u), (x + side * 2 * u, y - 4 * u), 1.3 * u, 1.3 * u, coat, hi=0.45)
    f.ellipsoid(x, y - 7 * u, 4.6 * u, 4.2 * u, coat, gloss=0.3)
    for side in (-1, 1):
        f.capsule((x + side * 4.5 * u, y - 9 * u), (x + side * 5 * u, y - 5 * u), 1.4 * u, 1.3 * u, coat)
        f.ellipsoid(x + side * 5 * u, y - 4.5 * u, 1.2 * u, 1.2 * u, skin)
    f.ellipsoid(x, y - 12 * u, 3.2 * u, 3.2 * u, skin)
    f.ellipsoid(x, y - 13 * u, 3.4 * u, 2.6 * u, hair, mask=lambda px, py: py < y - 12.4 * u)
    if carry == "hammer":
        f.capsule((x + 5 * u, y - 4 * u), (x + 7 * u, y - 12 * u), 0.7 * u, 0.7 * u, extra[0])
        f.capsule((x + 5 * u, y - 13 * u), (x + 9.5 * u, y - 11.5 * u), 1.5 * u, 1.5 * u, extra[1], gloss=0.8)
    elif carry == "flask":
        f.ellipsoid(x - 5.5 * u, y - 3.5 * u, 2.2 * u, 2.2 * u, extra, gloss=1.0)
        f.capsule((x - 5.5 * u, y - 5.5 * u), (x - 5.5 * u, y - 7.5 * u), 0.7 * u, 0.7 * u, extra)
    elif carry == "pike":
        f.capsule((x + 5 * u, y - 1 * u), (x + 7 * u, y - 18 * u), 0.6 * u, 0.6 * u, extra, gloss=0.6)
        f.capsule((x + 7 * u, y - 18 * u), (x + 7.4 * u, y - 21 * u), 1.0 * u, 0.3, extra, gloss=0.9)
    elif carry == "goggles":
        gy = int(y - 13.6 * u)
        f.line([(x - 3 * u, gy), (x + 3 * u, gy)], extra[1])
        for gx in (x - 1.6 * u, x + 1.6 * u):
            f.pixel(gx, gy, extra[-1])
            f.pixel(gx + 1, gy, extra[2])
    s.shade((int(x - 5 * u), int(y - 1), int(x + 6 * u), int(y + 3)), [shadow], lambda px, py: 0,
            mask=lambda px, py: (px + py) % 2 == 0)
    f.paint(out)


def boilerman(s, x, y, iron, fire, out, shadow, smoke, u=1.3):
    """A boilerman of the foundry patrol from above: a riveted iron barrel
    with a firebox glowing in its chest, round shoulders, a domed helm with
    a lit slit and a stack smoking on its back."""
    f = BandedFigure(s, light=(-0.5, -0.7, 0.5), soft=0.3)
    s.shade((int(x - 7 * u), int(y - 2), int(x + 9 * u), int(y + 4)), [shadow], lambda px, py: 0,
            mask=lambda px, py: (px + py) % 2 == 0)
    for side in (-1, 1):
        f.capsule((x + side * 3 * u, y - 1 * u), (x + side * 3 * u, y - 5 * u), 2.0 * u, 2.0 * u, iron, hi=0.5)
    f.ellipsoid(x, y - 10 * u, 7 * u, 6 * u, iron, gloss=0.8)
    for side in (-1, 1):
        f.ellipsoid(x + side * 7.5 * u, y - 13 * u, 3.2 * u, 3 * u, iron, gloss=0.9)
        f.capsule((x + side * 8.5 * u, y - 12 * u), (x + side * 9 * u, y - 6 * u), 2.0 * u, 1.8 * u, iron, gloss=0.5)
        f.ellipsoid(x + side * 9 * u, y - 5 * u, 2.2 * u, 2.0 * u, iron, gloss=0.9)
    f.slab([(x - 3 * u, y - 8 * u), (x + 3 * u, y - 8 * u), (x + 3 * u, y - 4.5 * u), (x - 3 * u, y - 4.5 * u)], fire,
           bulge=0.3, ambient=0.8)
    f.line([(x - 3 * u, y - 6.5 * u), (x + 3 * u, y - 6.5 * u)], iron[1])
    for rx in (-5, 5):                                                # rivets round the barrel
        f.pixel(x + rx * u, y - 10 * u, iron[-1])
        f.pixel(x + rx * u, y - 7 * u, iron[-1])
    f.capsule((x + 4 * u, y - 16 * u), (x + 4 * u, y - 21 * u), 1.8 * u, 1.6 * u, iron, gloss=0.6)
    f.ellipsoid(x, y - 17 * u, 4 * u, 3.6 * u, iron, gloss=1.0)
    f.line([(x - 2 * u, y - 16 * u), (x + 2 * u, y - 16 * u)], fire[-1])
    f.paint(out)
    smoke_plume(s, x + 4 * u, y - 23 * u, 3, smoke, drift=(4, -3))


def trade_icon(s, x, y, trade, ramps, out):
    """A companion's trade as a small picture: a smith's hammer, an
    alchemist's flask, a soldier's pike."""
    f = BandedFigure(s, light=(-0.5, -0.7, 0.5), soft=0.0)
    wood, metal, glass = ramps
    if trade == "smith":
        f.capsule((x + 3, y + 10), (x + 7, y + 3), 0.9, 0.9, wood)
        f.capsule((x + 3, y + 2), (x + 10, y + 5), 1.8, 1.8, metal, gloss=0.8)
    elif trade == "alchemy":
        f.ellipsoid(x + 5.5, y + 7, 4, 3.6, glass, gloss=1.0)
        f.capsule((x + 5.5, y + 4), (x + 5.5, y + 1), 1.2, 1.2, glass)
        f.pixel(x + 5, y, wood[1])
    else:
        f.capsule((x + 2, y + 10), (x + 8, y + 2), 0.7, 0.7, wood)
        f.capsule((x + 8, y + 2), (x + 10, y), 1.4, 0.3, metal, gloss=0.9)
    f.paint(out)


def gear_gauge(s, cx, cy, brass, red, grey, text, fraction):
    """The hero's health as a gear: teeth round a rim, the life a red arc."""
    for k in range(10):
        a = k / 10 * math.tau
        gx, gy = int(cx + math.cos(a) * 26), int(cy + math.sin(a) * 26)
        s.rect((gx - 3, gy - 3, gx + 4, gy + 4), brass[2], outline=brass[0])
    banded_ellipse_shade(s, (cx - 25, cy - 25, cx + 25, cy + 25), brass, soft=0.3)
    s.draw.ellipse((cx - 25, cy - 25, cx + 25, cy + 25), outline=brass[0])
    s.ellipse((cx - 20, cy - 20, cx + 20, cy + 20), brass[0])
    s.draw.pieslice((cx - 20, cy - 20, cx + 20, cy + 20), -90, -90 + int(360 * fraction), fill=red)
    s.ellipse((cx - 11, cy - 11, cx + 11, cy + 11), grey[5], outline=brass[0])
    s.small(cx - 6, cy - 3, "HP", text)


@scene(34)
def kingdom_of_rust(s):
    out = s.colour((3, 2, 1))
    iron = s.ramp((14, 12, 11), (26, 23, 20), (38, 34, 30), n=5)
    seam = s.colour((7, 6, 5))
    rust = s.ramp((17, 12, 9), (26, 13, 6), (36, 17, 7), n=3)
    roof = s.ramp((14, 5, 2), (32, 13, 5), (48, 24, 9), (58, 38, 18), n=6)
    glow = s.ramp((40, 12, 0), (62, 34, 4), (63, 58, 28), n=5)
    smoke = s.ramp((22, 20, 20), (36, 34, 33), (50, 48, 46), n=3)
    rivet = smoke[2]
    brass = s.ramp((18, 11, 3), (38, 26, 8), (56, 42, 14), (63, 56, 30), n=5)
    steel = s.ramp((6, 7, 8), (20, 22, 25), (38, 40, 44), (56, 58, 60), n=6)
    shadow = s.colour((5, 4, 3))
    wall = [seam] + iron[:3]                  # the buildings are of the street's own iron
    brick = roof[:4]
    pipes = brass
    grey = greys(s, (4, 1, -2))
    text = s.colour((62, 54, 36))
    red = s.colour((56, 8, 6))

    iron_street(s, iron, rust, seam, rivet)
    rails(s, 62, 0, MAP_W, seam, [steel[3], steel[5]])
    # the foundry along the top: its roof, its face, the great gate open on the fire
    corrugated_roof(s, (0, 0, MAP_W, 26), roof, seam)
    front_wall(s, (0, 26, 92, 44), wall, [seam], glow)
    front_wall(s, (144, 26, MAP_W, 44), wall, [seam], glow)
    s.rect((92, 26, 144, 44), seam)
    banded_shade(s, (94, 28, 142, 44), glow, lambda x, y: 0.95 - 0.5 * abs(x - 118) / 24 - 0.3 * (44 - y) / 16,
                 soft=0.5)
    for x in (92, 140):                                              # the gate's leaves, swung open
        s.rect((x, 26, x + 4, 48), steel[1], outline=out)
        s.line([(x + 1, 27), (x + 1, 46)], steel[3])
    # the firelight spilling out over the plates
    for y in range(44, 60):
        for x in range(96 - (y - 44), 140 + (y - 44)):
            spread = 1 - (y - 44) / 16 - abs(x - 118) / (40 + (y - 44) * 2)
            if spread > threshold(x, y):
                s.put(x, y, banded_level(s, glow, x, y, 0.15 + 0.35 * spread, 0.6))
    for cx in (26, 62, 176, 212):
        chimney(s, cx, 12, 8, brick, out)
    smoke_plume(s, 28, 10, 5, smoke, drift=(9, -1))
    smoke_plume(s, 178, 10, 5, smoke, drift=(9, -1))
    # a workshop on the right, on the far side of the tram line
    corrugated_roof(s, (170, 76, MAP_W, 122), roof, seam, light=-0.05)
    s.rect((190, 88, 214, 104), steel[1], outline=out)                # its skylight
    for x in range(192, 214, 4):
        s.rect((x, 90, x + 2, 103), steel[4])
    front_wall(s, (170, 122, MAP_W, 136), wall, [seam], glow)
    chimney(s, 180, 84, 5, brick, out)
    smoke_plume(s, 182, 80, 3, smoke, drift=(6, -4))
    # the machines of the street: the great gear turning in its pit, the steam main
    s.ellipse((10, 80, 74, 144), seam)
    banded_ellipse_shade(s, (12, 82, 72, 142), iron[:3], light=(0.4, 0.4), lo=0.0, hi=0.6, soft=0.3)
    gear(s, 42, 112, 24, 12, brass, out, phase=0.12)
    gear(s, 68, 86, 10, 9, steel, out, phase=0.3, spokes=False)
    pipe(s, [(0, 74), (96, 74), (96, 150)], pipes, out)
    for y in (86, 110, 134):                                          # its brackets
        s.rect((93, y, 100, y + 2), seam)
    s.rect((136, 96, 156, 106), seam)                                 # a steam vent grille, breathing
    for x in range(138, 156, 3):
        s.line([(x, 97), (x, 105)], steel[2])
    smoke_plume(s, 146, 96, 4, smoke, drift=(3, -4))
    # the patrol out of the gate, and the apprentice's party meeting it
    boilerman(s, 106, 64, steel, glow, out, shadow, smoke)
    boilerman(s, 132, 58, steel, glow, out, shadow, smoke)
    skin = s.ramp((22, 12, 8), (44, 28, 18), (60, 46, 34), n=3)
    hair = s.ramp((8, 4, 2), (24, 12, 4), (40, 22, 8), n=3)
    apron = s.ramp((10, 14, 16), (22, 30, 34), (36, 46, 48), n=3)
    leather = s.ramp((12, 6, 3), (30, 18, 8), (46, 30, 14), n=4)
    robe = s.ramp((6, 14, 6), (14, 30, 12), (28, 46, 22), n=3)
    coat = s.ramp((22, 4, 4), (40, 10, 8), (54, 24, 16), n=3)
    potion = s.ramp((8, 30, 4), (24, 56, 10), (52, 63, 36), n=3)
    walker(s, 122, 106, (skin, hair, apron, brass), out, shadow, carry="goggles")     # Tamsin, the apprentice
    walker(s, 104, 120, (skin, hair, leather, (pipes, steel)), out, shadow, carry="hammer")
    walker(s, 142, 120, (skin, brass, robe, potion), out, shadow, carry="flask")
    walker(s, 122, 138, (skin, hair, coat, steel), out, shadow, carry="pike")

    # the character sheet
    s.panel((MAP_W, 0, W, H), grey)
    s.text(242, 5, "TAMSIN", text)
    s.small(242, 15, "ENGINEER", brass[3])
    gear_gauge(s, 278, 52, brass, red, grey, text, 0.7)
    for i, (key, value) in enumerate([("LEVEL", "4"), ("WIT", "9"), ("GRIT", "12"), ("COIN", "48")]):
        s.small(242, 88 + i * 11, key, text)
        s.small(312 - len(value) * 7, 88 + i * 11, value, brass[3])
    s.rect((240, 133, 316, 134), grey[1])
    for i, (name, trade) in enumerate([("BRAM", "smith"), ("OLWEN", "alchemy"),
                                       ("CARR", "soldier")]):
        y = 138 + i * 20
        s.panel((240, y, 316, y + 19), grey, inset=True)
        s.rect((243, y + 3, 256, y + 16), grey[2])
        trade_icon(s, 244, y + 4, trade, (leather, steel, potion), out)
        s.small(260, y + 3, name, text)
        s.small(260, y + 11, trade.upper(), grey[7])
    s.rect((0, MAP_H, MAP_W, H), grey[0])
    s.text(6, 156, "The foundry gates groan open.", text)
    s.text(6, 168, "A patrol of boilermen nears.", text)
    s.text(6, 184, "FIGHT   FLEE   BRIBE", brass[3])
