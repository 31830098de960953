#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The page's scripts: eslint and prettier (from npm, installed into the
# build folder) find nothing, and the page's own reckoning (the rows that
# wait for the canvas, the display's tick, the address) holds, in node
# without a browser. Skips (77) without node or npm, and in a sanitizer
# build (the plain build runs it).
# usage: tests/web_scripts.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$(cd "${1:?usage: web_scripts.sh BUILD_DIR SOURCE_DIR}" && pwd)"
source="$(cd "${2:?usage: web_scripts.sh BUILD_DIR SOURCE_DIR}" && pwd)"

skip() { echo "SKIP: $*"; exit 77; }
if grep -q '^ZIRUVAZI_SANITIZE:BOOL=ON' "$build/CMakeCache.txt" 2>/dev/null; then
  skip "the page's scripts are checked with the plain build"
fi
command -v node >/dev/null || skip "no node on PATH (Debian package nodejs)"
command -v npm >/dev/null || skip "no npm on PATH (Debian package npm)"

"$source/web/test/install.sh" "$build"
node "$source/web/test/check_scripts.mjs" --modules "$build/web-test/node_modules"
node --test "$source/web/test/page_units.test.mjs"
