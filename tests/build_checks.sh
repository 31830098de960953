#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The build's own checks on small trees of their own: the link check stops
# at a library that calls one it does not link, directly or through what it
# links, and names the function; the include check stops at a literal where
# a named number exists, and lets the definition itself pass.
# usage: build_checks.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
source_dir="$(cd "$2" && pwd)"
work="$(mktemp -d /tmp/ziruvazi-checks-XXXXXX)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*"; exit 1; }
cd "$work" || fail "no scratch folder"

# Three libraries: top calls middle, middle calls bottom.
echo 'int bottom() { return 1; }' >bottom.cpp
echo 'int bottom(); int middle() { return bottom() + 1; }' >middle.cpp
echo 'int middle(); int bottom(); int top() { return middle() + bottom(); }' >top.cpp
for name in bottom middle top; do
  c++ -c "$name.cpp" -o "$name.o" && ar rcs "lib$name.a" "$name.o" || fail "cannot build lib$name.a"
done
check_links() {
  printf '%s\n' "$@" >layers.txt
  cmake -DLAYERS=layers.txt -DNM=nm -DSTAMP=stamp -P "$source_dir/cmake/check_links.cmake" >links.out 2>&1
}
check_links "library bottom $work/libbottom.a " "library middle $work/libmiddle.a bottom" \
  "library top $work/libtop.a middle" || fail "links through a linked library refused: $(cat links.out)"
check_links "library bottom $work/libbottom.a " "library middle $work/libmiddle.a " \
  "library top $work/libtop.a middle" && fail "a library that links nothing may call another"
grep -q "middle uses bottom() of bottom, which it does not link" links.out || fail "the message: $(cat links.out)"
echo "the link check: through what a library links, and nothing else"

# The include check's named numbers, on a tree of one engine file.
numbers_case() {
  rm -rf tree && mkdir -p tree/shell && printf '%s\n' "$2" >tree/shell/example.cpp
  cmake -DROOT="$work/tree" -DSTAMP=stamp -P "$source_dir/cmake/check_includes.cmake" >numbers.out 2>&1
  local status=$?
  if [[ "$1" == refused ]]; then
    [[ $status -ne 0 ]] && grep -qF "shell/example.cpp" numbers.out || fail "not refused: $2"
  else
    [[ $status -eq 0 ]] || fail "refused: $2: $(cat numbers.out)"
  fi
}
numbers_case refused 'std::memcpy(page, copy, 64000);'
numbers_case refused 'uint8_t dac[768];'
numbers_case refused 'return 256 + scan;'
numbers_case refused 'if (settings.sort_type == 2) return;'
numbers_case refused 'if (current_menu >= 10 && current_menu <= 20) draw();'
numbers_case refused 'uint8_t ChosenItems[6];'
numbers_case refused 'current_menu = 1;'
numbers_case passes 'constexpr uint16_t FrameBytes = 64000;'
numbers_case passes 'std::memcpy(last, rgb + dac_offset(255), 3);'
numbers_case passes 'if (menu_depth == 0) return;'
echo "the include check: literals refused, definitions and names let through"
