#!/usr/bin/env python3
"""Writes a nested three-factor CSV worksheet for timing the CSV path.

Columns y (the response) and a, b, c (20 levels of a, 10 of b within each a, 5 of c within each
b, cases at random). Usage: make_nested_csv.py ROWS FILE
"""
import random
import sys


def main():
    rows = int(sys.argv[1])
    path = sys.argv[2]
    rng = random.Random(12345)
    with open(path, "w", newline="") as out:
        out.write("y,a,b,c\n")
        chunk = []
        for _ in range(rows):
            a = rng.randrange(20)
            b = rng.randrange(10)
            c = rng.randrange(5)
            y = 100 + a + 0.5 * b + 0.25 * c + rng.gauss(0.0, 1.0)
            chunk.append(f"{y:.10f},{a},{b},{c}\n")
            if len(chunk) == 100000:
                out.write("".join(chunk))
                chunk.clear()
        out.write("".join(chunk))


if __name__ == "__main__":
    main()
