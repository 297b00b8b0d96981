#!/usr/bin/env bash
# Builds the browser version (tools/web/build.sh, its libraries cached outside the clone) and plays
# it end to end in Debian's headless Chromium against the desktop build's renderer (build/src/quillfen,
# which tools/test.sh builds first). Installs Chromium and the DevTools client by name.
set -euo pipefail
cd "$(dirname "$0")/../.."
packages=(chromium python3-websocket imagemagick)
bash tools/install-packages.sh web "${packages[@]}"
native=${QUILLFEN_NATIVE:-build/src/quillfen}
[ -x "$native" ] || { echo "web: no desktop build at $native to compare with (cmake --build build first)" >&2; exit 1; }
bash tools/web/build.sh
# The fallbacks for the toolchain's C++ gaps, against what the standard's algorithms give.
NODE_PATH=/usr/share/nodejs em++ -std=c++20 -fexceptions -include src/web/compat/ToolchainGaps.h \
  tests/web/ToolchainGapsTest.cpp -o build-web/cmake/toolchain-gaps-test.js
node --no-experimental-fetch build-web/cmake/toolchain-gaps-test.js
exec /usr/bin/python3 tests/web/browser_e2e.py --build build-web --native "$native"
