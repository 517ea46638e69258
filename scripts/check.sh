#!/usr/bin/env bash
# The guard rails after the tests: the tree as .clang-format writes it, the .clang-tidy checks,
# and the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

mapfile -t sources < <(git ls-files '*.cpp' '*.h')
echo "== format"
clang-format --dry-run --Werror "${sources[@]}"

echo "== clang-tidy"
[ -f build/compile_commands.json ] || bash scripts/build.sh
git ls-files 'src/*.cpp' 'app/*.cpp' | xargs -P"$(nproc)" -n8 clang-tidy -p build --quiet

echo "== sanitizers"
WATTORA_BUILD_DIR=build-asan bash scripts/build.sh -DWATTORA_SANITIZE=ON
cd build-asan
ASAN_OPTIONS=abort_on_error=1 UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
  QT_QPA_PLATFORM=offscreen ctest --output-on-failure --timeout 600 -j2
