#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window shows only what changed, and shows it exactly: after a run of
# scroller steps on the main menu (the window sends the strip's band of rows
# alone), a screenshot of the window is the headless player's main menu,
# with the strip where the window's strip stands: with whole multiples of
# the picture and with sharp scaling, whose lines the window draws itself.
# At the window's first size (960x720) both place the picture alike.
# usage: window_scroller.sh BUILD_DIR SOURCE_DIR    (exit 77: skipped)
set -uo pipefail
source "$(dirname "$0")/window_helpers.bash"
set_up_window_test "$1" "$2" window

start_virtual_display
mkdir -p "$work/headless" "$work/run"
# Two seconds of steps: the strip has swept both ways, so rows 1..8 are
# black but for the strip.
"$player" --dir "$work/headless" --shots "$work/headless" "Space wait:2000 shot:menu Esc" >/dev/null ||
  fail "the headless player failed"

cd "$work/run" || fail "no run folder"

# Screenshots a moment apart, with the strip in other places. On a busy
# machine the title may still be fading: try again until the menu stands.
take_screenshots() {
  for shot in 1 2 3 4 5; do
    xwd -root -silent | xwdtopnm >"$work/screen$shot.ppm" 2>/dev/null || fail "no screenshot"
    sleep 0.13
  done
}
compare_with_headless() {
/usr/bin/python3 - "$work" "$X" "$Y" "$WIDTH" "$HEIGHT" <<'PY'
import sys
from PIL import Image

work = sys.argv[1]
x0, y0, w, h = map(int, sys.argv[2:6])
# The picture fills the largest whole multiple of 320x240 in the window
# (under both scalings at the window's first size).
scale = min(w // 320, h // 240)
pw, ph = (320 * scale, 240 * scale) if scale else (w, w * 3 // 4)
left, top = x0 + (w - pw) // 2, y0 + (h - ph) // 2

def picture(path):
    screen = Image.open(path).convert("RGB").load()
    return [[screen[left + int((x + 0.5) * pw / 320), top + int((y + 0.5) * ph / 200)] for x in range(320)]
            for y in range(200)]

def strip_left(rows):
    """The strip's leftmost column on row 4: its yellows have red and green equal and no blue."""
    for x, (r, g, b) in enumerate(rows[4]):
        if r == g and r > 0 and b == 0:
            return x
    return None

reference = Image.open(f"{work}/headless/menu.png").convert("RGB").load()
headless = [[reference[x, y] for x in range(320)] for y in range(200)]
at = strip_left(headless)
strip = [row[at:] for row in headless[1:9]]

lefts, worst = [], 0
for shot in range(1, 6):
    shown = picture(f"{work}/screen{shot}.ppm")
    seen = strip_left(shown)
    if seen is None:
        print("no strip on the window's screen")
        sys.exit(1)
    lefts.append(seen)
    # The headless menu with its strip moved to where the window shows it.
    expected = [row[:] for row in headless]
    for y in range(1, 9):
        expected[y] = [(0, 0, 0)] * 320
        for i, pixel in enumerate(strip[y - 1]):
            if seen + i < 320:
                expected[y][seen + i] = pixel
    bad = sum(1 for y in range(200) for x in range(320)
              if max(abs(a - b) for a, b in zip(expected[y][x], shown[y][x])) > 8)
    worst = max(worst, bad)
# One strip column may be caught between a step's erasing and its drawing.
print(f"{worst} of 64,000 pixels differ from the headless menu at the strip's places {lefts}")
sys.exit(0 if worst <= 8 else 1)
PY
}
for scale in integer sharp; do
  start_window --scale "$scale"
  sleep 3  # the start-up screen and the title's fade-in
  xdotool windowfocus --sync "$wid" 2>/dev/null
  xdotool key space
  sleep 3  # the title fades out, then the strip sweeps both ways
  eval "$(xdotool getwindowgeometry --shell "$wid")"
  shown=0
  for attempt in $(seq 1 15); do
    take_screenshots
    if compare_with_headless >"$work/compare.out"; then shown=1; break; fi
    sleep 1
  done
  echo "--scale $scale: $(cat "$work/compare.out")"
  kill "$pid" 2>/dev/null
  wait "$pid" 2>/dev/null
  pid=""
  [[ $shown -eq 1 ]] || fail "the window's menu with --scale $scale is not the headless one"
done
echo "PASS"
