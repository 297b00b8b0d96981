#!/usr/bin/env bash
# Builds the libFuzzer targets with clang 14 (address + undefined behaviour sanitizers) and runs
# each for a bounded time from its seed corpus; any crash, leak, timeout or memory blow-up fails.
#   bash tools/fuzz.sh [SECONDS_EACH]      (default 30; the targets run side by side)
# A finding is left in build-fuzz/findings/<target>/; turn it into a fixture under
# tests/<folder>/fixtures and a unit test beside the code it broke.
set -euo pipefail
cd "$(dirname "$0")/.."
seconds=${1:-30}
jobs=$(nproc)

# UBSan's function check trips clang 14 on coroutine frames ("difference across sections").
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize=function -fno-sanitize-recover=undefined"
grep -qs 'CMAKE_GENERATOR:INTERNAL=Ninja' build-fuzz/CMakeCache.txt || rm -rf build-fuzz
CC=clang-14 CXX=clang++-14 cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=Debug \
  -DCMAKE_CXX_FLAGS_DEBUG="-O1 -g1" -DCMAKE_CXX_FLAGS="$flags" \
  -DQUILLFEN_FRONTEND=OFF -DQUILLFEN_TESTS=OFF -DQUILLFEN_BENCH=OFF -DQUILLFEN_FUZZ=ON >/dev/null
cmake --build build-fuzz -j "$jobs" --target fuzz-targets

# Extra seeds straight from the shipped files, beside the small committed ones.
declare -A extra=([TemplateFuzz]="resources/UIs")
status=0
pids=()
for target in build-fuzz/fuzz/*Fuzz; do
  name=$(basename "$target")
  work=build-fuzz/findings/$name
  rm -rf "$work" && mkdir -p "$work/corpus"
  ( cd "$work" && UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 ASAN_OPTIONS=detect_leaks=1 \
      "../../fuzz/$name" corpus "../../../fuzz/corpus/$name" ${extra[$name]:+"../../../${extra[$name]}"} \
      -max_total_time="$seconds" -timeout=10 -rss_limit_mb=2048 -max_len=65536 -print_final_stats=1 \
      >log 2>&1 ) &
  pids+=("$!:$name")
done
for entry in "${pids[@]}"; do
  pid=${entry%%:*} name=${entry#*:}
  if wait "$pid"; then
    echo "fuzz $name: $(grep -m1 -E '^stat::number_of_executed_units' build-fuzz/findings/$name/log | awk '{print $2}') runs, clean"
  else
    echo "fuzz $name: FAILED, see build-fuzz/findings/$name/log"; tail -40 "build-fuzz/findings/$name/log"; status=1
  fi
done
exit $status
