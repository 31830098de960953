#!/bin/bash
# SPDX-License-Identifier: MIT
# Runs every libFuzzer target for SECONDS each (default 30), side by side
# (FUZZ_JOBS at a time, default one per core), with a seed
# corpus made from the issue's own data:
#   tools/fuzz.sh [SECONDS] [BUILD_DIR]
# BUILD_DIR (default build-fuzz) is configured with clang, ASan and UBSan.
# A crash leaves its input in BUILD_DIR/fuzz-crashes/TARGET/; keep it in
# tests/regressions/TARGET/ once it is fixed. Exit status 1 if any target failed.
set -uo pipefail
seconds=${1:-30}
here=$(cd "$(dirname "$0")/.." && pwd)
build=${2:-$here/build-fuzz}
mkdir -p "$build" && build=$(cd "$build" && pwd)  # the engine targets run in a folder of their own
compiler=${FUZZ_CXX:-}
if [ -z "$compiler" ]; then
    # std::source_location needs clang 15 or later.
    for candidate in clang++-16 clang++-15 clang++; do
        if command -v "$candidate" > /dev/null; then compiler=$candidate; break; fi
    done
fi
[ -n "$compiler" ] || { echo "fuzz.sh: no clang++ found" >&2; exit 1; }

if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$here" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER="$compiler" \
        -DCMAKE_C_COMPILER="${compiler/clang++/clang}" -DZIRUVAZI_FUZZ=ON \
        -DZIRUVAZI_TESTS=OFF -DZIRUVAZI_WINDOW=OFF > "$build/configure.log" 2>&1 ||
        { cat "$build/configure.log" >&2; exit 1; }
fi
# The fuzz programs and what the seed corpus is made with, nothing else.
fuzz_targets=()
for source in "$here"/fuzz/*.cpp "$here"/fuzz/engine/*.cpp; do fuzz_targets+=("$(basename "$source" .cpp)"); done
ninja -C "$build" "${fuzz_targets[@]}" ziruvazi-tool ziruvazi-play shot_archive > "$build/fuzz-build.log" 2>&1 ||
    { tail -40 "$build/fuzz-build.log" >&2; exit 1; }

corpus="$build/fuzz-corpus"
"$here/fuzz/make_corpus.sh" "$build" "$here" "$corpus" ||
    { echo "fuzz.sh: the seed corpora could not be made" >&2; exit 1; }

# One target: its run, then one result line in BUILD_DIR/fuzz-crashes/TARGET.result.
run_target() {
    local target=$1 program=$2
    mkdir -p "$corpus/$target" "$build/fuzz-crashes/$target"
    # Inputs found earlier go in the scratch corpus, never beside the seeds.
    mkdir -p "$build/fuzz-found/$target"
    local log="$build/fuzz-crashes/$target.log" result="$build/fuzz-crashes/$target.result"
    # The target's scratch files go in a temporary folder of its own, removed
    # after the run however it ended. The memory limit also bounds a single
    # allocation, so a header that asks for gigabytes is a finding.
    local scratch
    scratch=$(mktemp -d "$build/fuzz-scratch-$target.XXXXXX")
    TMPDIR="$scratch" ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
        "$program" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 -malloc_limit_mb=2048 \
        -print_final_stats=1 -artifact_prefix="$build/fuzz-crashes/$target/" \
        "$build/fuzz-found/$target" "$corpus/$target" > "$log" 2>&1
    local status=$?
    rm -rf "$scratch"
    local runs
    runs=$(grep -o 'stat::number_of_executed_units: *[0-9]*' "$log" | grep -o '[0-9]*$' | tail -1)
    if [ $status -eq 0 ]; then
        printf '%-22s %8s %10s %s\n' "$target" "$seconds" "${runs:-?}" ok > "$result"
    else
        { printf '%-22s %8s %10s %s\n' "$target" "$seconds" "${runs:-?}" "FAILED (see $log)"
          grep -m3 -E 'ERROR|SUMMARY|runtime error' "$log" | sed 's/^/    /'; } > "$result"
    fi
    return $status
}

# The targets run side by side, FUZZ_JOBS at a time (default: one per core).
jobs=${FUZZ_JOBS:-$(nproc)}
failed=0
targets=()
for target in "${fuzz_targets[@]}"; do
    program="$build/bin/$target"
    [ -x "$program" ] || { echo "fuzz.sh: $target was not built" >&2; failed=1; continue; }
    rm -f "$build/fuzz-crashes/$target.result"
    targets+=("$target")
    while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do wait -n; done
    run_target "$target" "$program" &
done
wait
printf '%-22s %8s %10s %s\n' target seconds runs result
for target in "${targets[@]}"; do
    result="$build/fuzz-crashes/$target.result"
    cat "$result"
    grep -q ' ok$' "$result" || failed=1
done
exit $failed
