#!/usr/bin/env bash
# Builds the browser version of the game into build-web/: index.html, quillfen.js, quillfen.wasm,
# quillfen.data (the resources and the font cut to the game's characters), example-host.html,
# and gzip and brotli copies for a server that hands them out.
# Installs what it needs from Debian by name, and builds the C libraries once from Debian's source
# packages into a cache outside the clone, keyed by their versions (tools/web/libraries.sh):
#   ${XDG_CACHE_HOME:-$HOME/.cache}/quillfen-web/<key>
# Everything after the first run takes the cached libraries. Any failure stops it non-zero.
set -euo pipefail
cd "$(dirname "$0")/../.."
root=$PWD
SUDO=""
[ "$(id -u)" -ne 0 ] && SUDO="sudo"
jobs=${QUILLFEN_WEB_JOBS:-$(nproc)}
# Every emcc link needs node's acorn from Debian; without it CMake's checks fail quietly.
export NODE_PATH=/usr/share/nodejs
export EM_IGNORE_SANITY=1

packages=(emscripten cmake ninja-build dpkg-dev fonttools brotli optipng pngquant fonts-wqy-microhei nlohmann-json3-dev
  libcurl4-openssl-dev)
bash tools/install-packages.sh web "${packages[@]}"

source tools/web/libraries.sh
web_add_deb_src
key=$(web_libraries_key) || { $SUDO apt-get update -qq && key=$(web_libraries_key); }
cache=${XDG_CACHE_HOME:-$HOME/.cache}/quillfen-web/$key
if [ ! -f "$cache/complete" ]; then
  echo "web: building the libraries into $cache (once for these versions)"
  start=$SECONDS
  rm -rf "$cache"
  web_libraries_build "$cache"
  # Header-only libraries the game builds with, from Debian's packages of this machine.
  mkdir -p "$cache/prefix/include" "$cache/prefix/share/cmake"
  cp -r /usr/include/nlohmann "$cache/prefix/include/"
  cp -r /usr/share/cmake/nlohmann_json "$cache/prefix/share/cmake/"
  cp -r /usr/include/x86_64-linux-gnu/curl "$cache/prefix/include/"
  rm -rf "$cache/work"
  echo "web: libraries built in $((SECONDS - start)) s"
  touch "$cache/complete"
fi
prefix=$cache/prefix

out=build-web
mkdir -p "$out/cmake"
/usr/bin/python3 tools/web/font_subset.py /usr/share/fonts/truetype/wqy/wqy-microhei.ttc 0 "$out/cmake/font.ttf" 2>/dev/null
/usr/bin/python3 tools/web/stage_data.py resources "$out/cmake/resources" "${XDG_CACHE_HOME:-$HOME/.cache}/quillfen-web/png"
emcmake cmake -S . -B "$out/cmake" -G Ninja -DCMAKE_BUILD_TYPE=Release -Wno-dev \
  -DQUILLFEN_WEB_PREFIX="$prefix" -DQUILLFEN_WEB_FONT="$root/$out/cmake/font.ttf" \
  -DQUILLFEN_WEB_RESOURCES="$root/$out/cmake/resources" \
  -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" >"$out/cmake/configure.log" 2>&1 ||
  { tail -30 "$out/cmake/configure.log" >&2; exit 1; }
cmake --build "$out/cmake" -j "$jobs" --target quillfen-web
for file in quillfen.js quillfen.wasm quillfen.data; do cp "$out/cmake/src/web/$file" "$out/"; done
cp src/web/index.html src/web/example-host.html "$out/"
for file in quillfen.js quillfen.wasm quillfen.data index.html example-host.html; do
  gzip -9 -k -f "$out/$file"
  brotli -q 11 -f -o "$out/$file.br" "$out/$file"
done
echo "web: built $out/ (bash tools/web/serve.sh serves it)"
