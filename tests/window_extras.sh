#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The window's own keys and words, outside the magazine's picture, under a
# virtual X display: F11 toggles full screen as Alt+Enter does and the
# magazine never sees it; F12 saves the screen as the headless player's
# shot of it (the title at 320x200, the closing screen at 640x400) as the
# next free ZIRUVAZI-NNN.PNG and says so, or that no name is free; Extract
# says on stdout and in the title for a few seconds which file it wrote and
# where; the title asks for a key while the last screen waits. Without --mouse the wheel and the
# right button do nothing and the pointer stays away in full screen; with
# it the pointer shows there while it moves, the wheel turns a review's
# pages and the right button is Esc.
# usage: window_extras.sh BUILD_DIR SOURCE_DIR    (exit 77: skipped)
set -uo pipefail
source "$(dirname "$0")/window_helpers.bash"
set_up_window_test "$1" "$2" extras
start_virtual_display

# The window finds the archive beside the program, so the player has it
# at hand too (the release page's SCREEN SHOT button).
mkdir -p "$work/headless"
cp "$build/bin/KRO93-06.DAT" "$work/headless/" || fail "no screen-shot archive beside the program"
"$player" --dir "$work/headless" --shots "$work/headless" \
  "shot:title Enter shot:menu Enter Enter Enter shot:review Down shot:review2 Esc shot:list Esc Esc Esc" >/dev/null &&
  "$player" --dir "$work/headless" --shots "$work/headless" --end-shot closing "Enter Esc" >/dev/null ||
  fail "the headless player failed"

# Whether two PNG files hold the same picture, pixel for pixel.
same_picture() {
  /usr/bin/python3 - "$1" "$2" <<'PY'
import sys
from PIL import Image
a, b = (Image.open(p).convert("RGB") for p in sys.argv[1:3])
sys.exit(0 if a.size == b.size and a.tobytes() == b.tobytes() else 1)
PY
}

# Whether the pointer shows: the cursor the X server draws has a pixel
# that is not transparent (a hidden pointer is a blank cursor).
pointer_check=""
if cat >"$work/pointer.c" <<'C' && cc "$work/pointer.c" -o "$work/pointer" -lX11 -lXfixes 2>/dev/null; then
#include <X11/Xlib.h>
#include <X11/extensions/Xfixes.h>
/* Exit status 0 when the pointer shows, 1 when it is blank. */
int main(void) {
    Display* display = XOpenDisplay(NULL);
    if (!display) return 2;
    XFixesCursorImage* image = XFixesGetCursorImage(display);
    if (!image) return 2;
    int shown = 0;
    for (int i = 0; i < image->width * image->height; ++i)
        if (image->pixels[i] & 0xFF000000UL) shown = 1;
    return shown ? 0 : 1;
}
C
  pointer_check="$work/pointer"
else
  echo "the pointer not looked at: no C compiler with Xfixes"
fi
pointer_shows() { [[ -z $pointer_check ]] || "$pointer_check"; }
pointer_hidden() { [[ -z $pointer_check ]] || ! "$pointer_check"; }

# F11 in the window: full screen, the title still shown (no key reached the
# magazine), and back. The pointer shows after a movement in the window;
# in full screen it stays away without --mouse and shows with it, for two
# seconds after the last movement.
full_screen_and_back() {
  local mouse="$1"
  xdotool mousemove --window "$wid" 50 50 mousemove_relative 5 5
  sleep 0.3
  pointer_shows || fail "the pointer does not show after a movement in the window"
  xdotool key F11
  wait_until_size 1920 1080
  wait_until_shown title
  xdotool mousemove 900 500 mousemove_relative 5 5
  sleep 0.3
  if [[ -n $mouse ]]; then
    pointer_shows || fail "with --mouse the pointer does not show in full screen"
    sleep 2.5
    pointer_hidden || fail "with --mouse the pointer still shows two seconds after the last movement"
  else
    pointer_hidden || fail "without --mouse the pointer shows in full screen"
  fi
  xdotool key F11
  wait_until_size 1280 960
  wait_until_shown title
}

# Without options.
start_until_title
base=$(xdotool getwindowname "$wid")
[[ $base == "Digital Release Review"* ]] || fail "the window is called $base"

# F12 at the title: ZIRUVAZI-001.PNG, as the player's shot, said on stdout
# and in the title; a file already there is never overwritten.
echo "kept" >"$work/run/ZIRUVAZI-002.PNG"
xdotool key F12
wait_for_title "$base - Saved ZIRUVAZI-001.PNG in $work/run"
grep -qxF "Saved ZIRUVAZI-001.PNG in $work/run" "$work/window.out" || fail "F12 said: $(cat "$work/window.out")"
same_picture "$work/run/ZIRUVAZI-001.PNG" "$work/headless/title.png" || fail "F12 did not save the title as shown"
xdotool key F12
wait_for_title "$base - Saved ZIRUVAZI-003.PNG in $work/run"
[[ $(cat "$work/run/ZIRUVAZI-002.PNG") == kept ]] || fail "F12 wrote over ZIRUVAZI-002.PNG"
wait_until_shown title
echo "F12 saves the title as the player shows it, under the next free name"

full_screen_and_back ""
echo "F11: full screen and back; without --mouse no pointer in full screen"

# The review: the wheel and the right button do nothing without --mouse
# (the Down after them turns the page once).
xdotool key --delay 100 Return Return Return Return
wait_until_shown review
xdotool mousemove --window "$wid" 300 300 click 5 click 3
xdotool key Down
wait_until_shown review2

# Extract: the file's name and folder on stdout, in the title for a few
# seconds; then the base title again.
xdotool key e
wait_for_file "$work/run/*.REV" || fail "Extract wrote nothing"
review=$(cd "$work/run" && ls -- *.REV)
wait_for_title "$base - Saved $review in $work/run"
grep -qxF "Saved $review in $work/run" "$work/window.out" || fail "Extract said: $(cat "$work/window.out")"
wait_for_title "$base"
echo "Extract says where $review went, on stdout and for a few seconds in the title"

# The closing screen: the title asks for a key; F12 saves it as the
# player's shot and leaves it waiting.
xdotool key --delay 100 Escape Escape Escape Escape
wait_until_shown closing 1 4
wait_for_title "$base - press a key to close"
xdotool key F12
wait_for_title "$base - Saved ZIRUVAZI-004.PNG in $work/run"
same_picture "$work/run/ZIRUVAZI-004.PNG" "$work/headless/closing.png" || fail "F12 did not save the closing screen as shown"
wait_for_title "$base - press a key to close"
dismiss_last_screen space
echo "the closing screen: its title asks for a key, F12 saves it and it stays"

# With --mouse. Every screenshot name taken: F12 says so on stderr and in
# the title, and the run goes on.
start_until_title --mouse
touch "$work/run"/ZIRUVAZI-{001..999}.PNG
xdotool key F12
taken="no screenshot saved: ZIRUVAZI-001.PNG to ZIRUVAZI-999.PNG are all taken"
wait_for_title "$base - $taken"
grep -qxF "ziruvazi: $taken" "$work/window.err" || fail "F12 with every name taken said: $(cat "$work/window.err")"
echo "F12 with every name taken says so"
full_screen_and_back mouse
echo "F11 with --mouse: the pointer shows in full screen while it moves"
xdotool key --delay 100 Return Return Return Return
wait_until_shown review
xdotool mousemove --window "$wid" 300 300 click 5
wait_until_shown review2
xdotool click 4
wait_until_shown review
xdotool click 5
wait_until_shown review2
xdotool click 3
wait_until_shown list 11 199
kill -TERM "$pid"
wait_for_end "after SIGTERM"
echo "with --mouse the wheel turns the review's pages and the right button leaves it"
echo "PASS"
