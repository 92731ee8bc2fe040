"""The computations read NumPy's arrays in place and let other Python threads run."""

import threading
import tracemalloc

import numpy as np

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
