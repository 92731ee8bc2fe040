"""statmods: the library's statistical analyses on NumPy arrays and pandas data frames.

``statmods.nested`` is the nested analysis of variance of a DataFrame (or a dict of arrays);
``statmods.distributions`` holds the twenty-two distribution families as frozen distributions
and the library's routines (``normal_cdf``, ``f_upper_tail``, ...) as functions over arrays.
"""

from . import distributions
from .distributions import routines
from .nested import NestedResult, nested

__all__ = ["distributions", "routines", "nested", "NestedResult"]
