#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# The magazine in its SDL window under a virtual X display: it starts and
# shows the title exactly as the headless player renders it; the closing
# screen and the break screen stay in the window, as the headless player
# renders them, until a key or a click, and the run ends with status 0 and
# the screen on the terminal; SIGTERM, SIGHUP and closing the window end it
# as leaving the menu does, at once; full screen fills the display at 4:3
# (sharp) or by whole multiples (integer), and the window returns after it.
# Without a display, it says so in one line and ends with status 1.
# usage: window_sdl.sh BUILD_DIR SOURCE_DIR    (exit 77: skipped)
set -uo pipefail
source "$(dirname "$0")/window_helpers.bash"
set_up_window_test "$1" "$2" window

# No display: one clear line, status 1.
(cd "$work" && env -u DISPLAY -u WAYLAND_DISPLAY -u SDL_VIDEODRIVER "$window" >"$work/nodisplay.out" 2>&1)
status=$?
[[ $status -eq 1 ]] || fail "without a display the status is $status, not 1"
[[ $(wc -l <"$work/nodisplay.out") -eq 1 ]] || fail "without a display: $(cat "$work/nodisplay.out")"
grep -q "no display" "$work/nodisplay.out" || fail "without a display: $(cat "$work/nodisplay.out")"

start_virtual_display

# The screens as the headless player renders them.
mkdir -p "$work/headless" "$work/run"
"$player" --dir "$work/headless" --shots "$work/headless" "shot:title Enter shot:menu Esc" >/dev/null ||
  fail "the headless player failed"
"$player" --dir "$work/headless" --shots "$work/headless" --end-shot closing "Enter Esc" >"$work/closing.txt" ||
  fail "the headless player failed at the closing screen"
"$player" --dir "$work/headless" --shots "$work/headless" --end-shot break "break" >/dev/null ||
  fail "the headless player failed at the break screen"

# The issue's closing lines as the headless player writes them, and the
# empty line the window's terminal copy ends with.
[[ $(wc -l <"$work/closing.txt") -eq 3 ]] || fail "the headless player's closing screen: $(cat "$work/closing.txt")"
closing_lines() {
  cat "$work/closing.txt"
  echo
}

# The run has ended at once, as leaving the menu does: status 0, the closing
# lines on the terminal, no working files left.
expect_ended_as_leaving() {
  wait_for_end "$1"
  [[ $status -eq 0 ]] || fail "exit status $status $1"
  closing_lines | cmp -s - "$work/terminal.txt" || fail "$1 the terminal shows: $(cat "$work/terminal.txt")"
  [[ ! -e ZIRUVAZI.IDX && ! -e ZIRUVAZI.TXT ]] || fail "working files left behind $1"
}

# Leaving the main menu: the closing screen stays, plain text on the
# terminal (stdout is a file) with its empty line, no working files.
start_until_title
xdotool key --delay 100 Return
wait_until_shown menu 11 199
xdotool key Escape
wait_until_shown closing 1 4
dismiss_last_screen space
closing_lines | cmp -s - "$work/terminal.txt" || fail "the terminal shows: $(cat -A "$work/terminal.txt")"
[[ ! -e ZIRUVAZI.IDX && ! -e ZIRUVAZI.TXT ]] || fail "working files left behind"
[[ ! -s "$work/window.err" ]] || fail "the window program wrote on stderr: $(cat "$work/window.err")"
echo "Esc at the main menu: the closing screen stays until a key"

# The break key, from the terminal or the keyboard: the error screen stays.
for how in SIGINT ctrl+c ctrl+Pause; do
  start_until_title
  if [[ $how == SIGINT ]]; then kill -INT "$pid"; else xdotool key "$how"; fi
  wait_until_shown break 1 8
  wait_for_title "Digital Release Review*- press a key to close"
  dismiss_last_screen click
  grep -qx "  Runtime Error : 255 \[Unknown Error code\] at 0:0" "$work/terminal.txt" ||
    fail "after $how the terminal shows: $(cat "$work/terminal.txt")"
  [[ ! -e ZIRUVAZI.IDX && ! -e ZIRUVAZI.TXT ]] || echo "(the break leaves the working files, as it always did)"
  echo "$how is the break key: the error screen stays until a click, its title asking for a key"
done

# SIGTERM and SIGHUP in the menu end the run as closing the window does:
# the closing lines, no working files, status 0, nothing left waiting.
for signal in TERM HUP; do
  start_until_title
  xdotool key Return
  wait_until_shown menu 11 199
  kill -"$signal" "$pid"
  expect_ended_as_leaving "after SIG$signal"
  echo "SIG$signal ends the run at once with the closing lines"
done

# Full screen (Alt+Enter) on a 1920x1080 display without a window manager:
# sharp fills 1440x1080, integer 1280x960, both centred between black bars;
# back in the window, its size returns.
for scale in sharp integer; do
  start_until_title --scale "$scale"
  xdotool key alt+Return
  wait_until_size 1920 1080
  wait_until_shown title
  xdotool key alt+Return
  wait_until_size 1280 960
  wait_until_shown title
  kill -TERM "$pid"
  wait_for_end "after SIGTERM"
  echo "full screen and back with --scale $scale"
done
unset scale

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
  expect_ended_as_leaving "after closing the window"
  echo "closing the window ends the run at once with the closing lines"
else
  echo "closing the window not tried: no C compiler with Xlib"
fi
echo "PASS"
