#!/usr/bin/env bash
# Configures and builds the project into a build folder.
# Usage: scripts/build.sh BUILD_DIR [cmake options ...]
# STATMODS_WARNINGS_AS_ERRORS=ON in the environment (as .ci/run sets it) makes every warning of
# the project's targets an error; unset or OFF, warnings stay warnings.
set -euo pipefail
cd "$(dirname "$0")/.."
build_dir=$1
shift
cmake -S . -B "$build_dir" -DCMAKE_BUILD_TYPE=Release \
  -DSTATMODS_WARNINGS_AS_ERRORS="${STATMODS_WARNINGS_AS_ERRORS:-OFF}" "$@" >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
cmake --build "$build_dir" -j "$jobs"
