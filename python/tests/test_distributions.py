"""The frozen distributions against SciPy's, their broadcasting, and their refusals."""

import numpy as np
import pytest
import scipy.stats as st

from statmods import distributions as d

SQRT3_OVER_PI = np.sqrt(3.0) / np.pi

# Each family with a member, the same member as SciPy writes it, and the tolerance of the values
# (relative, and absolute near 0): that of the routines the family is built on, 7.5e-8 for the
# normal distribution function, 3e-7 for what stands on the log-gamma polynomial, coarser for
# the quadrature of the F distribution function.
CONTINUOUS = [
    ("exponential", (2.0,), st.expon(scale=2.0), 1e-7),
    ("smallest_extreme_value", (1.0, 2.0), st.gumbel_l(loc=1.0, scale=2.0), 1e-7),
    (
        "lognormal",
        (2.0, 0.5),
        st.lognorm(s=np.sqrt(np.log1p(0.0625)), scale=2.0 / np.sqrt(1.0625)),
        2e-7,
    ),
    ("normal", (1.0, 2.0), st.norm(1.0, 2.0), 2e-7),
    ("weibull", (1.5, 2.0), st.weibull_min(1.5, scale=2.0), 1e-7),
    ("beta", (2.0, 3.0), st.beta(2.0, 3.0), 1e-6),
    ("chi_square", (4.0,), st.chi2(4.0), 1e-6),
    ("erlang", (3.0, 2.0), st.gamma(3.0, scale=0.5), 1e-6),
    ("f", (5.0, 10.0), st.f(5.0, 10.0), 1e-5),
    ("gamma", (2.5, 2.0), st.gamma(2.5, scale=0.5), 1e-6),
    ("laplace", (1.0, 2.0), st.laplace(1.0, 0.5), 1e-7),
    ("logistic", (1.0, 2.0), st.logistic(1.0, 2.0 * SQRT3_OVER_PI), 1e-7),
    ("student_t", (5.0,), st.t(5.0), 1e-6),
    ("pareto", (3.0,), st.pareto(3.0), 1e-7),
    ("triangular", (0.0, 1.0, 4.0), st.triang(0.25, loc=0.0, scale=4.0), 1e-7),
    ("continuous_uniform", (1.0, 3.0), st.uniform(1.0, 2.0), 1e-12),
]

COUNTING = [
    ("bernoulli", (0.3,), st.bernoulli(0.3), 1e-12),
    ("binomial", (0.3, 20.0), st.binom(20, 0.3), 1e-6),
    ("discrete_uniform", (1.0, 6.0), st.randint(1, 7), 1e-12),
    # failures before the first success; SciPy's geometric counts the trials
    ("geometric", (0.25,), st.geom(0.25, loc=-1), 1e-12),
    ("poisson", (3.5,), st.poisson(3.5), 1e-6),
    # trials up to the r-th success; SciPy's counts the failures
    ("negative_binomial", (0.4, 3.0), st.nbinom(3, 0.4, loc=3), 1e-6),
]


def close(actual, expected, tolerance):
    np.testing.assert_allclose(actual, expected, rtol=tolerance, atol=tolerance)


@pytest.mark.parametrize(
    "name, parameters, reference, tolerance", CONTINUOUS, ids=[c[0] for c in CONTINUOUS]
)
def test_continuous_family_matches_scipy(name, parameters, reference, tolerance):
    member = d.families[name](*parameters)
    q = np.array([0.001, 0.05, 0.25, 0.5, 0.75, 0.95, 0.999])
    x = reference.ppf(q)
    close(member.pdf(x), reference.pdf(x), tolerance)
    close(member.cdf(x), reference.cdf(x), tolerance)
    close(member.sf(x), reference.sf(x), tolerance)
    # The quantile within the distribution function's error divided by the density.
    close(member.cdf(member.ppf(q)), q, 10 * tolerance)
    mean, var, skew = reference.stats("mvs")
    close([member.mean(), member.var(), member.skew()], [mean, var, skew], 1e-9)


@pytest.mark.parametrize(
    "name, parameters, reference, tolerance", COUNTING, ids=[c[0] for c in COUNTING]
)
def test_counting_family_matches_scipy(name, parameters, reference, tolerance):
    member = d.families[name](*parameters)
    k = np.arange(reference.ppf(0.001), reference.ppf(0.999) + 1)
    close(member.pmf(k), reference.pmf(k), tolerance)
    close(member.cdf(k), reference.cdf(k), tolerance)
    close(member.sf(k), reference.sf(k), tolerance)
    # Between whole numbers there is no probability, and the distribution function stays.
    np.testing.assert_array_equal(member.pmf(k + 0.5), 0.0)
    close(member.cdf(k + 0.5), reference.cdf(k), tolerance)
    q = np.array([0.01, 0.2, 0.5, 0.8, 0.99])
    np.testing.assert_array_equal(member.ppf(q), reference.ppf(q))
    mean, var, skew = reference.stats("mvs")
    close([member.mean(), member.var(), member.skew()], [mean, var, skew], 1e-9)


def test_every_family_is_tested_against_scipy():
    assert {c[0] for c in CONTINUOUS + COUNTING} == set(d.families)


def test_parameters_by_name_and_position_give_the_same_member():
    by_position = d.gamma(2.0, 3.0)
    by_name = d.gamma(rate=3.0, shape=2.0)
    assert by_name.args == by_position.args
    assert by_name.cdf(0.7) == by_position.cdf(0.7)
    # The catalog's names, and the module's labels in Python form.
    assert d.normal(sd=2, mean=1).args == d.normal(standard_deviation=2, mean_or_location=1).args
    assert d.binomial(n=20, p=0.3).args == (0.3, 20.0)
    assert d.student_t.parameters == ("df",) and d.f.parameters == ("df1", "df2")
    for name, family in [
        ("chi-square", d.chi_square),
        ("Student t", d.student_t),
        ("chisq", d.chi_square),
        ("t", d.student_t),
        ("gaussian", d.normal),
    ]:
        assert d.family(name) is family


def test_every_parameter_has_one_position_under_each_of_its_names():
    for family in d.families.values():
        assert sorted(set(family._position.values())) == list(range(len(family.parameters)))
        for c, name in enumerate(family.parameters):
            assert family._position[name] == c


def test_values_broadcast_as_numpy_broadcasts():
    x = np.array([[-1.0], [0.0], [2.0]])
    sd = np.array([1.0, 2.0, 4.0, 8.0])
    member = d.normal(0.0, sd)
    values = member.cdf(x)
    assert values.shape == (3, 4)
    np.testing.assert_allclose(values, st.norm(0.0, sd).cdf(x), atol=2e-7)
    np.testing.assert_allclose(member.mean(), np.zeros(4))
    np.testing.assert_allclose(member.std(), sd)
    # Moments of a grid of members, each from its own row of parameters.
    shape, rate = np.array([[1.0], [2.5]]), np.array([1.0, 2.0, 4.0])
    expected = st.gamma(shape, scale=1 / rate).stats("mvs")
    close(d.gamma(shape, rate).stats("mvs"), expected, 1e-12)


def test_scalars_give_scalars_and_nan_stays_missing():
    value = d.normal(0, 1).cdf(0.0)
    assert np.ndim(value) == 0 and value == pytest.approx(0.5)
    np.testing.assert_array_equal(np.isnan(d.normal(0, 1).cdf([np.nan, 0.0])), [True, False])
    np.testing.assert_array_equal(d.normal(0, 1).cdf([-np.inf, np.inf]), [0.0, 1.0])
    np.testing.assert_array_equal(d.normal(0, 1).ppf([0.0, 1.0]), [-np.inf, np.inf])
    # Outside the support the density is 0, never a marker.
    np.testing.assert_array_equal(d.beta(2, 3).pdf([-1.0, 2.0]), 0.0)
    assert d.student_t(1).mean() != d.student_t(1).mean()  # no mean: NaN


@pytest.mark.parametrize(
    "call, message",
    [
        (lambda: d.normal(0, -1), "normal: sd = -1"),
        (lambda: d.binomial(0.5, 2.5), "n = 2.5 is not a whole number"),
        (lambda: d.triangular(0, 5, 4), "triangular"),
        (lambda: d.normal(0, [1, 0]).cdf(0), "sd[1] = 0"),
        (lambda: d.normal(0, 1).ppf([0.5, 1.5]), "q[1] = 1.5 is not a probability"),
        (lambda: d.normal(0, 1).cdf(["a"]), "x: numbers expected"),
        (lambda: d.normal(0, 1).cdf(np.array([1, None], dtype=object)), "x: numbers expected"),
        (lambda: d.normal(0), "normal: missing sd"),
        (lambda: d.normal(0, sd=1, standard_deviation=1), "normal: sd given twice"),
        (lambda: d.normal(0, 1, 2), "normal: takes 2 parameters"),
        (lambda: d.normal(0, scale=1), "normal: no parameter scale"),
        (
            lambda: d.normal(0, 1).cdf(np.zeros(3)) + d.normal([0, 1], 1).cdf(np.zeros(3)),
            "do not broadcast",
        ),
        (lambda: d.family("cauchy"), "family: no family 'cauchy'"),
    ],
)
def test_bad_input_is_refused_naming_the_argument(call, message):
    with pytest.raises(ValueError, match=message.replace("[", r"\[").replace("]", r"\]")):
        call()


def test_density_and_probability_are_kept_apart():
    with pytest.raises(AttributeError, match="pmf"):
        d.poisson(3).pdf(1)
    with pytest.raises(AttributeError, match="pdf"):
        d.normal(0, 1).pmf(1)
