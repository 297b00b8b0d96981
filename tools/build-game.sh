#!/usr/bin/env bash
# Sets up the machine and builds the game alone (Release, in build/); play.sh and package.sh start here.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
grep -qs 'CMAKE_GENERATOR:INTERNAL=Ninja' build/CMakeCache.txt || rm -rf build
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build -j "$(nproc)" --target quillfen
