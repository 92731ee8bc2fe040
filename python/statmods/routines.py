"""The distribution library's routines as functions over arrays, as NumPy's universal functions:
the arguments broadcast against each other, a scalar in gives a scalar out, NaN gives NaN.
Arguments a routine refuses raise ValueError naming the routine, the element and its values.

    statmods.routines.normal_cdf([-1.96, 0.0, 1.96])
    statmods.routines.f_upper_tail(7.67, 2, 6)
    statmods.routines.studentized_range_cdf(10, 3, 3.877)     # nu, r, q (step 0.45)
"""

import inspect

from . import _statmods
from ._arrays import broadcast_members, scalar_or_array

__all__ = []


def _routine(row):
    name = row["name"]
    arguments = row["arguments"]
    parameters = [inspect.Parameter(a, inspect.Parameter.POSITIONAL_OR_KEYWORD) for a in arguments]
    if "last_default" in row:
        parameters[-1] = parameters[-1].replace(default=row["last_default"])
    signature = inspect.Signature(parameters)

    def routine(*args, **kwargs):
        try:
            bound = signature.bind(*args, **kwargs)
        except TypeError as error:
            raise ValueError(f"{name}: {error} (arguments: {', '.join(arguments)})") from None
        bound.apply_defaults()
        named = [(f"{name}: {a}", bound.arguments[a]) for a in arguments]
        first, rest = broadcast_members(named[0], named[1:])
        return scalar_or_array(_statmods.routine_values(name, [first] + rest))

    routine.__name__ = name
    routine.__qualname__ = name
    routine.__signature__ = signature
    routine.__doc__ = f"{name}({', '.join(arguments)}): {row['summary']}"
    return routine


for _row in _statmods.routine_table():
    globals()[_row["name"]] = _routine(_row)
    __all__.append(_row["name"])
