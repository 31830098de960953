#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Builds the web page with Emscripten into OUT (default: NATIVE_BUILD/web).
# The native build must have run: it writes the issue data the page carries.
# usage: web/build.sh NATIVE_BUILD [OUT]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
native="$(cd "${1:?usage: web/build.sh NATIVE_BUILD [OUT]}" && pwd)"
out="${2:-$native/web}"
mkdir -p "$out"
out="$(cd "$out" && pwd)"
for tool in emcmake emcc; do
  command -v "$tool" >/dev/null || { echo "web/build.sh: $tool not found (Debian package emscripten)" >&2; exit 1; }
done
# Debian's emscripten runs its JavaScript tools with the system's node modules.
export NODE_PATH="${NODE_PATH:-/usr/share/nodejs}"
objects="$native/web-obj"
emcmake cmake -S "$here" -B "$objects" -G Ninja -DCMAKE_BUILD_TYPE=Release \
  -DZIRUVAZI_NATIVE_BUILD="$native" -DZIRUVAZI_WEB_OUT="$out" >/dev/null
cmake --build "$objects"
echo "web page in $out"
