#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window program's command line: --help and --version, a bad option or
# value (its line and the usage on stderr, status 2), a bad variable (one
# line, status 2), and no variable in the way of an option given; under a virtual X display, --dir runs the magazine in a folder
# it makes, where Extract writes; the archive is found in the data folder of
# the program's prefix, so the release page offers its screen shots as the
# headless player's does with the archive at hand; without a sound card the
# beeps of Extract are silent and stderr stays empty; a click on a menu item
# opens it with --mouse or ZIRUVAZI_MOUSE=1 and does nothing without.
# usage: window_options.sh BUILD_DIR SOURCE_DIR    (exit 77: skipped)
set -uo pipefail
source "$(dirname "$0")/window_helpers.bash"
set_up_window_test "$1" "$2" options
source "$source_dir/tests/issue_identity.bash"
issue_identity "$build"

cd "$work" || fail "no scratch folder"

# --help and --version: stdout only, status 0, no window needed.
env -u DISPLAY "$window" --help >help.out 2>help.err || fail "--help: status $?"
[[ ! -s help.err ]] || fail "--help wrote on stderr"
for wanted in "usage: ziruvazi" "--dir DIR" "--scale" "--mouse" "$issue_archive" ".REV" "$build/bin"; do
  grep -qF -- "$wanted" help.out || fail "--help does not say $wanted"
done
env -u DISPLAY "$window" --version >version.out || fail "--version: status $?"
[[ $(wc -l <version.out) -eq 1 ]] && grep -q "^ziruvazi [0-9.]* - " version.out && grep -qF -- "- $issue_title (" version.out ||
  fail "--version says: $(cat version.out)"
echo "--help and --version"

# Bad command lines: nothing on stdout, status 2; a bad option or value
# brings its line and the usage, a bad variable its one line.
while IFS='|' read -r environment arguments lines; do
  # shellcheck disable=SC2086
  env -u DISPLAY $environment "$window" $arguments >bad.out 2>bad.err
  status=$?
  [[ $status -eq 2 ]] || fail "[$environment $arguments] status $status, not 2"
  [[ ! -s bad.out ]] || fail "[$environment $arguments] wrote on stdout"
  if [[ $lines == usage ]]; then
    grep -q "^ziruvazi: " bad.err && grep -q "^usage: ziruvazi" bad.err || fail "[$arguments] $(cat bad.err)"
  else
    [[ $(wc -l <bad.err) -eq 1 ]] || fail "[$environment $arguments] says: $(cat bad.err)"
  fi
done <<'CASES'
|--bogus|usage
|extra-argument|usage
|--mouse=1|usage
|--scale blurry|usage
|--scale|usage
|--scale=|usage
|--dir|usage
|--dir= |usage
|--dir /tmp --user-folder|usage
ZIRUVAZI_SCALE=soft||one
ZIRUVAZI_MOUSE=yes||one
CASES
echo "bad command lines: status 2"

# The options before the environment: --help, --version and an option given
# never fail because of a variable (without a display the run itself ends
# with status 1).
while IFS='|' read -r environment arguments expected; do
  # shellcheck disable=SC2086
  env -u DISPLAY $environment "$window" $arguments >good.out 2>good.err
  status=$?
  [[ $status -eq $expected ]] || fail "[$environment $arguments] status $status, not $expected: $(cat good.err)"
  ! grep -q "ZIRUVAZI_" good.err || fail "[$environment $arguments] read the variable: $(cat good.err)"
done <<'CASES'
ZIRUVAZI_SCALE=junk|--help|0
ZIRUVAZI_SCALE=junk|--version|0
ZIRUVAZI_MOUSE=junk|--help|0
ZIRUVAZI_SCALE=junk|--scale integer|1
ZIRUVAZI_MOUSE=junk|--mouse|1
CASES
echo "the options before the environment"

start_virtual_display

# The program installed under a prefix of its own, its archive in the
# prefix's data folder; the release page as the player shows it with the
# archive at hand (the SCREEN SHOT button).
mkdir -p "$work/prefix/bin" "$work/prefix/share/ziruvazi" "$work/headless/with-archive" "$work/empty"
cp "$window" "$work/prefix/bin/ziruvazi"
cp "$build/bin/$issue_archive" "$work/prefix/share/ziruvazi/"
cp "$build/bin/$issue_archive" "$work/headless/with-archive/"
"$player" --dir "$work/headless/with-archive" --shots "$work/headless" "Space Enter Enter Enter shot:review Esc Esc Esc Esc" \
  >/dev/null || fail "the headless player failed"
window="$work/prefix/bin/ziruvazi"

# --dir makes the folder (~/ is the home folder, as a desktop entry passes
# it); the magazine runs there: its working files come and go there and
# Extract writes there, never in the current folder.
"$player" --dir "$work/headless" --shots "$work/headless" "shot:title Esc" >/dev/null ||
  fail "the headless player failed at the title"
cd "$work/empty" || fail "no empty folder"
# Its beeps go to a sound card that is not there: the run goes on silent
# and says nothing about it.
HOME="$work/home" audio_driver=alsa AUDIODEV=hw:99 start_window --dir "~/made/for/reading"
wait_until_shown title
xdotool windowfocus --sync "$wid" 2>/dev/null
[[ -e "$work/home/made/for/reading/ZIRUVAZI.IDX" ]] || fail "no working files in the --dir folder"
xdotool key --delay 100 Return Return Return Return
wait_until_shown review
xdotool key e
wait_for_file "$work/home/made/for/reading/*.REV" || fail "Extract wrote nothing in the --dir folder"
xdotool key --delay 100 Escape Escape Escape Escape
for _ in $(seq 1 100); do
  [[ -e "$work/home/made/for/reading/ZIRUVAZI.IDX" ]] || break
  sleep 0.2
done
dismiss_last_screen space
[[ ! -e "$work/home/made/for/reading/ZIRUVAZI.IDX" && ! -e "$work/home/made/for/reading/ZIRUVAZI.TXT" ]] ||
  fail "working files left in the --dir folder"
[[ -z "$(ls -A "$work/empty")" ]] || fail "the current folder got files: $(ls -A "$work/empty")"
[[ ! -s "$work/window.err" ]] || fail "the window program wrote on stderr: $(cat "$work/window.err")"
echo "--dir: made, the magazine runs there, Extract writes there; the archive found in the data folder"

# The mouse: without --mouse a click on a menu item does nothing, as in
# 1993 (the Down typed after it moves the main menu's highlight); with it
# (or ZIRUVAZI_MOUSE=1) the click opens the item, as the player's
# click:X,Y does with its --mouse.
"$player" --dir "$work/headless" --shots "$work/headless" "Space shot:menu Down shot:down Esc" >/dev/null &&
  "$player" --mouse --dir "$work/headless" --shots "$work/headless" "Space click:157,83 shot:clicked Esc Esc Esc" >/dev/null ||
  fail "the headless player failed at the menu"
cd "$work/empty" || fail "no empty folder"
for how in "" --mouse ZIRUVAZI_MOUSE=1; do
  if [[ $how == ZIRUVAZI_MOUSE=1 ]]; then ZIRUVAZI_MOUSE=1 start_window; else start_window $how; fi
  wait_until_shown title
  xdotool windowfocus --sync "$wid" 2>/dev/null
  xdotool key Return
  wait_until_shown menu 11 199
  if [[ -z $how ]]; then
    click_page 157 83
    xdotool key Down
    wait_until_shown down 11 199
  else
    click_page 157 83
    wait_until_shown clicked 11 199
  fi
  kill -TERM "$pid"
  wait_for_end "after SIGTERM"
  echo "a click on a menu item ${how:-without the option}: $([[ -z $how ]] && echo nothing || echo opens it)"
done
echo "PASS"
