# The C libraries of the browser build, compiled to static WebAssembly from Debian's own source
# packages (emscripten's ports download at build time, which this machine cannot). Sourced by
# tools/web/build.sh; a change to this file changes the cache key, so the libraries are built again.
#   web_libraries_key        prints the key: the source versions, emcc's version, this recipe
#   web_libraries_build DIR  builds every library into DIR/prefix (DIR/work is the scratch space)

# Debian source package names, in the order they build on one another.
web_library_sources=(zlib libpng1.6 freetype harfbuzz simdjson libsdl2 libsdl2-image libsdl2-mixer libsdl2-ttf)

# One deb-src entry beside Debian's own: the same archives, the source side.
web_add_deb_src() {
  local entry=/etc/apt/sources.list.d/quillfen-web-src.sources
  if grep -rqs '^Types:.*deb-src' /etc/apt/sources.list.d/ || grep -qs '^deb-src' /etc/apt/sources.list; then
    return 0
  fi
  [ -f /etc/apt/sources.list.d/debian.sources ] || {
    echo "web: no /etc/apt/sources.list.d/debian.sources to copy a deb-src entry from" >&2
    return 1
  }
  echo "web: adding the deb-src entry $entry"
  sed 's/^Types:.*/Types: deb-src/' /etc/apt/sources.list.d/debian.sources | $SUDO tee "$entry" >/dev/null
  $SUDO apt-get update -qq
}

web_source_version() {
  apt-cache showsrc --only-source "$1" 2>/dev/null | sed -n 's/^Version: //p' | sort -V | tail -1
}

web_libraries_key() {
  local line="" name version
  for name in "${web_library_sources[@]}"; do
    version=$(web_source_version "$name")
    [ -n "$version" ] || { echo "web: no source package $name known to apt (apt-get update?)" >&2; return 1; }
    line+="$name=$version "
  done
  line+="emcc=$(emcc --version | head -1) recipe=$(sha256sum "${BASH_SOURCE[0]}" | cut -c1-16)"
  echo "$line" | sha256sum | cut -c1-16
}

# Fetches and unpacks one source package into the current folder; prints the folder it made.
web_fetch_source() {
  local name=$1 version
  version=$(web_source_version "$name")
  mkdir -p "src-$name" && cd "src-$name"
  # apt-get source verifies the .dsc's checksums; a fetch that fails stops the build.
  if ! apt-get source --download-only -qq "$name=$version" >/dev/null 2>fetch.log; then
    cat fetch.log >&2
    echo "web: cannot fetch the source package $name $version (no network?)" >&2
    return 1
  fi
  rm -rf unpacked
  dpkg-source --no-check -x ./*.dsc unpacked >/dev/null
  cd ..
  echo "$PWD/src-$name/unpacked"
}

web_cmake_build() {   # SOURCE_DIR BUILD_DIR cmake-options...
  local source=$1 build=$2
  shift 2
  emcmake cmake -S "$source" -B "$build" -G Ninja -Wno-dev -DCMAKE_BUILD_TYPE=Release \
    -DBUILD_SHARED_LIBS=OFF -DCMAKE_INSTALL_PREFIX="$P" -DCMAKE_PREFIX_PATH="$P" -DCMAKE_FIND_ROOT_PATH="$P" \
    -DCMAKE_C_FLAGS="-O2 -fexceptions" -DCMAKE_CXX_FLAGS="-O2 -fexceptions" "$@" >"$build.configure.log" 2>&1 ||
    { tail -30 "$build.configure.log" >&2; return 1; }
  cmake --build "$build" -j "$jobs" >"$build.build.log" 2>&1 || { tail -30 "$build.build.log" >&2; return 1; }
  cmake --install "$build" >/dev/null
}

web_build_zlib() {
  local s; s=$(web_fetch_source zlib) || return 1
  (cd "$s" && CHOST= emconfigure ./configure --static --prefix="$P" >/dev/null && emmake make -j "$jobs" install >/dev/null 2>&1)
}
web_build_libpng() {
  local s; s=$(web_fetch_source libpng1.6) || return 1
  web_cmake_build "$s" "$PWD/b-libpng" -DPNG_SHARED=OFF -DPNG_TESTS=OFF -DPNG_EXECUTABLES=OFF -DZLIB_ROOT="$P" \
    -DZLIB_LIBRARY="$P/lib/libz.a" -DZLIB_INCLUDE_DIR="$P/include" -DM_LIBRARY=
}
web_build_freetype() {
  local s; s=$(web_fetch_source freetype) || return 1
  web_cmake_build "$s" "$PWD/b-freetype" -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_BROTLI=ON \
    -DFT_DISABLE_PNG=ON -DFT_REQUIRE_ZLIB=ON -DZLIB_LIBRARY="$P/lib/libz.a" -DZLIB_INCLUDE_DIR="$P/include"
}
web_build_harfbuzz() {
  local s; s=$(web_fetch_source harfbuzz) || return 1
  web_cmake_build "$s" "$PWD/b-harfbuzz" -DHB_HAVE_FREETYPE=ON -DHB_HAVE_GLIB=OFF -DHB_HAVE_ICU=OFF \
    -DHB_HAVE_GOBJECT=OFF -DHB_BUILD_SUBSET=OFF -DHB_BUILD_UTILS=OFF -DHB_BUILD_TESTS=OFF
}
web_build_simdjson() {
  local s; s=$(web_fetch_source simdjson) || return 1
  web_cmake_build "$s" "$PWD/b-simdjson" -DSIMDJSON_DEVELOPER_MODE=OFF -DSIMDJSON_ENABLE_THREADS=OFF \
    -DSIMDJSON_BUILD_STATIC=ON -DSIMDJSON_JUST_LIBRARY=ON
}
web_build_sdl2() {
  local s; s=$(web_fetch_source libsdl2) || return 1
  web_cmake_build "$s" "$PWD/b-sdl2" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF
}
web_build_sdl2_image() {
  local s; s=$(web_fetch_source libsdl2-image) || return 1
  web_cmake_build "$s" "$PWD/b-sdl2-image" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_DEPS_SHARED=OFF -DSDL2IMAGE_BACKEND_STB=OFF -DSDL2IMAGE_SAMPLES=OFF \
    -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_AVIF=OFF -DSDL2IMAGE_BMP=OFF -DSDL2IMAGE_GIF=OFF -DSDL2IMAGE_JPG=OFF -DSDL2IMAGE_JXL=OFF \
    -DSDL2IMAGE_LBM=OFF -DSDL2IMAGE_PCX=OFF -DSDL2IMAGE_PNM=OFF -DSDL2IMAGE_QOI=OFF -DSDL2IMAGE_SVG=OFF -DSDL2IMAGE_TGA=OFF \
    -DSDL2IMAGE_TIF=OFF -DSDL2IMAGE_WEBP=OFF -DSDL2IMAGE_XCF=OFF -DSDL2IMAGE_XPM=OFF -DSDL2IMAGE_XV=OFF \
    -DZLIB_LIBRARY="$P/lib/libz.a" -DZLIB_INCLUDE_DIR="$P/include" -DPNG_LIBRARY="$P/lib/libpng16.a" -DPNG_PNG_INCLUDE_DIR="$P/include"
}
web_build_sdl2_mixer() {
  local s; s=$(web_fetch_source libsdl2-mixer) || return 1
  web_cmake_build "$s" "$PWD/b-sdl2-mixer" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_DEPS_SHARED=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_VORBIS=STB \
    -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF -DSDL2MIXER_MIDI=OFF \
    -DSDL2MIXER_WAVPACK=OFF -DSDL2MIXER_CMD=OFF
}
web_build_sdl2_ttf() {
  local s; s=$(web_fetch_source libsdl2-ttf) || return 1
  web_cmake_build "$s" "$PWD/b-sdl2-ttf" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=ON -DSDL2TTF_SAMPLES=OFF \
    -DZLIB_LIBRARY="$P/lib/libz.a" -DZLIB_INCLUDE_DIR="$P/include"
}

# The libraries that do not need one another build side by side: SDL2's configure checks alone
# take minutes of one core, in which the font libraries and simdjson build on the other.
web_libraries_build() {
  local dir=$1
  P="$dir/prefix"
  mkdir -p "$P" "$dir/work"
  (
    cd "$dir/work"
    set -e
    web_build_sdl2 >sdl2.out 2>&1 &
    sdl=$!
    web_build_zlib
    web_build_libpng
    web_build_freetype
    web_build_harfbuzz
    web_build_simdjson
    wait "$sdl" || { cat sdl2.out >&2; exit 1; }
    web_build_sdl2_image &
    image=$!
    web_build_sdl2_mixer &
    mixer=$!
    web_build_sdl2_ttf
    wait "$image"
    wait "$mixer"
  )
}
