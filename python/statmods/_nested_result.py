"""The result of a nested analysis: the module's results value read as tables, the per-case
arrays the computation wrote, the module's text outputs and its charts."""

import numpy as np

from . import _statmods
from ._columns import for_host
from ._tables import per_case, table

METHODS = ("moment", "reml")
# The module's text outputs: the analysis of variance report, the level table, the F tests with
# the components' intervals, the REML estimates.
TEXT_OUTPUTS = (1, 2, 3, 4)
REML_OUTPUT = 4
# Its charts, and those of them that show one factor.
MEANS_CHART = 8
CHART_OUTPUTS = (8, 9, 10, 11)
FACTOR_CHARTS = (8, 9)
# The most cases an instance's record counts (32-bit counts).
MOST_RECORD_CASES = 2147483647


class Chart(str):
    """A chart's SVG document, which a notebook shows as a picture."""

    def _repr_svg_(self):
        return str(self)


def _mean_square_term(coefficient, name):
    size = "" if abs(coefficient) == 1.0 else f"{abs(coefficient):.5g} "
    return f"{size}MS({name})"


def _denominator(coefficients, source, names):
    """The mean squares a test's denominator combines: "1.0726 MS(City) - 0.0726 MS(Residual)"."""
    text = ""
    for k in range(source + 1, len(names)):
        c = coefficients[k] if k < len(coefficients) else 0.0
        if c == 0.0:
            continue
        sign = ("-" if c < 0 else "") if not text else (" - " if c < 0 else " + ")
        text += sign + _mean_square_term(c, names[k])
    return text or None


class NestedResult:
    """The results of a nested analysis of variance.

    Tables (pandas DataFrames, or dicts of arrays without pandas): ``sources``, ``ems``,
    ``levels``, ``tests``, ``intervals``, ``reml``; per case: ``residuals``, ``fitted``;
    ``excluded_case_count``; the module's text, ``report()``; its charts, ``plot()``."""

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
        if level != results.interval_level:
            results.set_interval_level(level)

    @property
    def used_cases(self):
        """The cases that took part (from cell summaries: the sum of their counts)."""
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
        """Per source (the factors outermost first, then the residual): its degrees of freedom,
        sum of squares, mean square, variance component as reported (a negative moment estimate
        set to 0, and that 0 used by the sources outside it) and the unbiased moment estimate
        before that (NaN for a source without degrees of freedom)."""
        r = self._results
        df = r.source_df
        ms = r.mean_squares
        return table(
            {
                "source": r.source_names,
                "df": df.astype(np.int64),
                "ss": df * ms,
                "ms": ms,
                "component": r.components,
                "raw_component": r.raw_components,
            }
        )

    @property
    def components(self):
        """The variance components by the result's method: the moment estimates as reported, or
        the REML estimates (the residual's last)."""
        if self.method == "reml":
            reml = self._results.reml()
            return dict(zip(self._results.source_names, reml["components"]))
        return dict(zip(self._results.source_names, self._results.components))

    @property
    def ems(self):
        """The expected mean squares: row i's coefficient of source j's component."""
        names = self._results.source_names
        matrix = self._results.ems
        columns = {"source": names}
        for j, name in enumerate(names):
            columns[name] = matrix[:, j]
        return table(columns)

    @property
    def levels(self):
        """Every level, factor by factor outermost first: its factor, its value in full, its path
        (the values of its enclosing levels, outermost first, then its own), the row of its
        enclosing level in this table (-1 for the outermost factor), and its count, mean and
        standard deviation (0 for a single case)."""
        r = self._results
        return table(
            {
                "factor": np.repeat(np.array(self.factors, dtype=object), r.level_totals),
                "level": r.level_names,
                "path": [tuple(path) for path in r.level_paths],
                "parent": r.level_parents,
                "count": r.level_counts.astype(np.int64),
                "mean": r.level_means,
                "sd": r.level_sds,
            }
        )

    @property
    def tests(self):
        """The F test of every factor source against the combination of inner mean squares whose
        expectation is the source's without its own component (degrees of freedom by
        Satterthwaite's formula): F, df1, df2, p, the denominator's mean squares, and for a
        source that cannot be tested, why (F and p NaN)."""
        names = self._results.source_names
        rows = self._results.tests
        return table(
            {
                "source": [names[t["source"]] for t in rows],
                "F": np.array([t["F"] for t in rows], dtype=float),
                "df1": np.array([t["df1"] for t in rows], dtype=np.int64),
                "df2": np.array([t["df2"] for t in rows], dtype=float),
                "p": np.array([t["p"] for t in rows], dtype=float),
                "denominator": [
                    _denominator(t["coefficients"], t["source"], names)
                    if t["note"] is None
                    else None
                    for t in rows
                ],
                "note": [t["note"] for t in rows],
            }
        )

    @property
    def intervals(self):
        """The confidence interval of every component at the result's level: the exact
        chi-square interval for the innermost source, the modified large-sample interval where
        the estimator is one mean square less another, else Satterthwaite's; a limit below 0 set
        to 0 and marked; why there is none where there is none."""
        names = self._results.source_names
        rows = self._results.intervals
        return table(
            {
                "source": [names[i["source"]] for i in rows],
                "estimate": np.array([i["estimate"] for i in rows], dtype=float),
                "level": np.array([i["level"] for i in rows], dtype=float),
                "method": [i["method"] for i in rows],
                "lower": np.array([i["lower"] for i in rows], dtype=float),
                "upper": np.array([i["upper"] for i in rows], dtype=float),
                "df": np.array([i["df"] for i in rows], dtype=float),
                "lower_truncated": np.array([i["lower_truncated"] for i in rows], dtype=bool),
                "upper_truncated": np.array([i["upper_truncated"] for i in rows], dtype=bool),
                "note": [i["note"] for i in rows],
            }
        )

    @property
    def reml(self):
        """The REML estimates of the components (never negative), the residual's last, with the
        standard errors from the observed information (NaN for a component at 0). Computed on
        first use. Its ``attrs`` (a key of the dict without pandas): iterations, converged,
        log_lik (the REML log-likelihood), tolerance, innermost_is_residual, and message (why
        there are no estimates, else None)."""
        fit = self._results.reml()
        names = self._results.source_names if fit["message"] is None else []
        estimates = table(
            {
                "source": names,
                "estimate": fit["components"][: len(names)],
                "se": fit["standard_errors"][: len(names)],
            }
        )
        attrs = {
            "iterations": fit["iterations"],
            "converged": fit["converged"],
            "log_lik": fit["log_lik"],
            "tolerance": fit["tolerance"],
            "innermost_is_residual": self._results.innermost_is_residual,
            "message": fit["message"],
        }
        if isinstance(estimates, dict):
            estimates["attrs"] = attrs
        else:
            estimates.attrs.update(attrs)
        return estimates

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

    def report(self, outputs=None):
        """The module's text: the analysis of variance report (output 1), the level table (2),
        the F tests with the components' intervals (3), and with the method "reml" the REML
        estimates (4); ``outputs`` chooses among them."""
        if outputs is None:
            outputs = [o for o in TEXT_OUTPUTS if o != REML_OUTPUT or self.method == "reml"]
        outputs = [outputs] if isinstance(outputs, int) else list(outputs)
        for output in outputs:
            if output not in TEXT_OUTPUTS:
                raise ValueError(
                    f"outputs: {output!r} is not a text output ({', '.join(map(str, TEXT_OUTPUTS))})"
                )
        return "\n".join(self._results.text(o) for o in outputs)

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
            for_host(c, role) for c, role in zip(self._columns, self._roles)
        ]
        return list(zip(host_names, columns)), host_names[0], host_names[1:]

    def plot(self, output=MEANS_CHART, factor=None):
        """A chart as SVG text: 8 the level means of a factor, 9 the residuals by the levels of a
        factor, 10 the residuals against the fitted values, 11 the residuals by case number.
        ``factor`` (a name or an index, 0 the outermost) is the factor of charts 8 and 9; by
        default the module's own choice. In a notebook the chart shows as a picture.

        The chart is the module's as a host draws it: an instance of the module in the reference
        host, on a copy of the columns, its dialogs answered with the response and the factors
        (a name the dialogs do not take, 1 to 10 characters, a letter first, then letters,
        digits, _ and ., appears as V1, V2, ...)."""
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
                    f"factor: {factor!r} is not a factor's name or index 0 to "
                    f"{len(self.factors) - 1}"
                )
            chart_factors[output] = factor
        if self._cells is not None and self.used_cases > MOST_RECORD_CASES:
            raise ValueError(
                f"plot: {self.used_cases} cases are more than the module's record counts "
                f"({MOST_RECORD_CASES}); the tables and report() hold the results"
            )
        columns, response, factors = self._host_columns()
        charts = _statmods.nested_outputs(
            columns, response, factors, [output], chart_factors, self._cells
        )
        return Chart(charts[output])

    def __repr__(self):
        return (
            f"<statmods nested analysis of {self.response} in {', '.join(self.factors)}: "
            f"{self.used_cases} cases used>"
        )
