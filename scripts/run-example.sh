#!/usr/bin/env bash
# Builds statmod and runs the main job on the bundled example worksheet:
# the nested analysis of variance report and the level table.
# Extra arguments go to `statmod nested` (for example --json, or a CSV file and its options).
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
cmake --build build -j "$jobs" --target statmod >/dev/null
build/src/cli/statmod nested "$@"
