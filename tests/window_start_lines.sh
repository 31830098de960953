#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# What the window program says when it cannot start, before any window:
# a --dir it cannot use (a file, a folder it cannot write in, a folder that
# cannot be made) ends within a second with status 1 and one line naming the
# folder and what is wrong, on a terminal; started from a launcher (stderr
# no terminal) the same words show in a message box, the only window, until
# it is dismissed. Without a display that answers, whatever the environment
# points at, the program's own line is the only one printed.
# usage: window_start_lines.sh BUILD_DIR SOURCE_DIR    (exit 77: skipped)
set -uo pipefail
source "$(dirname "$0")/window_helpers.bash"
set_up_window_test "$1" "$2" start
command -v script >/dev/null || skip "script is missing (package bsdutils)"
for tool in xwininfo xprop; do command -v "$tool" >/dev/null || skip "$tool is missing (package x11-utils)"; done
cd "$work" || fail "no scratch folder"

# A display number nobody serves.
silent=900
while [[ -e /tmp/.X11-unix/X$silent ]]; do silent=$((silent + 1)); done

# Without a display: one line, the program's, status 1.
while read -r environment; do
  # shellcheck disable=SC2086
  env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER -u XDG_RUNTIME_DIR $environment "$window" >nodisplay.out 2>&1
  status=$?
  [[ $status -eq 1 ]] || fail "[$environment] status $status, not 1"
  [[ $(wc -l <nodisplay.out) -eq 1 ]] && grep -q "^ziruvazi: no display to open the window on (" nodisplay.out ||
    fail "[$environment] says: $(cat nodisplay.out)"
done <<CASES
DISPLAY=
DISPLAY=:$silent
WAYLAND_DISPLAY=wayland-nobody
WAYLAND_DISPLAY=wayland-nobody XDG_RUNTIME_DIR=$work
DISPLAY=:$silent WAYLAND_DISPLAY=wayland-nobody
SDL_VIDEODRIVER=wayland
SDL_VIDEODRIVER=x11 DISPLAY=:$silent
CASES
echo "without a display: the program's one line, whatever the environment"

start_virtual_display

# The folders it cannot use, each with its reason. Even root writes nothing
# in /sys; a folder without write permission serves for anyone else.
echo "a file" >"$work/a-file"
cases=("$work/a-file|not a folder"
  "$work/a-file/below|the folder cannot be made (Not a directory)"
  "/proc/version/reading|the folder cannot be made (Not a directory)"
  "/sys|the folder cannot be written to (")
if [[ $(id -u) -ne 0 ]]; then
  mkdir -p "$work/locked" && chmod 555 "$work/locked"
  cases+=("$work/locked|the folder cannot be written to (Permission denied)")
fi

# On a terminal: the line alone, at once, status 1, and the magazine never
# ran.
for case in "${cases[@]}"; do
  folder="${case%%|*}" reason="${case#*|}"
  started=$(date +%s%N)
  script -qec "cd '$work' && '$window' --dir '$folder'" /dev/null >terminal.out </dev/null
  status=$? took=$((($(date +%s%N) - started) / 1000000))
  tr -d '\r' <terminal.out >said.txt
  [[ $status -eq 1 ]] || fail "--dir $folder: status $status, not 1"
  ((took < 1000)) || fail "--dir $folder: it took $took ms to end"
  [[ $(wc -l <said.txt) -eq 1 ]] && grep -qF "ziruvazi: --dir $folder: $reason" said.txt ||
    fail "--dir $folder says: $(cat said.txt)"
  [[ ! -e "$work/ZIRUVAZI.IDX" ]] || fail "--dir $folder: the magazine ran here"
  echo "--dir $folder: one line on the terminal in $took ms, status 1"
done

# The reader's own folder (--user-folder, the desktop entry's) is named by
# its option.
XDG_DATA_HOME=/proc/version script -qec "cd '$work' && '$window' --user-folder" /dev/null >terminal.out </dev/null
status=$?
tr -d '\r' <terminal.out >said.txt
[[ $status -eq 1 ]] &&
  grep -qxF "ziruvazi: --user-folder /proc/version/ziruvazi: the folder cannot be made (Not a directory)" said.txt ||
  fail "--user-folder under a file: status $status, $(cat said.txt)"
echo "--user-folder that cannot be made: named by its option"

# The top-level windows on the display that show.
shown_windows() {
  xwininfo -root -children | awk '/^ +0x/ {print $1}' | while read -r id; do
    xwininfo -id "$id" 2>/dev/null | grep -q "Map State: IsViewable" && echo "$id"
  done
}

# From a launcher: the same line on stderr, and the same words in a
# message box, the one window shown, until Return dismisses it; status 1.
for case in "${cases[@]:0:1}" "${cases[@]: -1}"; do
  folder="${case%%|*}"
  # The shell opens the files after it forks: the last case's words must
  # not be taken for this one's.
  rm -f window.out window.err
  "$window" --dir "$folder" >window.out 2>window.err </dev/null &
  pid=$!
  for _ in $(seq 1 50); do
    [[ -s window.err ]] && break
    sleep 0.1
  done
  [[ $(wc -l <window.err) -eq 1 ]] && grep -qF "ziruvazi: --dir $folder: " window.err ||
    fail "from a launcher, --dir $folder says: $(cat window.err)"
  box=""
  for _ in $(seq 1 50); do
    box=$(shown_windows)
    [[ -n $box ]] && break
    sleep 0.1
  done
  [[ $(wc -w <<<"$box") -eq 1 ]] || fail "--dir $folder from a launcher shows the windows: ${box:-none}"
  xprop -id "$box" _NET_WM_WINDOW_TYPE | grep -q DIALOG || fail "--dir $folder: the window shown is no message box"
  xprop -id "$box" _NET_WM_NAME | grep -q '"Digital Release Review' || fail "--dir $folder: the box is called $(xprop -id "$box" _NET_WM_NAME)"
  kill -0 "$pid" 2>/dev/null || fail "--dir $folder: the message box did not wait"
  xdotool windowfocus --sync "$box" key Return
  wait_for_end "after Return in the message box"
  [[ $status -eq 1 ]] || fail "--dir $folder from a launcher: status $status, not 1"
  [[ ! -s window.out ]] || fail "--dir $folder: stdout got $(cat window.out)"
  echo "--dir $folder from a launcher: the line, and a message box until Return, status 1"
done
echo "PASS"
