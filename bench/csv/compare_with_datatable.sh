#!/usr/bin/env bash
# The CSV path end to end: `statmod nested FILE --outputs 1` on a 10,000,000-row worksheet
# (response and three nested numeric factors), its time and peak resident memory, beside R's
# data.table reading the same file with fread and forming the per-level counts, sums and sums of
# squares of the three factors. The file is made once by make_nested_csv.py and not committed.
# The data.table side is skipped cleanly without R.
# Usage: bench/csv/compare_with_datatable.sh [BUILD_DIR] [ROWS]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
rows=${2:-10000000}
tool="$build/src/cli/statmod"
[ -x "$tool" ] || { echo "build $tool first (cmake --build $build --target statmod)"; exit 1; }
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

echo "file: $file, $rows rows, $((bytes / 1000000)) MB; columns $columns_mb MB"
"$tool" nested "$file" --response y --factors a,b,c --outputs 1 >/dev/null  # file in the cache
read -r ours_s ours_mb < <(measure "$tool" nested "$file" --response y --factors a,b,c --outputs 1)
echo "statmod nested --outputs 1   ${ours_s} s   peak ${ours_mb} MB" \
  "($(python3 -c "print(f'{$ours_mb / $columns_mb:.2f}')") x the columns)"

if ! command -v Rscript >/dev/null 2>&1 ||
  ! Rscript -e 'quit(status = !requireNamespace("data.table", quietly = TRUE))' >/dev/null 2>&1; then
  echo "R with data.table is not installed (Debian packages r-base-core, r-cran-data.table);" \
    "skipping the comparison"
  exit 0
fi
Rscript --vanilla - "$file" <<'RCODE'
suppressPackageStartupMessages(library(data.table))
file <- commandArgs(trailingOnly = TRUE)[1]
read <- system.time(d <- fread(file))[["elapsed"]]
setDTthreads(1)
levels <- system.time({
  d[, .(n = .N, s = sum(y), ss = sum(y * y)), by = a]
  d[, .(n = .N, s = sum(y), ss = sum(y * y)), by = .(a, b)]
  d[, .(n = .N, s = sum(y), ss = sum(y * y)), by = .(a, b, c)]
})[["elapsed"]]
cat(sprintf("data.table fread             %.2f s (all threads)\n", read))
cat(sprintf("data.table level sums        %.2f s (one thread)\n", levels))
RCODE
