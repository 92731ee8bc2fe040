"""Times statmods' distributions and routines beside SciPy's over 10^6 points, in one run.

Each case runs both, alternately, and keeps each one's best of several rounds; the ratio is
statmods' time over SciPy's (below 1: statmods is faster).

statmods evaluates large arrays on the library's threads (statmods.set_thread_count); THREADS
sets their number for the run (default: one per processor the process may use). The load average
of the machine is printed before and after, since other work on it slows both sides.

Usage: PYTHONPATH=build/python /usr/bin/python3 bench/python/bench_distributions.py [POINTS [THREADS]]
"""

import os
import sys
import time

import numpy as np
import scipy.stats as st

import statmods
from statmods import distributions as d

ROUNDS = 5


def best_times(first, second):
    """The best time of each of two calls over ROUNDS alternating rounds, after one untimed call
    of each (the first calls of a process wait for fresh memory and for the threads' start)."""
    first()
    second()
    best = [float("inf"), float("inf")]
    for _ in range(ROUNDS):
        for i, call in enumerate((first, second)):
            start = time.perf_counter()
            call()
            best[i] = min(best[i], time.perf_counter() - start)
    return best


def cases(n):
    x = np.linspace(0.001, 10.0, n)
    z = np.linspace(-5.0, 5.0, n)
    u = np.linspace(0.0001, 0.9999, n)
    k = np.floor(np.linspace(0.0, 15.0, n))
    normal, scipy_normal = d.normal(0, 1), st.norm(0, 1)
    gamma, scipy_gamma = d.gamma(2.5, 2.0), st.gamma(2.5, scale=0.5)
    return [
        ("normal cdf", lambda: normal.cdf(z), lambda: scipy_normal.cdf(z)),
        ("normal pdf", lambda: normal.pdf(z), lambda: scipy_normal.pdf(z)),
        ("normal ppf", lambda: normal.ppf(u), lambda: scipy_normal.ppf(u)),
        ("gamma cdf", lambda: gamma.cdf(x), lambda: scipy_gamma.cdf(x)),
        ("gamma pdf", lambda: gamma.pdf(x), lambda: scipy_gamma.pdf(x)),
        ("gamma ppf", lambda: gamma.ppf(u), lambda: scipy_gamma.ppf(u)),
        ("student t cdf", lambda: d.student_t(5).cdf(z), lambda: st.t(5).cdf(z)),
        ("chi-square cdf", lambda: d.chi_square(4).cdf(x), lambda: st.chi2(4).cdf(x)),
        ("F cdf", lambda: d.f(3, 12).cdf(x), lambda: st.f(3, 12).cdf(x)),
        ("beta cdf", lambda: d.beta(2, 3).cdf(u), lambda: st.beta(2, 3).cdf(u)),
        (
            "weibull cdf",
            lambda: d.weibull(1.5, 2).cdf(x),
            lambda: st.weibull_min(1.5, scale=2).cdf(x),
        ),
        (
            "lognormal pdf",
            lambda: d.lognormal(2, 0.5).pdf(x),
            lambda: st.lognorm(0.25, scale=1.94).pdf(x),
        ),
        ("poisson cdf", lambda: d.poisson(3.5).cdf(k), lambda: st.poisson(3.5).cdf(k)),
        ("poisson pmf", lambda: d.poisson(3.5).pmf(k), lambda: st.poisson(3.5).pmf(k)),
        ("binomial cdf", lambda: d.binomial(0.3, 20).cdf(k), lambda: st.binom(20, 0.3).cdf(k)),
        ("normal_cdf", lambda: d.normal_cdf(z), lambda: st.norm.cdf(z)),
        ("student_t_cdf", lambda: d.student_t_cdf(z, 5.0), lambda: st.t.cdf(z, 5.0)),
        ("f_upper_tail", lambda: d.f_upper_tail(x, 3.0, 12.0), lambda: st.f.sf(x, 3.0, 12.0)),
        ("normal cdf, sd per point", lambda: d.normal(0, x).cdf(z), lambda: st.norm(0, x).cdf(z)),
    ]


def main():
    n = int(sys.argv[1]) if len(sys.argv) > 1 else 1_000_000
    if len(sys.argv) > 2:
        statmods.set_thread_count(int(sys.argv[2]))
    print(f"{n} points, best of {ROUNDS} rounds each, statmods on {statmods.thread_count()} threads")
    print("load average before: {:.2f} {:.2f} {:.2f}".format(*os.getloadavg()))
    print(f"{'case':26s} {'statmods ms':>12s} {'SciPy ms':>10s} {'ratio':>7s}")
    ratios = []
    for name, ours, theirs in cases(n):
        mine, scipy = best_times(ours, theirs)
        ratios.append(mine / scipy)
        print(f"{name:26s} {mine * 1e3:12.1f} {scipy * 1e3:10.1f} {mine / scipy:7.2f}")
    print(f"geometric mean of the ratios: {np.exp(np.mean(np.log(ratios))):.2f}")
    print("load average after: {:.2f} {:.2f} {:.2f}".format(*os.getloadavg()))


if __name__ == "__main__":
    main()
