"""The computations read NumPy's arrays in place and let other Python threads run."""

import threading
import tracemalloc

import numpy as np

import statmods
from statmods import distributions as d
from statmods import routines as r


def peak_bytes_of(call):
    """The most memory NumPy and Python held at once during call(), beyond what they held before."""
    tracemalloc.start()
    try:
        tracemalloc.reset_peak()
        before, _ = tracemalloc.get_traced_memory()
        call()
        _, peak = tracemalloc.get_traced_memory()
    finally:
        tracemalloc.stop()
    return peak - before


def test_contiguous_doubles_are_read_without_a_copy():
    x = np.linspace(-3.0, 3.0, 1_000_000)
    member = d.normal(0.0, 1.0)
    # The result alone: 8 MB. A copy of x would add another 8 MB.
    assert peak_bytes_of(lambda: member.cdf(x)) < 1.2 * x.nbytes
    assert peak_bytes_of(lambda: r.normal_cdf(x)) < 1.2 * x.nbytes
    # A strided view has to be made contiguous first, which the measure sees.
    strided = np.linspace(-3.0, 3.0, 2_000_000)[::2]
    assert peak_bytes_of(lambda: member.cdf(strided)) > 1.8 * strided.nbytes


def test_other_threads_run_while_the_library_computes():
    # About 12 microseconds a point: a quarter of a second of work, fifty switch intervals.
    q = np.linspace(1.0, 6.0, 20_000)
    started = threading.Event()
    done = threading.Event()

    def compute():
        started.set()
        r.studentized_range_cdf(10.0, 5.0, q)
        done.set()

    worker = threading.Thread(target=compute)
    worker.start()
    started.wait()
    turns = 0
    while not done.is_set():
        turns += 1
    worker.join()
    # Holding the GIL, the call would have left this thread a handful of turns at most.
    assert turns > 10_000


def design(n, seed=1):
    """A three-factor nested design of n cases: 20 levels of a, 10 of b in each, 5 of c in each."""
    random = np.random.default_rng(seed)
    a = random.integers(0, 20, n).astype(float)
    b = random.integers(0, 10, n).astype(float)
    c = random.integers(0, 5, n).astype(float)
    y = 100.0 + a + 0.5 * b + 0.25 * c + random.normal(size=n)
    return {"y": y, "a": a, "b": b, "c": c}


def test_the_nested_analysis_reads_the_columns_in_place():
    n = 1_000_000
    data = design(n)
    # What the computation writes per case: included flags and sorted order (4 bytes each), the
    # residual (8) and a 2-byte level code per factor: 22 bytes. A copy of the response or of a
    # factor would add 8 more.
    peak = peak_bytes_of(lambda: statmods.nested(data, "y", ["a", "b", "c"]))
    assert peak < 26 * n
    with_missing = dict(data, y=np.where(np.arange(n) == 7, np.nan, data["y"]))
    assert peak_bytes_of(lambda: statmods.nested(with_missing, "y", ["a", "b", "c"])) > 29 * n


def test_other_threads_run_while_the_nested_analysis_computes():
    data = design(3_000_000)
    started = threading.Event()
    done = threading.Event()

    def compute():
        started.set()
        statmods.nested(data, "y", ["a", "b", "c"])
        done.set()

    worker = threading.Thread(target=compute)
    worker.start()
    started.wait()
    turns = 0
    while not done.is_set():
        turns += 1
    worker.join()
    assert turns > 10_000


def test_the_nested_analysis_is_the_same_on_any_number_of_threads():
    data = design(2_000_000, seed=3)
    one = statmods.nested(data, "y", ["a", "b", "c"], threads=1)
    many = statmods.nested(data, "y", ["a", "b", "c"], threads=7)
    np.testing.assert_array_equal(one.sources["ms"], many.sources["ms"])
    np.testing.assert_array_equal(one.residuals, many.residuals)
