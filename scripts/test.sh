#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
# Usage: scripts/test.sh [--sanitize]
#   --sanitize  builds into build-asan with AddressSanitizer and UndefinedBehaviorSanitizer.
#   The plain run also builds the Python package and runs its tests (pytest) with Debian's
#   interpreter, /usr/bin/python3 (scripts/python-packages.sh).
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/python-packages.sh

build_dir=build
options=()
if [ "${1:-}" = "--sanitize" ]; then
  # The Python package stays out: the interpreter is not built with the sanitizers.
  scripts/install-deps.sh
  build_dir=build-asan
  options+=(-DSTATMODS_SANITIZE=ON -DSTATMODS_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo)
else
  scripts/install-deps.sh "${statmods_python_packages[@]}"
  options+=(-DSTATMODS_BUILD_PYTHON=ON -DPython_EXECUTABLE="$statmods_python")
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
