"""The computations read NumPy's arrays in place and let other Python threads run."""

import contextlib
import threading
import tracemalloc

import numpy as np
import pytest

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


@contextlib.contextmanager
def thread_count(count):
    statmods.set_thread_count(count)
    try:
        yield
    finally:
        statmods.set_thread_count(None)


# Enough points for every thread, in ranges of 4096 and a short last one; the runs of equal rows
# below cross the ranges' bounds.
POINTS = 5 * 65536 + 123
z = np.linspace(-6.0, 6.0, POINTS)
u = np.linspace(0.0, 1.0, POINTS)
# Runs of 1000 equal rows, and a mean of -0 beside one of 0.
runs = np.repeat(np.arange(POINTS // 1000 + 1, dtype=float), 1000)[:POINTS] * 0.01
signed_zero = np.where(np.arange(POINTS) % 65536 < 3, -0.0, 0.0)
with_nan = np.where(np.arange(POINTS) % 7919 == 0, np.nan, z)

EVALUATIONS = {
    "normal cdf": lambda: d.normal(0.0, 1.0).cdf(with_nan),
    "student t ppf": lambda: d.student_t(3).ppf(u),
    "gamma pdf": lambda: d.gamma(2.5, 2.0).pdf(np.abs(z)),
    "binomial cdf": lambda: d.binomial(0.3, 20).cdf(np.floor(np.abs(z) * 3)),
    "normal cdf, parameters per point": lambda: d.normal(signed_zero, 1.0 + runs).cdf(z),
    "beta ppf, parameters per point": lambda: d.beta(1.0 + runs, 2.0).ppf(u),
    "student_t_cdf": lambda: r.student_t_cdf(with_nan, 1.0 + runs),
    "f_quantile": lambda: r.f_quantile(u, 3.0, 12.0),
}


@pytest.mark.parametrize("name", EVALUATIONS)
def test_distributions_over_many_points_are_the_same_on_any_number_of_threads(name):
    with thread_count(1):
        one = EVALUATIONS[name]()
    with thread_count(7):
        many = EVALUATIONS[name]()
    assert one.view(np.uint64).tobytes() == many.view(np.uint64).tobytes()


def refused_at(values, *positions, bad):
    values = np.array(values, dtype=float)
    values[list(positions)] = bad
    return values


REFUSALS = {
    # The first refused point, and another one further on, in another range.
    "routine": (
        lambda: r.student_t_cdf(z, refused_at(np.full(POINTS, 5.0), 200000, 300000, bad=-1.0)),
        "student_t_cdf: no value at t[200000] = ",
    ),
    "member's x": (
        lambda: d.normal(0.0, 1.0).ppf(refused_at(u, 150000, 290000, bad=1.5)),
        "normal.ppf: q[150000] = 1.5 is not a probability (0 to 1)",
    ),
    "row per point": (
        lambda: d.normal(0.0, refused_at(1.0 + runs, 140000, 270000, bad=-1.0)).cdf(z),
        "normal: sd[140000] = -1 ",
    ),
    # An x refused before a refused row: the x is named, as one pass reaches it first.
    "x before a row": (
        lambda: d.normal(
            0.0, refused_at(1.0 + runs, 270000, bad=-1.0)
        ).ppf(refused_at(u, 200000, bad=2.0)),
        "normal.ppf: q[200000] = 2 is not a probability",
    ),
}


@pytest.mark.parametrize("name", REFUSALS)
def test_a_refusal_names_the_first_refused_point_on_any_number_of_threads(name):
    call, start = REFUSALS[name]
    messages = []
    for count in (1, 7):
        with thread_count(count), pytest.raises(ValueError) as refusal:
            call()
        messages.append(str(refusal.value))
    assert messages[0].startswith(start), messages[0]
    assert messages[1] == messages[0]


def test_the_thread_count_is_a_number_from_one_up_or_none():
    with thread_count(3):
        assert statmods.thread_count() == 3
    assert statmods.thread_count() >= 1
    for bad in (0, -2, 1.5, True, "4"):
        with pytest.raises(ValueError, match="count: a number of threads from 1 up"):
            statmods.set_thread_count(bad)
