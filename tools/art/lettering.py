# SPDX-License-Identifier: MIT
"""Lettering and picture helpers shared by the issue's picture generators:
the magazine's own fonts (the 6x6 glyph font and the 8x16 bitmap font from
issue/fonts/), TrueType lettering as hard-edged masks (DejaVu from the
fonts-dejavu package), outlines, and saving indexed PNGs whose PLTE holds
6-bit values times 4."""
import os

from PIL import Image, ImageDraw, ImageFilter, ImageFont

# The shared ordered dither and the issue's fonts, under the names the
# generators use.
from dither import dither  # noqa: F401
from font_sources import ISSUE, bitmap_font, glyph_font2  # noqa: F401

DEJAVU = "/usr/share/fonts/truetype/dejavu/"


def cp437(text):
    return text.encode("cp437")


def bitmap_text_mask(text, font, scale_x=1, scale_y=1):
    """A set of (x, y) pixels of text in the 8x16 font."""
    pixels = set()
    for i, code in enumerate(cp437(text)):
        for gy, row in enumerate(font[code]):
            for gx, on in enumerate(row):
                if on:
                    for sy in range(scale_y):
                        for sx in range(scale_x):
                            pixels.add(((i * 8 + gx) * scale_x + sx, gy * scale_y + sy))
    return pixels, len(text) * 8 * scale_x, 16 * scale_y


def glyph2_text_mask(text, font, spacing=1):
    pixels = set()
    x = 0
    for c in text:
        rows = font.get(c.upper(), font[" "])
        for gy, row in enumerate(rows):
            for gx, on in enumerate(row):
                if on:
                    pixels.add((x + gx, gy))
        x += 6 + spacing
    return pixels, x - spacing, 6


def ttf_mask(text, face, size, tracking=0):
    """Hard-edged TrueType lettering: a set of pixels, width, height."""
    font = ImageFont.truetype(os.path.join(DEJAVU, face), size)
    widths = [font.getbbox(c)[2] for c in text]
    total = sum(widths) + tracking * (len(text) - 1) + 4
    ascent, descent = font.getmetrics()
    image = Image.new("1", (total, ascent + descent + 4), 0)
    draw = ImageDraw.Draw(image)
    draw.fontmode = "1"
    x = 2
    for c, w in zip(text, widths):
        draw.text((x, 2), c, font=font, fill=1)
        x += w + tracking
    box = image.getbbox()
    image = image.crop(box)
    pixels = {(x, y) for y in range(image.height) for x in range(image.width) if image.getpixel((x, y))}
    return pixels, image.width, image.height


def dilate(pixels, radius=1, round_corners=True):
    out = set()
    for (x, y) in pixels:
        for dy in range(-radius, radius + 1):
            for dx in range(-radius, radius + 1):
                if round_corners and radius > 1 and dx * dx + dy * dy > radius * radius + 1:
                    continue
                out.add((x + dx, y + dy))
    return out


def shift(pixels, dx, dy):
    return {(x + dx, y + dy) for (x, y) in pixels}


class Canvas:
    """An indexed picture with a 6-bit palette."""

    def __init__(self, width, height, fill=0):
        self.width, self.height = width, height
        self.pixels = [fill] * (width * height)
        self.palette = [(0, 0, 0)] * 256

    def put(self, x, y, index):
        if 0 <= x < self.width and 0 <= y < self.height:
            self.pixels[y * self.width + x] = index

    def get(self, x, y):
        return self.pixels[y * self.width + x]

    def stamp(self, pixels, left, top, colour):
        """colour: an index, or a function (x, y) -> index of screen position."""
        for (x, y) in pixels:
            sx, sy = left + x, top + y
            self.put(sx, sy, colour(sx, sy) if callable(colour) else colour)

    def save(self, path):
        image = Image.new("P", (self.width, self.height))
        image.putdata(self.pixels)
        image.putpalette([min(255, 4 * c) for entry in self.palette for c in entry])
        image.save(path, optimize=False)


def lettering(canvas, pixels, width, left, top, fill, outline=None, shadow=None, shadow_offset=(2, 2),
              outline_radius=1):
    """Shadow, outline, then the letters themselves."""
    if shadow is not None:
        canvas.stamp(shift(dilate(pixels, outline_radius) if outline is not None else pixels, *shadow_offset),
                     left, top, shadow)
    if outline is not None:
        canvas.stamp(dilate(pixels, outline_radius), left, top, outline)
    canvas.stamp(pixels, left, top, fill)


def centred(width, total=320):
    return (total - width) // 2
