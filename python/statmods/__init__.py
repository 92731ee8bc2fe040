"""statmods: the library's statistical analyses on NumPy arrays and pandas data frames.

``statmods.distributions`` holds the twenty-two distribution families as frozen distributions
and the library's routines (``normal_cdf``, ``f_upper_tail``, ...) as functions over arrays.
"""

from . import distributions
from .distributions import routines

__all__ = ["distributions", "routines"]
