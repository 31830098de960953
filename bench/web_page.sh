#!/usr/bin/env bash
# Figures of the web page: its transfer size and the time to the title
# picture in headless chromium. Builds the page and the browser driver first.
# usage: bench/web_page.sh [BUILD_DIR]   (default: build; run `make build` first)
set -euo pipefail
source="$(cd "$(dirname "$0")/.." && pwd)"
build="$(cd "${1:-$source/build}" && pwd)"
chromium="$(command -v chromium || command -v chromium-browser || true)"
[[ -n "$chromium" ]] || { echo "bench/web_page.sh: no chromium on PATH" >&2; exit 1; }
"$source/web/build.sh" "$build" "$build/web" >/dev/null 2>&1
modules="$build/web-test"
mkdir -p "$modules"
if ! cmp -s "$source/web/test/package-lock.json" "$modules/package-lock.json" || [[ ! -d "$modules/node_modules/playwright-core" ]]; then
  cp "$source/web/test/package.json" "$source/web/test/package-lock.json" "$modules/"
  (cd "$modules" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
node "$source/web/test/bench_page.mjs" --web "$build/web" --modules "$modules/node_modules" --chromium "$chromium"
