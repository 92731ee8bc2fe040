#!/usr/bin/env bash
# Builds the libFuzzer targets with clang into build-fuzz and runs each for a bounded time:
# statmod eval's line parser, every distribution routine with raw double arguments, the CSV
# import of the reference host, its reader against libcsv, statmod's command line (each
# subcommand's options, a child process per input) and the reader of statmod nested's cells.
# Usage: scripts/fuzz.sh [seconds per target]   (default 20, about two minutes in all)
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/install-deps.sh clang libclang-rt-14-dev

seconds=${1:-20}
compiler=$(command -v clang++-14 || command -v clang++)
c_compiler=$(command -v clang-14 || command -v clang)
# A build folder configured with other compilers is configured afresh.
if [ -f build-fuzz/CMakeCache.txt ] &&
  ! grep -qx "CMAKE_CXX_COMPILER:[A-Z]*=$compiler" build-fuzz/CMakeCache.txt; then
  rm -rf build-fuzz/CMakeCache.txt build-fuzz/CMakeFiles
fi
targets=(eval_line_fuzzer stats_arguments_fuzzer csv_import_fuzz csv_differential_fuzz
  statmod_options_fuzzer cells_reader_fuzzer)

cmake -S . -B build-fuzz -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DCMAKE_C_COMPILER="$c_compiler" -DCMAKE_CXX_COMPILER="$compiler" \
  -DSTATMODS_BUILD_FUZZ=ON -DSTATMODS_BUILD_TESTS=OFF -DSTATMODS_BUILD_BENCH=OFF \
  -DSTATMODS_BUILD_HOST=ON -DSTATMODS_INSTALL=OFF -DSTATMODS_SANITIZE=ON \
  -DSTATMODS_WARNINGS_AS_ERRORS="${STATMODS_WARNINGS_AS_ERRORS:-OFF}" >/dev/null
jobs=$(nproc 2>/dev/null || echo 2)
[ "$jobs" -gt 4 ] && jobs=4
if ! cmake --build build-fuzz -j "$jobs" --target "${targets[@]}" >build-fuzz/build.log 2>&1; then
  cat build-fuzz/build.log
  exit 1
fi

export ASAN_OPTIONS=detect_leaks=1:abort_on_error=1
export UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1
for target in "${targets[@]}"; do
  corpus=build-fuzz/corpus/$target
  mkdir -p "$corpus"
  seeds=()
  options=()
  [ -d "fuzz/seeds/$target" ] && seeds=("fuzz/seeds/$target")
  binary="build-fuzz/fuzz/$target"
  if [ "$target" = csv_import_fuzz ] || [ "$target" = csv_differential_fuzz ]; then
    binary=build-fuzz/fuzz/csv/$target
    seeds=(fuzz/csv/corpus)
    options=(-dict=fuzz/csv/csv.dict -max_len=4096)
  fi
  if [ "$target" = statmod_options_fuzzer ] || [ "$target" = cells_reader_fuzzer ]; then
    binary=build-fuzz/fuzz/tool/$target
    seeds=(fuzz/tool/seeds/$target)
    options=(-dict=fuzz/tool/$target.dict -max_len=2048)
  fi
  # Findings of an earlier run are not this run's.
  rm -f "build-fuzz/$target-"*
  echo "fuzzing $target for ${seconds}s"
  # A slow input (over 20 s) counts as a hang; a crash, a sanitizer report or a hang fails the run.
  "$binary" "${options[@]}" -max_total_time="$seconds" -timeout=20 -rss_limit_mb=2048 \
    -artifact_prefix="build-fuzz/$target-" -print_final_stats=1 "$corpus" "${seeds[@]}" \
    2>&1 | grep -E '^(stat::number_of_executed_units|==|SUMMARY|INFO: Running|Done)' || true
  if ls "build-fuzz/$target-"* >/dev/null 2>&1; then
    echo "fuzz.sh: $target found a failing input:" build-fuzz/"$target"-*
    exit 1
  fi
done
