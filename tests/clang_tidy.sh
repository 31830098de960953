#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The engine, the backends and the host tools under clang-tidy with the
# tree's .clang-tidy, as the build compiles them (its compile_commands.json):
# any finding fails.
# Only the checks .clang-tidy names run, so a finding is a fault to mend;
# the compiler's own warnings are the build's (gcc's) business.
# usage: clang_tidy.sh BUILD_DIR SOURCE_DIR    (exit 77: skipped)
set -uo pipefail
build="$(cd "$1" && pwd)"
source_dir="$(cd "$2" && pwd)"
source "$source_dir/tests/skip.bash"
tidy=clang-tidy-16
runner=run-clang-tidy-16
command -v "$tidy" >/dev/null && command -v "$runner" >/dev/null || skip "$tidy is missing (package clang-tidy-16)"
[[ -f "$build/compile_commands.json" ]] || skip "no compile_commands.json in $build"
folders="codecs|shell|display|resources|menus|pages|releases|stats|shots|options|platform|tools"
jobs=$(($(nproc) / 2))
((jobs < 1)) && jobs=1
((jobs > 4)) && jobs=4
out="$("$runner" -clang-tidy-binary "$(command -v "$tidy")" -p "$build" -quiet -j "$jobs" \
  -extra-arg=-Wno-everything -header-filter="^$source_dir/($folders)/" "^$source_dir/($folders)/.*\\.cpp\$" 2>&1)"
status=$?
findings="$(grep -E '(warning|error): ' <<<"$out" | sort -u)"
if [[ $status -ne 0 || -n "$findings" ]]; then
  echo "${findings:-$out}"
  echo "FAIL: clang-tidy found the faults above"
  exit 1
fi
echo "clang-tidy: nothing found in $(grep -cE "\"file\": \"$source_dir/($folders)/" "$build/compile_commands.json") files"
