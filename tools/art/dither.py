# SPDX-License-Identifier: MIT
"""The 4x4 ordered dither every picture generator shares: a fractional
level picks the upper of its two neighbours on that share of the pixels,
in the fixed Bayer pattern, so a ramp of a few colours shows no bands."""
import math

BAYER = [[0, 8, 2, 10], [12, 4, 14, 6], [3, 11, 1, 9], [15, 7, 13, 5]]


def threshold(x, y):
    """The pattern's threshold at a pixel, in 0..1."""
    return (BAYER[y & 3][x & 3] + 0.5) / 16


def dither(level, x, y):
    """A fractional level to an integer, ordered-dithered."""
    base = math.floor(level)
    return base + (1 if level - base > threshold(x, y) else 0)
