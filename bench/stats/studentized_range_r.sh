#!/usr/bin/env bash
# Per-call time of R's ptukey and qtukey at the points where stats_bench times
# StudentizedRangeCdf and StudentizedRangeQuantile (nu = 10, r = 5: q evenly over [1, 6] and
# p over [0.9, 0.99], 64 points each), for the ratio of ours to R's.
# Usage: bench/stats/studentized_range_r.sh [repetitions]
# Skips cleanly (exit status 0) when R is not installed.
set -euo pipefail
repetitions=${1:-300}
if ! command -v Rscript >/dev/null 2>&1; then
  echo "studentized_range_r.sh: Rscript not found, R's ptukey/qtukey not measured"
  exit 0
fi
Rscript --vanilla - "$repetitions" <<'R'
n <- as.integer(commandArgs(trailingOnly = TRUE)[1])
q <- 1 + (6 - 1) * ((0:63) + 0.5) / 64
p <- 0.9 + (0.99 - 0.9) * ((0:63) + 0.5) / 64
# Vectorised calls, so that the interpreter's per-call overhead does not count.
cdf <- system.time(for (i in seq_len(n)) ptukey(q, nmeans = 5, df = 10))[["elapsed"]]
quantile <- system.time(for (i in seq_len(n %/% 3 + 1)) qtukey(p, nmeans = 5, df = 10))[["elapsed"]]
cat(sprintf("ptukey(q, 5, 10)   %10.1f ns per call\n", cdf / (n * 64) * 1e9))
cat(sprintf("qtukey(p, 5, 10)   %10.1f ns per call\n", quantile / ((n %/% 3 + 1) * 64) * 1e9))
R
