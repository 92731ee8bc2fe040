#!/usr/bin/env bash
# The CSV path end to end: `statmod nested FILE --outputs 1` on a 10,000,000-row worksheet
# (response and three nested numeric factors), its time and peak resident memory, beside R's
# data.table reading the same file with fread and forming the per-level counts, sums and sums of
# squares of the three factors. Each figure is the least of RUNS runs (default 5); the runs of the
# builds given are interleaved, so that they meet the same load of the machine, and the later
# builds' figures are also given as ratios to the first's. The file is made once by
# make_nested_csv.py and not committed. The data.table side is skipped cleanly without R.
# Usage: bench/csv/compare_with_datatable.sh [BUILD_DIR] [ROWS] [OTHER_BUILD_DIR...]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
rows=${2:-10000000}
shift $(($# < 2 ? $# : 2))
builds=("$build" "$@")
runs=${RUNS:-5}
for b in "${builds[@]}"; do
  [ -x "$b/src/cli/statmod" ] ||
    { echo "build $b/src/cli/statmod first (cmake --build $b --target statmod)"; exit 1; }
done
file="bench/csv/nested_${rows}.csv"
[ -f "$file" ] || python3 bench/csv/make_nested_csv.py "$rows" "$file"
bytes=$(stat -c %s "$file")
columns_mb=$(python3 -c "print(f'{$rows * 4 * 8 / 1e6:.0f}')")

measure() {  # prints "seconds peak_MB" of the command
  local log
  log=$(mktemp)
  /usr/bin/time -v "$@" >/dev/null 2>"$log"
  python3 - "$log" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
wall = re.search(r"Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (\S+)", text).group(1)
seconds = 0.0
for part in wall.split(":"):
    seconds = seconds * 60 + float(part)
peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", text).group(1))
print(f"{seconds:.2f} {peak / 1000:.0f}")
PY
  rm -f "$log"
}

echo "file: $file, $rows rows, $((bytes / 1000000)) MB; columns $columns_mb MB; least of $runs runs"
"${builds[0]}/src/cli/statmod" nested "$file" --response y --factors a,b,c --outputs 1 \
  >/dev/null  # file in the cache
declare -A best_s best_mb
for ((run = 0; run < runs; run++)); do
  for b in "${builds[@]}"; do
    read -r s mb < <(measure "$b/src/cli/statmod" nested "$file" --response y --factors a,b,c \
      --outputs 1)
    if [ -z "${best_s[$b]:-}" ] || python3 -c "import sys; sys.exit(not $s < ${best_s[$b]})"; then
      best_s[$b]=$s
    fi
    if [ -z "${best_mb[$b]:-}" ] || [ "$mb" -lt "${best_mb[$b]}" ]; then best_mb[$b]=$mb; fi
  done
done
for b in "${builds[@]}"; do
  line="statmod nested --outputs 1 ($b)   ${best_s[$b]} s   peak ${best_mb[$b]} MB"
  line+=" ($(python3 -c "print(f'{${best_mb[$b]} * 1e6 / ($rows * 4 * 8):.2f}')") x the columns)"
  if [ "$b" != "${builds[0]}" ]; then
    line+="; $(python3 -c "print(f'{${best_s[$b]} / ${best_s[${builds[0]}]}:.2f}')") x the time"
    line+=" and $(python3 -c "print(f'{${best_mb[$b]} / ${best_mb[${builds[0]}]}:.2f}')") x the"
    line+=" memory of ${builds[0]}"
  fi
  echo "$line"
done

if ! command -v Rscript >/dev/null 2>&1 ||
  ! Rscript -e 'quit(status = !requireNamespace("data.table", quietly = TRUE))' >/dev/null 2>&1; then
  echo "R with data.table is not installed (Debian packages r-base-core, r-cran-data.table);" \
    "skipping the comparison"
  exit 0
fi
r_log=$(mktemp)
r_time=$(mktemp)
/usr/bin/time -v Rscript --vanilla - "$file" "$runs" >"$r_log" 2>"$r_time" <<'RCODE'
suppressPackageStartupMessages(library(data.table))
args <- commandArgs(trailingOnly = TRUE)
file <- args[1]
runs <- as.integer(args[2])
read <- Inf
levels <- Inf
for (run in seq_len(runs)) {
  setDTthreads(0)
  read <- min(read, system.time(d <- fread(file))[["elapsed"]])
  setDTthreads(1)
  levels <- min(levels, system.time({
    d[, .(n = .N, s = sum(y), ss = sum(y * y)), by = a]
    d[, .(n = .N, s = sum(y), ss = sum(y * y)), by = .(a, b)]
    d[, .(n = .N, s = sum(y), ss = sum(y * y)), by = .(a, b, c)]
  })[["elapsed"]])
  rm(d)
  invisible(gc())
}
cat(sprintf("%.3f %.3f\n", read, levels))
RCODE
read -r fread_s levels_s <"$r_log"
r_mb=$(python3 -c "
import re
print(int(re.search(r'Maximum resident set size \(kbytes\): (\d+)', open('$r_time').read()).group(1)) // 1000)")
rm -f "$r_log" "$r_time"
echo "data.table fread              ${fread_s} s (all threads)"
echo "data.table level sums         ${levels_s} s (one thread)"
echo "data.table fread + level sums $(python3 -c "print(f'{$fread_s + $levels_s:.2f}')") s" \
  "  peak ${r_mb} MB (R itself included)"
for b in "${builds[@]}"; do
  echo "statmod ($b) / data.table: $(python3 -c \
    "print(f'{${best_s[$b]} / ($fread_s + $levels_s):.2f}')") x the time," \
    "$(python3 -c "print(f'{${best_mb[$b]} / $r_mb:.2f}')") x the peak memory"
done
