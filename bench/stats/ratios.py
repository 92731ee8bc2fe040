#!/usr/bin/env python3
"""Pairs the ROUTINE/ours and ROUTINE/boost rows of stats_bench's JSON output and prints the
per-call times and their ratio (ours / Boost; below 1 means ours is faster).

Usage: stats_bench --benchmark_format=json | bench/stats/ratios.py
"""
import json
import sys


def main():
    report = json.load(sys.stdin)
    times = {}
    for row in report["benchmarks"]:
        name, _, side = row["name"].partition("/")
        scale = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}[row.get("time_unit", "ns")]
        times.setdefault(name, {})[side] = row["cpu_time"] * scale
    print(f"{'routine':32} {'ours ns':>10} {'boost ns':>10} {'ratio':>7}")
    for name, sides in times.items():
        ours = sides.get("ours")
        boost = sides.get("boost")
        ratio = f"{ours / boost:7.2f}" if ours and boost else "      -"
        boost_text = f"{boost:10.1f}" if boost else "         -"
        print(f"{name:32} {ours:10.1f} {boost_text} {ratio}")


if __name__ == "__main__":
    main()
