#!/usr/bin/env bash
# Builds the Debian package from the build folder: build/wattora_VERSION_ARCH.deb
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/build.sh
(cd build && cpack -G DEB)
ls build/*.deb
