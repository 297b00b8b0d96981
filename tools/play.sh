#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/setup.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j "$(nproc)" --target quillfen
exec build/src/quillfen "$@"
