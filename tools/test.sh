#!/usr/bin/env bash
# Sets up the machine, builds everything and runs the whole test suite twice:
# once in an optimised build, once with AddressSanitizer and UndefinedBehaviorSanitizer; then each
# libFuzzer target runs for a bounded time; last the browser build is made and played in headless
# Chromium (its libraries cached outside the clone; a failure there fails the run, after the rest).
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
jobs=$(nproc)
export SDL_AUDIODRIVER=dummy
export CTEST_OUTPUT_ON_FAILURE=1

# Each stage's header gives the seconds since the start, so the cost of every stage shows.
stage() { echo "== $1 (at ${SECONDS} s)"; }

# A build folder made earlier with another generator cannot be reused.
fresh() { grep -qs 'CMAKE_GENERATOR:INTERNAL=Ninja' "$1/CMakeCache.txt" || rm -rf "$1"; }
fresh build
fresh build-asan

stage "build (Release)"
# A warning fails the optimised build, so that the tree stays clean under the warnings it builds with.
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release -DQUILLFEN_WARNINGS_AS_ERRORS=ON >/dev/null
cmake --build build -j "$jobs"
stage "tests"
ctest --test-dir build -j "$jobs" --timeout 300
# The kill campaign's figures (label "kills"), from the log of the run above.
grep -h '^kills ' build/Testing/Temporary/LastTest.log || true

stage "build (address + undefined behaviour sanitizers)"
# Line tables (-g1) are all a sanitizer report needs, and far cheaper to build than full debug info.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DCMAKE_CXX_FLAGS_DEBUG="-O0 -g1" \
  -DQUILLFEN_SANITIZE=ON -DQUILLFEN_BENCH=OFF >/dev/null
cmake --build build-asan -j "$jobs"
stage "tests under sanitizers"
ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  ctest --test-dir build-asan -j "$jobs" --timeout 600
grep -h '^kills ' build-asan/Testing/Temporary/LastTest.log || true

stage "fuzz targets (30 s each, side by side)"
bash tools/fuzz.sh 30

stage "browser build and its end-to-end test in headless Chromium"
bash tools/web/test.sh
stage "done"
