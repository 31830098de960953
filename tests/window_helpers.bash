# The window tests' shared steps, sourced by tests/window_*.sh. They expect
# $work (a scratch folder), $window (the program), $source_dir, and set
# $pid, $wid, $status and $differing. The program's stdout goes to
# $work/window.out, its stderr to $work/window.err.

skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; [[ -n "${pid:-}" ]] && kill "$pid" 2>/dev/null; exit 1; }

require_window_tools() {
  [[ -x "$window" ]] || skip "the window program is not built (ZIRUVAZI_WINDOW off)"
  for tool in xdotool xwd xwdtopnm pamdepth; do
    command -v "$tool" >/dev/null || skip "$tool is missing (packages xdotool, x11-apps, netpbm)"
  done
  /usr/bin/python3 -c 'import PIL' 2>/dev/null || skip "python3-pil is missing"
}

script_path="$(cd "$(dirname "$0")" && pwd)/$(basename "$0")"

# Runs the calling script again under its own virtual 1920x1080 display.
run_under_virtual_display() {
  if [[ "${ZIRUVAZI_WINDOW_INNER:-}" != 1 ]]; then
    if command -v xvfb-run >/dev/null; then
      ZIRUVAZI_WINDOW_INNER=1 exec xvfb-run -a -s "-screen 0 1920x1080x24 -nolisten tcp" bash "$script_path" "$@"
    fi
    [[ -n "${DISPLAY:-}" ]] || skip "neither a display nor xvfb-run"
  fi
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

# Starts the window in a fresh folder $work/run (with the given options)
# and waits until it shows the title.
start_until_title() {
  rm -rf "$work/run" && mkdir -p "$work/run" && cd "$work/run" || fail "no run folder"
  start_window "$@"
  wait_until_shown title
  xdotool windowfocus --sync "$wid" 2>/dev/null
}

# Starts the window here (with the given options) and waits for it to appear.
start_window() {
  SDL_AUDIODRIVER=dummy "$window" "$@" >"$work/window.out" 2>"$work/window.err" &
  pid=$!
  wid=""
  for _ in $(seq 1 150); do
    kill -0 "$pid" 2>/dev/null || fail "the window program ended at the start: $(cat "$work/window.err")"
    wid=$(xdotool search --name "Digital Release Review" 2>/dev/null | head -1)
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

