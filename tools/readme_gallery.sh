#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Writes the README's gallery: six screens of the magazine as the headless
# export renders them, the graphics screens doubled to 640x400 with nearest
# neighbour (the text-mode start-up report is 640x400 already).
#
# usage: tools/readme_gallery.sh [BUILD_DIR [OUT_DIR]]
#   BUILD_DIR  the build with bin/ziruvazi-export and the issue's screen-shot archive in run/
#              (default: build beside tools/)
#   OUT_DIR    where the PNGs go (default: gallery/ beside tools/)
# Run it after any change to the art or the screens and commit the result;
# the test script.readme_gallery fails while the committed files differ.
# Needs python3-pil (tools/setup-deps.sh test).
set -euo pipefail
source_dir="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build_dir="$(cd "${1:-$source_dir/build}" && pwd)"
out_dir="${2:-$source_dir/gallery}"
mkdir -p "$out_dir"
out_dir="$(cd "$out_dir" && pwd)"
work="$(mktemp -d)"
trap 'rm -rf "$work"' EXIT

# The export finds the shot archive in the folder it runs in.
(cd "$build_dir/run" && "$build_dir/bin/ziruvazi-export" "$work/export" > "$work/export.log") || {
    cat "$work/export.log" >&2
    echo "readme_gallery: the export failed" >&2
    exit 1
}

# gallery name <- export name: the start-up report, the title, the main menu,
# the release of the month's page with its score bars, one of its screen
# shots, and advert 1.
/usr/bin/python3 - "$work/export" "$out_dir" <<'EOF'
import os
import sys

from PIL import Image

source, out = sys.argv[1], sys.argv[2]
PICKS = [("1-startup", "startup.png"), ("2-title", "title.png"), ("3-main-menu", "menu-01.png"),
         ("4-release-page", "page-002-1.png"), ("5-screen-shot", "shot-05.png"),
         ("6-advert", "advert-1.png")]
for name, picked in PICKS:
    image = Image.open(os.path.join(source, picked)).convert("RGB")
    if image.size == (320, 200):
        image = image.resize((640, 400), Image.NEAREST)
    if image.size != (640, 400):
        raise SystemExit("readme_gallery: %s is %dx%d" % ((picked,) + image.size))
    # Stored with a palette of exactly the colours used (a screen has at most
    # 256), so the files stay small and the pixels stay exact.
    colours = [rgb for _, rgb in image.getcolors(256)]
    indexed = Image.new("P", image.size)
    indexed.putpalette([c for rgb in colours for c in rgb])
    lookup = {rgb: i for i, rgb in enumerate(colours)}
    indexed.putdata([lookup[rgb] for rgb in image.getdata()])
    indexed.save(os.path.join(out, name + ".png"), optimize=True)
EOF
echo "readme_gallery: wrote six screens into $out_dir"
