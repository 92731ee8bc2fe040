"""Columns of a pandas DataFrame or a dict of NumPy arrays as the library's computations take
them, without per-row Python work: numbers as float64 (read in place where the column already is
contiguous float64 without missing values), texts as fixed-width UTF-8 bytes.

Missing values are NaN and None (and pandas' NA); the library's own code for a missing number,
-32768, is refused as a value, since the library could not tell it from a missing one.
"""

import numpy as np

from . import _statmods

# The library's code for a missing number.
MISSING = -32768.0

try:
    import pandas as _pd
except ImportError:  # pandas is optional: dicts of arrays serve as well
    _pd = None


def have_pandas():
    return _pd is not None


def column_names(data):
    """The names of the columns of a DataFrame or a mapping."""
    if _pd is not None and isinstance(data, _pd.DataFrame):
        return [str(name) for name in data.columns]
    if hasattr(data, "keys"):
        return [str(name) for name in data.keys()]
    raise ValueError(
        "data: a pandas DataFrame or a dict of arrays expected, got " + type(data).__name__
    )


def column(data, name, role):
    """Column ``name`` of ``data``; an unknown name is refused naming the role and the name."""
    if not isinstance(name, str):
        raise ValueError(f"{role}: a column name expected, got {name!r}")
    names = column_names(data)
    if name not in names:
        raise ValueError(f"{role}: no column {name!r} in data (its columns: {', '.join(names)})")
    values = data[name]
    if _pd is not None and isinstance(values, _pd.DataFrame):
        raise ValueError(f"{role}: data has more than one column named {name!r}")
    return values


def row_index(data):
    """The DataFrame's index, or None for a mapping."""
    if _pd is not None and isinstance(data, _pd.DataFrame):
        return data.index
    return None


def _as_numpy(values, role):
    if _pd is not None and isinstance(values, (_pd.Series, _pd.Index)):
        return values
    array = np.asarray(values)
    if array.ndim != 1:
        raise ValueError(f"{role}: a column of one value per row expected, got shape {array.shape}")
    return array


def _is_text(values):
    if _pd is not None and isinstance(values, (_pd.Series, _pd.Index)):
        if isinstance(values.dtype, _pd.CategoricalDtype):
            return True
        return values.dtype.kind in "OSU" or _pd.api.types.is_string_dtype(values.dtype)
    return values.dtype.kind in "OSU"


def numbers(values, role):
    """A numeric column as contiguous float64, read in place where it already is one.

    Missing values stay NaN here; ``missing_as_code`` turns them into the library's code once a
    computation has shown that the column holds any (see nested.py)."""
    values = _as_numpy(values, role)
    if _pd is not None and isinstance(values, (_pd.Series, _pd.Index)):
        dtype = values.dtype
        if isinstance(dtype, _pd.CategoricalDtype) or not (
            _pd.api.types.is_numeric_dtype(dtype) or _pd.api.types.is_bool_dtype(dtype)
        ):
            raise ValueError(f"{role}: numbers expected, got a column of {dtype}")
        if isinstance(dtype, np.dtype):
            array = values.to_numpy()
        else:  # an extension type (nullable integers, floats, booleans): NA as NaN
            array = values.to_numpy(dtype=np.float64, na_value=np.nan)
    else:
        if values.dtype.kind not in "biuf":
            raise ValueError(f"{role}: numbers expected, got a column of {values.dtype}")
        array = values
    return np.require(array, dtype=np.float64, requirements="C")


def missing_as_code(array, role):
    """A numeric column with NaN as the library's missing-value code (a copy where there are
    NaNs); the value -32768 itself is refused, since the library would take it for a missing one."""
    missing, code_at = _statmods.scan_column(array)
    if code_at >= 0:
        raise ValueError(
            f"{role}: the value -32768 (row {code_at}) is the library's code for a missing "
            "number; shift the column (subtract a constant) to analyse it"
        )
    if missing:
        return np.where(np.isnan(array), MISSING, array)
    return array


class RankedTexts:
    """A text column as the analysis takes it fastest: each case's rank among the column's
    distinct texts in byte order (float64, the library's missing-value code for a missing text),
    which the analysis orders and groups as it would the texts themselves, with the texts in rank
    order to name the levels by. ``fixed_width()`` gives the texts themselves, for the host."""

    def __init__(self, codes, labels):
        self._codes = np.ascontiguousarray(codes)
        self._labels = labels
        order = sorted(range(len(labels)), key=lambda i: labels[i])
        rank_of_code = np.empty(len(labels), dtype=np.float64)
        rank_of_code[order] = np.arange(len(labels), dtype=np.float64)
        self.ranks = _statmods.ranks_from_codes(self._codes, rank_of_code)
        self.texts = [labels[i].decode("utf-8") for i in order]

    def __len__(self):
        return len(self.ranks)

    def fixed_width(self):
        """The texts at a fixed width, zero-padded, blank for a missing one."""
        width = max((len(label) for label in self._labels), default=1)
        table = np.array(self._labels, dtype=f"S{max(width, 1)}")
        return _statmods.texts_from_codes(self._codes, table)


def _factorised_objects(values):
    """(codes, UTF-8 texts) of an object column of str, None and NaN (pandas' NA too) by the
    compiled pass over its distinct objects, or None where that pass does not take the column
    (see object_texts.cpp)."""
    array = np.asarray(values, dtype=object)
    if array.ndim != 1:
        return None
    missing = (_pd.NA,) if _pd is not None else ()
    return _statmods.factorise_objects(np.ascontiguousarray(array), missing)


def _checked_labels(labels, role):
    if any(not label.strip() for label in labels):
        raise ValueError(f"{role}: a blank text is a missing value; give it a name or None")
    return labels


def texts(values, role):
    """A text column as ranked texts (see RankedTexts); a blank text is refused, since the
    library takes it for a missing one."""
    values = _as_numpy(values, role)
    is_categorical = (
        _pd is not None
        and isinstance(values, (_pd.Series, _pd.Index))
        and isinstance(values.dtype, _pd.CategoricalDtype)
    )
    if not is_categorical and values.dtype.kind == "O":
        factorised = _factorised_objects(values)
        if factorised is not None:
            codes, labels = factorised
            return RankedTexts(codes, _checked_labels(labels, role))
    if _pd is not None:
        if isinstance(values, (_pd.Series, _pd.Index)) and isinstance(
            values.dtype, _pd.CategoricalDtype
        ):
            codes = np.asarray(values.cat.codes)
            uniques = values.cat.categories
        else:
            try:
                codes, uniques = _pd.factorize(np.asarray(values, dtype=object), sort=False)
            except TypeError as error:
                raise ValueError(f"{role}: texts or numbers expected ({error})") from None
    else:
        if values.dtype.kind in "SU":
            present = np.ones(len(values), dtype=bool)
        else:
            present = np.array([v is not None and v == v for v in values], dtype=bool)
        uniques, inverse = np.unique(values[present], return_inverse=True)
        codes = np.full(len(values), -1, dtype=np.int64)
        codes[present] = inverse
    labels = []
    for value in uniques:
        if isinstance(value, (bytes, np.bytes_)):
            value = value.decode("utf-8", errors="replace")
        if not isinstance(value, str):
            raise ValueError(
                f"{role}: a column of texts with a value that is not one ({value!r}); "
                "give texts or numbers, not both"
            )
        labels.append(value.encode("utf-8"))
    return RankedTexts(codes, _checked_labels(labels, role))


def factor_values(values, role):
    """A factor column as the computation takes it: numbers, or ranked texts."""
    values = _as_numpy(values, role)
    if _is_text(values):
        return texts(values, role)
    return numbers(values, role)


def computed(column):
    """The array the computation reads of a column: its numbers, or a text column's ranks."""
    return column.ranks if isinstance(column, RankedTexts) else column


def for_host(column, role):
    """A column as the host's worksheet takes it: numbers with missing values as the library's
    code, or texts at a fixed width."""
    if isinstance(column, RankedTexts):
        return column.fixed_width()
    return missing_as_code(column, role)
