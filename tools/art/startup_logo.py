#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Draws the start-up logo screen: the KRO letters in CP437 half blocks with
a blue-to-cyan sheen and a shade-character shadow, the magazine's name and
the issue line under them. Writes issue/startup/LOGO.txt (the characters,
UTF-8), FORE.txt (foreground colours, hex digits) and BACK.txt (background
colours) for rows 1..13; the report is written from row 14 down.

usage: tools/art/startup_logo.py [ISSUE_DIR]
"""
import os
import sys

import issue_identity

COLUMNS, ROWS = 80, 13

# The letters on a grid of half-cell pixels: two pixel rows per text row.
# '#' is set; each letter is 16 pixel rows (8 text rows) high.
K = [
    "####      ####",
    "####     #### ",
    "####    ####  ",
    "####   ####   ",
    "####  ####    ",
    "#### ####     ",
    "########      ",
    "#######       ",
    "########      ",
    "#### ####     ",
    "####  ####    ",
    "####   ####   ",
    "####    ####  ",
    "####     #### ",
    "####      ####",
    "####       ###",
]
R = [
    "###########   ",
    "############  ",
    "####     #### ",
    "####      ####",
    "####      ####",
    "####      ####",
    "####     #### ",
    "############  ",
    "###########   ",
    "####   ####   ",
    "####    ####  ",
    "####    ####  ",
    "####     #### ",
    "####     #### ",
    "####      ####",
    "####      ####",
]
O = [
    "   ########   ",
    "  ##########  ",
    " ####    #### ",
    "####      ####",
    "####      ####",
    "####      ####",
    "####      ####",
    "####      ####",
    "####      ####",
    "####      ####",
    "####      ####",
    "####      ####",
    "####      ####",
    " ####    #### ",
    "  ##########  ",
    "   ########   ",
]

# Text colours: 1 blue, 3 cyan, 8 dark grey, 9 light blue, 11 light cyan,
# 15 white, 7 light grey.
SHEEN = [15, 11, 11, 3, 9, 9, 1, 1]  # per text row of the letters, top down


def put(grid, row, column, char, fore, back=0):
    if 0 <= row < ROWS and 0 <= column < COLUMNS:
        grid[row][column] = (char, fore, back)


def draw_letters(grid, top_row):
    letters = [K, R, O]
    gap = 4
    width = sum(len(l[0]) for l in letters) + gap * (len(letters) - 1)
    left = (COLUMNS - width) // 2
    pixels = set()
    x = left
    for letter in letters:
        for py, line in enumerate(letter):
            for px, c in enumerate(line):
                if c == "#":
                    pixels.add((x + px, py))
        x += len(letter[0]) + gap
    # The shadow: one column right and one text row down, in a shade character.
    for column in range(COLUMNS):
        for text_row in range(9):
            top = (column, text_row * 2) in pixels
            bottom = (column, text_row * 2 + 1) in pixels
            row = top_row + text_row
            if top or bottom:
                colour = SHEEN[min(text_row, len(SHEEN) - 1)]
                char = "█" if top and bottom else ("▀" if top else "▄")
                put(grid, row, column, char, colour)
            else:
                shadow = (column - 1, text_row * 2 - 2) in pixels or (column - 1, text_row * 2 - 1) in pixels
                if shadow:
                    put(grid, row, column, "░", 8)


def draw_rule(grid, row, text):
    """A centred line of text between shaded rules."""
    start = (COLUMNS - len(text)) // 2
    for column in range(COLUMNS):
        distance = min(abs(column - (start - 2)), abs(column - (start + len(text) + 1)))
        if column < start - 1 or column > start + len(text):
            char = "▓" if distance < 4 else ("▒" if distance < 10 else "░")
            put(grid, row, column, char, 9 if distance < 10 else 1)
    for i, c in enumerate(text):
        put(grid, row, start + i, c, 7)


def capital_words(grid, row, words, capital, rest):
    """Spaced-out words, each capital in its own colour."""
    text = "   ".join(words)
    column = (COLUMNS - len(text)) // 2
    for word in words:
        for i, c in enumerate(word):
            put(grid, row, column, c, capital if i == 0 else rest)
            column += 1
        column += 3


def main():
    issue = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..", "..", "issue")
    grid = [[(" ", 7, 0) for _ in range(COLUMNS)] for _ in range(ROWS)]
    draw_letters(grid, 1)
    capital_words(grid, 10, ["D I G I T A L", "R E L E A S E", "R E V I E W"], 15, 11)
    identity = issue_identity.read(issue)
    draw_rule(grid, 11, " Issue #%d \u2219 %s \u2219 Kro Programming Team " % (identity["number"], identity["month_year"]))
    folder = os.path.join(issue, "startup")
    os.makedirs(folder, exist_ok=True)
    hexdigits = "0123456789ABCDEF"
    with open(os.path.join(folder, "LOGO.txt"), "w", encoding="utf-8") as logo, \
         open(os.path.join(folder, "FORE.txt"), "w") as fore, \
         open(os.path.join(folder, "BACK.txt"), "w") as back:
        for row in grid:
            logo.write("".join(c for c, _, _ in row).rstrip() + "\n")
            fore.write("".join(hexdigits[f] if c != " " else "." for c, f, _ in row).rstrip(".") + "\n")
            back.write("".join(str(b) if b else "." for _, _, b in row).rstrip(".") + "\n")


if __name__ == "__main__":
    main()
