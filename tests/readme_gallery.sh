#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The README's gallery is current: tools/readme_gallery.sh, run on this
# build, writes the same six pictures, pixel for pixel, as gallery/ holds,
# and the README shows each of them.
# usage: readme_gallery.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build="$(cd "$1" && pwd)"
source="$(cd "$2" && pwd)"
fail() { echo "FAIL: $*"; exit 1; }
# The gallery shows the project's own issue; a build of another skips.
built_issue=$(sed -n 's/^ZIRUVAZI_ISSUE_DIR:PATH=//p' "$build/CMakeCache.txt")
if [[ -n $built_issue && $(realpath "$built_issue") != $(realpath "$source/issue") ]]; then
  echo "SKIP: the gallery shows $source/issue; this build is of $built_issue"
  exit 77
fi

work="$(mktemp -d /tmp/ziruvazi-gallery-XXXXXX)"
trap 'rm -rf "$work"' EXIT
bash "$source/tools/readme_gallery.sh" "$build" "$work" || fail "tools/readme_gallery.sh failed"

/usr/bin/python3 - "$work" "$source/gallery" "$source/README.md" <<'EOF' || exit 1
import os
import sys

from PIL import Image

made, committed, readme = sys.argv[1], sys.argv[2], open(sys.argv[3], encoding="utf-8").read()
names = sorted(os.listdir(made))
problems = []
if sorted(os.listdir(committed)) != names:
    problems.append("gallery/ holds %s, the script writes %s" % (sorted(os.listdir(committed)), names))
for name in names:
    path = os.path.join(committed, name)
    if not os.path.exists(path):
        continue
    new, old = Image.open(os.path.join(made, name)).convert("RGB"), Image.open(path).convert("RGB")
    if new.size != old.size or new.tobytes() != old.tobytes():
        problems.append("gallery/%s differs from what the script writes now" % name)
    if "gallery/" + name not in readme:
        problems.append("README.md does not show gallery/%s" % name)
if problems:
    print("FAIL: " + "\nFAIL: ".join(problems))
    print("Run tools/readme_gallery.sh and commit gallery/.")
    sys.exit(1)
print("gallery: %d pictures current" % len(names))
EOF
