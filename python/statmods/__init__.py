"""statmods: the library's statistical analyses on NumPy arrays and pandas data frames.

``statmods.nested`` is the nested analysis of variance of a DataFrame (or a dict of arrays),
``statmods.nested_cells`` the same from summaries of its cells (a GROUP BY in a database);
``statmods.distributions`` holds the twenty-two distribution families as frozen distributions
and the library's routines (``normal_cdf``, ``f_upper_tail``, ...) as functions over arrays.
"""

from . import distributions
from .distributions import routines
from .nested import NestedResult, nested, nested_cells

__all__ = ["distributions", "routines", "nested", "nested_cells", "NestedResult"]
