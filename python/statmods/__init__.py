"""statmods: the library's statistical analyses on NumPy arrays and pandas data frames.

``statmods.nested`` is the nested analysis of variance of a DataFrame (or a dict of arrays),
``statmods.nested_cells`` the same from summaries of its cells (a GROUP BY in a database);
``statmods.distributions`` holds the twenty-two distribution families as frozen distributions
and the library's routines (``normal_cdf``, ``f_upper_tail``, ...) as functions over arrays;
``statmods.samplesize`` the sample size of an interval or a test of one parameter.
"""

from . import distributions
from .distributions import routines
from .nested import NestedResult, nested, nested_cells
from ._sample_size import SampleSizeResult, samplesize

__all__ = [
    "distributions",
    "routines",
    "nested",
    "nested_cells",
    "NestedResult",
    "samplesize",
    "SampleSizeResult",
]
