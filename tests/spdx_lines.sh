#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# Every source file of the project (C++, C, headers, CMake, scripts, Python,
# the page's HTML and JavaScript) names its licence on its first line, or on
# the line after a #! or a <!DOCTYPE>, so that a file copied out of the tree
# still says what it is under.
# usage: spdx_lines.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
source_dir="$(cd "$2" && pwd)"
cd "$source_dir" || exit 1
missing=()
while IFS= read -r -d '' file; do
  file="${file#./}"
  if ! head -n 2 "$file" | grep -q 'SPDX-License-Identifier: [A-Za-z0-9.-]'; then
    missing+=("$file")
  fi
done < <(find . \( -path ./.git -o -path './build*' -o -name node_modules -o -path ./issue -o -path ./gallery \
                   -o -path ./tests/regressions -o -path ./tests/reference \) -prune -o -type f \
              \( -name '*.cpp' -o -name '*.h' -o -name '*.c' -o -name '*.py' -o -name '*.sh' -o -name '*.bash' \
                 -o -name '*.awk' -o -name '*.cmake' -o -name '*.mjs' -o -name '*.js' -o -name '*.html' \
                 -o -name CMakeLists.txt -o -name Makefile -o -path ./.ci/run \
                 -o -path ./platform/web/compat/source_location \) -print0)
for licence in LICENSE issue/LICENSE THIRD-PARTY.md; do
  [[ -f "$licence" ]] || missing+=("$licence (the file itself)")
done
if ((${#missing[@]})); then
  echo "FAIL: no SPDX-License-Identifier line in:"
  printf '  %s\n' "${missing[@]}"
  exit 1
fi
echo "PASS"
