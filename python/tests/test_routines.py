"""The library's routines over arrays against SciPy, and their refusals."""

import numpy as np
import pytest
import scipy.special as sp
import scipy.stats as st

from statmods import routines as r

X = np.linspace(0.05, 6.0, 25)
P = np.array([1e-6, 0.01, 0.1, 0.5, 0.9, 0.99, 1 - 1e-6])

# Each routine at arrays of arguments, SciPy's value there, and the routine's stated accuracy
# (relative and absolute).
CASES = [
    ("normal_cdf", (X - 3,), st.norm.cdf(X - 3), 7.5e-8),
    ("normal_cdf_scaled", (X, 2.0, 3.0), st.norm.cdf(X, 2.0, 3.0), 7.5e-8),
    ("normal_quantile", (P,), st.norm.ppf(P), 2e-8),
    ("log_gamma", (X,), sp.gammaln(X), 3.4e-7),
    ("gamma_function", (X,), sp.gamma(X), 3.4e-7),
    ("incomplete_beta", (X / 6.1, 2.0, 3.5), sp.betainc(2.0, 3.5, X / 6.1), 3.4e-7),
    ("student_t_cdf", (X - 3, 7.0), st.t.cdf(X - 3, 7.0), 3e-7),
    ("student_t_quantile", (P, 10.0), st.t.ppf(P, 10.0), 1.4e-6),
    ("chi_square_cdf", (X, 4.0), st.chi2.cdf(X, 4.0), 3e-7),
    ("chi_square_quantile", (P, 4.0), st.chi2.ppf(P, 4.0), 1.7e-6),
    ("f_upper_tail", (X, 3.0, 12.0), st.f.sf(X, 3.0, 12.0), 1e-8),
    ("f_density", (X, 3.0, 12.0), st.f.pdf(X, 3.0, 12.0), 3.4e-7),
    ("beta_quantile", (P, 2.0, 3.0), st.beta.ppf(P, 2.0, 3.0), 1e-6),
    ("studentized_range_cdf", (20.0, 4.0, X[::4]), st.studentized_range.cdf(X[::4], 4, 20), 4e-5),
]


@pytest.mark.parametrize("name, arguments, expected, tolerance", CASES, ids=[c[0] for c in CASES])
def test_routine_matches_scipy(name, arguments, expected, tolerance):
    np.testing.assert_allclose(
        getattr(r, name)(*arguments), expected, rtol=tolerance, atol=tolerance
    )


def test_arguments_broadcast_and_scalars_stay_scalars():
    df = np.array([[1.0], [5.0], [30.0]])
    values = r.student_t_cdf(np.array([-1.0, 0.0, 2.0]), df)
    assert values.shape == (3, 3)
    np.testing.assert_allclose(values, st.t.cdf([-1.0, 0.0, 2.0], df), atol=3e-7)
    assert np.ndim(r.normal_cdf(0.0)) == 0
    assert r.studentized_range_cdf(20, 4, 3.0) == r.studentized_range_cdf(
        nu=20, r=4, q=3.0, step=0.45
    )


def test_quantiles_at_the_ends_are_the_ends_of_the_support():
    np.testing.assert_array_equal(r.normal_quantile([0.0, 1.0]), [-np.inf, np.inf])
    np.testing.assert_array_equal(r.chi_square_quantile([0.0, 1.0], 3), [0.0, np.inf])
    np.testing.assert_array_equal(r.beta_quantile([0.0, 1.0], 2, 3), [0.0, 1.0])
    assert np.isnan(r.normal_cdf(np.nan))


@pytest.mark.parametrize(
    "call, message",
    [
        (
            lambda: r.student_t_cdf([0.0, 1.0], [3.0, -1.0]),
            r"student_t_cdf: no value at t\[1\] = 1, df\[1\] = -1",
        ),
        (lambda: r.gamma_function(0.0), "gamma_function: no value at x = 0"),
        (
            lambda: r.chi_square_quantile(0.5, 0.0),
            "chi_square_quantile: no value at p = 0.5, df = 0",
        ),
        (lambda: r.normal_quantile([0.5, 1.5]), r"p\[1\] = 1.5"),
        (lambda: r.f_upper_tail(1.0, 2.0), "f_upper_tail: missing a required argument"),
        (lambda: r.normal_cdf("x"), "normal_cdf: x: numbers expected"),
    ],
)
def test_refused_arguments_are_named(call, message):
    with pytest.raises(ValueError, match=message):
        call()
