#!/usr/bin/env bash
# Builds the library and the tool (Release, without tests and benchmarks) into build-install,
# installs them into a temporary prefix, then builds and runs the consumer project
# (tests/consumer) against the installed package. Removes the prefix and the consumer's build.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh

options=(-DSTATMODS_BUILD_TESTS=OFF -DSTATMODS_BUILD_BENCH=OFF)
# Continuous integration (CI set) builds with warnings as errors.
if [ -n "${CI:-}" ]; then
  options+=(-DSTATMODS_WARNINGS_AS_ERRORS=ON)
fi
scripts/build.sh build-install "${options[@]}" >/dev/null

work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
prefix=$work/prefix
cmake --install build-install --prefix "$prefix" >/dev/null

# The installed package names nothing of the source or the build tree.
if grep -rlF -e "$PWD" "$prefix/lib/cmake"; then
  echo "test-install: the package config above refers to $PWD" >&2
  exit 1
fi

# Every installed header compiles against the installed include folder alone.
find "$prefix/include/statmods" -name '*.h' | sort | sed 's/.*/#include "&"/' >"$work/headers.cpp"
c++ -std=c++17 -fsyntax-only -I "$prefix/include/statmods" "$work/headers.cpp"

cmake -S tests/consumer -B "$work/consumer" -DCMAKE_BUILD_TYPE=Release \
  -DCMAKE_PREFIX_PATH="$prefix" >/dev/null
cmake --build "$work/consumer" -j 2 >/dev/null
"$work/consumer/stats_consumer"
"$work/consumer/host_consumer"
# The installed tool runs from the prefix.
"$prefix/bin/statmod" eval NormalCdf -1 >/dev/null
echo "test-install: the installed package builds and runs its consumers"
