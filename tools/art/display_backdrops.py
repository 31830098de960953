#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Draws the two backdrop pictures as indexed PNGs carrying the main palette:
issue/pictures/MENUBACK.png, a dark-edged red glow brightest in the middle
(indices 0 and 132..255 only, so recolouring 130..255 recolours it), and
issue/pictures/PAGEBACK.png, soft dark blue diagonal streaks (indices 50..56,
within the 50..100 that recolouring the page backdrop recolours).

usage: tools/art/display_backdrops.py [ISSUE_DIR]
"""
import math
import os
import sys

from PIL import Image

from dither import dither as dithered

W, H = 320, 200

def read_palette(path):
    entries = []
    for line in open(path):
        line = line.split("#")[0].split()
        if line:
            entries.append(tuple(int(v) for v in line))
    assert len(entries) == 256, path
    return entries


def save(path, pixels, palette):
    image = Image.new("P", (W, H))
    image.putdata(pixels)
    image.putpalette([4 * c for entry in palette for c in entry])
    image.save(path, optimize=True)


def menu_backdrop():
    """Red brightness 0..61 (entry 132 + 2b has red b); the glow is an
    ellipse lit from the middle with soft rays turning around it and faint
    ripples, falling to black at the edges."""
    pixels = []
    cx, cy = (W - 1) / 2, (H - 1) / 2
    for y in range(H):
        for x in range(W):
            dx, dy = (x - cx) / (W / 2), (y - cy) / (H / 2)
            r = math.hypot(dx, dy)
            angle = math.atan2(dy * H, dx * W)
            glow = max(0.0, 1.0 - r / 1.32) ** 1.3
            rays = 0.5 + 0.5 * math.cos(12 * angle + 3.0 * r)
            ripple = 0.5 + 0.5 * math.cos(r * 26.0)
            light = glow * (0.80 + 0.14 * rays + 0.06 * ripple)
            # the frame: fade the outermost pixels to black
            edge = min(x, W - 1 - x, y, H - 1 - y)
            light *= min(1.0, edge / 10.0) ** 0.7
            b = min(61, max(0, dithered(61.0 * light, x, y)))
            pixels.append(0 if b == 0 else 132 + 2 * b + ((x ^ y) & 1))
    return pixels


def page_backdrop():
    """Blue entries 50..56 (blue 10..16) of the ramp 50..100: soft streaks
    running from lower left to upper right, each a gentle swell of light
    and shade, over a slow overall swell, fading darker towards the bottom
    rows where the score bars and buttons sit. It keeps to the darkest
    seventh of the ramp, so that text in every colour the options offer,
    the blue ones on the blue backdrop too, and the red score bars on the
    red backdrop stand out from it."""
    pixels = []
    period = 52.0
    for y in range(H):
        for x in range(W):
            u = x + y * 1.6                     # across the streaks
            phase = u / period + 0.15 * math.sin(u / 97.0)
            streak = 0.5 - 0.5 * math.cos(2 * math.pi * phase)   # soft, no hard edge
            streak = streak ** 1.5
            swell = 0.5 + 0.5 * math.sin((x - y * 0.5) / 140.0 + 1.0)
            foot = min(1.0, max(0.0, (y - 148) / 24.0))   # darker behind the bars
            level = (3.6 * streak + 1.6 * swell * streak + 0.8 * swell) * (1.0 - 0.55 * foot)
            pixels.append(50 + min(6, max(0, dithered(level, x, y))))
    return pixels


def main():
    issue = sys.argv[1] if len(sys.argv) > 1 else "issue"
    palette = read_palette(os.path.join(issue, "palettes", "MAIN.pal"))
    save(os.path.join(issue, "pictures", "MENUBACK.png"), menu_backdrop(), palette)
    save(os.path.join(issue, "pictures", "PAGEBACK.png"), page_backdrop(), palette)


if __name__ == "__main__":
    main()
