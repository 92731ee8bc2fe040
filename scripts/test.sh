#!/usr/bin/env bash
# Builds everything and runs the whole test suite.
# Usage: scripts/test.sh [--sanitize] [--clang]
#   --sanitize  builds with AddressSanitizer and UndefinedBehaviorSanitizer (into build-asan)
#   --clang     builds with clang 14 instead of the system's g++ (into build-clang, or with
#               --sanitize into build-asan-clang)
# STATMODS_WARNINGS_AS_ERRORS=ON (as .ci/run sets it) makes every warning an error.
# Without --sanitize it also builds the Python package and runs its tests (pytest, through CTest)
# with Debian's interpreter, /usr/bin/python3 (scripts/python-packages.sh); the interpreter is not
# built with the sanitizers.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/python-packages.sh

sanitize=0
clang=0
for option in "$@"; do
  case "$option" in
    --sanitize) sanitize=1 ;;
    --clang) clang=1 ;;
    *)
      echo "usage: scripts/test.sh [--sanitize] [--clang]" >&2
      exit 2
      ;;
  esac
done

build_dir=build
options=()
if [ "$sanitize" = 1 ]; then
  build_dir=build-asan
  options+=(-DSTATMODS_SANITIZE=ON -DSTATMODS_BUILD_BENCH=OFF -DCMAKE_BUILD_TYPE=RelWithDebInfo)
else
  scripts/install-deps.sh "${statmods_python_packages[@]}"
  options+=(-DSTATMODS_BUILD_PYTHON=ON -DPython_EXECUTABLE="$statmods_python")
fi
if [ "$clang" = 1 ]; then
  # The sanitizers' run-time libraries come with libclang-rt.
  scripts/install-deps.sh clang-14 libclang-rt-14-dev
  if [ "$sanitize" = 1 ]; then build_dir=build-asan-clang; else build_dir=build-clang; fi
  options+=(-DCMAKE_C_COMPILER=clang-14 -DCMAKE_CXX_COMPILER=clang++-14)
else
  scripts/install-deps.sh
fi

scripts/build.sh "$build_dir" "${options[@]}"
export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
ctest --test-dir "$build_dir" --output-on-failure -j "$jobs"
