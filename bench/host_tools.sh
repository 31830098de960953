#!/bin/bash
# SPDX-License-Identifier: MIT
# Speed, size and memory of the host tools beside their goals and beside
# the peers measured in the same run: hwzip's implode and explode
# (../shared/peers/hwimp, whose README says how to call it), Info-ZIP and
# netpbm.
#   bench/host_tools.sh [BUILD_DIR] [RUNS]
# Times are process time (user + system), the least of RUNS runs (5), ours
# and the peer's taken in turn (bench/cpu_time.py). The third-party vectors
# come from ../shared/testdata; their rows, and hwzip's, are left out, and
# said so, when they are missing.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
runs=${2:-5}
mkdir -p "$build" && build=$(cd "$build" && pwd)
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIRUVAZI_BENCH=ON \
        -DZIRUVAZI_TESTS=OFF > "$build/bench-configure.log" 2>&1 || { cat "$build/bench-configure.log"; exit 1; }
fi
ninja -C "$build" ziruvazi-tool ziruvazi-export ziruvazi-bench > "$build/bench-build.log" 2>&1 || { tail -30 "$build/bench-build.log"; exit 1; }
tool="$build/bin/ziruvazi-tool"
vectors=$here/../shared/testdata/implode
peer=$here/../shared/peers/hwimp
work=$(mktemp -d /tmp/ziruvazi-bench-tools-XXXXXX)
trap 'rm -rf "$work"' EXIT

row() { printf '%-46s %14s %22s %26s\n' "$1" "$2" "$3" "$4"; }
heading() { echo; echo "$1"; row "figure" "ours" "goal" "beside"; }
# The least process time (seconds) of $runs runs of each command, the
# commands separated by "::" and run in turn; one line each.
cpu() { /usr/bin/python3 "$here/bench/cpu_time.py" "$runs" "$@"; }
peak_kb() { /usr/bin/time -f '%M' -o "$work/rss" "$@" > /dev/null 2>&1; cat "$work/rss"; }
ms() { awk -v s="$1" 'BEGIN {printf "%.1f ms", s * 1000}'; }
mb_per_s() { awk -v bytes="$1" -v s="$2" 'BEGIN {if (s > 0) printf "%.0f MB/s", bytes / s / 1e6; else print "-"}'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN {if (b > 0) printf "%.3f", a / b; else print "-"}'; }
size_of() { stat -c %s "$1"; }
# A figure against its goal: "ok" or "MISSED".
verdict() { awk -v a="$1" -v most="$2" 'BEGIN {print (a != "-" && a <= most ? "ok" : "MISSED")}'; }

# Other work on the machine slows every figure: its load is shown with them.
echo "ziruvazi host tools: least process time of $runs runs ($(nproc) cores, $(uname -m), load $(cut -d' ' -f1-3 /proc/loadavg))"
have_peer=yes
if [ ! -x "$peer" ]; then
    have_peer=""
    echo "hwzip's rows left out: no peer at $peer"
fi

# ---- inputs ------------------------------------------------------------------
# 9 MB of text: sentences of words drawn by their rank (Zipf) from a made-up
# vocabulary of 400.
/usr/bin/python3 - "$work/text" <<'EOF'
import random, sys
random.seed(1993)
consonants, vowels = "bcdfghklmnprstvwz", "aeiou"
vocabulary = set()
while len(vocabulary) < 400:
    word = "".join(random.choice(consonants) + random.choice(vowels) for _ in range(random.choice((1, 1, 2, 2, 3, 4))))
    vocabulary.add(word + (random.choice(consonants) if random.random() < 0.4 else ""))
vocabulary = sorted(vocabulary)
random.shuffle(vocabulary)
weights = [1 / (rank + 1) for rank in range(len(vocabulary))]
out, n = [], 0
while n < 9_000_000:
    words = random.choices(vocabulary, weights, k=random.randint(4, 18))
    sentence = " ".join(words).capitalize() + random.choice((". ", ". ", ", ", "! ", "? ", ".\r\n"))
    out.append(sentence)
    n += len(sentence)
open(sys.argv[1], "w", newline="").write("".join(out)[:9_000_000])
EOF
tile() {  # tile NAME BYTES FILE...: the files repeated into $work/NAME of BYTES bytes
    local name=$1 bytes=$2
    shift 2
    [ "$(cat "$@" 2> /dev/null | wc -c)" -gt 0 ] || { echo "bench: nothing to tile into $name" >&2; exit 1; }
    : > "$work/$name"
    while [ "$(size_of "$work/$name")" -lt "$bytes" ]; do cat "$@" >> "$work/$name"; done
    truncate -s "$bytes" "$work/$name"
}
# 8 MB of the issue's shot pixels, one palette index a byte.
/usr/bin/python3 - "$here/issue/shots" "$work/shots.raw" <<'EOF'
import glob, sys
from PIL import Image
with open(sys.argv[2], "wb") as out:
    for path in sorted(glob.glob(sys.argv[1] + "/*.png")):
        out.write(Image.open(path).tobytes())
EOF
tile pictures 8000000 "$work/shots.raw"
# 8 MB of executables: the ELF programs of /usr/bin in the order of their names.
programs=()
total=0
for program in /usr/bin/*; do
    [ -f "$program" ] && [ ! -L "$program" ] || continue
    [ "$(head -c 4 "$program" | od -An -tx1 | tr -d ' ')" = 7f454c46 ] || continue
    programs+=("$program")
    total=$((total + $(size_of "$program")))
    [ "$total" -ge 8000000 ] && break
done
tile executables 8000000 "${programs[@]}"
inputs=("$work/text" "$work/pictures" "$work/executables")
if [ -d "$vectors" ]; then
    mkdir -p "$work/v"
    for z in PKZ110EI.ZIP HWIMPODE.ZIP example-i.zip; do unzip -qo "$vectors/$z" -d "$work/v/${z%.*}"; done
    inputs=("$work"/v/PKZ110EI/TEST.{EXE,BMP,GIF,JPG,PCX,PNG} "$work"/v/HWIMPODE/TESTDAT{1,2,3}.TXT
        "$work"/v/example-i/I.BIN "${inputs[@]}")
else
    echo "vector rows left out: no $vectors"
fi
name_of() {
    case "$1" in
        "$work"/v/*) basename "$1" ;;
        *) echo "$(basename "$1") ($(($(size_of "$1") / 1000000)) MB)" ;;
    esac
}
# The peer's smallest stream of its four variants, in bytes.
peer_best() {
    local smallest="" flags bytes
    for flags in 0 2 4 6; do
        "$peer" i "$flags" "$1" "$work/peer.imp" > /dev/null 2>&1 || return 1
        bytes=$(($(size_of "$work/peer.imp") - 2))
        if [ -z "$smallest" ] || [ "$bytes" -lt "$smallest" ]; then smallest=$bytes; fi
    done
    echo "$smallest"
}

# ---- the compressor beside hwzip -----------------------------------------------
# Ours at its default level chooses its flags; hwzip chooses none: its time
# is taken with flags 6, its size is the smallest of its four variants.
# Goals: no slower than hwzip from 1 MB on, within 1.25x below; never larger
# than hwzip's best; --best never larger than the default.
heading "compressor, default level (its own flags) beside hwzip"
for input in "${inputs[@]}"; do
    name=$(name_of "$input")
    bytes=$(size_of "$input")
    if ! "$tool" implode "$input" "$work/ours.imp" > /dev/null 2>&1; then
        row "$name" "FAILED" "" ""
        continue
    fi
    ours_bytes=$(($(size_of "$work/ours.imp") - 2))
    "$tool" implode --best "$input" "$work/best.imp" > /dev/null 2>&1
    best_bytes=$(($(size_of "$work/best.imp") - 2))
    if [ -n "$have_peer" ]; then
        theirs_bytes=$(peer_best "$input")
        row "$name: bytes / hwzip's best of 4" "$(ratio "$ours_bytes" "$theirs_bytes")" \
            "<= 1 $(verdict "$(ratio "$ours_bytes" "$theirs_bytes")" 1)" "$ours_bytes / $theirs_bytes"
        most=1.25
        [ "$bytes" -ge 1000000 ] && most=1
        { read -r ours; read -r theirs; } < <(cpu "$tool" implode "$input" "$work/ours.imp" :: \
            "$peer" i 6 "$input" "$work/peer.imp")
        row "$name: time / hwzip -6" "$(ratio "$ours" "$theirs")" "<= $most $(verdict "$(ratio "$ours" "$theirs")" "$most")" \
            "$(ms "$ours") / $(ms "$theirs")"
    else
        row "$name: bytes" "$ours_bytes" "" ""
        row "$name: time" "$(ms "$(cpu "$tool" implode "$input" "$work/ours.imp")")" "" ""
    fi
    row "$name: --best bytes / default" "$(ratio "$best_bytes" "$ours_bytes")" \
        "<= 1 $(verdict "$(ratio "$best_bytes" "$ours_bytes")" 1)" "$best_bytes / $ours_bytes"
done

heading "start-up: implode of one byte beside hwzip"
head -c 1 "$work/text" > "$work/one"
if [ -n "$have_peer" ]; then
    { read -r ours; read -r theirs; } < <(runs=$((runs * 6)) cpu "$tool" implode "$work/one" "$work/ours.imp" :: \
        "$peer" i 6 "$work/one" "$work/peer.imp")
    row "one byte: time / hwzip -6" "$(ratio "$ours" "$theirs")" "<= 1.2 $(verdict "$(ratio "$ours" "$theirs")" 1.2)" \
        "$(ms "$ours") / $(ms "$theirs")"
else
    row "one byte: time" "$(ms "$(runs=$((runs * 6)) cpu "$tool" implode "$work/one" "$work/ours.imp")")" "" ""
fi

heading "no cliff: time grows with the size"
for bytes in 1048576 1048577 4194304; do
    head -c "$bytes" "$work/text" > "$work/part"
    row "$bytes bytes of text: time" "$(ms "$(cpu "$tool" implode "$work/part" "$work/out.imp")")" "in step with size" ""
done

heading "memory: peak resident size beside 2.5 bytes per input byte + 16 MB"
head -c 40000000 /dev/urandom > "$work/noise"
cat "$work/text" "$work/text" "$work/text" "$work/text" > "$work/text36"
for input in text36:default noise:default executables:default pictures:default text:best; do
    name=${input%%:*}
    level=${input#*:}
    option=""
    [ "$level" = best ] && option="--best"
    kb=$(peak_kb "$tool" implode $option "$work/$name" "$work/out.imp")
    bytes=$(size_of "$work/$name")
    goal_kb=$((bytes * 5 / 2 / 1024 + 16384))
    beside=""
    [ -n "$have_peer" ] && beside="hwzip -6 $(($(peak_kb "$peer" i 6 "$work/$name" "$work/peer.imp") / 1024)) MB"
    row "$name ($((bytes / 1000000)) MB), $level level" "$((kb / 1024)) MB" \
        "<= $((goal_kb / 1024)) MB $(verdict "$kb" "$goal_kb")" "$beside"
done

# ---- zip and --best ------------------------------------------------------------
if [ -d "$vectors" ]; then
    nine=("$work"/v/PKZ110EI/TEST.{BMP,EXE,GIF,JPG,PCX,PNG} "$work"/v/HWIMPODE/TESTDAT{1,2,3}.TXT)
    heading "zip of the nine vector files"
    row "zip, default level: time" "$(ms "$(cpu "$tool" zip "$work/nine.zip" "${nine[@]}")")" "< 1000 ms" \
        "Info-ZIP zip $(ms "$(cpu zip -q -j "$work/deflate.zip" "${nine[@]}")")"
    unzip -tq "$work/nine.zip" > /dev/null 2>&1 && tested=accepted || tested=REFUSED
    row "Info-ZIP unzip -t" "$tested" "accepted" ""
    row "compressed bytes, default level" "$(unzip -v "$work/nine.zip" | awk '$2 == "Implode" {s += $3} END {print s}')" \
        "" "Info-ZIP deflate $(unzip -v "$work/deflate.zip" | awk '$2 == "Defl:N" {s += $3} END {print s}')"
    seconds=$(runs=1 cpu "$tool" zip --best "$work/best.zip" "${nine[@]}")
    row "compressed bytes, --best" "$(unzip -v "$work/best.zip" | awk '$2 == "Implode" {s += $3} END {print s}')" \
        "smallest" "time $(ms "$seconds")"
fi

# ---- explode -----------------------------------------------------------------
# Each stream, ours at the default level and hwzip's with flags 6, unpacked
# by our explode and by hwzip's; and ours beside Info-ZIP's unzip -p on the
# same archive member. Goal: ours no slower than hwzip's on any stream.
heading "host explode beside hwzip's explode and Info-ZIP unzip -p on the same streams"
for input in "$work/text" "$work/pictures" "$work/executables"; do
    name=$(basename "$input")
    bytes=$(size_of "$input")
    "$tool" implode "$input" "$work/ours.imp" > /dev/null 2>&1
    streams=("ours:$work/ours.imp")
    if [ -n "$have_peer" ]; then
        "$peer" i 6 "$input" "$work/peer.imp" > /dev/null 2>&1
        streams+=("hwzip's:$work/peer.imp")
    fi
    for stream in "${streams[@]}"; do
        whose=${stream%%:*}
        file=${stream#*:}
        if [ -n "$have_peer" ]; then
            { read -r ours; read -r theirs; } < <(cpu "$tool" explode "$file" /dev/null :: "$peer" x "$bytes" "$file" /dev/null)
            row "$name, $whose stream: time / hwzip's" "$(ratio "$ours" "$theirs")" \
                "<= 1 $(verdict "$(ratio "$ours" "$theirs")" 1)" "$(mb_per_s "$bytes" "$ours") / $(mb_per_s "$bytes" "$theirs")"
        else
            row "$name, $whose stream: MB/s" "$(mb_per_s "$bytes" "$(cpu "$tool" explode "$file" /dev/null)")" "" ""
        fi
    done
    "$tool" zip "$work/$name.zip" "$input" > /dev/null 2>&1
    { read -r ours; read -r theirs; } < <(cpu "$tool" explode "$work/ours.imp" /dev/null :: unzip -p "$work/$name.zip")
    row "$name: time / unzip -p" "$(ratio "$ours" "$theirs")" "" "$(mb_per_s "$bytes" "$ours") / $(mb_per_s "$bytes" "$theirs")"
done

# ---- the magazine's own unpacker ---------------------------------------------
heading "the magazine's bit-serial unpacker"
"$build/bin/ziruvazi-bench" --benchmark_filter='BM_StartupUnpack$' --benchmark_repetitions="$runs" \
    --benchmark_report_aggregates_only=true --benchmark_format=csv 2> /dev/null > "$work/startup.csv"
row "unpacking at start-up" "$(awk -F, '$1 == "\"BM_StartupUnpack_median\"" {printf "%.2f ms", $3}' "$work/startup.csv")" \
    "< 2 ms" "index, texts, title"

# ---- pictures ----------------------------------------------------------------
heading "pictures"
seconds=$(cpu "$tool" export "$work/export")
png_bytes=$(cat "$work"/export/*.png | wc -c)
indexed=$(for f in "$work"/export/*.png; do od -An -tu1 -j25 -N1 "$f"; done | sort -u | tr -d ' \n')
row "export: time" "$(ms "$seconds")" "" ""
row "export: PNG bytes (colour type $indexed)" "$png_bytes" "indexed (3)" ""
# The issue's screen-shot archive, by the name the issue builder gave it.
archive_name=$(sed -n 's/^set(ZIRUVAZI_ISSUE_ARCHIVE "\(.*\)")$/\1/p' "$build/generated/issue.cmake" 2>/dev/null)
archive="$build/generated/$archive_name"
pam=0
for shot in "$here"/issue/shots/*.png; do
    pam=$((pam + $(pngtopam "$shot" 2> /dev/null | pamtogif 2> /dev/null | wc -c)))
done
row "shot archive: bytes" "$(size_of "$archive")" "<= pamtogif" "pamtogif $pam"
