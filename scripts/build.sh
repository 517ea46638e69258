#!/usr/bin/env bash
# Builds incrementally with Ninja in build/ (or $WATTORA_BUILD_DIR). Configures again whenever
# the options given here differ from the last ones, so a new -D is never ignored.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
dir=${WATTORA_BUILD_DIR:-build}
wanted="$*"
if [ ! -f "$dir/build.ninja" ] || [ "$(cat "$dir/.configure-options" 2>/dev/null)" != "$wanted" ]; then
  cmake -S . -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "$@"
  printf '%s' "$wanted" >"$dir/.configure-options"
fi
cmake --build "$dir"
