#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# cmake --install into a fresh prefix: the programs in bin/, the archive in
# share/ziruvazi/, and for the window the desktop entry (started in the
# reader's own folder, --user-folder) and the icon in every size; the installed programs
# run from there and the window names the installed archive folder.
# usage: install_prefix.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build="$(cd "$1" && pwd)"
fail() { echo "FAIL: $*"; exit 1; }
source "$(dirname "${BASH_SOURCE[0]}")/issue_identity.bash"
issue_identity "$build"
prefix="$(mktemp -d /tmp/ziruvazi-install-XXXXXX)"
trap 'rm -rf "$prefix"' EXIT

cmake --install "$build" --prefix "$prefix" >"$prefix.log" 2>&1 || { cat "$prefix.log"; rm -f "$prefix.log"; fail "the install failed"; }
rm -f "$prefix.log"
for program in ziruvazi-play ziruvazi-tool ziruvazi-export; do
  [[ -x "$prefix/bin/$program" ]] || fail "no bin/$program"
done
cmp -s "$build/generated/$issue_archive" "$prefix/share/ziruvazi/$issue_archive" || fail "no share/ziruvazi/$issue_archive"
tool_usage=$("$prefix/bin/ziruvazi-tool" 2>&1)
grep -q "ziruvazi-tool icon" <<<"$tool_usage" || fail "the installed tool does not run: $tool_usage"

if [[ ! -x "$build/bin/ziruvazi" ]]; then
  echo "PASS (the window program is not built: no desktop entry to check)"
  exit 0
fi
[[ -x "$prefix/bin/ziruvazi" ]] || fail "no bin/ziruvazi"
env -u DISPLAY "$prefix/bin/ziruvazi" --version | grep -qF -- "- $issue_title (" ||
  fail "the installed window program does not say its version"
env -u DISPLAY "$prefix/bin/ziruvazi" --help | grep -qF "$prefix/share/ziruvazi" ||
  fail "the installed window program does not look for the archive in $prefix/share/ziruvazi"

entry="$prefix/share/applications/ziruvazi.desktop"
[[ -f "$entry" ]] || fail "no desktop entry"
grep -qx 'Exec=ziruvazi --user-folder' "$entry" || fail "the desktop entry starts: $(grep ^Exec "$entry")"
grep -qx 'Icon=ziruvazi' "$entry" && grep -qx 'Type=Application' "$entry" || fail "the desktop entry: $(cat "$entry")"
if command -v desktop-file-validate >/dev/null; then
  desktop-file-validate "$entry" || fail "desktop-file-validate refuses the entry"
fi
for size in 16 32 48 64 128 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/ziruvazi.png"
  [[ -f "$icon" ]] || fail "no ${size}x${size} icon"
  # The PNG header's width and height.
  read -r width height < <(od -An -tu1 -j16 -N8 "$icon" | awk '{print $1*16777216+$2*65536+$3*256+$4, $5*16777216+$6*65536+$7*256+$8}')
  [[ "$width $height" == "$size $size" ]] || fail "the ${size}x${size} icon is ${width}x${height}"
done
echo "PASS"
