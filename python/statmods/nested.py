"""The nested analysis of variance of a pandas DataFrame or a dict of NumPy arrays.

    result = statmods.nested(data, response="price", factors=["state", "city"])
    result.sources      # source, df, ss, ms, component
    result.residuals    # one per case, NaN for a case left out

A factor holds numbers or texts; NaN and None are missing, and a case with a missing response
or factor is left out (``excluded_case_count``). Numeric columns that are contiguous float64
without missing values are read in place; the computation runs with the GIL released.
"""

import numpy as np

from . import _statmods
from ._columns import column, factor_values, missing_as_code, numbers, row_index
from ._tables import per_case, table

__all__ = ["nested", "nested_cells", "NestedResult", "Chart"]

METHODS = ("moment", "reml")
# The module's text outputs and charts.
TEXT_OUTPUTS = (1, 2)
MEANS_CHART = 8
CHART_OUTPUTS = (8, 9, 10, 11)
FACTOR_CHARTS = (8, 9)
# The most cases an instance's record counts (32-bit counts).
MOST_RECORD_CASES = 2147483647


class Chart(str):
    """A chart's SVG document, which a notebook shows as a picture."""

    def _repr_svg_(self):
        return str(self)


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

    ``threads`` is how many threads the per-case work is shared among (None: one per processor
    the process may use); the results are the same, bit for bit, for any number.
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
    results, cases = _analyse(columns, roles, threads or 0)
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
    coded = [factor_values(values, role) for values, role in zip(factor_columns, roles)]
    coded = [
        missing_as_code(c, role) if c.dtype.kind == "f" else c for c, role in zip(coded, roles)
    ]
    results, arrays = _statmods.nested_cells_analysis(coded, *coded_summaries, list(factors))
    if results.status != 0:
        raise ValueError(f"nested_cells: {results.status_message}")
    return NestedResult(
        results,
        arrays,
        response,
        factors,
        row_index(cells),
        method,
        level,
        coded_columns=[coded_summaries[1]] + coded,
        cells=coded_summaries,
    )


def _analyse(columns, roles, threads):
    """The computation over the columns as they are, in place; where that shows a missing value
    among the numbers (the library knows only its own code, -32768, for one), once more with
    NaN as that code.

    Complete numbers are thus never read by Python at all: a NaN among the included cases'
    responses makes the sums NaN (a status other than 0), a NaN factor value forms a level of
    its own (found among the levels' first cases), and a case left out shows in the count."""
    results, cases = _statmods.nested_analysis(columns[0], columns[1:], threads)
    if not _may_hold_missing(results, columns):
        return results, cases
    numeric = [i for i, c in enumerate(columns) if c.dtype.kind == "f"]
    coded = list(columns)
    for i in numeric:
        coded[i] = missing_as_code(columns[i], roles[i])
    if any(coded[i] is not columns[i] for i in numeric):
        results, cases = _statmods.nested_analysis(coded[0], coded[1:], threads)
    if results.status != 0:
        raise ValueError(f"nested: {results.status_message}")
    return results, cases


def _may_hold_missing(results, columns):
    if results.status != 0 or results.used_cases != len(columns[0]):
        return True
    first_cases = results.level_first_cases
    start = 0
    for factor, total in zip(columns[1:], results.level_totals):
        if factor.dtype.kind == "f" and np.isnan(factor[first_cases[start : start + total]]).any():
            return True
        start += total
    return False


class NestedResult:
    """The results of a nested analysis: tables of the sources, expected mean squares and levels,
    and the residuals and fitted values of the cases."""

    def __init__(
        self,
        results,
        cases,
        response,
        factors,
        index,
        method,
        level,
        columns=None,
        roles=None,
        coded_columns=None,
        cells=None,
    ):
        self._results = results
        self._cases = cases
        self.response = response
        self.factors = tuple(factors)
        self.method = method
        self.level = level
        self._index = index
        # From cases: the response and factor columns as the computation read them (missing
        # values as NaN) and their roles for a refusal. From cell summaries: their counts, means
        # and sums of squares, and the columns as the host's worksheet takes them (the means as
        # the response), missing values as the library's code.
        self._columns = columns
        self._roles = roles
        self._coded_columns = coded_columns
        self._cells = cells
        self._y = columns[0] if columns is not None else None

    def _source_names(self):
        names = list(self.factors)
        if self._results.source_count > len(names):
            names.append("Residual")
        return names[: self._results.source_count]

    @property
    def used_cases(self):
        return int(self._results.used_cases)

    def _per_case(self, what):
        if self._cells is not None:
            raise AttributeError(f"{what}: an analysis from cell summaries has no per-case results")

    @property
    def excluded_case_count(self):
        """The cases left out for a missing value."""
        self._per_case("excluded_case_count")
        return len(self._y) - self.used_cases

    @property
    def grand_mean(self):
        return self._results.grand_mean

    @property
    def sources(self):
        r = self._results
        df = r.source_df
        ms = r.mean_squares
        return table(
            {
                "source": self._source_names(),
                "df": df.astype(np.int64),
                "ss": df * ms,
                "ms": ms,
                "component": r.components,
            }
        )

    @property
    def ems(self):
        """The expected mean squares: row i's coefficient of source j's component."""
        names = self._source_names()
        matrix = self._results.ems
        columns = {"source": names}
        for j, name in enumerate(names):
            columns[name] = matrix[:, j]
        return table(columns)

    @property
    def levels(self):
        r = self._results
        totals = r.level_totals
        return table(
            {
                "factor": np.repeat(np.array(self.factors, dtype=object), totals),
                "level": r.level_labels,
                "count": r.level_counts.astype(np.int64),
                "mean": r.level_means,
                "sd": r.level_sds,
            }
        )

    @property
    def residuals(self):
        """Each case's residual, NaN for a case left out."""
        self._per_case("residuals")
        return per_case(self._cases["residuals"], self._index)

    @property
    def fitted(self):
        """Each case's fitted value (its innermost level's mean), NaN for a case left out."""
        self._per_case("fitted")
        fitted = np.where(self._cases["included"] != 0, self._y - self._cases["residuals"], np.nan)
        return per_case(fitted, self._index)

    def _host_columns(self):
        """The columns under names the library's dialogs take: the data's own where they are
        such names, else V1, V2, ... (letter case does not tell names apart)."""
        names = [self.response] + list(self.factors)
        taken = {n.lower() for n in names if _statmods.is_well_formed_name(n)}
        host_names = []
        spare = 0
        for name in names:
            if _statmods.is_well_formed_name(name):
                host_names.append(name)
                continue
            spare += 1
            while f"v{spare}" in taken:
                spare += 1
            taken.add(f"v{spare}")
            host_names.append(f"V{spare}")
        columns = self._coded_columns or [
            missing_as_code(c, role) if c.dtype.kind == "f" else c
            for c, role in zip(self._columns, self._roles)
        ]
        return list(zip(host_names, columns)), host_names[0], host_names[1:]

    def _outputs(self, outputs, chart_factors=None):
        columns, response, factors = self._host_columns()
        if self._cells is not None and self.used_cases > MOST_RECORD_CASES:
            raise ValueError(
                f"nested_cells: {self.used_cases} cases are more than the module's record counts "
                f"({MOST_RECORD_CASES}); its tables (sources, ems, levels) hold the results"
            )
        return _statmods.nested_outputs(
            columns, response, factors, list(outputs), chart_factors or {}, self._cells
        )

    def report(self, outputs=TEXT_OUTPUTS):
        """The module's text: the analysis of variance report (output 1) and the level table (2),
        as a host gets them. Column names that the library's dialogs do not take (1 to 10
        characters, a letter first, then letters, digits, _ and .) appear as V1, V2, ..."""
        outputs = [outputs] if isinstance(outputs, int) else list(outputs)
        for output in outputs:
            if output not in TEXT_OUTPUTS:
                raise ValueError(
                    f"outputs: {output!r} is not a text output ({', '.join(map(str, TEXT_OUTPUTS))})"
                )
        rendered = self._outputs(outputs)
        return "\n".join(rendered[o] for o in outputs)

    def plot(self, output=MEANS_CHART, factor=None):
        """A chart as SVG text: 8 the level means of a factor, 9 the residuals by the levels of a
        factor, 10 the residuals against the fitted values, 11 the residuals by case number.
        ``factor`` (a name or an index, 0 the outermost) is the factor of charts 8 and 9; by
        default the module's own choice. In a notebook the chart shows as a picture."""
        if output not in CHART_OUTPUTS:
            raise ValueError(
                f"output: {output!r} is not a chart ({', '.join(map(str, CHART_OUTPUTS))})"
            )
        chart_factors = {}
        if factor is not None:
            if output not in FACTOR_CHARTS:
                raise ValueError(f"factor: chart {output} shows no factor")
            if isinstance(factor, str):
                if factor not in self.factors:
                    raise ValueError(
                        f"factor: {factor!r} is not one of the factors {', '.join(self.factors)}"
                    )
                factor = self.factors.index(factor)
            if not (isinstance(factor, int) and 0 <= factor < len(self.factors)):
                raise ValueError(
                    f"factor: {factor!r} is not a factor's name or index 0 to {len(self.factors) - 1}"
                )
            chart_factors[output] = factor
        return Chart(self._outputs([output], chart_factors)[output])

    def __repr__(self):
        return (
            f"<statmods nested analysis of {self.response} in {', '.join(self.factors)}: "
            f"{self.used_cases} cases used, {self.excluded_case_count} left out>"
        )
