#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Figures of the web page: the bytes fetched before the title and in all,
# the time to its first frame and to the title, and the main thread's idle
# cost, in headless chromium. Builds the page and the browser driver first.
# usage: bench/web_page.sh [BUILD_DIR]   (default: build; run `make build` first)
set -euo pipefail
source="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$source/build}" && pwd)"
chromium="$(command -v chromium || command -v chromium-browser || true)"
[[ -n "$chromium" ]] || { echo "bench/web_page.sh: no chromium on PATH" >&2; exit 1; }
"$source/web/build.sh" "$build" "$build/web" >/dev/null 2>&1
"$source/web/test/install.sh" "$build"
modules="$build/web-test"
node "$source/web/test/bench_page.mjs" --web "$build/web" --modules "$modules/node_modules" --chromium "$chromium"
