#!/usr/bin/env bash
# Builds the Debian package in a release build folder: build-package/wattora_VERSION_ARCH.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
if [ ! -f build-package/build.ninja ]; then
  cmake -S . -B build-package -G Ninja -DCMAKE_BUILD_TYPE=Release -DWATTORA_TESTS=OFF
fi
cmake --build build-package
(cd build-package && cpack -G DEB)
ls build-package/*.deb
