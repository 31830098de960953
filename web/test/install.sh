#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the page's npm packages (playwright-core for the browser test and
# the bench, http-server to serve the page), exactly as locked, into
# BUILD_DIR/web-test/node_modules; nothing is done when they are there. No
# browser is downloaded.
# usage: web/test/install.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
modules="${1:?usage: web/test/install.sh BUILD_DIR}/web-test"
mkdir -p "$modules"
if ! cmp -s "$here/package-lock.json" "$modules/package-lock.json" || [[ ! -d "$modules/node_modules/playwright-core" ]] ||
   [[ ! -d "$modules/node_modules/http-server" ]]; then
  cp "$here/package.json" "$here/package-lock.json" "$modules/"
  (cd "$modules" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
