#!/usr/bin/env bash
# ComputeNested side by side with R on the same unbalanced three-factor nested design
# (20 levels of A, 10 of B within each A, 5 of C within each B, cases at random):
# R's aov(y ~ a/b/c) at 100,000 cases against the analysis, and lme4's
# lmer(y ~ 1 + (1|a/b/c)) (REML) at 1,000,000 cases against the REML estimates from the cases
# (the analysis, then REML from its levels) and REML alone, in one run, each time the minimum of
# RUNS interleaved runs (default 2). Skips cleanly without R.
# Usage: [RUNS=N] bench/nested/compare_with_r.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
runs=${RUNS:-2}
if ! command -v Rscript >/dev/null 2>&1; then
  echo "R is not installed (Debian packages r-base-core and r-cran-lme4); skipping the comparison"
  exit 0
fi
bench="$build/bench/nested/nested_bench"
[ -x "$bench" ] || { echo "build $bench first (scripts/build.sh $build)"; exit 1; }

ours_ms() {  # $1 = benchmark name/cases: its mean time in milliseconds
  "$bench" --benchmark_filter="^$1/" --benchmark_format=json 2>/dev/null |
    python3 -c 'import json,sys; b=json.load(sys.stdin)["benchmarks"][0]; print(b["real_time"])'
}

r_seconds() {  # $1 = cases, $2 = "aov" or "lmer"
  Rscript --vanilla - "$1" "$2" <<'RCODE'
args <- commandArgs(trailingOnly = TRUE)
n <- as.integer(args[1]); method <- args[2]
set.seed(12345)
a <- factor(sample(0:19, n, TRUE)); b <- factor(sample(0:9, n, TRUE)); c <- factor(sample(0:4, n, TRUE))
y <- 100 + as.integer(a) + 0.5 * as.integer(b) + 0.25 * as.integer(c) + rnorm(n)
if (method == "aov") {
  t <- system.time(fit <- aov(y ~ a/b/c))
} else {
  suppressPackageStartupMessages(library(lme4))
  t <- system.time(fit <- lmer(y ~ 1 + (1 | a/b/c)))
}
cat(t[["elapsed"]], "\n")
RCODE
}

minimum() { python3 -c 'import sys; print(min(float(x) for x in sys.argv[1:]))' "$@"; }

echo "cases    peer                 peer s    ours ms (what)                  ratio (peer / ours)"
peers=(); oursList=()
for ((i = 0; i < runs; ++i)); do
  oursList+=("$(ours_ms BM_ComputeNestedNumeric/100000)")
  peers+=("$(r_seconds 100000 aov)")
done
peer=$(minimum "${peers[@]}"); ours=$(minimum "${oursList[@]}")
python3 -c "print(f'100000   R aov(y ~ a/b/c)   {float(\"$peer\"):8.2f}    {float(\"$ours\"):9.2f} (analysis)            {float(\"$peer\")*1000/float(\"$ours\"):10.0f}x')"
if Rscript -e 'quit(status = !requireNamespace("lme4", quietly = TRUE))' >/dev/null 2>&1; then
  peers=(); fromCases=(); alone=()
  for ((i = 0; i < runs; ++i)); do
    fromCases+=("$(ours_ms BM_NestedRemlFromCases/1000000)")
    alone+=("$(ours_ms BM_NestedRemlAlone/1000000)")
    peers+=("$(r_seconds 1000000 lmer)")
  done
  peer=$(minimum "${peers[@]}"); ours=$(minimum "${fromCases[@]}"); only=$(minimum "${alone[@]}")
  python3 -c "print(f'1000000  lme4 lmer (REML)   {float(\"$peer\"):8.2f}    {float(\"$ours\"):9.2f} (analysis + REML)     {float(\"$peer\")*1000/float(\"$ours\"):10.0f}x')"
  python3 -c "print(f'1000000  lme4 lmer (REML)   {float(\"$peer\"):8.2f}    {float(\"$only\"):9.3f} (REML from the levels) {float(\"$peer\")*1000/float(\"$only\"):10.0f}x')"
else
  echo "lme4 is not installed; skipping the mixed-model comparison"
fi
