#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Installs the Debian packages the project needs. As root it runs apt-get;
# otherwise it prints the exact line to run and fails.
# usage: tools/setup-deps.sh [build|test|bench|art]
set -euo pipefail
what="${1:-build}"
case "$what" in
  build|test|bench|art) ;;
  *) echo "usage: tools/setup-deps.sh [build|test|bench|art]" >&2; exit 2 ;;
esac
packages=(cmake ninja-build g++ pkg-config libpng-dev zlib1g-dev libsdl2-dev)
if [[ "$what" == art ]]; then
  # The picture generators in tools/art/ only (the build does not need
  # them): PIL, the DejaVu faces of the adverts' lettering, and the console
  # fonts whose 8x8 and 8x16 glyphs the screen shots and the fonts use.
  packages=(python3-pil fonts-dejavu-core fonts-dejavu-extra console-setup-linux)
fi
if [[ "$what" == test || "$what" == bench ]]; then
  # Tests: GoogleTest; the window under a virtual display; third-party GIF
  # and ZIP tools; clang for the fuzz targets and its clang-tidy for the
  # tree's checks; Emscripten and chromium for the page in a browser, and
  # brotli for its precompressed files. The X fonts are those of SDL's
  # message box. The packager's validators (lintian, desktop-file-validate,
  # appstreamcli, man) and dpkg-dev, with which CPack works out the
  # package's dependencies, for the packaging test.
  packages+=(libgtest-dev libgmock-dev xvfb xauth xfonts-base xdotool x11-apps x11-utils python3-pil netpbm unzip zip
             binutils clang-16 clang-tidy-16 libclang-rt-16-dev emscripten chromium brotli
             git lintian desktop-file-utils appstream man-db dpkg-dev)
fi
if [[ "$what" == bench ]]; then
  # DOSBox idle at its prompt is the window's cost reference.
  packages+=(libbenchmark-dev libgif-dev time dosbox)
fi
missing=()
# Node.js and npm (the browser test's playwright-core) count as present when
# their commands are, whichever package brought them.
if [[ "$what" == test || "$what" == bench ]]; then
  command -v node >/dev/null || missing+=(nodejs)
  command -v npm >/dev/null || missing+=(npm)
fi
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[[ ${#missing[@]} -eq 0 ]] && exit 0
if [[ "$(id -u)" -eq 0 ]]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq || true
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Missing packages. Install them with:" >&2
  echo "  sudo apt-get install -y ${missing[*]}" >&2
  exit 1
fi
