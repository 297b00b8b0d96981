#!/usr/bin/env bash
# Sets up the machine, builds the game and starts it; arguments go to the game.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build-game.sh
exec build/src/quillfen "$@"
