#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The issue's release sources against what the magazine can show: field
# widths, review lines, list sizes, shot numbering and the issue's totals
# (tools/content_check.py prints a line per release, then any errors).
# usage: content_check.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
source="$(cd "$2" && pwd)"
if ! out="$(python3 "$source/tools/content_check.py" "$source/issue" 2>&1)"; then
  grep ERROR <<<"$out" || echo "$out"
  echo "FAIL: tools/content_check.py found faults in issue/"
  exit 1
fi
tail -3 <<<"$out"
