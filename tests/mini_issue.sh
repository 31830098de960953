#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The small second issue of tests/issues/mini built from its sources alone
# (-DZIRUVAZI_ISSUE_DIR, a build folder of its own) and read headless: its
# start-up report finds its own archive, its menus lead to a group's list, a
# release page and the release's two shots, to two of its articles, and it
# closes on its own closing lines. Then the tests, built for it, pass: those
# that pin the project's own issue skip, the rest hold for this one too
# (not again in the sanitizer build, whose plain twin runs them).
# usage: mini_issue.sh BUILD_DIR SOURCE_DIR
set -uo pipefail
build="$(cd "$1" && pwd)"
source_dir="$(cd "$2" && pwd)"
fail() { echo "FAIL: $*"; exit 1; }
mini="$build/mini-issue"
work="$(mktemp -d /tmp/ziruvazi-mini-XXXXXX)"
trap 'rm -rf "$work"' EXIT

cmake -S "$source_dir" -B "$mini" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DZIRUVAZI_ISSUE_DIR="$source_dir/tests/issues/mini" -DZIRUVAZI_WINDOW=OFF -DZIRUVAZI_TESTS=ON \
  >"$work/configure.log" 2>&1 || { cat "$work/configure.log"; fail "the configure failed"; }
cmake --build "$mini" --target ziruvazi-play shot_archive -j 4 >"$work/build.log" 2>&1 ||
  { tail -40 "$work/build.log"; fail "the build failed"; }
source "$source_dir/tests/issue_identity.bash"
issue_identity "$mini"
[[ $issue_archive == MINI-02.DAT && $issue_title == "Mini Review - Issue #2" ]] ||
  fail "the build names the issue '$issue_title' with archive '$issue_archive'"

mkdir -p "$work/run" && cp "$mini/run/$issue_archive" "$work/run/" || fail "no $issue_archive in $mini/run"
script="Space shot:menu Enter shot:groups Enter shot:list Enter page:release S shot:shot-1 Space shot:shot-2 Space
        Esc Esc Esc Down Enter Enter page:welcome Esc Down Enter page:releases Esc Esc Esc"
"$mini/bin/ziruvazi-play" --dir "$work/run" --shots "$work/shots" --text-screens "$work/text" "$script" \
  >"$work/closing.txt" 2>"$work/stderr" || fail "the run ended with status $?: $(cat "$work/stderr")"
[[ ! -s $work/stderr ]] || fail "the run wrote on stderr: $(cat "$work/stderr")"

grep -q "Screen Shots Are On" "$work/text/01.txt" || fail "the start-up report does not find $issue_archive"
for line in "Mini Review - Issue #2" "May 1st, 1994" "A test issue of three groups"; do
  grep -qF "$line" "$work/closing.txt" || fail "the closing screen does not read '$line': $(cat "$work/closing.txt")"
done
grep -q "Harbour Lights" "$work/shots/release.txt" || fail "the release page is not Harbour Lights"
grep -q "Welcome to issue #2" "$work/shots/welcome.txt" || fail "the first article is not there"
grep -q "Loose Shingle Golf" "$work/shots/releases.txt" || fail "the second article does not list the releases"
for shot in menu groups list shot-1 shot-2; do [[ -s $work/shots/$shot.png ]] || fail "no $shot.png"; done
cmp -s "$work/shots/shot-1.png" "$work/shots/shot-2.png" && fail "the release's two shots look the same"
cmp -s "$work/shots/shot-1.png" "$work/shots/list.png" && fail "the first shot shows the list"
echo "the small issue reads from its start-up report to its closing screen"

if grep -q '^ZIRUVAZI_SANITIZE:BOOL=ON' "$build/CMakeCache.txt"; then
  echo "PASS (its tests run in the plain build)"
  exit 0
fi
cmake --build "$mini" -j 4 >"$work/build-tests.log" 2>&1 || { tail -40 "$work/build-tests.log"; fail "the tests' build failed"; }
# Not this script again inside, nor the window and the page, which the plain
# build runs for the project's issue.
(cd "$mini" && ctest -j 4 -LE 'window|web' -E '^script\.mini_issue$' >"$work/ctest.log" 2>&1) ||
  { grep -E 'Failed|Exception|tests passed' "$work/ctest.log"; fail "the tests fail for the small issue"; }
grep -E 'tests passed' "$work/ctest.log"
echo "PASS"
