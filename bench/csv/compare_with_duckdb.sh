#!/usr/bin/env bash
# The nested analysis of a CSV worksheet end to end, beside DuckDB and R's data.table computing
# the same innermost cells: `statmod nested FILE --response y --factors a,b,c --outputs 1`
# against DuckDB's read_csv with a GROUP BY of the cells (count, mean, sum of squares; through
# its npm package, in Node) and data.table's fread with the same sums, on all cores and on one
# (taskset -c 0; DuckDB with SET threads = 1, data.table with setDTthreads(1)), at 10^6, 10^7
# and 10^8 rows of make_nested_csv's three-factor layout. Each figure is the least of RUNS runs
# (default 3); the programs' runs are interleaved, so that they meet the same load of the
# machine. Times are of the whole process (data.table's: of fread and the sums, without R's
# start); peaks are the process's largest resident set.
#
# The worksheets are made once by make_nested_csv and kept in STATMODS_BENCH_DATA (default
# ~/.cache/statmods-bench), outside the repository; the 10^8-row file takes 2.1 GB there.
# DuckDB is installed into build-duckdb/ by npm when it is missing (scripts/install-deps.sh
# brings Node and npm); data.table is skipped cleanly without R.
# Usage: bench/csv/compare_with_duckdb.sh [BUILD_DIR] [OTHER_BUILD_DIR]
#   (SIZES="1000000 10000000" to choose; another build, an earlier tree's, is timed in the same
#   interleaved runs and given as a ratio to it)
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
other=${2:-}
runs=${RUNS:-3}
sizes=${SIZES:-"1000000 10000000 100000000"}
data=${STATMODS_BENCH_DATA:-${XDG_CACHE_HOME:-$HOME/.cache}/statmods-bench}
statmod="$build/src/cli/statmod"
generator="$build/bench/csv/make_nested_csv"
for program in "$statmod" "$generator" ${other:+"$other/src/cli/statmod"}; do
  [ -x "$program" ] || { echo "build $program first (cmake --build $build)"; exit 1; }
done

duckdb_dir=build-duckdb
if [ ! -d "$duckdb_dir/node_modules/@duckdb/node-api" ]; then
  command -v npm >/dev/null 2>&1 || scripts/install-deps.sh nodejs npm
  mkdir -p "$duckdb_dir"
  (cd "$duckdb_dir" && npm install --silent @duckdb/node-api@1.5.6-r.1 >/dev/null)
fi
cat >"$duckdb_dir/cells.mjs" <<'JS'
// The innermost cells of a nested worksheet as an SQL engine computes them.
import { DuckDBInstance } from '@duckdb/node-api';
const [file, out, threads] = process.argv.slice(2);
const con = await (await DuckDBInstance.create(':memory:')).connect();
if (threads !== '0') await con.run(`SET threads = ${threads}`);
await con.run(`COPY (SELECT a, b, c, count(*) AS n, avg(y) AS mean,
                       coalesce(var_samp(y) * (count(*) - 1), 0) AS ss
                FROM read_csv('${file}') GROUP BY a, b, c ORDER BY a, b, c)
               TO '${out}' (HEADER)`);
JS

have_r=1
if ! command -v Rscript >/dev/null 2>&1 ||
  ! Rscript -e 'quit(status = !requireNamespace("data.table", quietly = TRUE))' >/dev/null 2>&1; then
  have_r=0
  echo "R with data.table is not installed (Debian packages r-base-core, r-cran-data.table);" \
    "data.table is left out"
fi
r_code=$(mktemp)
cat >"$r_code" <<'RCODE'
suppressPackageStartupMessages(library(data.table))
args <- commandArgs(trailingOnly = TRUE)
setDTthreads(as.integer(args[2]))
seconds <- system.time({
  d <- fread(args[1])
  d[, .(n = .N, s = sum(y), ss = sum(y * y)), by = .(a, b, c)]
})[["elapsed"]]
cat(sprintf("%.3f\n", seconds))
RCODE

scratch=$(mktemp -d)
trap 'rm -rf "$scratch" "$r_code"' EXIT

# Runs a command under /usr/bin/time; prints "seconds peak_MB" (seconds as the command prints
# them when it prints a number, else the wall clock).
measure() {
  /usr/bin/time -v "$@" >"$scratch/out" 2>"$scratch/time" || {
    echo "failed: $*" >&2
    cat "$scratch/time" >&2
    exit 1
  }
  python3 - "$scratch/time" "$scratch/out" <<'PY'
import re, sys
text = open(sys.argv[1]).read()
wall = re.search(r"Elapsed \(wall clock\) time \(h:mm:ss or m:ss\): (\S+)", text).group(1)
seconds = 0.0
for part in wall.split(":"):
    seconds = seconds * 60 + float(part)
own = open(sys.argv[2]).read().strip()
if re.fullmatch(r"[0-9.]+", own):
    seconds = float(own)
peak = int(re.search(r"Maximum resident set size \(kbytes\): (\d+)", text).group(1))
print(f"{seconds:.3f} {peak / 1000:.0f}")
PY
}

least() {  # least of two numbers, the first when the second is empty
  python3 -c "import sys; a, b = sys.argv[1], sys.argv[2]; print(a if not b or float(a) < float(b) else b)" "$1" "${2:-}"
}

echo "machine: $(nproc) processors, load average $(cut -d' ' -f1-3 /proc/loadavg) at the start"
echo "least of $runs interleaved runs; times in s, peaks in MB"
printf "%-11s %-5s %16s %16s %16s %8s %9s" rows cores statmod DuckDB data.table "/DuckDB" \
  "/data.tbl"
[ -n "$other" ] && printf " %16s %7s" "$other" "/other"
printf "\n"
for rows in $sizes; do
  file="$data/nested_${rows}.csv"
  if [ ! -f "$file" ]; then
    mkdir -p "$data"
    "$generator" "$rows" "$file.part" && mv "$file.part" "$file"
  fi
  # The file in the page cache before the first timed run.
  cat "$file" >/dev/null
  for cores in all one; do
    pin=()
    threads=0
    if [ "$cores" = one ]; then
      pin=(taskset -c 0)
      threads=1
    fi
    declare -A s=() mb=()
    for ((run = 0; run < runs; run++)); do
      read -r t m < <(measure "${pin[@]}" "$statmod" nested "$file" --response y --factors a,b,c \
        --outputs 1)
      s[statmod]=$(least "$t" "${s[statmod]:-}")
      mb[statmod]=$(least "$m" "${mb[statmod]:-}")
      if [ -n "$other" ]; then
        read -r t m < <(measure "${pin[@]}" "$other/src/cli/statmod" nested "$file" --response y \
          --factors a,b,c --outputs 1)
        s[other]=$(least "$t" "${s[other]:-}")
        mb[other]=$(least "$m" "${mb[other]:-}")
      fi
      read -r t m < <(measure "${pin[@]}" node "$duckdb_dir/cells.mjs" "$file" \
        "$scratch/cells.csv" "$threads")
      s[duckdb]=$(least "$t" "${s[duckdb]:-}")
      mb[duckdb]=$(least "$m" "${mb[duckdb]:-}")
      if [ "$have_r" = 1 ]; then
        read -r t m < <(measure "${pin[@]}" Rscript --vanilla "$r_code" "$file" "$threads")
        s[r]=$(least "$t" "${s[r]:-}")
        mb[r]=$(least "$m" "${mb[r]:-}")
      fi
    done
    r_text="-"
    r_ratio="-"
    if [ "$have_r" = 1 ]; then
      r_text="${s[r]} / ${mb[r]}"
      r_ratio=$(python3 -c "print(f'{${s[statmod]} / ${s[r]}:.2f}')")
    fi
    printf "%-11s %-5s %16s %16s %16s %8s %9s" "$rows" "$cores" \
      "${s[statmod]} / ${mb[statmod]}" "${s[duckdb]} / ${mb[duckdb]}" "$r_text" \
      "$(python3 -c "print(f'{${s[statmod]} / ${s[duckdb]}:.2f}')")" "$r_ratio"
    if [ -n "$other" ]; then
      printf " %16s %7s" "${s[other]} / ${mb[other]}" \
        "$(python3 -c "print(f'{${s[statmod]} / ${s[other]}:.2f}')")"
    fi
    printf "\n"
    unset s mb
  done
done
echo "load average $(cut -d' ' -f1-3 /proc/loadavg) at the end"
