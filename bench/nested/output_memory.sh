#!/usr/bin/env bash
# Peak memory and time of statmod nested's outputs beside the text report, and beside an earlier
# tree's statmod in the same interleaved runs: the report (the cases' route, which the JSON
# document needs too), --json, and --save with a stored column (the saved worksheet written from
# the text it was read from).
# Usage: bench/nested/output_memory.sh ROWS [BASELINE_STATMOD] [REPEATS]
#   ROWS              rows of the make_nested_csv worksheet (y and the factors a, b, c)
#   BASELINE_STATMOD  an earlier build's tool, run beside build/src/cli/statmod
#   REPEATS           rounds of the interleaved runs (default 3); the least of each is printed
set -euo pipefail
cd "$(dirname "$0")/../.."
rows=${1:?usage: bench/nested/output_memory.sh ROWS [BASELINE_STATMOD] [REPEATS]}
baseline=${2:-}
repeats=${3:-3}
tool=build/src/cli/statmod
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
build/bench/csv/make_nested_csv "$rows" "$work/cases.csv"
common=("$work/cases.csv" --response y --factors a,b,c --threads 4)

declare -A memory seconds
# One run: the least peak resident set (KB) and time of a label over the rounds.
measure() {
  local label=$1
  shift
  local stats
  /usr/bin/time -o "$work/time.txt" -f "%M %e" "$@" >/dev/null 2>/dev/null
  stats=$(tail -1 "$work/time.txt")
  local kb=${stats% *} s=${stats#* }
  if [ -z "${memory[$label]:-}" ] || [ "$kb" -lt "${memory[$label]}" ]; then memory[$label]=$kb; fi
  if [ -z "${seconds[$label]:-}" ] || awk "BEGIN{exit !($s < ${seconds[$label]})}"; then
    seconds[$label]=$s
  fi
}

tools=("$tool")
[ -n "$baseline" ] && tools+=("$baseline")
for ((round = 0; round < repeats; ++round)); do
  for t in "${tools[@]}"; do
    name=$([ "$t" = "$tool" ] && echo this || echo baseline)
    measure "$name report" "$t" nested "${common[@]}" --route cases --outputs 1
    measure "$name json" "$t" nested "${common[@]}" --json
    measure "$name save" "$t" nested "${common[@]}" --outputs 1 --store-residuals r --save "$work/saved.csv"
  done
done

printf '%-16s %12s %9s %14s\n' "run ($rows rows)" "peak MB" "seconds" "vs its report"
for t in "${tools[@]}"; do
  name=$([ "$t" = "$tool" ] && echo this || echo baseline)
  for what in report json save; do
    label="$name $what"
    printf '%-16s %12.1f %9s %13.2fx\n' "$label" "$(awk "BEGIN{print ${memory[$label]}/1024}")" \
      "${seconds[$label]}" "$(awk "BEGIN{print ${memory[$label]}/${memory[$name report]}}")"
  done
done
