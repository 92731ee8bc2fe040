"""statmods: the library's statistical analyses on NumPy arrays and pandas data frames.

``statmods.nested`` is the nested analysis of variance of a DataFrame (or a dict of arrays),
``statmods.nested_cells`` the same from summaries of its cells (a GROUP BY in a database);
``statmods.distributions`` holds the twenty-two distribution families as frozen distributions
and the library's routines (``normal_cdf``, ``f_upper_tail``, ...) as functions over arrays;
``statmods.samplesize`` the sample size of an interval or a test of one parameter.

``statmods.set_thread_count`` sets how many threads the computations share their work among
(the nested analysis without ``threads``, and the distributions over large arrays).
"""

from . import _statmods, distributions
from .distributions import routines
from .nested import NestedResult, nested, nested_cells
from ._sample_size import SampleSizeResult, samplesize
from ._statmods import thread_count


def set_thread_count(count):
    """Sets the threads the computations use: a number from 1 up, or None for one per processor
    the process may run on. The results are the same, bit for bit, for every count."""
    if count is not None and not (
        isinstance(count, int) and not isinstance(count, bool) and count >= 1
    ):
        raise ValueError(f"count: a number of threads from 1 up, or None, expected, got {count!r}")
    _statmods.set_thread_count(min(count or 0, 1024))


__all__ = [
    "distributions",
    "routines",
    "nested",
    "nested_cells",
    "NestedResult",
    "samplesize",
    "SampleSizeResult",
    "set_thread_count",
    "thread_count",
]
