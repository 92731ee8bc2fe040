#!/usr/bin/env python3
"""Compares stats_bench runs of two trees: per routine the median per-call time of each tree's
ROUTINE/ours rows, the later tree's over the earlier's, and each tree's over its ROUTINE/boost
rows (Boost.Math timed in the same process).

Usage: compare_ratios.py BEFORE.json ... -- AFTER.json ...
"""
import json
import statistics
import sys


def medians(paths):
    times = {}
    for path in paths:
        with open(path) as file:
            report = json.load(file)
        for row in report["benchmarks"]:
            name, _, side = row["name"].partition("/")
            scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[row.get("time_unit", "ns")]
            times.setdefault((name, side), []).append(row["cpu_time"] * scale)
    return {key: statistics.median(values) for key, values in times.items()}


def ratio(a, b):
    return f"{a / b:8.2f}" if a and b else "       -"


def main():
    split = sys.argv.index("--")
    before = medians(sys.argv[1:split])
    after = medians(sys.argv[split + 1:])
    names = []
    for name, _ in list(before) + list(after):
        if name not in names:
            names.append(name)
    print(f"{'routine':32} {'before ns':>10} {'after ns':>10} {'aft/bef':>8} "
          f"{'bef/boost':>9} {'aft/boost':>9}")
    for name in names:
        b = before.get((name, "ours"))
        a = after.get((name, "ours"))
        b_boost = before.get((name, "boost"))
        a_boost = after.get((name, "boost"))
        b_text = f"{b:10.1f}" if b else "         -"
        a_text = f"{a:10.1f}" if a else "         -"
        print(f"{name:32} {b_text} {a_text} {ratio(a, b)} {ratio(b, b_boost):>9} "
              f"{ratio(a, a_boost):>9}")


if __name__ == "__main__":
    main()
