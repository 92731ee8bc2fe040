"""Sample sizes against the published formulas evaluated with SciPy, the power curve, the
module's text and chart, and the refusals."""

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


def test_a_given_size_reports_its_half_width_and_a_small_count():
    result = statmods.samplesize(kind="proportion", goal="given", proportion=0.02, size=100)
    assert result.achieved_half_width == pytest.approx(
        st.norm.ppf(0.975) * math.sqrt(0.02 * 0.98 / 100)
    )
    assert result.small_expectation
    assert not statmods.samplesize(
        kind="proportion", goal="given", proportion=0.5, size=100
    ).small_expectation
    assert statmods.samplesize(kind="sd", goal="given", sd=1, size=30).achieved_half_width is None


@pytest.mark.parametrize("sides", ["two", "lower", "upper"])
def test_the_power_curve_is_the_level_at_the_stated_value_and_rises_away_from_it(sides):
    result = statmods.samplesize(
        kind="mean", goal="power", mean=100, sd=10, difference=5, power=0.9, sides=sides
    )
    curve = result.power_curve
    x, power = curve["true_value"].to_numpy(), curve["power"].to_numpy()
    assert len(x) == 51 and np.all(np.diff(x) > 0)
    assert np.all((0 <= power) & (power <= 1))
    stated = np.argmin(np.abs(x - 100))
    assert power[stated] == pytest.approx(0.05, abs=1e-6)
    rising = power[stated:] if sides != "lower" else power[stated::-1]
    assert np.all(np.diff(rising) > 0)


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
            "difference: a value from -0.4999999999 to 0.4999999999",
        ),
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
