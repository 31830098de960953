#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The browser test: builds the web page (Emscripten), installs playwright-core
# and http-server from npm into the build folder, and has Debian's chromium play the same key
# script as the headless player; every screen, the closing screen and the
# extracted review must be the player's. Skips (77) without chromium, emcc,
# node or npm (fails under CI). The sanitizer build does not run it.
# usage: tests/web_browser.sh BUILD_DIR SOURCE_DIR
set -euo pipefail
build="$(cd "${1:?usage: web_browser.sh BUILD_DIR SOURCE_DIR}" && pwd)"
source="$(cd "${2:?usage: web_browser.sh BUILD_DIR SOURCE_DIR}" && pwd)"

source "$source/tests/skip.bash"
chromium="$(command -v chromium || command -v chromium-browser || true)"
[[ -n "$chromium" ]] || skip "no chromium on PATH (Debian package chromium)"
command -v emcc >/dev/null || skip "no emcc on PATH (Debian package emscripten)"
command -v node >/dev/null || skip "no node on PATH (Debian package nodejs)"
command -v npm >/dev/null || skip "no npm on PATH (Debian package npm)"

source "$source/tests/issue_identity.bash"
issue_identity "$build"
"$source/web/build.sh" "$build" "$build/web"

# playwright-core and http-server, exactly as locked, beside the build.
"$source/web/test/install.sh" "$build"
modules="$build/web-test"

node "$source/web/test/browser_test.mjs" --web "$build/web" --play "$build/bin/ziruvazi-play" \
  --archive "$build/generated/$issue_archive" --modules "$modules/node_modules" --chromium "$chromium" \
  --work "$modules/run"
