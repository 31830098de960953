# SPDX-License-Identifier: MIT
"""Drawing kit for the issue's screen shots: 320x200 indexed pictures in the
manner of VGA games, each with its own palette of colour ramps. Ordered
dithering between ramp steps, pixel text in an 8x8 VGA font and the 6x6
glyph font, bevelled HUD panels, bars, figures and landscape pieces."""
import math
import random

from PIL import Image, ImageDraw

# tools/art, where the shared dither and font readers live, is on the path:
# shots_generate.py puts it there.
from dither import threshold
from font_sources import ISSUE, glyph_font2, read_psf

FONT8 = "/usr/share/consolefonts/CyrSlav-VGA8.psf.gz"

W, H = 320, 200


def _read_font8():
    width, height, glyphs, _ = read_psf(FONT8)
    if width != 8 or len(glyphs) < 256:
        raise SystemExit(FONT8 + ": not an 8-pixel font of 256 glyphs")
    return height, glyphs


FONT8_HEIGHT, FONT8_GLYPHS = _read_font8()
GLYPH6 = glyph_font2()


class Shot:
    """One picture: an indexed image, its palette and a drawing context."""

    def __init__(self, seed):
        self.img = Image.new("P", (W, H), 0)
        self.draw = ImageDraw.Draw(self.img)
        self.px = self.img.load()
        self.pal = [(0, 0, 0)] * 256
        self.next = 1
        self.rng = random.Random(seed)
        self.black = 0

    # ---- palette ------------------------------------------------------
    def colour(self, rgb):
        """One 6-bit colour; returns its index."""
        index = self.next
        self.pal[index] = tuple(max(0, min(63, int(round(c)))) for c in rgb)
        self.next += 1
        assert self.next <= 256, "palette full"
        return index

    def ramp(self, *stops, n=8):
        """A ramp through 6-bit colour stops, n entries: a list of indices."""
        out = []
        for i in range(n):
            t = i / (n - 1) * (len(stops) - 1)
            k = min(int(t), len(stops) - 2)
            f = t - k
            a, b = stops[k], stops[k + 1]
            out.append(self.colour([a[j] + (b[j] - a[j]) * f for j in range(3)]))
        return out

    # ---- pixels -------------------------------------------------------
    def put(self, x, y, c):
        if 0 <= x < W and 0 <= y < H:
            self.px[x, y] = c

    def get(self, x, y):
        return self.px[x, y]

    def level(self, ramp, x, y, value):
        """value 0..1 along a ramp, dithered."""
        v = max(0.0, min(1.0, value)) * (len(ramp) - 1)
        base = int(v)
        if base < len(ramp) - 1 and v - base > threshold(x, y):
            base += 1
        return ramp[base]

    def shade(self, box, ramp, fn, mask=None):
        """Fills box (x0, y0, x1, y1 exclusive) with fn(x, y) -> 0..1."""
        x0, y0, x1, y1 = (max(0, box[0]), max(0, box[1]), min(W, box[2]), min(H, box[3]))
        for y in range(y0, y1):
            for x in range(x0, x1):
                if mask is None or mask(x, y):
                    self.px[x, y] = self.level(ramp, x, y, fn(x, y))

    def vgrad(self, box, ramp, top=0.0, bottom=1.0):
        y0, y1 = box[1], box[3]
        span = max(1, y1 - y0 - 1)
        self.shade(box, ramp, lambda x, y: top + (bottom - top) * (y - y0) / span)

    def hgrad(self, box, ramp, left=0.0, right=1.0):
        x0, x1 = box[0], box[2]
        span = max(1, x1 - x0 - 1)
        self.shade(box, ramp, lambda x, y: left + (right - left) * (x - x0) / span)

    def noise(self, box, ramp, base=0.5, amp=0.25, mask=None, grain=1):
        rng = self.rng
        cache = {}

        def fn(x, y):
            key = (x // grain, y // grain)
            if key not in cache:
                cache[key] = base + (rng.random() - 0.5) * 2 * amp
            return cache[key]
        self.shade(box, ramp, fn, mask)

    def poly_mask(self, points):
        """A polygon as a test function and its box."""
        mask = Image.new("1", (W, H), 0)
        ImageDraw.Draw(mask).polygon(points, fill=1)
        m = mask.load()
        xs = [p[0] for p in points]
        ys = [p[1] for p in points]
        box = (int(min(xs)), int(min(ys)), int(max(xs)) + 1, int(max(ys)) + 1)
        return (lambda x, y: m[x, y]), box

    def poly_shade(self, points, ramp, fn):
        mask, box = self.poly_mask(points)
        self.shade(box, ramp, fn, mask)

    def ellipse_shade(self, box, ramp, light=(-0.4, -0.4), lo=0.15, hi=1.0):
        """A lit ball or dome: brighter towards the light direction."""
        cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
        rx, ry = max(1, (box[2] - box[0]) / 2), max(1, (box[3] - box[1]) / 2)

        def inside(x, y):
            return ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1

        def fn(x, y):
            dx, dy = (x - cx) / rx, (y - cy) / ry
            d = math.hypot(dx - light[0], dy - light[1])
            return hi - (hi - lo) * min(1, d / 1.6)
        self.shade((int(box[0]), int(box[1]), int(box[2]) + 1, int(box[3]) + 1), ramp, fn, inside)

    def rect(self, box, c, outline=None):
        x0, y0, x1, y1 = box
        self.draw.rectangle((x0, y0, x1 - 1, y1 - 1), fill=c, outline=outline)

    def line(self, points, c, width=1):
        self.draw.line(points, fill=c, width=width)

    def poly(self, points, c, outline=None):
        self.draw.polygon(points, fill=c, outline=outline)

    def ellipse(self, box, c, outline=None):
        self.draw.ellipse(box, fill=c, outline=outline)

    # ---- text ---------------------------------------------------------
    def text(self, x, y, s, c, shadow=None, scale=1):
        """8x8 VGA text; returns the width."""
        if shadow is not None:
            self.text(x + 1, y + 1, s, shadow, None, scale)
        for i, ch in enumerate(s.encode("cp437")):
            glyph = FONT8_GLYPHS[ch]
            for gy in range(min(8, FONT8_HEIGHT)):
                bits = glyph[gy]
                for gx in range(8):
                    if bits & (0x80 >> gx):
                        for sy in range(scale):
                            for sx in range(scale):
                                self.put(x + (i * 8 + gx) * scale + sx, y + gy * scale + sy, c)
        return len(s) * 8 * scale

    def small(self, x, y, s, c, shadow=None):
        """6x6 glyph text (upper case); returns the width."""
        if shadow is not None:
            self.small(x + 1, y + 1, s, shadow)
        cx = x
        for ch in s:
            rows = GLYPH6.get(ch.upper(), GLYPH6.get(" "))
            for gy, row in enumerate(rows):
                for gx, on in enumerate(row):
                    if on:
                        self.put(cx + gx, y + gy, c)
            cx += 7
        return cx - x - 1

    # ---- interface pieces ---------------------------------------------
    def panel(self, box, grey, inset=False):
        """A bevelled panel in a grey ramp (dark .. light)."""
        x0, y0, x1, y1 = box
        mid = grey[len(grey) // 2]
        hi, lo = (grey[1], grey[-1]) if inset else (grey[-1], grey[1])
        self.rect(box, mid)
        self.line([(x0, y1 - 1), (x0, y0), (x1 - 1, y0)], hi)
        self.line([(x0 + 1, y1 - 1), (x1 - 1, y1 - 1), (x1 - 1, y0 + 1)], lo)
        self.put(x0, y1 - 1, grey[0])

    def bar(self, box, fraction, fill_ramp, back):
        x0, y0, x1, y1 = box
        self.rect(box, back)
        fx = x0 + 1 + int((x1 - x0 - 2) * max(0, min(1, fraction)))
        if fx > x0 + 1:
            self.vgrad((x0 + 1, y0 + 1, fx, y1 - 1), fill_ramp, 1.0, 0.3)

    def gauge(self, cx, cy, r, face, rim, needle, value, ticks=8):
        """A round dial, value 0..1 over 270 degrees."""
        self.ellipse((cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1), rim)
        self.ellipse((cx - r, cy - r, cx + r, cy + r), face)
        for i in range(ticks + 1):
            a = math.radians(225 - 270 * i / ticks)
            self.line([(cx + math.cos(a) * (r - 3), cy - math.sin(a) * (r - 3)),
                       (cx + math.cos(a) * (r - 1), cy - math.sin(a) * (r - 1))], rim)
        a = math.radians(225 - 270 * value)
        self.line([(cx, cy), (cx + math.cos(a) * (r - 3), cy - math.sin(a) * (r - 3))], needle)
        self.put(cx, cy, rim)

    def sprite(self, x, y, rows, colours, scale=1, flip=False):
        """ASCII sprite: each character a key of colours; '.' and ' ' clear."""
        for gy, row in enumerate(rows):
            if flip:
                row = row[::-1]
            for gx, ch in enumerate(row):
                if ch in colours:
                    for sy in range(scale):
                        for sx in range(scale):
                            self.put(x + gx * scale + sx, y + gy * scale + sy, colours[ch])

    # ---- scenery ------------------------------------------------------
    def ridge(self, base, amp, seed_roughness=0.55, start=0, end=W):
        """A midpoint-displacement skyline: heights per column."""
        n = 1
        while n < (end - start):
            n *= 2
        pts = [0.0] * (n + 1)
        pts[0] = self.rng.uniform(-1, 1)
        pts[n] = self.rng.uniform(-1, 1)
        step, scale = n, 1.0
        while step > 1:
            half = step // 2
            for i in range(half, n, step):
                pts[i] = (pts[i - half] + pts[i + half]) / 2 + self.rng.uniform(-1, 1) * scale
            step = half
            scale *= seed_roughness
        return [base - amp * pts[i] for i in range(end - start)]

    def mountains(self, base, amp, ramp, rough=0.55, snow=None, light=0.6, bottom=None):
        heights = self.ridge(base, amp, rough)
        bottom = H if bottom is None else bottom
        for x in range(W):
            top = int(heights[x])
            slope = heights[min(W - 1, x + 1)] - heights[max(0, x - 1)]
            for y in range(max(0, top), bottom):
                depth = (y - top) / max(1, bottom - top)
                v = light - slope * 0.12 - depth * 0.4
                if snow is not None and y < top + 6 and top < base - amp * 0.3:
                    self.px[x, y] = self.level(snow, x, y, 0.5 - slope * 0.2)
                else:
                    self.px[x, y] = self.level(ramp, x, y, v)
        return heights

    def stars(self, box, colours, count):
        for _ in range(count):
            x = self.rng.randrange(box[0], box[2])
            y = self.rng.randrange(box[1], box[3])
            self.put(x, y, self.rng.choice(colours))

    def person(self, x, y, h, skin, body, legs, hair=None, facing=1, arm=None, hat=None):
        """A small standing figure, feet at (x, y), h pixels tall."""
        head = max(2, h // 6)
        torso_top = y - h + head * 2
        hip = y - h * 45 // 100
        self.rect((x - 1 - h // 12, hip, x, y), legs)
        self.rect((x + 1, hip, x + 2 + h // 12, y), legs)
        self.rect((x - h // 7, torso_top, x + h // 7 + 1, hip + 1), body)
        self.ellipse((x - head // 2 - 1, y - h, x + head // 2 + 1, y - h + head * 2 - 1), skin)
        if hair is not None:
            self.rect((x - head // 2 - 1, y - h, x + head // 2 + 2, y - h + max(1, head // 2)), hair)
        if hat is not None:
            self.rect((x - head // 2 - 2, y - h - 1, x + head // 2 + 3, y - h + 1), hat)
            self.rect((x - head // 2, y - h - max(2, head), x + head // 2 + 1, y - h), hat)
        ax = x + facing * (h // 7 + 1)
        self.line([(ax, torso_top + 1), (ax + facing * (h // 10), hip - 1 if arm is None else arm)], body, 2)
        self.put(x + facing * (head // 2), y - h + head, 0)

    def tree(self, x, y, h, trunk, leaves):
        self.rect((x - 1, y - h // 2, x + 2, y), trunk)
        r = h // 3
        for dx, dy, rr in ((0, -h + r, r), (-r // 2, -h // 2 - r // 3, r * 3 // 4), (r // 2, -h // 2 - r // 3, r * 3 // 4)):
            self.ellipse_shade((x + dx - rr, y + dy - rr, x + dx + rr, y + dy + rr), leaves)

    def pine(self, x, y, h, trunk, needles):
        self.rect((x, y - h // 5, x + 2, y), trunk)
        for i in range(3):
            top = y - h + i * h // 4
            wdt = h // 5 + i * h // 8
            self.poly_shade([(x + 1, top), (x + 1 - wdt, top + h // 3 + 2), (x + 1 + wdt, top + h // 3 + 2)],
                            needles, lambda px, py, x=x, w=wdt: 0.75 - (px - x + w) / (2 * w + 1) * 0.6)

    def save(self, path):
        self.img.putpalette([min(255, 4 * c) for entry in self.pal for c in entry])
        self.img.save(path, optimize=False)


class Figure:
    """A sprite painted off screen from lit volumes, then outlined and laid
    on a shot: limbs as tapered capsules, heads and bodies as ellipsoids and
    shaded polygons, each lit from one side through its own colour ramp
    (ordered dither between the steps, a highlight where the surface faces
    the light), with a one-pixel dark outline round the whole sprite, as
    the sprite artists of the day drew them."""

    def __init__(self, shot, light=(-0.55, -0.65, 0.52)):
        self.shot = shot
        n = math.sqrt(sum(c * c for c in light))
        self.light = tuple(c / n for c in light)
        self.px = {}

    def _lit(self, nx, ny, nz, ambient=0.18, gloss=0.0):
        lx, ly, lz = self.light
        d = max(0.0, nx * lx + ny * ly + nz * lz)
        v = ambient + (1 - ambient) * d
        if gloss:
            # a highlight: the reflection of the light near the viewer's line
            rz = 2 * d * nz - lz
            v += gloss * max(0.0, rz) ** 12
        return min(1.0, v)

    def put(self, x, y, ramp, v):
        x, y = int(x), int(y)
        if 0 <= x < W and 0 <= y < H:
            self.px[(x, y)] = self.shot.level(ramp, x, y, v)

    def capsule(self, p0, p1, r0, r1, ramp, ambient=0.18, gloss=0.0, lo=0.0, hi=1.0):
        (x0, y0), (x1, y1) = p0, p1
        dx, dy = x1 - x0, y1 - y0
        length2 = max(1e-6, dx * dx + dy * dy)
        rmax = max(r0, r1)
        for y in range(int(min(y0, y1) - rmax) - 1, int(max(y0, y1) + rmax) + 2):
            for x in range(int(min(x0, x1) - rmax) - 1, int(max(x0, x1) + rmax) + 2):
                px, py = x + 0.5, y + 0.5
                t = max(0.0, min(1.0, ((px - x0) * dx + (py - y0) * dy) / length2))
                cx, cy = x0 + dx * t, y0 + dy * t
                r = r0 + (r1 - r0) * t
                ex, ey = px - cx, py - cy
                d2 = ex * ex + ey * ey
                if d2 > r * r:
                    continue
                nz = math.sqrt(max(0.0, 1 - d2 / (r * r)))
                v = self._lit(ex / r, ey / r, nz, ambient, gloss)
                self.put(x, y, ramp, lo + (hi - lo) * v)

    def ellipsoid(self, cx, cy, rx, ry, ramp, ambient=0.18, gloss=0.0, lo=0.0, hi=1.0, mask=None):
        for y in range(int(cy - ry) - 1, int(cy + ry) + 2):
            for x in range(int(cx - rx) - 1, int(cx + rx) + 2):
                u, v = (x + 0.5 - cx) / rx, (y + 0.5 - cy) / ry
                d2 = u * u + v * v
                if d2 > 1 or (mask is not None and not mask(x, y)):
                    continue
                nz = math.sqrt(1 - d2)
                self.put(x, y, ramp, lo + (hi - lo) * self._lit(u, v, nz, ambient, gloss))

    def slab(self, points, ramp, bulge=0.6, ambient=0.18, gloss=0.0, lo=0.0, hi=1.0, fn=None):
        """A polygon shaded as a rounded body: brighter towards its lit side,
        rolling off at its left and right edges; fn(x, y) adds folds."""
        mask, box = self.shot.poly_mask(points)
        x0, x1 = box[0], box[2]
        for y in range(box[1], box[3]):
            row = [x for x in range(x0, x1) if 0 <= x < W and 0 <= y < H and mask(x, y)]
            if not row:
                continue
            left, right = row[0], row[-1]
            mid, half = (left + right) / 2, max(1.0, (right - left) / 2 + 0.5)
            for x in row:
                u = (x + 0.5 - mid) / half * bulge
                nz = math.sqrt(max(0.0, 1 - u * u))
                v = self._lit(u, -0.15, nz, ambient, gloss)
                if fn is not None:
                    v += fn(x, y)
                self.put(x, y, ramp, lo + (hi - lo) * max(0.0, min(1.0, v)))

    def pixel(self, x, y, index):
        if 0 <= x < W and 0 <= y < H:
            self.px[(int(x), int(y))] = index

    def line(self, points, index):
        for (ax, ay), (bx, by) in zip(points, points[1:]):
            steps = int(max(abs(bx - ax), abs(by - ay))) + 1
            for k in range(steps + 1):
                t = k / steps
                self.pixel(round(ax + (bx - ax) * t), round(ay + (by - ay) * t), index)

    def paint(self, outline=None, shadow=None, shadow_offset=(0, 0)):
        """Lays the sprite on the shot: a dark outline round it (and where
        given, a dithered cast shadow), then the pixels."""
        s = self.shot
        if shadow is not None:
            sx, sy = shadow_offset
            for (x, y) in self.px:
                if (x + y) % 2 == 0:
                    s.put(x + sx, y + sy, shadow)
        if outline is not None:
            for (x, y) in self.px:
                for ox, oy in ((1, 0), (-1, 0), (0, 1), (0, -1)):
                    if (x + ox, y + oy) not in self.px:
                        s.put(x + ox, y + oy, outline)
        for (x, y), c in self.px.items():
            s.put(x, y, c)

    def relief(self, box, inside, height, ramp, ambient=0.18, gloss=0.0, lo=0.0, hi=1.0, depth=1.0, tone=None):
        """A surface drawn as a height field over a mask, lit through its
        normals: faces with their cheekbones and sockets, folds of cloth,
        carved stone. height(x, y) is in pixels, depth scales it; tone(x, y),
        where given, adds to the lit value (paint over the modelling)."""
        x0, y0, x1, y1 = (int(c) for c in box)
        for y in range(y0, y1):
            for x in range(x0, x1):
                if not inside(x, y):
                    continue
                gx = (height(x + 1, y) - height(x - 1, y)) * 0.5 * depth
                gy = (height(x, y + 1) - height(x, y - 1)) * 0.5 * depth
                n = math.sqrt(gx * gx + gy * gy + 1)
                v = self._lit(-gx / n, -gy / n, 1 / n, ambient, gloss)
                if tone is not None:
                    v += tone(x, y)
                self.put(x, y, ramp, lo + (hi - lo) * max(0.0, min(1.0, v)))

    def thin(self, keep):
        """Drops the sprite's pixels where keep(x, y) is false: a ghost or a
        veil of smoke dithered over what lies behind it."""
        for key in [k for k in self.px if not keep(*k)]:
            del self.px[key]


def banded_level(shot, ramp, x, y, value, soft=0.4):
    """value 0..1 along a ramp in flat bands, dithered only where one band
    meets the next (soft: the share of each step that is dithered), as
    artists banded their gradients to keep the picture small on disk."""
    v = max(0.0, min(1.0, value)) * (len(ramp) - 1)
    base = int(v)
    frac = v - base
    if base >= len(ramp) - 1:
        return ramp[-1]
    edge = (1 - soft) / 2
    if frac <= edge:
        return ramp[base]
    if frac >= 1 - edge:
        return ramp[base + 1]
    return ramp[base + 1] if (frac - edge) / soft > threshold(x, y) else ramp[base]


def banded_shade(shot, box, ramp, fn, mask=None, soft=0.4):
    """Fills box (x0, y0, x1, y1 exclusive) with fn(x, y) -> 0..1 in bands."""
    x0, y0, x1, y1 = (max(0, box[0]), max(0, box[1]), min(W, box[2]), min(H, box[3]))
    for y in range(y0, y1):
        for x in range(x0, x1):
            if mask is None or mask(x, y):
                shot.px[x, y] = banded_level(shot, ramp, x, y, fn(x, y), soft)


def banded_ellipse_shade(shot, box, ramp, light=(-0.4, -0.4), lo=0.15, hi=1.0, soft=0.3):
    """Shot.ellipse_shade's lit ball or dome, in flat bands of its ramp."""
    cx, cy = (box[0] + box[2]) / 2, (box[1] + box[3]) / 2
    rx, ry = max(1, (box[2] - box[0]) / 2), max(1, (box[3] - box[1]) / 2)

    def inside(x, y):
        return ((x + 0.5 - cx) / rx) ** 2 + ((y + 0.5 - cy) / ry) ** 2 <= 1

    def fn(x, y):
        d = math.hypot((x - cx) / rx - light[0], (y - cy) / ry - light[1])
        return hi - (hi - lo) * min(1, d / 1.6)
    banded_shade(shot, (int(box[0]), int(box[1]), int(box[2]) + 1, int(box[3]) + 1), ramp, fn, inside, soft)


class BandedFigure(Figure):
    """A Figure shaded in flat steps of its ramps (soft: the share of each
    step that is dithered into the next): small sprites read cleaner that
    way and cost less on disk than fully dithered ones."""

    def __init__(self, shot, light=(-0.55, -0.65, 0.52), soft=0.0):
        super().__init__(shot, light)
        self.soft = soft

    def put(self, x, y, ramp, v):
        x, y = int(x), int(y)
        if 0 <= x < W and 0 <= y < H:
            self.px[(x, y)] = banded_level(self.shot, ramp, x, y, v, self.soft)


class PartSprite:
    """A sprite built part by part: each part a BandedFigure of its own,
    with a dark line drawn where it crosses a part laid before it, so an arm
    reads in front of the chest as the sprite artists drew it; then one
    outline round the whole."""

    def __init__(self, shot, line, light, soft=0.3):
        self.shot, self.line, self.light, self.soft = shot, line, light, soft
        self.px = {}

    def part(self):
        return BandedFigure(self.shot, light=self.light, soft=self.soft)

    def lay(self, f):
        for (x, y) in f.px:
            for q in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if q not in f.px and q in self.px:
                    self.px[q] = self.line
        self.px.update(f.px)

    def paint(self, outline):
        for (x, y) in self.px:
            for q in ((x + 1, y), (x - 1, y), (x, y + 1), (x, y - 1)):
                if q not in self.px:
                    self.shot.put(q[0], q[1], outline)
        for (x, y), c in self.px.items():
            self.shot.put(x, y, c)
