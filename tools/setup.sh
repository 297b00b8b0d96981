#!/usr/bin/env bash
# Installs the Debian packages the build and the tests need; quiet and quick when all are there.
set -euo pipefail
packages=(
  build-essential cmake ninja-build pkg-config
  nlohmann-json3-dev libsimdjson-dev
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  fonts-wqy-microhei fonts-dejavu-core
  libcurl4-openssl-dev libcpp-httplib-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  librsvg2-bin sox xvfb xauth x11-utils imagemagick
  clang-14 libclang-rt-14-dev valgrind
  dpkg-dev desktop-file-utils appstream
)
bash "$(dirname "$0")/install-packages.sh" setup "${packages[@]}"
