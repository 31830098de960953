#!/usr/bin/python3
# SPDX-License-Identifier: MIT
"""Writes issue/shots/01.png .. 54.png, the issue's screen shots, from the
scenes of the shots package (tools/art/shots/, one module a game); with
--sheet DIR also contact sheets of six.

usage: tools/art/shots_generate.py [--sheet DIR] [NUMBER...]
Run once; the pictures are committed."""
import os
import sys

from PIL import Image

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from shots import SCENES  # noqa: E402
from shots.toolkit import ISSUE, Shot  # noqa: E402


def main(argv):
    sheet = None
    if argv[:1] == ["--sheet"]:
        sheet, argv = argv[1], argv[2:]
    numbers = [int(a) for a in argv] or sorted(SCENES)
    out = os.path.join(ISSUE, "shots")
    made = []
    for number in numbers:
        shot = Shot(seed=1993 * 100 + number)
        SCENES[number](shot)
        path = os.path.join(out, "%02d.png" % number)
        shot.save(path)
        made.append(path)
    if sheet:
        os.makedirs(sheet, exist_ok=True)
        for k in range(0, len(made), 6):
            page = Image.new("RGB", (640, 600))
            for i, path in enumerate(made[k:k + 6]):
                page.paste(Image.open(path).convert("RGB"), ((i % 2) * 320, (i // 2) * 200))
            page.save(os.path.join(sheet, "sheet%02d.png" % (k // 6)))


if __name__ == "__main__":
    main(sys.argv[1:])
