#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Draws picture advert 1, issue/pictures/ADVERT1.png (320x200, its own
palette): the KRO world headquarters board "Cobalt Mirage".

The advert is animated by the magazine: entries 4..255 of its palette turn
one place per frame, entry 1 pulses from black to white, and the ticker
runs along rows 181..197 in colours 4..19. So the background is a tunnel
of rings in the turning entries, whose 252 colours are four rounds of one
cobalt-cyan-violet cycle with no dark colour in it: the ticker is drawn in
whichever of them come round, so every one keeps a brightness (luma) of
at least TICKER_LUMA and the text reads on black in every frame. The
lettering keeps to the still entries 0 (black), 2 (white) and 3 (deep
blue), and the phone number glows in the pulsing entry 1.

usage: tools/art/advert_cobalt_mirage.py [ISSUE_DIR]
"""
import math
import os
import sys

import lettering as L

W, H = 320, 200
BLACK, PULSE, WHITE, DEEP = 0, 1, 2, 3
FIRST_TURNING, TURNING = 4, 252
CYCLE = 63  # colours in one round of the cycle; four rounds fill 4..255
TICKER_LUMA = 0.6  # tools/content_check.py holds the picture to it


def cycle_colour(t):
    """t in 0..1 around the cycle: cobalt, cyan, ice, violet, back."""
    stops = [(0.0, (24, 44, 63)), (0.25, (14, 54, 63)), (0.45, (46, 62, 63)), (0.6, (42, 36, 63)),
             (0.8, (52, 32, 63)), (1.0, (24, 44, 63))]
    for (p0, c0), (p1, c1) in zip(stops, stops[1:]):
        if p0 <= t <= p1:
            f = (t - p0) / (p1 - p0)
            f = f * f * (3 - 2 * f)
            return tuple(round(c0[i] + (c1[i] - c0[i]) * f) for i in range(3))
    return stops[0][1]


def palette():
    p = [(0, 0, 0)] * 256
    p[WHITE] = (63, 63, 63)
    p[DEEP] = (2, 4, 22)
    for i in range(TURNING):
        p[FIRST_TURNING + i] = cycle_colour((i % CYCLE) / CYCLE)
        r, g, b = p[FIRST_TURNING + i]
        assert (0.299 * r + 0.587 * g + 0.114 * b) / 63 >= TICKER_LUMA, p[FIRST_TURNING + i]
    return p


def tunnel(canvas):
    """Rings around a point above the middle, two pixels each, twisted a
    little with the angle so they swirl as the palette turns."""
    cx, cy = 160, 84
    for y in range(H):
        for x in range(W):
            dx, dy = x - cx, (y - cy) * 1.25
            r = math.hypot(dx, dy)
            angle = math.atan2(dy, dx)
            ring = 400.0 / (r + 18.0) * 9.0 + angle * 63.0 / (2 * math.pi) * 2
            canvas.put(x, y, FIRST_TURNING + int(ring) % TURNING)


def panel(canvas, left, top, right, bottom):
    for y in range(top, bottom + 1):
        for x in range(left, right + 1):
            edge = x in (left, right) or y in (top, bottom)
            inner = x in (left + 2, right - 2) or y in (top + 2, bottom - 2)
            canvas.put(x, y, WHITE if edge else (DEEP if not inner else WHITE))


def main():
    issue = sys.argv[1] if len(sys.argv) > 1 else L.ISSUE
    canvas = L.Canvas(W, H)
    canvas.palette = palette()
    tunnel(canvas)
    font = L.bitmap_font(issue)

    name, nw, nh = L.ttf_mask("COBALT MIRAGE", "DejaVuSans-Bold.ttf", 32, tracking=1)
    top = 10
    left = L.centred(nw)
    canvas.stamp(L.shift(L.dilate(name, 2), 3, 3), left, top, BLACK)
    canvas.stamp(L.dilate(name, 2), left, top, DEEP)
    canvas.stamp(L.dilate(name, 1), left, top, WHITE)
    canvas.stamp(name, left, top, DEEP)

    sub, sw, _ = L.bitmap_text_mask("KRO WORLD HEADQUARTERS", font)
    canvas.stamp(L.dilate(sub, 1), L.centred(sw), top + nh + 6, BLACK)
    canvas.stamp(sub, L.centred(sw), top + nh + 6, WHITE)

    call, cw, _ = L.bitmap_text_mask("CALL NOW!", font)
    canvas.stamp(L.dilate(call, 1), L.centred(cw), 70, BLACK)
    canvas.stamp(call, L.centred(cw), 70, PULSE)

    panel(canvas, 28, 90, 291, 175)
    phone, pw, ph = L.ttf_mask("(404) 555-0142", "DejaVuSansMono-Bold.ttf", 20)
    canvas.stamp(L.shift(phone, 1, 1), L.centred(pw), 98, BLACK)
    canvas.stamp(phone, L.centred(pw), 98, WHITE)
    lines = ["4 NODES \u2219 14400 BPS \u2219 24 HRS", "2.1 GIGS \u2219 0-DAY UPLOADS", "SYSOP: QUASAR"]
    for i, text in enumerate(lines):
        mask, mw, _ = L.bitmap_text_mask(text, font)
        canvas.stamp(mask, L.centred(mw), 120 + i * 17, WHITE)
    canvas.save(os.path.join(issue, "pictures", "ADVERT1.png"))


if __name__ == "__main__":
    main()
