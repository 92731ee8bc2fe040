#!/usr/bin/env bash
# Times the distribution routines of this tree beside those of an earlier commit, both beside
# Boost.Math, in one run: stats_bench of each tree is run in turn, ROUNDS times, and
# compare_ratios.py prints per routine the median per-call time of each, this tree's over the
# earlier one's, and each one's over Boost's (measured in the same process, so the machine's
# load cancels out of that ratio).
# Usage: bench/stats/compare_with_commit.sh COMMIT [BUILD_DIR] [ROUNDS]
#   BUILD_DIR  this tree's build folder (default build); the earlier tree is built into
#              build-bench-before.
set -euo pipefail
cd "$(dirname "$0")/../.."
commit=$1
build=${2:-build}
rounds=${3:-3}
before=build-bench-before
rm -rf "$before/src"
mkdir -p "$before/src"
git archive "$commit" | tar -x -C "$before/src"
cmake -S "$before/src" -B "$before/build" -DCMAKE_BUILD_TYPE=Release -DSTATMODS_BUILD_BENCH=ON \
  >/dev/null
cmake --build "$before/build" --target stats_bench -j 4 >/dev/null
cmake --build "$build" --target stats_bench -j 4 >/dev/null
results=$(mktemp -d)
trap 'rm -rf "$results"' EXIT
for round in $(seq "$rounds"); do
  "$before/build/bench/stats/stats_bench" --benchmark_format=json >"$results/before-$round.json"
  "$build/bench/stats/stats_bench" --benchmark_format=json >"$results/after-$round.json"
done
python3 bench/stats/compare_ratios.py "$results"/before-*.json -- "$results"/after-*.json
