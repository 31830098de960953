#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the page's npm packages (playwright-core for the browser test and
# the bench, http-server to serve the page, axe-core for the accessibility
# check, eslint and prettier for the page's scripts), exactly as locked, into
# BUILD_DIR/web-test/node_modules; nothing is done when they are there. No
# browser is downloaded.
# usage: web/test/install.sh BUILD_DIR
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
modules="${1:?usage: web/test/install.sh BUILD_DIR}/web-test"
mkdir -p "$modules"
# The tests that need the packages may start side by side: one installs.
exec 9>"$modules/.installing"
flock 9
installed=true
cmp -s "$here/package-lock.json" "$modules/package-lock.json" || installed=false
for package in playwright-core http-server axe-core eslint @eslint/js globals prettier; do
  [[ -d "$modules/node_modules/$package" ]] || installed=false
done
if [[ "$installed" != true ]]; then
  cp "$here/package.json" "$here/package-lock.json" "$modules/"
  (cd "$modules" && PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --no-audit --no-fund --loglevel=error)
fi
