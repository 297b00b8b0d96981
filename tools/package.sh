#!/usr/bin/env bash
# Sets up the machine, builds the game and packs it as a .deb in build/ (what `cmake --install` puts
# under /usr); install it with `$(command -v sudo) apt install ./build/quillfen_<version>_<arch>.deb`.
set -euo pipefail
cd "$(dirname "$0")/.."
bash tools/build-game.sh
cpack --config build/CPackConfig.cmake -B build >/dev/null
ls build/quillfen_*.deb
