"""Results as tables: a pandas DataFrame where pandas is installed, a dict of NumPy arrays (one
per column, in order) where it is not."""

from ._columns import have_pandas

if have_pandas():
    import pandas as _pd


def table(columns, index=None):
    """A table of the named columns (a dict of equal-length sequences)."""
    if have_pandas():
        return _pd.DataFrame(columns, index=index)
    return dict(columns)


def per_case(values, index):
    """One value per case: a Series on the data's index, or the array itself."""
    if have_pandas():
        return _pd.Series(values, index=index, copy=False)
    return values
