# SPDX-License-Identifier: MIT
# The window tests' shared steps, sourced by tests/window_*.sh, which start
# with set_up_window_test. They set $pid, $wid, $status and $differing. The program's stdout goes to
# $work/window.out, its stderr to $work/window.err.

source "$(dirname "${BASH_SOURCE[0]}")/skip.bash"
fail() { echo "FAIL: $*"; [[ -n "${pid:-}" ]] && kill "$pid" 2>/dev/null; exit 1; }

# The set-up every window test starts with, from its arguments BUILD_DIR
# SOURCE_DIR and a NAME for its scratch folder: $build, $source_dir, the
# programs $window and $player, the tools checked (a skip without them), and
# a scratch folder $work that goes at the end, with the virtual display.
set_up_window_test() {
  build="$(cd "$1" && pwd)"
  source_dir="$(cd "$2" && pwd)"
  window="$build/bin/ziruvazi"
  player="$build/bin/ziruvazi-play"
  require_window_tools
  work="$(mktemp -d "/tmp/ziruvazi-$3-XXXXXX")"
  trap 'stop_virtual_display; rm -rf "$work"' EXIT
}

require_window_tools() {
  [[ -x "$window" ]] || skip "the window program is not built (ZIRUVAZI_WINDOW off)"
  for tool in xdotool xwd xwdtopnm pamdepth; do
    command -v "$tool" >/dev/null || skip "$tool is missing (packages xdotool, x11-apps, netpbm)"
  done
  /usr/bin/python3 -c 'import PIL' 2>/dev/null || skip "python3-pil is missing"
}

# Starts a virtual 1920x1080 X display of the test's own and points DISPLAY
# at it. Xvfb picks a free display number itself, so window tests running
# side by side never share a display. Without Xvfb a display already set is
# used. It never resets between clients, so a program started just as the
# last one ended always finds it. stop_virtual_display ends it.
start_virtual_display() {
  if ! command -v Xvfb >/dev/null; then
    [[ -n "${DISPLAY:-}" ]] || skip "neither a display nor Xvfb (package xvfb)"
    return 0
  fi
  Xvfb -displayfd 1 -screen 0 1920x1080x24 -nolisten tcp -noreset >"$work/display" 2>"$work/xvfb.log" &
  xvfb_pid=$!
  for _ in $(seq 1 100); do
    [[ -s "$work/display" ]] && break
    sleep 0.1
  done
  [[ -s "$work/display" ]] || fail "Xvfb did not start: $(cat "$work/xvfb.log")"
  export DISPLAY=":$(head -1 "$work/display")"
}
stop_virtual_display() {
  [[ -n "${xvfb_pid:-}" ]] && kill "$xvfb_pid" 2>/dev/null
  return 0
}

# Whether the screen shows the headless shot NAME (rows FIRST LAST, see
# window_compare.py); the figure in $differing.
shows() {
  local name="$1" first="${2:-}" last="${3:-}"
  local geometry
  geometry=$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null) || return 1
  eval "$geometry"
  xwd -root -silent | xwdtopnm 2>/dev/null | pamdepth 255 >"$work/screen.ppm" 2>/dev/null
  differing=$(/usr/bin/python3 "$source_dir/tests/window_compare.py" "${scale:-sharp}" \
    "$work/headless/$name.png" "$work/screen.ppm" "$X" "$Y" "$WIDTH" "$HEIGHT" $first $last)
}

# Waits until the window shows the headless shot NAME (rows FIRST LAST).
wait_until_shown() {
  local name="$1"
  for _ in $(seq 1 150); do
    kill -0 "$pid" 2>/dev/null || fail "the program ended before it showed $name"
    if shows "$@"; then
      echo "$name: $differing (differing pixels or mean difference of a text row)"
      return 0
    fi
    sleep 0.2
  done
  fail "the window never showed the headless $name (last: ${differing:-no window})"
}

# Clicks where the window shows the graphics page's pixel X, Y (sharp scaling).
click_page() {
  eval "$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null)"
  local pw=$WIDTH ph=$((WIDTH * 3 / 4))
  if ((WIDTH * 3 > HEIGHT * 4)); then pw=$((HEIGHT * 4 / 3)) ph=$HEIGHT; fi
  local left=$(((WIDTH - pw) / 2)) top=$(((HEIGHT - ph) / 2))
  xdotool mousemove --window "$wid" $((left + (2 * $1 + 1) * pw / 640)) $((top + (2 * $2 + 1) * ph / 400)) click 1
}

# Waits until the window's title matches the pattern.
wait_for_title() {
  local title=""
  for _ in $(seq 1 50); do
    title=$(xdotool getwindowname "$wid" 2>/dev/null)
    # shellcheck disable=SC2053
    [[ $title == $1 ]] && return 0
    sleep 0.2
  done
  fail "the title reads \"$title\", not $1"
}

# Waits up to ten seconds for a file to match the pattern; false if none does.
wait_for_file() {
  for _ in $(seq 1 50); do
    compgen -G "$1" >/dev/null && return 0
    sleep 0.2
  done
  return 1
}

# Waits until the window is WIDTH x HEIGHT.
wait_until_size() {
  for _ in $(seq 1 100); do
    eval "$(xdotool getwindowgeometry --shell "$wid" 2>/dev/null)"
    [[ "${WIDTH:-}x${HEIGHT:-}" == "$1x$2" ]] && return 0
    sleep 0.1
  done
  fail "the window stayed ${WIDTH:-?}x${HEIGHT:-?}, not $1x$2"
}

# Starts the window in a fresh folder $work/run (with the given options)
# and waits until it shows the title.
start_until_title() {
  rm -rf "$work/run" && mkdir -p "$work/run" && cd "$work/run" || fail "no run folder"
  start_window "$@"
  wait_until_shown title
  xdotool windowfocus --sync "$wid" 2>/dev/null
}

# Starts the window here (with the given options) and waits for it to appear.
# Its sound goes nowhere, or to SDL's audio driver $audio_driver.
start_window() {
  SDL_AUDIODRIVER="${audio_driver:-dummy}" "$window" "$@" >"$work/window.out" 2>"$work/window.err" &
  pid=$!
  wid=""
  for _ in $(seq 1 150); do
    kill -0 "$pid" 2>/dev/null || fail "the window program ended at the start: $(cat "$work/window.err")"
    wid=$(xdotool search --pid "$pid" --name "Digital Release Review" 2>/dev/null | head -1)
    [[ -n "$wid" ]] && break
    sleep 0.2
  done
  [[ -n "$wid" ]] || fail "no window appeared"
}

# Waits for the window program to end on its own; its status in $status.
wait_for_end() {
  for _ in $(seq 1 150); do
    kill -0 "$pid" 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 "$pid" 2>/dev/null; then
    kill "$pid"
    fail "the window did not end: $1"
  fi
  wait "$pid"
  status=$?
  pid=""
  cp "$work/window.out" "$work/terminal.txt"
}

# The last screen stays until the reader's key or click (xdotool's KEY, or
# "click"), and then the run ends with status 0.
dismiss_last_screen() {
  sleep 0.5
  kill -0 "$pid" 2>/dev/null || fail "the last screen did not stay"
  xdotool windowfocus --sync "$wid" 2>/dev/null
  if [[ "$1" == click ]]; then xdotool mousemove --window "$wid" 100 100 click 1
  else xdotool key "$1"; fi
  wait_for_end "after $1 on the last screen"
  [[ $status -eq 0 ]] || fail "exit status $status: $(cat "$work/window.err")"
}

