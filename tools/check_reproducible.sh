#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Reproducible builds: the tree as it stands, copied into two folders of
# different names and lengths, built in each with the package's settings
# and installed (stripped) with DESTDIR, gives bit-identical programs, data,
# man pages and, where Emscripten is installed, page files; and no file of
# either holds the folder it was built in.
#   tools/check_reproducible.sh [WORK_DIR]     (default: a fresh folder in /tmp)
# JOBS sets the parallel jobs; KEEP=1 keeps WORK_DIR. Exit status 1 when the
# builds differ, naming every file that does.
set -uo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
jobs=${JOBS:-$(nproc)}
work="${1:-}"
if [[ -z "$work" ]]; then
  work="$(mktemp -d /tmp/ziruvazi-reproducible-XXXXXX)"
  [[ "${KEEP:-0}" == 1 ]] || trap 'rm -rf "$work"' EXIT
fi
mkdir -p "$work" && work="$(cd "$work" && pwd)"
fail() { echo "check_reproducible: $*" >&2; exit 1; }

# The working tree's files as git knows them (tracked, and new ones not
# ignored), nothing built.
copy_tree() {
  mkdir -p "$1"
  (cd "$here" && git ls-files -z --cached --others --exclude-standard | tar --null --ignore-failed-read -T - -cf - 2>/dev/null) |
    tar -xf - -C "$1" || fail "cannot copy the tree into $1"
}

# build SOURCE BUILD ROOT: configure as the package is, build, install into
# ROOT, and build the page into ROOT.web.
build_one() {
  cmake -S "$1" -B "$2" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIRUVAZI_TESTS=OFF \
    -DCMAKE_INSTALL_PREFIX=/usr -DCMAKE_INSTALL_BINDIR=games -DCMAKE_INSTALL_DATADIR=share/games \
    -DZIRUVAZI_STATIC_TOOLS=OFF >"$2.log" 2>&1 &&
    cmake --build "$2" -j "$jobs" >>"$2.log" 2>&1 &&
    DESTDIR="$3" cmake --install "$2" >>"$2.log" 2>&1 || { tail -30 "$2.log" >&2; fail "the build in $2 failed"; }
  if command -v emcc >/dev/null; then
    bash "$1/web/build.sh" "$2" "$3.web" >>"$2.log" 2>&1 || { tail -30 "$2.log" >&2; fail "the page in $2 failed"; }
  fi
}

one="$work/one"
two="$work/second-tree-with-a-longer-name"
copy_tree "$one/ziruvazi"
copy_tree "$two/source"
build_one "$one/ziruvazi" "$one/build" "$one/root"
build_one "$two/source" "$two/objects" "$two/root"

# compare FIRST SECOND: every file of each in the other, byte for byte.
differing=0
compare() {
  local file relative
  while IFS= read -r -d '' file; do
    relative="${file#"$1/"}"
    if [[ ! -f "$2/$relative" ]]; then
      echo "only in $1: $relative"
      differing=1
    elif ! cmp -s "$file" "$2/$relative"; then
      echo "differs: $relative ($(cmp "$file" "$2/$relative" 2>&1 | head -1))"
      differing=1
    fi
  done < <(find "$1" -type f -print0 | sort -z)
  while IFS= read -r -d '' file; do
    relative="${file#"$2/"}"
    [[ -f "$1/$relative" ]] || { echo "only in $2: $relative"; differing=1; }
  done < <(find "$2" -type f -print0)
}
compare "$one/root" "$two/root"
[[ -d "$one/root.web" ]] && compare "$one/root.web" "$two/root.web"
for tree in "$one" "$two"; do
  if held=$(grep -rlaF "$tree" "$tree/root" "$tree/root.web" 2>/dev/null); then
    echo "the folder $tree is inside: $held"
    differing=1
  fi
done
[[ $differing -eq 0 ]] || fail "the two builds differ"
count=$(find "$one/root" "$one/root.web" -type f 2>/dev/null | wc -l)
echo "reproducible: $count files bit-identical from two folders$(command -v emcc >/dev/null || echo ' (no emcc: the page not built)')"
