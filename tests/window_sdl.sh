#!/usr/bin/env bash
# The magazine in its SDL window under a virtual X display: it starts, shows
# the title exactly as the headless player renders it, takes a key and Esc,
# and ends with the closing lines on the terminal and status 0. Without a
# display, it says so in one line and ends with status 1.
# usage: window_sdl.sh BUILD_DIR SOURCE_DIR    (exit 77: skipped)
set -uo pipefail
build="$(cd "$1" && pwd)"
window="$build/bin/ziruvazi"
player="$build/bin/ziruvazi-play"
skip() { echo "SKIP: $*"; exit 77; }
fail() { echo "FAIL: $*"; exit 1; }

[[ -x "$window" ]] || skip "the window program is not built (ZIRUVAZI_WINDOW off)"
for tool in xdotool xwd xwdtopnm; do
  command -v "$tool" >/dev/null || skip "$tool is missing (packages xdotool, x11-apps, netpbm)"
done
/usr/bin/python3 -c 'import PIL' 2>/dev/null || skip "python3-pil is missing"

work="$(mktemp -d /tmp/ziruvazi-window-XXXXXX)"
trap 'rm -rf "$work"' EXIT

# No display: one clear line, status 1.
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$window" >"$work/nodisplay.out" 2>&1)
status=$?
[[ $status -eq 1 ]] || fail "without a display the status is $status, not 1"
[[ $(wc -l <"$work/nodisplay.out") -eq 1 ]] || fail "without a display: $(cat "$work/nodisplay.out")"
grep -q "no display" "$work/nodisplay.out" || fail "without a display: $(cat "$work/nodisplay.out")"

if [[ "${ZIRUVAZI_WINDOW_INNER:-}" != 1 ]]; then
  if command -v xvfb-run >/dev/null; then
    ZIRUVAZI_WINDOW_INNER=1 exec xvfb-run -a -s "-screen 0 1024x768x24 -nolisten tcp" bash "$0" "$@"
  fi
  [[ -n "${DISPLAY:-}" ]] || skip "neither a display nor xvfb-run"
fi

# The title as the headless player renders it.
mkdir -p "$work/headless" "$work/run"
"$player" --dir "$work/headless" --shots "$work/headless" "shot:title Enter Esc" >/dev/null ||
  fail "the headless player failed"

# How many of the title's pixels differ on the screen, where the picture
# fills the largest whole multiple of 320x240 in the window at X Y W H.
compare() {
  /usr/bin/python3 - "$work/headless/title.png" "$work/screen.ppm" "$1" "$2" "$3" "$4" <<'PY'
import sys
from PIL import Image
ref = Image.open(sys.argv[1]).convert("RGB")
screen = Image.open(sys.argv[2]).convert("RGB")
x0, y0, w, h = map(int, sys.argv[3:7])
scale = min(w // 320, h // 240)
pw, ph = (320 * scale, 240 * scale) if scale else (w, w * 3 // 4)
left, top = x0 + (w - pw) // 2, y0 + (h - ph) // 2
rp, sp = ref.load(), screen.load()
bad = 0
for y in range(200):
    for x in range(320):
        sx = left + int((x + 0.5) * pw / 320)
        sy = top + int((y + 0.5) * ph / 200)
        a, b = rp[x, y], sp[sx, sy]
        if max(abs(a[i] - b[i]) for i in range(3)) > 8:
            bad += 1
print(bad)
sys.exit(0 if bad <= 64 else 1)
PY
}

# Starts the window in a fresh folder and waits until it shows the title.
start_until_title() {
  rm -rf "$work/run" && mkdir -p "$work/run" && cd "$work/run" || fail "no run folder"
  SDL_AUDIODRIVER=dummy "$window" >"$work/window.out" 2>"$work/window.err" &
  pid=$!
  for _ in $(seq 1 150); do
    kill -0 $pid 2>/dev/null || break
    wid=$(xdotool search --name "Digital Release Review" 2>/dev/null | head -1)
    if [[ -n "$wid" ]]; then
      eval "$(xdotool getwindowgeometry --shell "$wid")"
      xwd -root -silent | xwdtopnm >"$work/screen.ppm" 2>/dev/null
      if differing=$(compare "$X" "$Y" "$WIDTH" "$HEIGHT"); then
        echo "$differing of 64,000 pixels differ from the headless title"
        return 0
      fi
    fi
    sleep 0.2
  done
  kill $pid 2>/dev/null
  fail "the window never showed the headless title (last: ${differing:-no window} pixels differ)"
}

# Waits for the window program to end; its status in $status.
wait_for_end() {
  for _ in $(seq 1 150); do
    kill -0 $pid 2>/dev/null || break
    sleep 0.2
  done
  if kill -0 $pid 2>/dev/null; then
    kill $pid
    fail "the window did not end: $1"
  fi
  wait $pid
  status=$?
  sed 's/\x1b\[[0-9;]*m//g' "$work/window.out" >"$work/terminal.txt"
}

start_until_title
xdotool windowfocus --sync "$wid" 2>/dev/null
xdotool key --delay 100 Return Escape
wait_for_end "after Return and Esc"
[[ $status -eq 0 ]] || fail "exit status $status: $(cat "$work/window.err")"
printf '%s\n' "Digital Release Review '93 - Issue #6" "August 5th, 1993" "Coded By The Kro Programming Team" |
  cmp -s - "$work/terminal.txt" || fail "the terminal shows: $(cat "$work/terminal.txt")"
[[ ! -e ZIRUVAZI.IDX && ! -e ZIRUVAZI.TXT ]] || fail "working files left behind"
echo "a key and Esc end the run with the closing lines"

# The terminal's break key ends the run through the error screen.
start_until_title
kill -INT $pid
wait_for_end "after SIGINT"
[[ $status -eq 0 ]] || fail "exit status $status after SIGINT"
grep -qx "  Runtime Error : 255 \[Unknown Error code\] at 0:0" "$work/terminal.txt" ||
  fail "after SIGINT the terminal shows: $(cat "$work/terminal.txt")"
echo "SIGINT is the break key"

# Closing the window at the title ends the run as leaving the menu does.
if cat >"$work/close.c" <<'C' && cc "$work/close.c" -o "$work/close" -lX11 2>/dev/null; then
#include <X11/Xlib.h>
#include <stdlib.h>
/* Asks the window to close, as a window manager's close button does. */
int main(int argc, char** argv) {
    Display* display = XOpenDisplay(NULL);
    if (!display || argc < 2) return 2;
    XEvent event = {0};
    event.xclient.type = ClientMessage;
    event.xclient.window = (Window)strtoul(argv[1], NULL, 0);
    event.xclient.message_type = XInternAtom(display, "WM_PROTOCOLS", True);
    event.xclient.format = 32;
    event.xclient.data.l[0] = XInternAtom(display, "WM_DELETE_WINDOW", False);
    XSendEvent(display, event.xclient.window, False, NoEventMask, &event);
    XCloseDisplay(display);
    return 0;
}
C
  start_until_title
  "$work/close" "$wid" || fail "could not ask the window to close"
  wait_for_end "after closing the window"
  [[ $status -eq 0 ]] || fail "exit status $status after closing the window"
  printf '%s\n' "Digital Release Review '93 - Issue #6" "August 5th, 1993" "Coded By The Kro Programming Team" |
    cmp -s - "$work/terminal.txt" || fail "after closing the terminal shows: $(cat "$work/terminal.txt")"
  [[ ! -e ZIRUVAZI.IDX && ! -e ZIRUVAZI.TXT ]] || fail "working files left behind after closing"
  echo "closing the window ends the run with the closing lines"
else
  echo "closing the window not tried: no C compiler with Xlib"
fi
echo "PASS"
