#!/usr/bin/env bash
# ComputeNested side by side with R on the same unbalanced three-factor nested design
# (20 levels of A, 10 of B within each A, 5 of C within each B, cases at random):
# R's aov(y ~ a/b/c) at 100,000 cases and lme4's lmer(y ~ 1 + (1|a/b/c)) at 1,000,000 cases,
# against nested_bench at the same sizes, in one run. Skips cleanly without R.
# Usage: bench/nested/compare_with_r.sh [BUILD_DIR]
set -euo pipefail
cd "$(dirname "$0")/../.."
build=${1:-build}
if ! command -v Rscript >/dev/null 2>&1; then
  echo "R is not installed (Debian packages r-base-core and r-cran-lme4); skipping the comparison"
  exit 0
fi
bench="$build/bench/nested/nested_bench"
[ -x "$bench" ] || { echo "build $bench first (scripts/build.sh $build)"; exit 1; }

ours_ms() {  # mean time of ComputeNested in milliseconds at n cases, numeric factors
  "$bench" --benchmark_filter="BM_ComputeNestedNumeric/$1/" --benchmark_format=json 2>/dev/null |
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

echo "cases    peer                 peer s    ComputeNested ms    ratio (peer / ours)"
ours=$(ours_ms 100000)
peer=$(r_seconds 100000 aov)
python3 -c "print(f'100000   R aov(y ~ a/b/c)   {float(\"$peer\"):8.2f}    {float(\"$ours\"):12.2f}    {float(\"$peer\")*1000/float(\"$ours\"):10.0f}x')"
if Rscript -e 'quit(status = !requireNamespace("lme4", quietly = TRUE))' >/dev/null 2>&1; then
  ours=$(ours_ms 1000000)
  peer=$(r_seconds 1000000 lmer)
  python3 -c "print(f'1000000  lme4 lmer          {float(\"$peer\"):8.2f}    {float(\"$ours\"):12.2f}    {float(\"$peer\")*1000/float(\"$ours\"):10.0f}x')"
else
  echo "lme4 is not installed; skipping the mixed-model comparison"
fi
