#!/bin/bash
# SPDX-License-Identifier: MIT
# Speed, size and memory of the host tools beside their goals and, where it
# can be measured here, beside Info-ZIP and netpbm:
#   bench/host_tools.sh [BUILD_DIR] [RUNS]
# Times are process CPU time (user + system), the least of RUNS runs (3).
# hwzip is not in Debian: its column gives the figures measured with it on
# a machine of this kind (process time, flags 6), the speed floor of our
# default level. The third-party vectors come from ../shared/testdata; their
# rows are left out, and said so, when the folder is missing.
set -uo pipefail
here=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$here/build-bench}
runs=${2:-3}
mkdir -p "$build" && build=$(cd "$build" && pwd)
if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZIRUVAZI_BENCH=ON \
        -DZIRUVAZI_TESTS=OFF > "$build/bench-configure.log" 2>&1 || { cat "$build/bench-configure.log"; exit 1; }
fi
ninja -C "$build" ziruvazi-tool ziruvazi-export ziruvazi-bench > "$build/bench-build.log" 2>&1 || { tail -30 "$build/bench-build.log"; exit 1; }
tool="$build/bin/ziruvazi-tool"
vectors=$here/../shared/testdata/implode
work=$(mktemp -d /tmp/ziruvazi-bench-tools-XXXXXX)
trap 'rm -rf "$work"' EXIT

row() { printf '%-46s %14s %22s %22s\n' "$1" "$2" "$3" "$4"; }
heading() { echo; echo "$1"; row "figure" "ours" "goal" "beside"; }
# The least CPU time (seconds) of $runs runs of a command.
cpu() {
    for _ in $(seq "$runs"); do
        /usr/bin/time -f '%U %S' -o "$work/time" "$@" > /dev/null 2>&1
        awk '{print $1 + $2}' "$work/time"
    done | sort -g | head -1
}
peak_kb() { /usr/bin/time -f '%M' -o "$work/rss" "$@" > /dev/null 2>&1; cat "$work/rss"; }
ms() { awk -v s="$1" 'BEGIN {printf "%.1f ms", s * 1000}'; }
mb_per_s() { awk -v bytes="$1" -v s="$2" 'BEGIN {if (s > 0) printf "%.0f MB/s", bytes / s / 1e6; else print "-"}'; }
size_of() { stat -c %s "$1"; }

# Other work on the machine slows every figure: its load is shown with them.
echo "ziruvazi host tools: least CPU time of $runs runs ($(nproc) cores, $(uname -m), load $(cut -d' ' -f1-3 /proc/loadavg))"

# ---- inputs ------------------------------------------------------------------
/usr/bin/python3 - "$work/text10m" <<'EOF'
import random, sys
words = ("the of and to a in is you that it he was for on are as with his they I at be this have from or "
         "one had by word but not what all were we when your can said there use an each which she do how "
         "their if will up other about out many then them these so some her would make like him into time "
         "has look two more write go see number no way could people my than first water been call who oil "
         "its now find long down day did get come made may part").split()
random.seed(1993)
out, n = [], 0
while n < 10_000_000:
    w = random.choice(words); out.append(w); n += len(w) + 1
open(sys.argv[1], "w").write(" ".join(out)[:10_000_000])
EOF
tile() {  # tile FILE... into $work/$name of 10,000,000 bytes
    local name=$1; shift
    [ "$(cat "$@" 2> /dev/null | wc -c)" -gt 0 ] || { echo "bench: nothing to tile into $name" >&2; exit 1; }
    : > "$work/$name"
    while [ "$(size_of "$work/$name")" -lt 10000000 ]; do cat "$@" >> "$work/$name"; done
    truncate -s 10000000 "$work/$name"
}
/usr/bin/python3 - "$here/issue/shots" "$work/shots.raw" <<'EOF'
import glob, sys
from PIL import Image
with open(sys.argv[2], "wb") as out:
    for path in sorted(glob.glob(sys.argv[1] + "/*.png")):
        out.write(Image.open(path).tobytes())
EOF
tile picture10m "$work/shots.raw"
if [ -d "$vectors" ]; then
    mkdir -p "$work/v"
    for z in PKZ110EI.ZIP HWIMPODE.ZIP example-i.zip; do unzip -qo "$vectors/$z" -d "$work/v/${z%.*}"; done
    tile executable10m "$work/v/PKZ110EI/TEST.EXE"
else
    tile executable10m "$tool"
fi

# ---- the compressor, default level -------------------------------------------
heading "compressor, default level: size with zip's pick of flags, time with flags 6"
if [ -d "$vectors" ]; then
    # In process (Google Benchmark medians); the smallest stream any other
    # implode compressor made of each file beside ours.
    "$build/bin/ziruvazi-bench" --benchmark_filter='ImplodeCompress/(PKZ110EI|HWIMPODE|example)' \
        --benchmark_repetitions="$runs" --benchmark_report_aggregates_only=true --benchmark_format=csv \
        2> /dev/null > "$work/compress.csv"
    while read -r file peer hwzip; do
        "$tool" zip "$work/one.zip" "$work/v/$file" > /dev/null 2>&1
        ours=$(unzip -v "$work/one.zip" | awk '$2 == "Implode" {print $3}')
        row "${file##*/}: bytes" "$ours" "<= $peer" "best implode peer"
        name="\"ImplodeCompress/${file%%/*}.$( [ "${file%%/*}" = example-i ] && echo zip || echo ZIP)/${file##*/}_median\""
        time=$(awk -F, -v name="$name" '$1 == name {printf "%.2f ms", $3}' "$work/compress.csv")
        if [ "$hwzip" = - ]; then goal="" beside=""; else goal="<= ${hwzip%%-*} ms" beside="hwzip $hwzip ms"; fi
        row "${file##*/}: time" "${time:--}" "$goal" "$beside"
    done <<'EOF'
PKZ110EI/TEST.BMP 6387 10.7
PKZ110EI/TEST.EXE 830002 280-310
PKZ110EI/TEST.GIF 2213 -
PKZ110EI/TEST.JPG 10005 -
PKZ110EI/TEST.PCX 3740 -
PKZ110EI/TEST.PNG 2854 -
HWIMPODE/TESTDAT1.TXT 955 -
HWIMPODE/TESTDAT2.TXT 328 -
HWIMPODE/TESTDAT3.TXT 22821 4.5
example-i/I.BIN 89 -
EOF
else
    echo "vector rows left out: no $vectors"
fi
# hwzip's time on 10 MB at its rate: measured on the text; on the picture
# data and the executable its rates on TEST.BMP and TEST.EXE stand in.
for input in "text10m:590:hwzip 590 ms" "picture10m:143:hwzip 70 MB/s on TEST.BMP" \
    "executable10m:1250:hwzip 8 MB/s on TEST.EXE"; do
    name=${input%%:*}
    rest=${input#*:}
    seconds=$(cpu "$tool" implode --flags 6 "$work/$name" "$work/out.imp")
    row "10 MB $name, flags 6: time" "$(ms "$seconds")" "<= ${rest%%:*} ms" "${rest#*:}"
done
echo "(the picture data is the issue's shots, the executable TEST.EXE, each repeated to 10 MB)"

heading "no cliff: time grows with the size"
for bytes in 1048576 1048577 4194304; do
    head -c "$bytes" "$work/text10m" > "$work/part"
    seconds=$(cpu "$tool" implode --flags 6 "$work/part" "$work/out.imp")
    row "$bytes bytes of text: time" "$(ms "$seconds")" "in step with size" ""
done

heading "memory: peak resident bytes per input byte (fixed part taken off)"
head -c 1 "$work/text10m" > "$work/one"
fixed=$(peak_kb "$tool" implode --flags 6 "$work/one" "$work/out.imp")
head -c 50000000 /dev/urandom > "$work/noise50m"
cat "$work/text10m" "$work/text10m" "$work/text10m" "$work/text10m" "$work/text10m" > "$work/text50m"
for input in text50m:default noise50m:default text10m:best; do
    name=${input%%:*}
    level=${input#*:}
    option=""
    [ "$level" = best ] && option="--best"
    kb=$(peak_kb "$tool" implode $option --flags 6 "$work/$name" "$work/out.imp")
    per=$(awk -v kb="$kb" -v fixed="$fixed" -v bytes="$(size_of "$work/$name")" \
        'BEGIN {printf "%.2f", (kb - fixed) * 1024 / bytes}')
    row "$name, $level level (input and output included)" "$per" "<= 4" "fixed part $((fixed / 1024)) MB"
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
heading "host explode beside Info-ZIP unzip -p on the same stream"
cat "$work/executable10m" "$work/executable10m" "$work/executable10m" "$work/executable10m" \
    "$work/executable10m" > "$work/executable50m"
for name in text50m executable50m; do
    "$tool" zip --flags 6 "$work/$name.zip" "$work/$name" > /dev/null 2>&1
    "$tool" implode --flags 6 "$work/$name" "$work/$name.imp" > /dev/null 2>&1
    ours=$(cpu "$tool" explode "$work/$name.imp" /dev/null)
    theirs=$(cpu unzip -p "$work/$name.zip")
    ratio=$(awk -v a="$ours" -v b="$theirs" 'BEGIN {if (a > 0) printf "%.2fx", b / a; else print "-"}')
    row "50 MB ${name%50m}: throughput" "$(mb_per_s 50000000 "$ours")" ">= 0.8x unzip -p" \
        "unzip -p $(mb_per_s 50000000 "$theirs"), $ratio"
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
