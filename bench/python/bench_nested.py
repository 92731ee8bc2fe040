"""Times statmods.nested on a DataFrame beside the C++ computation on the same columns, in one
run: 10^7 cases of a three-factor nested design (20 levels of A, 10 of B in each, 5 of C in
each, cases at random, as bench/nested/nested_bench.cpp draws them).

The C++ computation is the module's ComputeNestedAnalysis called on the columns as they lie
(statmods._statmods.nested_analysis, which only allocates the per-case arrays it fills), text
factors as fixed-width texts, as a C++ host holds them; statmods.nested adds what Python does
around it: reading the DataFrame's columns (a text factor as the ranks of its texts, whose levels
it then names; a factor of str objects read by its distinct objects first), the checks of the
results for missing values, and the result object. Each is run
alternately and keeps its best of several rounds, on one thread and on the library's count (one
per processor); the ratio is statmods.nested's time over the computation's.

Usage: PYTHONPATH=build/python /usr/bin/python3 bench/python/bench_nested.py [CASES]
"""

import sys
import time

import numpy as np
import pandas as pd

import statmods
from statmods import _statmods
from statmods._columns import RankedTexts, factor_values

ROUNDS = 7


def design(n):
    random = np.random.default_rng(12345)
    a = random.integers(0, 20, n).astype(float)
    b = random.integers(0, 10, n).astype(float)
    c = random.integers(0, 5, n).astype(float)
    y = 100.0 + a + 0.5 * b + 0.25 * c + random.normal(size=n)
    return pd.DataFrame({"Y": y, "A": a, "B": b, "C": c})


def best_times(first, second):
    best = [float("inf"), float("inf")]
    for _ in range(ROUNDS):
        for i, call in enumerate((first, second)):
            start = time.perf_counter()
            call()
            best[i] = min(best[i], time.perf_counter() - start)
    return best


def compare(label, frame, threads):
    y = frame["Y"].to_numpy()
    # The C++ computation takes texts as a host holds them: fixed-width bytes.
    factors = [factor_values(frame[name], name) for name in "ABC"]
    factors = [f.fixed_width() if isinstance(f, RankedTexts) else f for f in factors]
    computation, package = best_times(
        lambda: _statmods.nested_analysis(y, factors, threads or 0, "Y", ["A", "B", "C"]),
        lambda: statmods.nested(
            frame, response="Y", factors=["A", "B", "C"], threads=threads
        ).sources,
    )
    print(
        f"{label:30s} {threads or 'all':>7} {computation * 1e3:10.1f} {package * 1e3:10.1f} "
        f"{package / computation:7.3f}"
    )


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 10_000_000
    frame = design(n)
    print(f"{n} cases, best of {ROUNDS} rounds each")
    print(f"{'factors':30s} {'threads':>7s} {'C++ ms':>10s} {'Python ms':>10s} {'ratio':>7s}")
    for threads in (1, None):
        compare("numeric (float64)", frame, threads)
    as_categories = frame.assign(
        A=pd.Categorical.from_codes(frame["A"].astype(int), [f"A{i:02d}" for i in range(20)]),
        B=pd.Categorical.from_codes(frame["B"].astype(int), [f"B{i:02d}" for i in range(10)]),
        C=pd.Categorical.from_codes(frame["C"].astype(int), [f"C{i:02d}" for i in range(5)]),
    )
    as_objects = as_categories.astype({"A": object, "B": object, "C": object})
    for threads in (1, None):
        compare("texts (pandas categories)", as_categories, threads)
        compare("texts (str objects)", as_objects, threads)


if __name__ == "__main__":
    main()
