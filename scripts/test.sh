#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
# Usage: scripts/test.sh [--sanitize]
#   --sanitize  builds into build-asan with AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

build_dir=build
options=()
if [ "${1:-}" = "--sanitize" ]; then
  build_dir=build-asan
  options+=(-DSTATMODS_SANITIZE=ON -DSTATMODS_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo)
fi

# Continuous integration (CI set) builds with warnings as errors.
if [ -n "${CI:-}" ]; then
  options+=(-DSTATMODS_WARNINGS_AS_ERRORS=ON)
fi

scripts/build.sh "$build_dir" "${options[@]}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
