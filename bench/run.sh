#!/bin/bash
# SPDX-License-Identifier: MIT
# Speed and memory of the magazine, as a table of medians over RUNS runs:
#   bench/run.sh [BUILD_DIR] [RUNS]
# BUILD_DIR (default build-bench) is configured with -DZIRUVAZI_BENCH=ON.
# The window figures need xvfb-run, xdotool and a C compiler with SDL2; they
# are left out (and said so) when these are missing.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
runs=${2:-7}
mkdir -p "$build" && build=$(cd "$build" && pwd)

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIRUVAZI_BENCH=ON \
        -DZIRUVAZI_TESTS=OFF > "$build/bench-configure.log" 2>&1 || { cat "$build/bench-configure.log"; exit 1; }
fi
ninja -C "$build" ziruvazi-play ziruvazi-bench > "$build/bench-build.log" 2>&1 || { tail -30 "$build/bench-build.log"; exit 1; }
ninja -C "$build" ziruvazi > /dev/null 2>&1
play="$build/bin/ziruvazi-play"
# ZIRUVAZI_WINDOW_PROGRAM measures another build of the window program.
window=${ZIRUVAZI_WINDOW_PROGRAM:-$build/bin/ziruvazi}
work=$(mktemp -d /tmp/ziruvazi-bench-XXXXXX)
trap 'rm -rf "$work"; [ -n "${xvfb_pid:-}" ] && kill "$xvfb_pid" 2>/dev/null' EXIT

median() { sort -g | awk '{v[NR] = $1} END {if (NR) print (NR % 2 ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2); else print "-"}'; }
row() { printf '%-58s %12s %s\n' "$1" "$2" "$3"; }
now_ns() { date +%s%N; }
# The issue's screen-shot archive, by the name the issue builder gave it.
archive_name=$(sed -n 's/^set(ZIRUVAZI_ISSUE_ARCHIVE "\(.*\)")$/\1/p' "$build/generated/issue.cmake" 2>/dev/null)
fresh_folder() {
    rm -rf "$work/run" && mkdir -p "$work/run"
    [ -n "$archive_name" ] && cp "$build/run/$archive_name" "$work/run/" 2>/dev/null || true
}

# A whole tour: every menu, a release page with Extract and its shots, both
# rankings, an article, the options with a sort toggle, an advert, the end.
tour="Space Enter Enter Enter E S Space Space Space Esc Esc"
for i in $(seq 11); do tour="$tour Down Enter Esc"; done
tour="$tour Esc Down Enter Enter Space Esc Down Enter Enter Esc Esc Down Enter Enter Esc Down Enter Esc Esc"
tour="$tour Down Enter Enter Esc Down Down Down Enter Space Esc Down Enter S Esc Up Up Up Up Up Enter Enter Esc"
for i in $(seq 17); do tour="$tour Down Enter Esc"; done
tour="$tour Esc Esc"

echo "ziruvazi speed and memory: medians of $runs runs ($(nproc) cores, $(uname -m), load average $(cut -d' ' -f1-3 /proc/loadavg))"
row "figure" "median" "aim"
row "----------------------------------------------------------" "------------" "----"

# ---- headless: the virtual clock takes the fades, so only work is timed ----
for i in $(seq "$runs"); do
    fresh_folder
    start=$(now_ns)
    "$play" --dir "$work/run" "break" > /dev/null
    echo $(( ($(now_ns) - start) / 1000 ))
done | median | awk '{printf "%.1f\n", $1 / 1000}' > "$work/headless_start"
row "start to the title's first frame, headless (ms)" "$(cat "$work/headless_start")" ""

for i in $(seq "$runs"); do
    fresh_folder
    /usr/bin/time -f %M -o "$work/rss" "$play" --dir "$work/run" "$tour" > /dev/null
    cat "$work/rss"
done | median | awk '{printf "%.1f\n", $1 / 1024}' > "$work/headless_rss"
row "peak resident memory, whole headless tour (MB)" "$(cat "$work/headless_rss")" "<= 16"

# ---- drawing, beside a copy of one frame ------------------------------------
# Processor time, so that other work on a loaded machine counts less; at
# least two repetitions, so that there is a median to read.
"$build/bin/ziruvazi-bench" --benchmark_filter='BM_(CopyFrame|MenuRedraw|PagerRedraw|RenderFrame|RenderScrollerBand)$' \
    --benchmark_repetitions="$(( runs > 1 ? runs : 2 ))" --benchmark_report_aggregates_only=true \
    --benchmark_format=csv 2> /dev/null > "$work/draw.csv"
draw() { awk -F, -v name="\"$1_median\"" '$1 == name {printf "%.1f\n", $4 / 1000}' "$work/draw.csv"; }
# A redraw's cost in copies of one frame.
frames() { awk -v a="$(draw "$1")" -v b="$(draw BM_CopyFrame)" 'BEGIN {if (b > 0) printf "%.1f", a / b}'; }
row "memcpy of 64,000 bytes, the floor (us)" "$(draw BM_CopyFrame)" ""
row "one full menu redraw (us)" "$(draw BM_MenuRedraw)" "<= 10 memcpys (now $(frames BM_MenuRedraw))"
row "one pager redraw (us)" "$(draw BM_PagerRedraw)" "<= 15 memcpys (now $(frames BM_PagerRedraw))"
row "graphics page to screen colours, whole frame (us)" "$(draw BM_RenderFrame)" "< 100"
row "graphics page to screen colours, the scroller's rows (us)" "$(draw BM_RenderScrollerBand)" ""

# ---- the scroller's pace on the virtual clock ---------------------------------
"$build/bin/ziruvazi-bench" --benchmark_filter='BM_ScrollerPaceHeadless' --benchmark_format=csv 2> /dev/null |
    awk -F, 'NR == 1 {for (i = 1; i <= NF; i++) if ($i == "\"steps_per_second\"") c = i} NR > 1 && c {printf "%.1f\n", $c}' \
    > "$work/headless_pace"
row "scroller steps a second, headless" "$(cat "$work/headless_pace")" "250 +- 5"

# ---- the page in headless chromium -------------------------------------------
if command -v chromium > /dev/null && command -v emcc > /dev/null && command -v node > /dev/null; then
    if "$here/web/build.sh" "$build" "$build/web" > "$build/bench-web.log" 2>&1 &&
        "$here/web/test/install.sh" "$build" >> "$build/bench-web.log" 2>&1; then
        page_pace=$(node "$here/bench/page_pace.mjs" --web "$build/web" --modules "$build/web-test/node_modules" \
            --chromium "$(command -v chromium)" 2> /dev/null | awk -F': ' '/steps a second/ {print $NF}')
        row "scroller steps a second, page" "${page_pace:--}" "250 +- 5"
        echo "the page's own figures (bench/web_page.sh):"
        bash "$here/bench/web_page.sh" "$build" 2> /dev/null | sed 's/^/  /'
    else
        echo "page figures left out: the page does not build (see $build/bench-web.log)"
    fi
else
    echo "page figures left out: chromium, emcc or node is missing"
fi

# ---- the window under a virtual X display -----------------------------------
why=""
[ -x "$window" ] || why="the window program is not built"
for tool in Xvfb xdotool cc sdl2-config; do
    [ -z "$why" ] && ! command -v "$tool" > /dev/null && why="$tool is missing"
done
if [ -n "$why" ]; then
    echo "window figures left out: $why"
    exit 0
fi
cc -O2 -shared -fPIC -o "$work/probe.so" "$here/bench/window_probe.c" -ldl &&
    cc -O2 -shared -fPIC -o "$work/scroller_probe.so" "$here/bench/scroller_probe.c" -ldl &&
    cc -O2 -o "$work/present_floor" "$here/bench/present_floor.c" $(sdl2-config --cflags --libs) ||
    { echo "window figures left out: the probes do not build"; exit 0; }
for display in $(seq 90 130); do [ -e "/tmp/.X$display-lock" ] || break; done
Xvfb ":$display" -screen 0 1280x1024x24 -nolisten tcp > /dev/null 2>&1 &
xvfb_pid=$!
export DISPLAY=":$display"
for i in $(seq 50); do xdpyinfo > /dev/null 2>&1 && break; xdotool getmouselocation > /dev/null 2>&1 && break; sleep 0.1; done

cpu_ticks() { awk '{print $14 + $15}' "/proc/$1/stat" 2>/dev/null; }
# CPU of process $1 over $2 seconds, in percent of one core.
cpu_percent() {
    local before after hz
    hz=$(getconf CLK_TCK)
    before=$(cpu_ticks "$1"); sleep "$2"; after=$(cpu_ticks "$1")
    awk -v a="$before" -v b="$after" -v s="$2" -v hz="$hz" 'BEGIN {printf "%.1f\n", (b - a) / hz / s * 100}'
}
# CPU of process $1 and of the X server over $2 seconds: "PROCESS X".
cpu_with_x() {
    local before x_before after x_after hz
    hz=$(getconf CLK_TCK)
    before=$(cpu_ticks "$1"); x_before=$(cpu_ticks "$xvfb_pid"); sleep "$2"
    after=$(cpu_ticks "$1"); x_after=$(cpu_ticks "$xvfb_pid")
    awk -v a="$before" -v b="$after" -v xa="$x_before" -v xb="$x_after" -v s="$2" -v hz="$hz" \
        'BEGIN {printf "%.1f %.1f\n", (b - a) / hz / s * 100, (xb - xa) / hz / s * 100}'
}
window_id() {
    for i in $(seq 100); do
        wid=$(xdotool search --name "Digital Release Review" 2> /dev/null | head -1)
        [ -n "$wid" ] && { echo "$wid"; return 0; }
        sleep 0.1
    done
    return 1
}
keys() { xdotool windowfocus --sync "$1" 2> /dev/null; shift; xdotool key --delay 150 "$@"; }
stop_window() { kill "$1" 2> /dev/null; wait "$1" 2> /dev/null; }

# The window's figures with the renderer SDL picks by itself, then with its
# software renderer and a plain window surface (under Xvfb the picked one is
# OpenGL drawn by the CPU).
window_figures() {
    local label=$1
    shift
    local renderer_env=("$@")
    rm -f "$work/startups"
    # Start-up and the title's fade-in, from the presented frames. The two
    # fade-outs of the start-up and the first step of the fade-in are 129
    # retrace periods of fixed pacing before the title's first frame.
    local fixed_ms
    fixed_ms=$(awk 'BEGIN {printf "%.3f", 129 * 1000 / 70}')
    for i in $(seq "$runs"); do
        fresh_folder
        (cd "$work/run" && exec env "${renderer_env[@]}" PROBE_OUT="$work/frames" PROBE_START_NS=$(now_ns) \
            LD_PRELOAD="$work/probe.so" "$window" > /dev/null 2>&1) &
        pid=$!
        for t in $(seq 100); do grep -q ' g 1$' "$work/frames" 2> /dev/null && break; sleep 0.1; done
        sleep 1.5  # the fade-in ends
        stop_window "$pid"
        awk -v fixed="$fixed_ms" '
            $2 == "g" && $3 == 1 { if (!first) first = $1; last = $1; n++ }
            END { if (n > 1) printf "%.1f %.1f %d\n", first - fixed, (last - first) / (n - 1) * 64, n; }' \
            "$work/frames" >> "$work/startups"
        rm -f "$work/frames"
    done
    row "start to the title's first frame, fades not counted (ms)" "$(awk '{print $1}' "$work/startups" | median)" ""
    row "one fade (ms; 64/70 s = 914.3)" "$(awk '{print $2}' "$work/startups" | median)" "914.3 +- 2 %"

    # Idle on the main menu for 10 s, the scroller on (its pace read off the
    # texture uploads), then off (Options: K), then advert 1 with its whole
    # palette turning; the X server's share beside each.
    fresh_folder
    (cd "$work/run" && exec env "${renderer_env[@]}" PROBE_OUT="$work/strip" LD_PRELOAD="$work/scroller_probe.so" \
        "$window" > /dev/null 2>&1) &
    pid=$!
    wid=$(window_id) || { echo "window figures left out: no window appeared"; stop_window "$pid"; return; }
    sleep 2.5
    keys "$wid" space
    sleep 2
    local on off advert hwm floor x_idle
    : > "$work/strip"
    read -r on x_on < <(cpu_with_x "$pid" 10)
    local pace
    pace=$(awk -f "$here/bench/scroller_steps.awk" "$work/strip")
    keys "$wid" Down Down Down Down Down Return k Escape
    sleep 2
    read -r off x_off < <(cpu_with_x "$pid" 10)
    keys "$wid" Up Up Up Up Return Return
    sleep 2  # the fade-in
    read -r advert x_advert < <(cpu_with_x "$pid" 10)
    hwm=$(awk '/VmHWM/ {print $2}' "/proc/$pid/status")
    stop_window "$pid"
    x_idle=$(cpu_percent "$xvfb_pid" 3)
    row "scroller steps a second, window" "$pace" "250 +- 5"
    row "CPU idle on the main menu, scroller on (% of a core)" "$on" "<= 3"
    row "  the X server meanwhile (% of a core; alone: $x_idle)" "$x_on" "<= 1 more than alone"
    row "CPU idle on the main menu, scroller off (% of a core)" "$off" "<= 1"
    row "  the X server meanwhile (% of a core)" "$x_off" ""
    row "CPU on advert 1, its palette turning (% of a core)" "$advert" "<= 6"
    row "  the X server meanwhile (% of a core)" "$x_advert" ""

    env "${renderer_env[@]}" "$work/present_floor" 10 960 720 > /dev/null 2>&1 &
    local floor_pid=$!
    sleep 0.5
    floor=$(cpu_percent "$floor_pid" 9)
    wait "$floor_pid" 2> /dev/null
    row "bare cost of presenting 70 frames a second (% of a core)" "$floor" ""
    row "peak resident memory, window on the main menu (MB)" "$(awk -v k="$hwm" 'BEGIN {printf "%.1f", k / 1024}')" ""
}

echo "window under Xvfb, 960x720, the renderer SDL picks:"
window_figures default SDL_WINDOW_PROBE=1
echo "window under Xvfb, 960x720, SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0:"
window_figures software SDL_RENDER_DRIVER=software SDL_FRAMEBUFFER_ACCELERATION=0

# ---- the cost reference: DOSBox idle at its own prompt, nothing loaded -------
if command -v dosbox > /dev/null; then
    mkdir -p "$work/dosbox"
    (cd "$work/dosbox" && HOME="$work/dosbox" SDL_AUDIODRIVER=dummy exec dosbox -noconsole > /dev/null 2>&1) &
    dosbox_pid=$!
    sleep 4
    read -r dosbox_cpu dosbox_x < <(cpu_with_x "$dosbox_pid" 10)
    stop_window "$dosbox_pid"
    echo "the reference under the same Xvfb:"
    row "DOSBox $(dosbox -version 2> /dev/null | awk '/version/ {sub(/,$/, "", $3); print $3; exit}') idle at its prompt (% of a core)" "$dosbox_cpu" ""
    row "  the X server meanwhile (% of a core)" "$dosbox_x" ""
else
    echo "the DOSBox reference left out: dosbox is missing"
fi
