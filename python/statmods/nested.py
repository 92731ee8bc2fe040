"""The nested analysis of variance of a pandas DataFrame or a dict of NumPy arrays.

    result = statmods.nested(data, response="price", factors=["state", "city"])
    result.sources      # source, df, ss, ms, component, raw_component
    result.tests        # source, F, df1, df2, p, denominator, note
    result.residuals    # one per case, NaN for a case left out

A factor holds numbers or texts; NaN and None are missing, and a case with a missing response
or factor is left out (``excluded_case_count``). Numeric columns that are contiguous float64
are read in place; the computation runs with the GIL released.
"""

import numpy as np

from . import _statmods
from ._columns import (
    RankedTexts,
    column,
    computed,
    factor_values,
    for_host,
    missing_as_code,
    numbers,
    row_index,
)
from ._nested_result import METHODS, Chart, NestedResult

__all__ = ["nested", "nested_cells", "NestedResult", "Chart"]


def _checked_options(factors, method, level, threads):
    if isinstance(factors, str):
        factors = [factors]
    try:
        factors = list(factors)
    except TypeError:
        raise ValueError(f"factors: a list of column names expected, got {factors!r}") from None
    if not factors:
        raise ValueError("factors: at least one factor is needed")
    repeated = sorted({f for f in factors if factors.count(f) > 1})
    if repeated:
        raise ValueError(f"factors: {', '.join(map(repr, repeated))} named more than once")
    if method not in METHODS:
        raise ValueError(f"method: {method!r} is not one of {', '.join(METHODS)}")
    if threads is not None and not (
        isinstance(threads, int) and not isinstance(threads, bool) and threads >= 1
    ):
        raise ValueError(
            f"threads: a number of threads from 1 up, or None, expected, got {threads!r}"
        )
    if not (isinstance(level, (int, float)) and 0.0 < level < 1.0):
        raise ValueError(
            f"level: a confidence level strictly between 0 and 1 expected, got {level!r}"
        )
    return factors


def nested(data, response, factors, method="moment", level=0.95, threads=None):
    """The nested analysis of variance of ``response`` in ``factors`` (outermost first).

    ``threads`` is how many threads the per-case work is shared among (None: the library's thread
    count, ``statmods.set_thread_count``, by default one per processor the process may use); the
    results are the same, bit for bit, for any number.
    """
    factors = _checked_options(factors, method, level, threads)
    y_column = column(data, response, "response")
    factor_columns = [column(data, f, "factors") for f in factors]
    n = len(y_column)
    if n == 0:
        raise ValueError("data: no rows")
    for name, values in zip(factors, factor_columns):
        if len(values) != n:
            raise ValueError(
                f"factors: column {name!r} has {len(values)} values, the response {response!r} {n}"
            )
    if response in factors:
        raise ValueError(f"factors: {response!r} is the response")
    roles = [f"response {response!r}"] + [f"factor {name!r}" for name in factors]
    columns = [numbers(y_column, roles[0])]
    columns += [factor_values(values, role) for values, role in zip(factor_columns, roles[1:])]
    results, cases = _analyse(columns, roles, threads or 0, (response, list(factors)))
    return NestedResult(
        results,
        cases,
        response,
        factors,
        row_index(data),
        method,
        level,
        columns=columns,
        roles=roles,
    )


def nested_cells(
    cells,
    factors,
    response="response",
    count="n",
    mean="mean",
    ss="ss",
    method="moment",
    level=0.95,
):
    """The nested analysis from summaries of the innermost cells, one row per cell: the factor
    columns, and the columns ``count`` (the cell's number of cases), ``mean`` (their mean) and
    ``ss`` (their sum of squared deviations from it), as a GROUP BY over the factors gives them
    (the README's DuckDB and Spark queries). ``response`` names the response in the report.

    Everything but the per-case results comes out as from the cases: rows with the same factor
    values are pooled, a cell of 0 cases without a mean takes no part, and a cell that cannot be
    used (a missing value, a negative or fractional count, a negative sum of squares, ...) is
    refused with its row. Counts may add up to 2^53 cases."""
    factors = _checked_options(factors, method, level, None)
    if not isinstance(response, str) or not response:
        raise ValueError(f"response: a name expected, got {response!r}")
    summary_roles = [("count", count), ("mean", mean), ("ss", ss)]
    summaries = [column(cells, name, role) for role, name in summary_roles]
    factor_columns = [column(cells, f, "factors") for f in factors]
    n = len(summaries[0])
    if n == 0:
        raise ValueError("cells: no rows")
    for name, values in zip(factors, factor_columns):
        if len(values) != n:
            raise ValueError(f"factors: column {name!r} has {len(values)} values, the cells {n}")
    coded_summaries = [
        missing_as_code(numbers(values, f"{role} {name!r}"), f"{role} {name!r}")
        for (role, name), values in zip(summary_roles, summaries)
    ]
    roles = [f"factor {name!r}" for name in factors]
    given = [factor_values(values, role) for values, role in zip(factor_columns, roles)]
    coded = [
        c.ranks if isinstance(c, RankedTexts) else missing_as_code(c, role)
        for c, role in zip(given, roles)
    ]
    results, arrays = _statmods.nested_cells_analysis(
        coded, *coded_summaries, list(factors), response
    )
    if results.status != 0:
        raise ValueError(f"nested_cells: {results.status_message}")
    _name_text_levels(results, given)
    return NestedResult(
        results,
        arrays,
        response,
        factors,
        row_index(cells),
        method,
        level,
        coded_columns=[coded_summaries[1]] + [for_host(c, role) for c, role in zip(given, roles)],
        cells=coded_summaries,
    )


def _analyse(columns, roles, threads, names):
    """The computation over the columns as they are, in place; where that shows a missing value
    among the numbers (the library knows only its own code, -32768, for one), once more with
    NaN as that code. Text factors go in as the ranks of their texts, and their levels are
    named by the texts after.

    Complete numbers are thus never read by Python at all: a NaN among the included cases'
    responses makes the sums NaN (a status other than 0), a NaN factor value forms a level of
    its own (found among the levels' first cases), and a case left out shows in the count."""
    arrays = [computed(c) for c in columns]
    results, cases = _statmods.nested_analysis(arrays[0], arrays[1:], threads, *names)
    if _may_hold_missing(results, columns):
        numbers_at = [i for i, c in enumerate(columns) if not isinstance(c, RankedTexts)]
        coded = list(arrays)
        for i in numbers_at:
            coded[i] = missing_as_code(arrays[i], roles[i])
        if any(coded[i] is not arrays[i] for i in numbers_at):
            results, cases = _statmods.nested_analysis(coded[0], coded[1:], threads, *names)
        if results.status != 0:
            raise ValueError(f"nested: {results.status_message}")
    _name_text_levels(results, columns[1:])
    return results, cases


def _name_text_levels(results, factors):
    for f, factor in enumerate(factors):
        if isinstance(factor, RankedTexts):
            results.name_levels_by_rank(f, factor.ranks, factor.texts)


def _may_hold_missing(results, columns):
    if results.status != 0 or results.used_cases != len(columns[0]):
        return True
    first_cases = results.level_first_cases
    start = 0
    for factor, total in zip(columns[1:], results.level_totals):
        if not isinstance(factor, RankedTexts):
            if np.isnan(factor[first_cases[start : start + total]]).any():
                return True
        start += total
    return False
