#!/usr/bin/env bash
# SPDX-License-Identifier: MIT
# `make test` after the set-up: the plain build and its tests, the fuzz
# targets, the ASan+UBSan build and its tests, stopping at the first stage
# that fails. The sanitizer tree is built while the plain tests run, at the
# lowest priority: the window and browser tests run in real time and leave
# most of the processor idle, and the build takes only what they leave; the
# sanitizer tests run the same way beside the fuzz targets.
#   BUILD, SANITIZE_BUILD, FUZZ_BUILD  the three build folders
#   JOBS                               parallel jobs (default: one per core)
#   FUZZ_SECONDS                       how long each fuzz target runs
set -uo pipefail
cd "$(dirname "$0")/.."
build=${BUILD:-build}
sanitize_build=${SANITIZE_BUILD:-build-sanitize}
fuzz_build=${FUZZ_BUILD:-$PWD/build-fuzz}
jobs=${JOBS:-$(nproc)}
fuzz_seconds=${FUZZ_SECONDS:-30}

stage() { echo "==== $*"; }
started=$SECONDS
took() { echo "==== $1: $((SECONDS - started)) s since the start"; }

stage "plain build"
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo || exit 1
cmake --build "$build" -j "$jobs" || exit 1
took "plain build"

stage "plain tests (the sanitizer tree builds beside them, log in $sanitize_build/build.log)"
mkdir -p "$sanitize_build"
# In a process group of its own (set -m), so that a failure can stop it whole.
set -m
(cmake -S . -B "$sanitize_build" -G Ninja -DCMAKE_BUILD_TYPE=Debug -DZIRUVAZI_SANITIZE=ON -DZIRUVAZI_WINDOW=OFF &&
    nice -n 19 cmake --build "$sanitize_build" -j "$jobs") > "$sanitize_build/build.log" 2>&1 &
sanitize_builder=$!
set +m
(cd "$build" && ctest --output-on-failure -j "$jobs")
plain_status=$?
if [ $plain_status -ne 0 ]; then
    kill -- -"$sanitize_builder" 2>/dev/null
    wait "$sanitize_builder" 2>/dev/null
    exit $plain_status
fi
took "plain tests"

wait "$sanitize_builder"
sanitize_build_status=$?
took "sanitizer build"
if [ $sanitize_build_status -ne 0 ]; then
    tail -40 "$sanitize_build/build.log"
    echo "the sanitizer build failed (log: $sanitize_build/build.log)" >&2
    exit $sanitize_build_status
fi

# The fuzz targets run for a fixed time each and keep their whole share of
# the processor; the sanitizer tests run beside them at the lowest priority,
# in what the fuzz build and the last targets leave idle.
stage "fuzz targets (the sanitizer tests run beside them, log in $sanitize_build/tests.log)"
set -m
(cd "$sanitize_build" && nice -n 19 ctest --output-on-failure -j "$jobs" -LE window) > "$sanitize_build/tests.log" 2>&1 &
sanitize_tester=$!
set +m
bash tools/fuzz.sh "$fuzz_seconds" "$fuzz_build"
fuzz_status=$?
took "fuzz targets"

stage "sanitizer tests"
wait "$sanitize_tester"
sanitize_status=$?
cat "$sanitize_build/tests.log"
took "sanitizer tests"
[ $fuzz_status -eq 0 ] || { echo "the fuzz targets failed" >&2; exit $fuzz_status; }
exit $sanitize_status
