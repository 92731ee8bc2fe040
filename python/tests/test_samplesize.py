"""Sample sizes against the published formulas evaluated with SciPy, the exact figures against
the exact tests and intervals, the power curve, the module's text and chart, and the
refusals."""

import math
from xml.etree import ElementTree

import numpy as np
import pytest
import scipy.stats as st

import statmods


def first_n(meets, start=2):
    n = start
    while not meets(n):
        n += 1
    return n


def mean_for_precision(sd, precision, confidence=0.95):
    t = lambda n: st.t.ppf(1 - (1 - confidence) / 2, n - 1)
    return first_n(lambda n: (t(n) * sd / precision) ** 2 <= n)


def mean_for_power(sd, difference, power, confidence=0.95, sides=2):
    a = (1 - confidence) / sides
    t = lambda n, p: st.t.ppf(p, n - 1)
    return first_n(lambda n: ((t(n, 1 - a) + t(n, power)) * sd / difference) ** 2 <= n)


def proportion_for_power(p, difference, power, confidence=0.95):
    z = st.norm.ppf(1 - (1 - confidence) / 2) + st.norm.ppf(power)
    h = 2 * abs(math.asin(math.sqrt(p + difference)) - math.asin(math.sqrt(p)))
    return math.ceil((z / h) ** 2)


def count_for_precision(variance, precision, confidence=0.95):
    z = st.norm.ppf(1 - (1 - confidence) / 2)
    return math.ceil(z * z * variance / precision**2)


SIZES = [
    (dict(kind="mean", goal="absolute", sd=10, precision=2), mean_for_precision(10, 2)),
    (
        dict(kind="mean", goal="absolute", sd=3, precision=0.5, confidence=0.99),
        mean_for_precision(3, 0.5, 0.99),
    ),
    (
        dict(kind="mean", goal="relative", mean=50, sd=10, relative_precision=0.04),
        mean_for_precision(10, 2),
    ),
    (dict(kind="mean", goal="power", sd=10, difference=5, power=0.9), mean_for_power(10, 5, 0.9)),
    (
        dict(kind="mean", goal="power", sd=10, difference=5, power=0.8, sides="upper"),
        mean_for_power(10, 5, 0.8, sides=1),
    ),
    (
        dict(kind="proportion", goal="power", proportion=0.5, difference=0.1, power=0.9),
        proportion_for_power(0.5, 0.1, 0.9),
    ),
    (
        dict(kind="proportion", goal="absolute", proportion=0.3, precision=0.05),
        count_for_precision(0.3 * 0.7, 0.05),
    ),
    (
        dict(kind="poisson", goal="absolute", poisson_mean=4, precision=0.5),
        count_for_precision(4, 0.5),
    ),
    # The standard deviation's interval of +/- 2 about 10 at 95 %, as the module publishes it.
    (dict(kind="sd", goal="absolute", sd=10, precision=2), 49),
    (dict(kind="mean", goal="given", sd=1, size=17), 17),
]


@pytest.mark.parametrize("design, size", SIZES)
def test_sizes_follow_the_published_methods(design, size):
    result = statmods.samplesize(**design)
    assert result.size == size
    assert f"The sample size needed is {size}." in result.report() or design["goal"] == "given"
    for name, value in design.items():
        assert result.inputs[name] == pytest.approx(value)


def t_test_power(n, shift, confidence=0.95, sides="two"):
    """The exact power of the one-sample t test at n observations against a true mean `shift`
    standard deviations from the stated one (R's power.t.test(strict = TRUE))."""
    df, noncentrality = n - 1, shift * np.sqrt(n)
    tail = (1 - confidence) / (2 if sides == "two" else 1)
    t = st.t.ppf(1 - tail, df)
    above, below = st.nct.sf(t, df, noncentrality), st.nct.cdf(-t, df, noncentrality)
    return {"two": above + below, "upper": above, "lower": below}[sides]


@pytest.mark.parametrize("sides", ["two", "lower", "upper"])
def test_the_exact_power_and_size_are_the_t_tests(sides):
    result = statmods.samplesize(
        kind="mean", goal="power", mean=100, sd=10, difference=4, power=0.85, sides=sides
    )
    # The alternative lies on the side chosen; the two-sided test is sized for the one above.
    assert result.alternative == (96 if sides == "lower" else 104)
    assert result.method and result.exact_test == "one-sample t test, noncentral t"
    shift = (result.alternative - 100) / 10
    power = lambda n: t_test_power(n, shift, sides=sides)
    assert result.power_at_size == pytest.approx(power(result.size), abs=1e-8)
    assert power(result.exact_size) >= 0.85 > power(result.exact_size - 1)
    # The power curve is the same test's power over the true values.
    curve = result.power_curve
    x = curve["true_value"].to_numpy()
    assert len(x) == 51 and x.min() <= result.alternative <= x.max()
    expected = [t_test_power(result.size, (v - 100) / 10, sides=sides) for v in x]
    np.testing.assert_allclose(curve["power"].to_numpy(), expected, atol=1e-8)


def test_the_exact_interval_and_its_size():
    # The standard deviation 10 within +/- 2 at 95 %: the published size 49, the exact chi-square
    # interval narrow enough from 70.
    result = statmods.samplesize(kind="sd", goal="absolute", sd=10, precision=2)
    assert (result.size, result.exact_size) == (49, 70)
    interval = result.exact_interval
    chi = st.chi2.ppf([0.975, 0.025], 48)
    np.testing.assert_allclose(
        [interval["lower"], interval["upper"]], 10 * np.sqrt(48 / chi), rtol=1e-7
    )
    assert interval["half_width"] == pytest.approx(interval["upper"] - 10)


def test_the_counts_exact_size_is_where_the_saw_tooth_stays_above_the_goal():
    result = statmods.samplesize(
        kind="proportion", goal="power", proportion=0.5, difference=0.1, power=0.9
    )
    assert result.exact_size_stays_above and result.exact_test.startswith("exact binomial test")
    assert result.power_at_size < 0.9 and result.size < result.exact_size


def test_a_given_size_reports_its_half_width_and_with_a_difference_its_power():
    result = statmods.samplesize(kind="proportion", goal="given", proportion=0.02, size=100)
    half_width = st.norm.ppf(0.975) * math.sqrt(0.02 * 0.98 / 100)
    assert result.achieved_half_width == pytest.approx(half_width)
    assert result.small_expectation and result.method is None and result.exact_size is None
    assert result.power_at_size is None and result.inputs["difference"] is None
    assert not statmods.samplesize(
        kind="proportion", goal="given", proportion=0.5, size=100
    ).small_expectation
    with_difference = statmods.samplesize(kind="mean", goal="given", sd=10, size=30, difference=5)
    assert with_difference.power_at_size == pytest.approx(t_test_power(30, 0.5), abs=1e-8)


def test_the_power_chart_is_an_svg_document():
    chart = statmods.samplesize(
        kind="poisson", goal="power", poisson_mean=2, difference=1, power=0.9
    ).plot()
    assert ElementTree.fromstring(chart.encode()).tag == "{http://www.w3.org/2000/svg}svg"
    assert chart._repr_svg_() == chart


@pytest.mark.parametrize(
    "design, message",
    [
        (dict(kind="median", goal="power"), "kind: 'median' is not one of"),
        (
            dict(kind="mean", goal="power", sd=1, difference=1, power=0.9, sides="both"),
            "sides: 'both'",
        ),
        (dict(kind="mean", goal="power", sd=10), "power, difference: needed"),
        (dict(kind="mean", goal="absolute", precision=1), "sd: needed"),
        (dict(kind="mean", goal="absolute", sd=1, precision=1, power=0.9), "power: not used"),
        (
            dict(kind="proportion", goal="absolute", proportion=0.5, precision=0.1, sd=1),
            "sd: not used",
        ),
        (dict(kind="mean", goal="power", sd=1, difference=1, power=90), r"90 % is 0\.9"),
        (
            dict(kind="mean", goal="absolute", sd=1, precision=1, confidence=1.0),
            "confidence: a fraction",
        ),
        (dict(kind="mean", goal="absolute", sd=-1, precision=1), "sd: a value from 1e-10 to"),
        (dict(kind="mean", goal="absolute", sd=float("nan"), precision=1), "sd: a finite number"),
        (dict(kind="mean", goal="absolute", sd="10", precision=1), "sd: a number expected"),
        (
            dict(kind="proportion", goal="absolute", proportion=1.5, precision=0.1),
            "proportion: a value",
        ),
        (
            dict(kind="proportion", goal="power", proportion=0.5, difference=0.6, power=0.9),
            r"difference: .*a distance: enter a value above 0, up to 0\.4999999999 .*\(got 0\.6\)",
        ),
        (dict(kind="mean", goal="power", sd=1, difference=-1, power=0.9), "difference: .*above 0"),
        (dict(kind="mean", goal="absolute", sd=1, precision=0), "precision: .*must be above 0"),
        (dict(kind="mean", goal="given", sd=1, size=1), "samplesize: The sample size given is too"),
        (dict(kind="mean", goal="given", sd=1, size=2.5), "size: a whole number"),
        (dict(kind="mean", goal="given", sd=1, size=2**40), "size: a value from 0 to 9999999"),
        (
            dict(kind="mean", goal="relative", sd=1, relative_precision=0.1),
            "mean: a relative precision",
        ),
        (
            dict(kind="mean", goal="absolute", sd=1, precision=1e-7),
            "samplesize: The goal needs more",
        ),
    ],
)
def test_bad_designs_are_refused_naming_the_argument(design, message):
    with pytest.raises(ValueError, match=message):
        statmods.samplesize(**design)
