#!/usr/bin/python3
"""Generates the reference tables of tests/stats/reference/accuracy/: for every routine of the
distribution library (by its statmod eval name), rows of arguments that doubles hold exactly and
the routine's exact value there, computed with mpmath at 40 significant digits or more.

The arguments run over each routine's whole stated domain: parameters log-spaced from the
smallest to the largest the routine takes, probabilities in both tails from 1e-300 to near 1,
and the switch points of the routine's methods a few ulps either side. The oracles are
independent of the library's methods: mpmath's own special functions (erfc, gamma, the
incomplete gamma and beta functions), and where those do not converge (incomplete beta and t
tails at parameters beyond 1e4, the noncentral t, the studentized range) numerical quadrature
of the exact density at high precision. A quantile's exact value is the root of the exact
distribution function, found by Newton's method from a point whose probability was computed
first.

Usage (Debian's Python, which has mpmath):
  /usr/bin/python3 tests/stats/reference/make_reference_tables.py [ROUTINE ...]
writes tests/stats/reference/accuracy/ROUTINE.inc for the routines named (all by default), with
PROCESSES (default: the cores less two, at most eight) worker processes. The studentized range
and the quantiles of large parameters take the longest, some tens of minutes in all.
"""
import math
import multiprocessing
import os
import random
import struct
import sys

import mpmath as mp

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, 'accuracy')
DPS = 40
mp.mp.dps = DPS


# ---- Grids -------------------------------------------------------------------------------------

def logspace(low, high, n):
    if n == 1:
        return [low]
    a, b = math.log(low), math.log(high)
    return [math.exp(a + (b - a) * i / (n - 1)) for i in range(n)]


def around(x, ulps=2):
    """x and its neighbouring doubles, `ulps` on either side."""
    values = [x]
    below = above = x
    for _ in range(ulps):
        below = math.nextafter(below, -math.inf)
        above = math.nextafter(above, math.inf)
        values += [below, above]
    return values


def tails(n=12, least=1e-300):
    """Probabilities spread over their decades in both tails, and 1/2."""
    lows = logspace(least, 0.3, n)
    return sorted(set(lows + [1.0 - p for p in lows if 1.0 - p < 1.0] + [0.5]))


def rng(name):
    return random.Random(sum(name.encode()))


# ---- High-precision primitives -----------------------------------------------------------------

def mpf(x):
    return mp.mpf(x)


def bisect_root(f, lo, hi, iterations=400):
    """The root of an increasing f on [lo, hi] by bisection (f(lo) < 0 < f(hi))."""
    lo, hi = mpf(lo), mpf(hi)
    for _ in range(iterations):
        mid = (lo + hi) / 2
        if f(mid) < 0:
            lo = mid
        else:
            hi = mid
        if hi - lo <= abs(mid) * mp.mpf(10) ** (-DPS + 5):
            break
    return (lo + hi) / 2


def tail_quad(logf, x, lower, mode, scale, support=(None, None)):
    """The integral of exp(logf) over (-inf, x] (lower) or [x, inf): breakpoints around x, the
    mode and the support's end, so that tanh-sinh meets the peak and a tail far from it. At 40
    more digits than the tables keep: mpmath's quadrature of densities whose logarithms are sums
    of terms the size of their parameters loses about ten digits at the working precision."""
    with mp.workdps(mp.mp.dps + 40):
        return +_tail_quad(logf, x, lower, mode, scale, support)


def _tail_quad(logf, x, lower, mode, scale, support):
    lo_end, hi_end = support
    x = mpf(x)
    # the integrand's own length of decay at x, 1/|d ln f/dt|, far out in a tail much shorter
    # than the distribution's spread
    slope = abs(mp.diff(logf, x))
    local = 1 / slope if slope > 0 else scale
    pts = set()
    for k in (0, 0.5, 1, 2, 4, 8, 16, 32, 64):
        for c in (mode, x):
            pts.add(c - k * scale)
            pts.add(c + k * scale)
        pts.add(x - k * local)
        pts.add(x + k * local)
    if lower:
        start = lo_end if lo_end is not None else -mp.inf
        pts = sorted(p for p in pts if (lo_end is None or p > lo_end) and p < x)
        pts = [start] + pts + [x]
    else:
        end = hi_end if hi_end is not None else mp.inf
        pts = sorted(p for p in pts if (hi_end is None or p < hi_end) and p > x)
        pts = [x] + pts + [end]
    return mp.quad(lambda t: mp.exp(logf(t)), pts)


def ibeta_quad(a, b, x, lower=True):
    """I_x(a, b) (or its complement) by quadrature of the beta density at high precision."""
    a, b, x = mpf(a), mpf(b), mpf(x)
    logB = mp.loggamma(a) + mp.loggamma(b) - mp.loggamma(a + b)

    def logf(t):
        if t <= 0 or t >= 1:
            return -mp.inf
        return (a - 1) * mp.log(t) + (b - 1) * mp.log1p(-t) - logB

    mode = (a - 1) / (a + b - 2) if a > 1 and b > 1 else mpf(0.5)
    scale = mp.sqrt(a * b / ((a + b) ** 2 * (a + b + 1)))
    return tail_quad(logf, x, lower, mode, scale, (mpf(0), mpf(1)))


def ibeta(a, b, x, lower=True):
    """The regularised incomplete beta function I_x(a, b), or 1 - I_x(a, b)."""
    x = mpf(x)
    if x <= 0:
        return mpf(0) if lower else mpf(1)
    if x >= 1:
        return mpf(1) if lower else mpf(0)
    if min(a, b) < 1e3:  # with both large, mpmath's series takes seconds before it gives up
        try:
            # the upper tail as the lower one of the mirror: mpmath forms betainc(a, b, x, 1) as
            # a difference, which loses a tail below 1e-40 entirely
            if lower:
                return mp.betainc(a, b, 0, x, regularized=True)
            if x < 1e-30:  # 1 - x would round to 1 at this precision
                return 1 - mp.betainc(a, b, 0, x, regularized=True)
            return mp.betainc(b, a, 0, 1 - x, regularized=True)
        except (mp.libmp.NoConvergence, ValueError, ZeroDivisionError):
            pass
    # The quadrature over the side without a pole of the density (a shape below 1 puts one at
    # its end), the asked-for tail as 1 minus it there, at 80 digits.
    if lower and a < 1 <= b:
        return 1 - ibeta_quad(a, b, x, False)
    if not lower and b < 1 <= a:
        return 1 - ibeta_quad(a, b, x, True)
    return ibeta_quad(a, b, x, lower)


def gammainc_quad(s, x, lower=True):
    """P(s, x) (or Q(s, x)) by quadrature of the gamma density at high precision."""
    s, x = mpf(s), mpf(x)
    logG = mp.loggamma(s)

    def logf(t):
        return (s - 1) * mp.log(t) - t - logG if t > 0 else -mp.inf

    mode = max(s - 1, mpf(0))
    return tail_quad(logf, x, lower, mode, mp.sqrt(s), (mpf(0), None))


def gammainc(s, x, lower=True):
    """The regularised incomplete gamma function P(s, x), or Q(s, x)."""
    if s > 1e7:  # mpmath's own takes minutes near the centre here, or does not converge
        return gammainc_quad(s, x, lower)
    try:
        if lower:
            return mp.gammainc(s, 0, x, regularized=True)
        return mp.gammainc(s, x, mp.inf, regularized=True)
    except (mp.libmp.NoConvergence, ValueError, ZeroDivisionError):
        return gammainc_quad(s, x, lower)


def t_tail(t, df):
    """Pr(T <= t) for t <= 0."""
    t, df = mpf(t), mpf(df)
    if t == 0:
        return mpf(0.5)
    if df > 1e6:
        # the t density at high precision; betainc does not converge here
        logc = mp.loggamma((df + 1) / 2) - mp.loggamma(df / 2) - mp.log(df * mp.pi) / 2

        def logf(u):
            return logc - (df + 1) / 2 * mp.log1p(u * u / df)

        return tail_quad(logf, t, True, mpf(0), mpf(1))
    return ibeta(df / 2, mpf(0.5), df / (df + t * t)) / 2


def t_cdf(t, df):
    return t_tail(t, df) if t <= 0 else 1 - t_tail(-t, df)


def f_tails(f, a, b):
    """Pr(F <= f), Pr(F > f) for F(a, b): I_u(a/2, b/2) and I_w(b/2, a/2) with u = a f/(b + a f)
    and w = b/(b + a f) each formed as its own quotient (a w near 1 holds u to a few digits at
    this precision when u is taken as 1 - w)."""
    f, a, b = mpf(f), mpf(a), mpf(b)
    if f <= 0:
        return mpf(0), mpf(1)
    u = a * f / (b + a * f)
    w = b / (b + a * f)
    # an argument within 1e-30 of 1 is 1 at this precision: that tail is 1 minus the other
    lower = ibeta(a / 2, b / 2, u) if w > 1e-30 else 1 - ibeta(b / 2, a / 2, w)
    upper = ibeta(b / 2, a / 2, w) if u > 1e-30 else 1 - ibeta(a / 2, b / 2, u)
    return lower, upper


def quantile_from(cdf, density, p, x0, survival=None):
    """The x with cdf(x) = p by Newton's method from x0 at high precision, on the logarithm of
    the tail p lies in (the lower tail below 1/2, survival's above, where 1 - p is exact): the
    logarithm of a tail is nearly straight far out, where Newton on the tail itself crawls."""
    p = mpf(p)
    upper = p >= 0.5 and survival is not None
    tail = survival if upper else cdf
    target = mp.log(1 - p if upper else p)
    sign = -1 if upper else 1
    x = mpf(x0)
    for _ in range(100):
        t = tail(x)
        if t <= 0:
            raise ValueError('tail underflows at the start %s' % x)
        step = sign * (mp.log(t) - target) * t / density(x)
        x -= step
        if abs(step) <= abs(x) * mp.mpf(10) ** (-DPS + 8):
            break
    return x


# ---- Output ------------------------------------------------------------------------------------

def text(x):
    """A double as C++ reads it back exactly."""
    x = float(x)
    if x == math.inf:
        return 'HUGE_VAL'
    if x == -math.inf:
        return '-HUGE_VAL'
    return repr(x)


def write(routine, rows, comment):
    os.makedirs(OUT, exist_ok=True)
    path = os.path.join(OUT, routine + '.inc')
    with open(path, 'w') as out:
        out.write('// Generated by make_reference_tables.py; do not edit.\n')
        out.write('// %s: %s\n' % (routine, comment))
        out.write('// {routine, argument count, {arguments}, exact value}\n')
        for name, args, want in rows:
            out.write('{"%s", %d, {%s}, %s},\n' %
                      (name, len(args), ', '.join(text(a) for a in args), text(want)))
    print('%s: %d rows' % (path, len(rows)))


# ---- Oracles, by name (the pool's jobs name them) ----------------------------------------------

def o_normal_cdf(x):
    return mp.ncdf(mpf(x))


def o_normal_cdf_scaled(x, mean, sd):
    return mp.ncdf((mpf(x) - mpf(mean)) / mpf(sd))


def o_normal_upper(x):
    return mp.ncdf(-mpf(x))


def o_normal_quantile(p, mean=0.0, sd=1.0):
    p = mpf(p)
    if p == 0.5:
        return mpf(mean)
    z0 = mp.sqrt(-2 * mp.log(min(p, 1 - p)))
    z0 = -z0 if p < 0.5 else z0
    z = quantile_from(mp.ncdf, mp.npdf, p, z0, lambda x: mp.ncdf(-x))
    return mpf(mean) + mpf(sd) * z


def o_gamma(x):
    return mp.gamma(mpf(x))


def o_loggamma(x):
    x = mpf(x)
    return mp.loggamma(x) if x > 0 else mp.log(abs(mp.gamma(x)))


def o_ibeta(x, a, b):
    return ibeta(mpf(a), mpf(b), mpf(x))


def o_t_cdf(t, df):
    return t_cdf(mpf(t), mpf(df))


def t_density(x, df):
    df = mpf(df)
    return mp.exp(mp.loggamma((df + 1) / 2) - mp.loggamma(df / 2) - mp.log(df * mp.pi) / 2 -
                  (df + 1) / 2 * mp.log1p(x * x / df))


def o_t_quantile(p, df, start):
    if p == 0.5:
        return mpf(0)
    return quantile_from(lambda x: t_cdf(x, df), lambda x: t_density(x, df), mpf(p), start,
                         lambda x: t_cdf(-x, df))


def o_chi_cdf(x, df):
    return gammainc(mpf(df) / 2, mpf(x) / 2)


def o_chi_upper(x, df):
    return gammainc(mpf(df) / 2, mpf(x) / 2, lower=False)


def chi_density(x, df):
    h = mpf(df) / 2
    return mp.exp((h - 1) * mp.log(x) - x / 2 - h * mp.log(2) - mp.loggamma(h))


def o_chi_quantile(p, df, start):
    df = mpf(df)
    return quantile_from(lambda x: o_chi_cdf(x, df), lambda x: chi_density(x, df), mpf(p), start,
                         lambda x: o_chi_upper(x, df))


def f_density(x, a, b):
    x, a, b = mpf(x), mpf(a), mpf(b)
    if x <= 0:
        return mpf(0)
    logB = mp.loggamma(a / 2) + mp.loggamma(b / 2) - mp.loggamma((a + b) / 2)
    return mp.exp((a / 2) * mp.log(a) + (b / 2) * mp.log(b) + (a / 2 - 1) * mp.log(x) -
                  (a + b) / 2 * mp.log(a * x + b) - logB)


def o_f_density(x, a, b):
    return f_density(x, a, b)


def o_f_cdf(x, a, b):
    return f_tails(x, a, b)[0]


def o_f_upper(x, a, b):
    return f_tails(x, a, b)[1]


def o_f_quantile(p, a, b, start):
    return quantile_from(lambda x: f_tails(x, a, b)[0], lambda x: f_density(x, a, b), mpf(p),
                         start, lambda x: f_tails(x, a, b)[1])


def beta_density(x, a, b):
    a, b = mpf(a), mpf(b)
    return mp.exp((a - 1) * mp.log(x) + (b - 1) * mp.log1p(-x) - mp.loggamma(a) - mp.loggamma(b) +
                  mp.loggamma(a + b))


def o_beta_quantile(p, a, b, start):
    return quantile_from(lambda x: ibeta(a, b, x), lambda x: beta_density(x, a, b), mpf(p), start,
                         lambda x: ibeta(a, b, x, lower=False))


def noncentral_f_tails(x, a, b, phi):
    """Sum_j Pois(j; l/2) I_y(a/2 + j, b/2) and its complement, l = (a + 1) phi^2."""
    x, a, b, phi = mpf(x), mpf(a), mpf(b), mpf(phi)
    mu = (a + 1) * phi * phi / 2
    y = a * x / (a * x + b)
    low = high = mpf(0)
    top = int(mu + 40 * mp.sqrt(mu) + 60)
    for j in range(0, top + 1):  # from 0: a far lower tail's terms lie below the weights' bulk
        w = mp.exp(j * mp.log(mu) - mu - mp.loggamma(j + 1)) if mu > 0 else mpf(j == 0)
        if w == 0:
            continue
        low += w * ibeta(a / 2 + j, b / 2, y)
        high += w * ibeta(a / 2 + j, b / 2, y, lower=False)
    return low, high


def o_ncf_cdf(x, a, b, phi):
    return noncentral_f_tails(x, a, b, phi)[0]


def o_ncf_upper(x, a, b, phi):
    return noncentral_f_tails(x, a, b, phi)[1]


def noncentral_t_tails(t, df, delta):
    """Pr(T <= t) and Pr(T > t) as integrals over S = sqrt(chi2_df/df) of the normal tails at
    t S - delta (the definition, not the series of AS 243), taken in w = ln S with breakpoints
    around each integrand's own peak: a far tail's peak lies well away from S = 1 and is much
    narrower than the chi density."""
    t, df, delta = mpf(t), mpf(df), mpf(delta)
    a = df / 2
    logc = mp.log(2) + a * mp.log(a) - mp.loggamma(a)

    def tail(sign):
        def logf(w):
            u = sign * (t * mp.exp(w) - delta)
            if u < -1e5 or w > 50:  # below e^-5e9 of the peak: mpmath's erfc fails there
                return -mp.inf
            return logc + 2 * a * w - a * mp.exp(2 * w) + mp.log(mp.ncdf(u))

        grid = [mpf(k) / 10 for k in range(-600, 51)]
        best = max(grid, key=logf)
        lo, hi = best - mpf(0.1), best + mpf(0.1)
        for _ in range(200):  # golden section on the peak
            m1 = lo + (hi - lo) * mpf(0.381966)
            m2 = hi - (hi - lo) * mpf(0.381966)
            if logf(m1) < logf(m2):
                lo = m1
            else:
                hi = m2
            if hi - lo < mpf(10) ** -30:
                break
        mode = (lo + hi) / 2
        curvature = -mp.diff(logf, mode, 2)
        sd = 1 / mp.sqrt(curvature) if curvature > 0 else mpf(1)
        pts = set([mode + k * sd for k in range(-40, 41)])
        if t != 0 and delta / t > 0:
            # the normal factor's step at S = delta/t, 1/|t| wide there, where a large
            # noncentrality puts it inside the chi density
            step = mp.log(delta / t)
            width = 1 / abs(t * delta / t)
            if width < sd:
                pts |= set([step + k * width for k in range(-40, 41)
                            if abs(step + k * width - mode) > 40 * sd])
                pts |= set([step + k * width for k in range(-40, 41)])
        chi = 1 / mp.sqrt(2 * df)
        # (only outside the peak's own points: mpmath's error estimate is misled by the two
        # sets interleaved, 2e-11 off at t = -20, df = 1e4, delta = 10)
        pts |= set([k * chi for k in (-30, -10, -4, -1, 0, 1, 4, 10, 30)
                    if abs(k * chi - mode) > 40 * sd])
        pts = [-mp.inf] + sorted(pts) + [mp.inf]
        return mp.quad(lambda w: mp.exp(logf(w)), pts)

    return tail(1), tail(-1)


def o_nct_cdf(t, df, delta):
    return noncentral_t_tails(t, df, delta)[0]


def o_nct_upper(t, df, delta):
    return noncentral_t_tails(t, df, delta)[1]


def range_tails(nu, r, q):
    """Pr(Q <= q) and Pr(Q > q) for the studentized range: the double integral over the scale S
    and the minimum of the r normals, the complement integrand with its own subtraction at the
    working precision."""
    nu, r, q = mpf(nu), mpf(r), mpf(q)
    a = nu / 2
    logc = mp.log(2) + a * mp.log(a) - mp.loggamma(a)

    def fS(s):
        return mp.exp(logc + (nu - 1) * mp.log(s) - a * s * s) if s > 0 else mpf(0)

    def within(w):
        f = lambda z: mp.npdf(z) * (mp.ncdf(z + w) - mp.ncdf(z)) ** (r - 1)
        return r * mp.quad(f, [-mp.inf, -8, -4, -2, 0, 3, mp.inf], method='gauss-legendre',
                           maxdegree=8)

    def beyond(w):
        # r phi(z) T(z)^(r-1) (1 - (1 - T(z + w)/T(z))^(r-1)), T the upper tail: the
        # complement of the integrand of `within`, without its subtraction of numbers near 1
        def f(z):
            tz = mp.ncdf(-z)
            return mp.npdf(z) * tz ** (r - 1) * -mp.expm1((r - 1) * mp.log1p(-mp.ncdf(-z - w) / tz))

        pts = sorted(set([-mp.inf, -w / 2 - 4, -w / 2, -w / 2 + 4, -8, -4, -2, 0, 3, mp.inf]))
        return r * mp.quad(f, pts, method='gauss-legendre', maxdegree=8)

    sd = 1 / mp.sqrt(2 * nu)
    pts = set([mpf(0), mpf(1) / q, mpf(3) / q, mpf(10) / q, mpf(30) / q])
    pts |= set(max(mpf(0), 1 + k * sd) for k in (-8, -3, -1, 0, 1, 3, 8))
    pts = sorted(pts) + [mp.inf]
    lower = mp.quad(lambda s: fS(s) * within(q * s), pts, method='tanh-sinh', maxdegree=7)
    upper = mp.quad(lambda s: fS(s) * beyond(q * s), pts, method='tanh-sinh', maxdegree=7)
    return lower, upper


def o_range_tails(nu, r, q):
    """Both tails at q, and at q (1 + 1e-6) for the density that turns a probability rounded to
    a double back into the exact quantile."""
    mp.mp.dps = 25
    lower, upper = range_tails(nu, r, q)
    lower2, upper2 = range_tails(nu, r, q * (1 + 1e-6))
    density = (upper - upper2) / (mpf(q) * mpf(1e-6))
    return (lower, upper, density)


ORACLES = {name[2:]: f for name, f in globals().items() if name.startswith('o_')}


# ---- Families ----------------------------------------------------------------------------------

def family_functions(code, p):
    """cdf, survival and density (probability for the counting families) of a family member in
    mpmath, from the row's leading parameters p as doubles."""
    p = [mpf(v) for v in p]
    if code == 0:
        m = p[0]
        return (lambda x: -mp.expm1(-x / m) if x >= 0 else mpf(0),
                lambda x: mp.exp(-x / m) if x >= 0 else mpf(1),
                lambda x: mp.exp(-x / m) / m)
    if code == 1:
        mu, beta = p[0], p[1]
        z = lambda x: (x - mu) / beta
        return (lambda x: -mp.expm1(-mp.exp(z(x))), lambda x: mp.exp(-mp.exp(z(x))),
                lambda x: mp.exp(z(x) - mp.exp(z(x))) / beta)
    if code == 2:
        m, s = p[0], p[1]
        sl = mp.sqrt(mp.log1p((s / m) ** 2))
        ml = mp.log(m) - sl * sl / 2
        return (lambda x: mp.ncdf((mp.log(x) - ml) / sl) if x > 0 else mpf(0),
                lambda x: mp.ncdf((ml - mp.log(x)) / sl) if x > 0 else mpf(1),
                lambda x: mp.npdf((mp.log(x) - ml) / sl) / (sl * x))
    if code == 3:
        m, s = p[0], p[1]
        return (lambda x: mp.ncdf((x - m) / s), lambda x: mp.ncdf((m - x) / s),
                lambda x: mp.npdf((x - m) / s) / s)
    if code == 4:
        k, eta = p[0], p[1]
        return (lambda x: -mp.expm1(-(x / eta) ** k) if x > 0 else mpf(0),
                lambda x: mp.exp(-(x / eta) ** k) if x > 0 else mpf(1),
                lambda x: k / eta * (x / eta) ** (k - 1) * mp.exp(-(x / eta) ** k))
    if code == 5:
        lam = p[0]
        return (lambda k: gammainc(mp.floor(k) + 1, lam, lower=False) if k >= 0 else mpf(0),
                lambda k: gammainc(mp.floor(k) + 1, lam) if k >= 0 else mpf(1),
                lambda k: mp.exp(k * mp.log(lam) - lam - mp.loggamma(k + 1)))
    if code == 6:
        a, b = p[0], p[1]
        return (lambda x: ibeta(a, b, x), lambda x: ibeta(a, b, x, lower=False),
                lambda x: beta_density(x, a, b))
    if code == 7:
        nu = p[0]
        return (lambda x: o_chi_cdf(x, nu) if x > 0 else mpf(0),
                lambda x: o_chi_upper(x, nu) if x > 0 else mpf(1),
                lambda x: chi_density(x, nu))
    if code in (8, 12):
        k, r = p[0], p[1]
        return (lambda x: gammainc(k, r * x) if x > 0 else mpf(0),
                lambda x: gammainc(k, r * x, lower=False) if x > 0 else mpf(1),
                lambda x: mp.exp(k * mp.log(r) + (k - 1) * mp.log(x) - r * x - mp.loggamma(k)))
    if code == 9:
        q = p[0]
        return (lambda x: mpf(0) if x < 0 else (1 - q if x < 1 else mpf(1)),
                lambda x: mpf(1) if x < 0 else (q if x < 1 else mpf(0)),
                lambda x: 1 - q if x == 0 else q)
    if code == 10:
        q, n = p[0], p[1]

        def cdf(x):
            k = mp.floor(x)
            if k < 0:
                return mpf(0)
            if k >= n:
                return mpf(1)
            return ibeta(n - k, k + 1, 1 - q)

        def survival(x):
            k = mp.floor(x)
            if k < 0:
                return mpf(1)
            if k >= n:
                return mpf(0)
            return ibeta(k + 1, n - k, q)

        return (cdf, survival,
                lambda k: mp.exp(mp.loggamma(n + 1) - mp.loggamma(k + 1) - mp.loggamma(n - k + 1) +
                                 k * mp.log(q) + (n - k) * mp.log1p(-q)))
    if code == 11:
        a, b = p[0], p[1]
        return (lambda x: f_tails(x, a, b)[0], lambda x: f_tails(x, a, b)[1],
                lambda x: f_density(x, a, b))
    if code == 13:
        mu, r = p[0], p[1]
        return (lambda x: mp.exp(-r * (mu - x)) / 2 if x <= mu else 1 - mp.exp(-r * (x - mu)) / 2,
                lambda x: 1 - mp.exp(-r * (mu - x)) / 2 if x <= mu else mp.exp(-r * (x - mu)) / 2,
                lambda x: r / 2 * mp.exp(-r * abs(x - mu)))
    if code == 14:
        mu, s = p[0], p[1] * mp.sqrt(3) / mp.pi
        return (lambda x: 1 / (1 + mp.exp(-(x - mu) / s)), lambda x: 1 / (1 + mp.exp((x - mu) / s)),
                lambda x: mp.exp(-(x - mu) / s) / (s * (1 + mp.exp(-(x - mu) / s)) ** 2))
    if code == 15:
        lo, hi = p[0], p[1]
        n = hi - lo + 1
        cdf = lambda x: mpf(0) if x < lo else (mpf(1) if x >= hi else (mp.floor(x) - lo + 1) / n)
        return (cdf, lambda x: 1 - cdf(x), lambda x: 1 / n)
    if code == 16:
        q = p[0]
        return (lambda x: -mp.expm1((mp.floor(x) + 1) * mp.log1p(-q)) if x >= 0 else mpf(0),
                lambda x: mp.exp((mp.floor(x) + 1) * mp.log1p(-q)) if x >= 0 else mpf(1),
                lambda k: q * (1 - q) ** k)
    if code == 17:
        nu = p[0]
        return (lambda x: t_cdf(x, nu), lambda x: t_cdf(-x, nu), lambda x: t_density(x, nu))
    if code == 18:
        alpha = p[0]
        return (lambda x: -mp.expm1(-alpha * mp.log(x)) if x >= 1 else mpf(0),
                lambda x: mp.exp(-alpha * mp.log(x)) if x >= 1 else mpf(1),
                lambda x: alpha * x ** (-1 - alpha))
    if code == 19:
        a, c, b = p[0], p[1], p[2]

        def cdf(x):
            if x < a:
                return mpf(0)
            if x <= c:
                return (x - a) ** 2 / ((b - a) * (c - a)) if c > a else mpf(0)
            if x <= b:
                return 1 - (b - x) ** 2 / ((b - a) * (b - c))
            return mpf(1)

        def survival(x):
            if x < a:
                return mpf(1)
            if x <= c:
                return 1 - (x - a) ** 2 / ((b - a) * (c - a)) if c > a else mpf(1)
            if x <= b:
                return (b - x) ** 2 / ((b - a) * (b - c))
            return mpf(0)

        def density(x):
            if x <= c:
                return 2 * (x - a) / ((b - a) * (c - a)) if c > a else 2 / (b - a)
            return 2 * (b - x) / ((b - a) * (b - c))

        return cdf, survival, density
    if code == 20:
        lo, hi = p[0], p[1]
        cdf = lambda x: mpf(0) if x < lo else (mpf(1) if x > hi else (x - lo) / (hi - lo))
        return (cdf, lambda x: 1 - cdf(x), lambda x: 1 / (hi - lo))
    if code == 21:
        q, r = p[0], p[1]

        def cdf(x):
            m = mp.floor(x)
            return ibeta(r, m - r + 1, q) if m >= r else mpf(0)

        def survival(x):
            m = mp.floor(x)
            return ibeta(r, m - r + 1, q, lower=False) if m >= r else mpf(1)

        return (cdf, survival,
                lambda k: mp.exp(mp.loggamma(k) - mp.loggamma(r) - mp.loggamma(k - r + 1) +
                                 r * mp.log(q) + (k - r) * mp.log1p(-q)))
    raise ValueError(code)


COUNTING = (5, 9, 10, 15, 16, 21)


def o_family(kind, code, p, x):
    cdf, survival, density = family_functions(code, p)
    x = mpf(x)
    if kind == 'cdf':
        return cdf(x)
    if kind == 'survival':
        return survival(x)
    if code in COUNTING:
        if x != mp.floor(x) or x < (p[1] if code == 21 else 0):
            return None  # the library's value between counts is a marker, not a probability
        if code == 9 and x > 1:
            return None
        if code == 10 and x > p[1]:
            return None
        if code == 15 and (x < p[0] or x > p[1]):
            return None
    return density(x)


def o_family_quantile(code, p, probability, start):
    """The exact quantile of the double `probability`: for a count the smallest k with
    Pr(X <= k) >= probability (start is such a k, found from the cdf), else Newton's root."""
    cdf, survival, density = family_functions(code, p)
    q = mpf(probability)
    if code in COUNTING:
        k = mpf(start)
        while k > -1e300 and cdf(k - 1) >= q:
            k -= 1
        while cdf(k) < q:
            k += 1
        return k
    return quantile_from(cdf, density, q, start, survival)


ORACLES['family'] = o_family
ORACLES['family_quantile'] = o_family_quantile


# ---- The routines' grids -----------------------------------------------------------------------

def spread_points(mean, sd, low=None, high=None, ks=(-40, -20, -8, -3, -1, 0, 1, 3, 8, 20, 40)):
    values = []
    for k in ks:
        x = mean + k * sd
        if (low is None or x > low) and (high is None or x < high):
            values.append(x)
    return values


def normal_jobs():
    xs = [-38.4 + 0.4 * i for i in range(193)] + around(0.0) + around(0.66291) + \
        around(5.656854249492380) + around(-5.656854249492380) + [1e-300, -1e-300]
    xs = sorted(set(xs))
    return {
        'NormalCdf': [('NormalCdf', [x], 'normal_cdf', (x,)) for x in xs],
        'NormalUpperTail': [('NormalUpperTail', [x], 'normal_upper', (x,)) for x in xs],
        'NormalCdfScaled': [('NormalCdfScaled', [x, m, s], 'normal_cdf_scaled', (x, m, s))
                            for x, m, s in [(13.0, 10.0, 2.0), (-3e8, 1e8, 1e8), (1e308, -1e308, 1e308),
                                            (1.0, 1.0 + 1e-15, 1e-15), (5.5, -2.5, 0.25)]],
        # with p near 1/2 too, where the quantile is near 0 (and kept to relative precision)
        'NormalQuantile': [('NormalQuantile', [p], 'normal_quantile', (p,))
                           for p in sorted(set(tails(40) + [0.5 + d for d in (
                               -0.02, -1e-3, -1e-6, -1e-9, -1e-12, 1e-15, 1e-10, 1e-7, 1e-4,
                               0.01, 0.0199)]))],
        'NormalQuantileScaled': [('NormalQuantileScaled', [p, m, s], 'normal_quantile', (p, m, s))
                                 for p in (1e-200, 0.025, 0.5, 0.975, 1 - 1e-15)
                                 for m, s in ((10.0, 2.0), (-1e6, 1e-3))],
    }


def gamma_jobs():
    xs = logspace(1e-300, 171.6, 60) + around(1.0) + around(2.0) + around(20.0) + around(25.0) + \
        [0.5, 1.5, 2.5, 3.5, 10.5, 100.5, 171.62]
    negatives = [-0.5, -1.5, -2.5, -10.3, -100.7, -170.5, -1e-300, -0.999999]
    logs = logspace(1e-300, 1e300, 60) + around(2.0) + around(20.0) + around(25.0) + \
        [0.5, 1.5, 2.5, 3.5, 10.5, 1e6 + 0.5]
    return {
        'Gamma': [('Gamma', [x], 'gamma', (x,)) for x in sorted(set(xs)) + negatives],
        'LogGamma': [('LogGamma', [x], 'loggamma', (x,))
                     for x in sorted(set(logs)) + [-1.5, -3.5, -11.5, -1.0001]],
    }


BETA_SHAPES = [1e-3, 0.05, 0.5, 1.0, 1.5, 2.5, 7.0, 30.0, 150.0, 1e3, 1e4, 1e6, 1e8, 1e10]


def beta_points(a, b):
    mean = a / (a + b)
    sd = math.sqrt(a * b / ((a + b) ** 2 * (a + b + 1)))
    xs = [x for x in spread_points(mean, sd, 0.0, 1.0, (-30, -8, -2, 0, 2, 8, 30))]
    xs += [1e-300, 1e-30, 1e-6, 0.5, 1 - 1e-6, 1 - 1e-12]
    return sorted(set(x for x in xs if 0 < x < 1))


def beta_jobs():
    jobs = []
    for a in BETA_SHAPES:
        for b in BETA_SHAPES:
            for x in beta_points(a, b):
                jobs.append(('IncompleteBeta', [x, a, b], 'ibeta', (x, a, b)))
    # the switch at 1/2 and the small tail above it
    for a, b in ((2.5, 3.5), (1443.8922361885468, 0.47152674397466626)):
        for x in around(0.5) + [0.6231225286744122]:
            jobs.append(('IncompleteBeta', [x, a, b], 'ibeta', (x, a, b)))
    return {'IncompleteBeta': jobs}


T_DF = [1e-3, 0.1, 0.5, 1.0, 1.5, 2.0, 2.5, 3.0, 3.5, 4.0, 5.0, 7.0, 10.0, 20.0, 30.0, 100.0, 1e3, 1e4,
        1e6, 1e8, 1e12, 1e16, 1e20]
# (1.5 to 4 where Hill's quantile from 3 to 10 df errs the most)
T_POINTS = [0.0, 1e-8, 0.1, 1.0, 1.25, 1.5, 1.75, 2.0, 2.25, 2.5, 3.0, 3.5, 4.0, 5.0, 10.0, 38.0, 1e3,
            1e10, 1e100]


def t_jobs():
    jobs = []
    for df in T_DF:
        for t in T_POINTS:
            for sign in ((1,) if t == 0 else (1, -1)):
                jobs.append(('StudentTCdf', [sign * t, df], 't_cdf', (sign * t, df)))
    return {'StudentTCdf': jobs}


CHI_DF = [1e-3, 0.1, 0.5, 1.0, 2.0, 2.5, 3.0, 5.0, 10.0, 29.0, 30.0, 31.0, 100.0, 1e3, 49999.0,
          5e4, 50001.0, 2e5, 1e6, 1e10, 1e15]


def chi_points(df):
    xs = spread_points(df, math.sqrt(2 * df), 0.0)
    xs += [df * f for f in (1e-30, 1e-6, 1e-2, 0.3, 3.0, 10.0, 100.0)] + around(30.0, 1)
    return sorted(set(x for x in xs if x > 0))


def chi_jobs():
    cdf, upper = [], []
    for df in CHI_DF:
        for x in chi_points(df):
            cdf.append(('ChiSquareCdf', [x, df], 'chi_cdf', (x, df)))
            upper.append(('ChiSquareUpperTail', [x, df], 'chi_upper', (x, df)))
    return {'ChiSquareCdf': cdf, 'ChiSquareUpperTail': upper}


F_DF = [0.5, 1.0, 1.5, 2.0, 3.5, 4.0, 5.0, 7.0, 8.0, 12.0, 30.0, 100.0, 1e3, 1e4, 1e6, 1e8, 1e10]


def f_points(a, b):
    sd = math.sqrt(2.0 / a + 2.0 / b)
    xs = [math.exp(k * sd) for k in (-30, -8, -2, 0, 2, 8, 30)] + [1e-10, 1e10]
    return sorted(set(x for x in xs if 0 < x < 1e300))


def f_jobs():
    cdf, upper, density = [], [], []
    for a in F_DF:
        for b in F_DF:
            for x in f_points(a, b):
                cdf.append(('FCdf', [x, a, b], 'f_cdf', (x, a, b)))
                upper.append(('FUpperTail', [x, a, b], 'f_upper', (x, a, b)))
            for x in (1e-10, 0.3, 1.0, 3.0, 1e10):
                density.append(('FDensity', [x, a, b], 'f_density', (x, a, b)))
    # the lines: large degrees of freedom and a just above 1
    for x, a, b in ((1.0, 1e6, 1e6), (1.0, 1e8, 1e8), (1.000240092521708, 6200476.255639029,
                                                        6632989.260954963),
                    (0.5, 1.000000000001, 10.0), (1e300, 1e-5, 1e-3)):
        cdf.append(('FCdf', [x, a, b], 'f_cdf', (x, a, b)))
        upper.append(('FUpperTail', [x, a, b], 'f_upper', (x, a, b)))
    return {'FCdf': cdf, 'FUpperTail': upper, 'FDensity': density}


def noncentral_jobs():
    f_cdf, f_upper, t_cdf_rows, t_upper = [], [], [], []

    def f_row(x, a, b, phi):
        f_cdf.append(('NoncentralFCdf', [x, a, b, phi], 'ncf_cdf', (x, a, b, phi)))
        f_upper.append(('NoncentralFUpperTail', [x, a, b, phi], 'ncf_upper', (x, a, b, phi)))

    for a in (0.3, 1.0, 2.0, 5.0, 20.0):
        for b in (0.5, 2.004126191535862, 5.0, 30.0, 200.0, 1e6):
            for phi in (1e-3, 0.1, 0.6114378430544979, 2.0, 6.0, 20.0):
                if (phi == 20.0 and (a > 5.0 or b > 200.0)) or (b == 1e6 and phi > 2.0):
                    continue  # the oracle's sum would take minutes a row
                for x in (1.6e-4, 0.1, 0.5, 1.0, 2.0, 5.0, 20.0, 100.0):
                    f_row(x, a, b, phi)
                # around the mean, b/(b - 2) (1 + l/a) for b > 2, where a large l puts it
                if b > 2.0:
                    mean = b / (b - 2.0) * (1.0 + (a + 1.0) * phi * phi / a)
                    for c in (0.5, 0.9, 1.1, 2.0):
                        f_row(mean * c, a, b, phi)

    def t_row(t, df, delta):
        t_cdf_rows.append(('NoncentralTCdf', [t, df, delta], 'nct_cdf', (t, df, delta)))
        t_upper.append(('NoncentralTUpperTail', [t, df, delta], 'nct_upper', (t, df, delta)))

    for df in (0.1, 0.5, 1.0, 2.0, 5.0, 10.0, 30.0, 100.0, 1e4, 1e10):
        for delta in (-10.0, -3.0, -1.0, 0.0, 0.5, 1.0, 3.0, 10.0, 40.0):
            for t in (-20.0, -5.0, -1.0, 0.0, 0.5, 1.0, 2.0, 5.0, 10.0, 30.0, 100.0):
                t_row(t, df, delta)
    # large noncentralities, up to the domain's end (delta^2/2 = 1e10), around delta
    for df in (1.0, 30.0, 1e6):
        for delta in (-1e3, 300.0, 1e5):
            for c in (-1.0, 0.0, 0.5, 0.9, 0.99, 1.0, 1.01, 1.1, 2.0):
                t_row(delta * c, df, delta)
    return {'NoncentralFCdf': f_cdf, 'NoncentralFUpperTail': f_upper,
            'NoncentralTCdf': t_cdf_rows, 'NoncentralTUpperTail': t_upper}


# Members of each family for the family tables: code and leading parameters.
FAMILY_MEMBERS = {
    0: [[2.0], [1e-8]],
    1: [[1.0, 2.0], [-1e6, 1e-3]],
    2: [[3.0, 1.5], [1.0, 1e-9]],
    3: [[10.0, 2.0], [0.0, 1.0]],
    4: [[1.5, 2.0], [0.01, 1.0], [99999999.99, 5.0]],
    5: [[4.5], [80.0], [1e7]],
    6: [[2.0, 5.0], [0.7, 0.6], [1e5, 3.0]],
    7: [[5.0], [1.0], [1e4]],
    8: [[3.0, 0.5], [2.0, 1e8]],
    9: [[0.3]],
    10: [[0.3, 20.0], [1e-6, 1e6]],
    11: [[5.0, 12.0], [1.0, 1e6]],
    12: [[2.5, 1.5], [0.05, 10.0]],
    13: [[1.0, 2.0]],
    14: [[0.0, 1.0]],
    15: [[1.0, 6.0], [-5.0, 5.0]],
    16: [[0.2], [1e-4]],
    17: [[7.0], [1.5]],
    18: [[2.5]],
    19: [[0.0, 1.0, 4.0], [1e8, 1e8 + 1.0, 1e8 + 2.0]],
    20: [[-1.0, 3.0]],
    21: [[0.4, 3.0], [0.01, 50.0]],
}


def family_points(code, p):
    """Points across the member's whole range, far into both tails."""
    if code in (5, 10, 16, 21, 15, 9):
        if code == 9:
            return [0.0, 1.0]
        if code == 15:
            return sorted(set([p[0], p[0] + 1.0, (p[0] + p[1]) // 2, p[1] - 1.0, p[1]]))
        if code == 5:
            mean, sd = p[0], math.sqrt(p[0])
        elif code == 10:
            mean, sd = p[0] * p[1], math.sqrt(p[0] * p[1] * (1 - p[0]))
        elif code == 16:
            mean, sd = (1 - p[0]) / p[0], math.sqrt(1 - p[0]) / p[0]
        else:
            mean, sd = p[1] / p[0], math.sqrt(p[1] * (1 - p[0])) / p[0]
        low = p[1] if code == 21 else 0.0
        high = p[1] if code == 10 else None
        ks = (-40, -12, -4, -1, 0, 1, 4, 12, 40, 80)
        xs = [math.floor(mean + k * sd) for k in ks]
        return sorted(set(x for x in xs if x >= low and (high is None or x <= high)))
    cdf, survival, density = family_functions(code, p)
    # standardised points from the quantiles of a few tail probabilities
    xs = []
    for tail in (1e-300, 1e-100, 1e-20, 1e-6, 0.01, 0.3):
        for side in (0, 1):
            x = tail_point(cdf, survival, code, p, tail, side)
            if x is not None:
                xs.append(x)
    return sorted(set(xs))


def tail_point(cdf, survival, code, p, tail, side):
    """A double x with the lower (side 0) or upper (side 1) tail near `tail`, by bisection on a
    wide bracket of the support."""
    lo, hi = support_bracket(code, p)
    if code == 17:  # each tail on its own side of 0, where the bisection can be geometric
        lo, hi = (-1e300, -1e-300) if side == 0 else (1e-300, 1e300)
    f = (lambda x: mp.log(cdf(x)) - mp.log(tail)) if side == 0 else \
        (lambda x: mp.log(tail) - mp.log(survival(x)))
    mp.mp.dps = 20
    try:
        flo, fhi = f(mpf(lo)), f(mpf(hi))
    except (ValueError, ZeroDivisionError, OverflowError, MemoryError):
        return None
    if not (flo < 0 < fhi):
        return None
    a, b = mpf(lo), mpf(hi)
    for _ in range(200):
        if a > 0 and b > 4 * a:
            m = mp.sqrt(a * b)
        elif b < 0 and a < 4 * b:
            m = -mp.sqrt(a * b)
        else:
            m = (a + b) / 2
        try:
            v = f(m)
        except (ValueError, ZeroDivisionError, OverflowError, MemoryError):
            return None
        if v < 0:
            a = m
        else:
            b = m
        if b - a <= abs(m) * 1e-12:
            break
    mp.mp.dps = DPS
    return float((a + b) / 2)


def support_bracket(code, p):
    """A bracket of the support wide enough for tails of 1e-300 on either side."""
    if code == 0:
        return p[0] * 1e-300, p[0] * 800.0
    if code == 2:
        return 1e-300, p[0] * math.exp(60.0 * max(1.0, p[1] / p[0]))
    if code == 4:
        return p[1] * 1e-300 ** (1.0 / p[0]) if p[0] > 1.0 else 1e-300, p[1] * 800.0 ** (1.0 / p[0])
    if code == 7:
        return 1e-300, p[0] + 1500.0 + 50.0 * math.sqrt(p[0])
    if code in (8, 12):
        return 1e-300 / p[1], (p[0] + 1500.0 + 50.0 * math.sqrt(p[0])) / p[1]
    if code == 11:
        return 1e-300, 1e300
    if code == 6:
        return 1e-300, 1.0 - 2.0 ** -53
    if code == 18:
        return 1.0, 1e300
    if code in (19, 20):
        return p[0], p[-1]
    if code == 1:
        return p[0] - 800 * p[1], p[0] + 6.6 * p[1]
    if code == 3:
        return p[0] - 40 * p[1], p[0] + 40 * p[1]
    if code == 13:
        return p[0] - 700 / p[1], p[0] + 700 / p[1]
    if code == 14:
        return p[0] - 400 * p[1], p[0] + 400 * p[1]
    if code == 17:
        return -1e300, 1e300
    raise ValueError(code)


def member_points(member):
    code, p = member
    mp.mp.dps = DPS
    return code, p, family_points(code, p)


def family_jobs(pool):
    jobs = {'FamilyCdf': [], 'FamilySurvival': [], 'FamilyDensity': []}
    members = [(code, p) for code, ps in FAMILY_MEMBERS.items() for p in ps]
    for code, p, points in pool.map(member_points, members, chunksize=1):
        row = (p + [0.0, 0.0, 0.0])[:3]
        for x in points:
            for name, kind in (('FamilyCdf', 'cdf'), ('FamilySurvival', 'survival'),
                               ('FamilyDensity', 'density')):
                jobs[name].append((name, [float(code)] + row + [x], 'family', (kind, code, p, x)))
    # the lines
    for code, p, x in ((8, [2.0, 1e8], 1e-12), (3, [0.0, 1.0], 8.0), (7, [5.0], 100.0)):
        row = (p + [0.0, 0.0, 0.0])[:3]
        for name, kind in (('FamilyCdf', 'cdf'), ('FamilySurvival', 'survival')):
            jobs[name].append((name, [float(code)] + row + [x], 'family', (kind, code, p, x)))
    return jobs


# ---- Quantiles from the distribution functions' rows -------------------------------------------

def quantile_jobs_from(rows_lower, rows_upper, routine, oracle, arguments):
    """Quantile rows from a distribution function's rows (x, Pr(X <= x)) and (x, Pr(X > x)): the
    lower tail's value rounded to a double as p below 1/2, 1 minus the upper tail rounded above;
    the exact quantile of that double is found by the oracle from x. `arguments(args, p)` gives
    the quantile routine's arguments, args being the distribution function's."""
    jobs = []
    uppers = {tuple(a): v for _, a, v in rows_upper}
    for _, args, lower in rows_lower:
        upper = uppers.get(tuple(args))
        if lower < 0.5:
            p = float(lower)
        elif upper is not None:
            p = float(1 - upper)
        else:
            continue
        if not (0.0 < p < 1.0):
            continue
        qargs = arguments(args, p)
        jobs.append((routine, qargs, oracle, (p,) + tuple(args[1:]) + (args[0],)))
    return jobs


def o_count_quantile(code, p, k, position):
    """A probability for which the smallest count reaching it is k: a point inside the step of
    the distribution function at k (position 0.5 its middle), rounded to a double."""
    cdf, survival, density = family_functions(code, p)
    k = mpf(k)
    below = cdf(k - 1)
    probability = float(below + mpf(position) * density(k))
    if not (0.0 < probability < 1.0):
        return None
    exact = o_family_quantile(code, p, probability, k)
    return ([float(code)] + (list(p) + [0.0, 0.0, 0.0])[:3] + [probability], exact)


ORACLES['count_quantile'] = o_count_quantile
ORACLES['t_quantile'] = lambda p, df, start: o_t_quantile(p, df, start)


# ---- Main --------------------------------------------------------------------------------------

def read(routine):
    """The rows of a table written before, or None."""
    path = os.path.join(OUT, routine + '.inc')
    if not os.path.exists(path):
        return None
    rows = []
    for line in open(path):
        if not line.startswith('{'):
            continue
        name, rest = line[2:].split('"', 1)
        _, count, rest = rest.split(',', 2)
        args_text, value_text = rest.strip()[1:].split('}', 1)
        args = [float(a.replace('HUGE_VAL', 'inf')) for a in args_text.split(',')]
        value = mpf(float(value_text.strip(' ,}\n').replace('HUGE_VAL', 'inf')))
        rows.append((name, args, value))
    return rows or None


def run_jobs(pool, jobs):
    results = []
    for result in pool.map(evaluate, jobs, chunksize=1):
        if result is None:
            continue
        routine, args, value = result
        results.append((routine, args, value))
    return results


def evaluate(job):
    """One row: (routine, args, oracle name, oracle arguments) -> (routine, args, value); an
    oracle may give the row's arguments too, or nothing to leave the row out."""
    routine, args, oracle, oracle_args = job
    mp.mp.dps = DPS
    try:
        value = ORACLES[oracle](*oracle_args)
    except Exception as error:
        print('  %s%s: oracle failed: %s' % (routine, tuple(args), error), file=sys.stderr)
        return None
    if value is None:
        return None
    if isinstance(value, tuple) and len(value) == 2 and isinstance(value[0], list):
        args, value = value
    if isinstance(value, tuple):
        return routine, args, value
    value = mpf(value)
    if mp.isnan(value):
        return None
    return routine, args, value


RANGE_NU = [0.3, 1.0, 1.5, 2.0, 3.0, 10.0, 120.0, 1e4]
RANGE_R = [3.0, 10.0, 50.0, 100.0]
RANGE_MEAN = {3.0: 1.6926, 10.0: 3.0775, 50.0: 4.4981, 100.0: 5.0152}


def range_block(pool, wanted):
    jobs = []
    for nu in RANGE_NU:
        for r in RANGE_R:
            factors = [0.15, 0.5, 1.0, 1.6, 3.0]
            factors += [30.0, 1e4] if nu <= 3 else [2.2]
            for c in factors:
                q = RANGE_MEAN[r] * c
                jobs.append(('range', [nu, r, q], 'range_tails', (nu, r, q)))
    results = run_jobs(pool, jobs)
    cdf, upper, quantile, start = [], [], [], []
    for _, (nu, r, q), (lo, up, density) in results:
        cdf.append(('StudentizedRangeCdf', [nu, r, q], lo))
        upper.append(('StudentizedRangeUpperTail', [nu, r, q], up))
        if lo < 0.5:
            p = float(lo)
            exact = mpf(q) + (mpf(p) - lo) / density
        else:
            p = float(1 - up)
            exact = mpf(q) + (up - (1 - mpf(p))) / density
        if 0.0 < p < 1.0:
            quantile.append(('StudentizedRangeQuantile', [nu, r, p], exact))
            if 0.8 < p < 0.995:
                start.append(('StudentizedRangeStart', [nu, r, p], exact))
    comment = 'the double integral by mpmath quadrature at 25 digits'
    for name, rows in (('StudentizedRangeCdf', cdf), ('StudentizedRangeUpperTail', upper),
                       ('StudentizedRangeQuantile', quantile), ('StudentizedRangeStart', start)):
        if name in wanted:
            write(name, rows, comment)


def main():
    wanted = set(sys.argv[1:])
    everything = not wanted
    groups = {}
    for make in (normal_jobs, gamma_jobs, beta_jobs, t_jobs, chi_jobs, f_jobs, noncentral_jobs):
        groups.update(make())
    families = {'FamilyCdf', 'FamilySurvival', 'FamilyDensity', 'FamilyQuantile'}
    quantiles = {'StudentTQuantile', 'ChiSquareQuantile', 'FQuantile', 'BetaQuantile',
                 'FamilyQuantile'}
    ranges = {'StudentizedRangeCdf', 'StudentizedRangeUpperTail', 'StudentizedRangeQuantile',
              'StudentizedRangeStart'}
    if everything:
        wanted = set(groups) | quantiles | ranges | families
    processes = int(os.environ.get('PROCESSES', max(1, min(8, (os.cpu_count() or 2) - 2))))
    comments = {
        'family': 'mpmath closed forms, incomplete gamma and beta functions at 40 digits',
    }
    results = {}
    with multiprocessing.Pool(processes) as pool:
        if wanted & families:
            groups.update(family_jobs(pool))
        needed = set(wanted)
        # the quantiles need their distribution functions' rows
        for q, needs in (('StudentTQuantile', ['StudentTCdf']),
                         ('ChiSquareQuantile', ['ChiSquareCdf', 'ChiSquareUpperTail']),
                         ('FQuantile', ['FCdf', 'FUpperTail']),
                         ('BetaQuantile', ['IncompleteBeta']),
                         ('FamilyQuantile', ['FamilyCdf', 'FamilySurvival'])):
            if q in wanted:
                needed |= set(needs)
        for name in sorted(n for n in needed if n in groups):
            if name not in wanted and read(name) is not None:
                results[name] = read(name)  # a table made before serves its quantiles
                continue
            results[name] = run_jobs(pool, groups[name])
            if name in wanted:
                write(name, results[name], 'mpmath at %d digits' % DPS)
        if 'StudentTQuantile' in wanted:
            jobs = [('StudentTQuantile', [float(v), a[1]], 't_quantile', (float(v), a[1], a[0]))
                    for _, a, v in results['StudentTCdf'] if 0.0 < float(v) < 1.0]
            write('StudentTQuantile', run_jobs(pool, jobs), 'roots of the mpmath t at 40 digits')
        if 'ChiSquareQuantile' in wanted:
            jobs = quantile_jobs_from(results['ChiSquareCdf'], results['ChiSquareUpperTail'],
                                      'ChiSquareQuantile', 'chi_quantile',
                                      lambda args, p: [p, args[1]])
            write('ChiSquareQuantile', run_jobs(pool, jobs), 'roots at 40 digits')
        if 'FQuantile' in wanted:
            jobs = quantile_jobs_from(results['FCdf'], results['FUpperTail'], 'FQuantile',
                                      'f_quantile', lambda args, p: [p, args[1], args[2]])
            write('FQuantile', run_jobs(pool, jobs[::2]), 'roots at 40 digits')
        if 'BetaQuantile' in wanted:
            jobs = []
            for _, (x, a, b), v in results['IncompleteBeta']:
                p = float(v)
                if 0.0 < p < 1.0:
                    jobs.append(('BetaQuantile', [p, a, b], 'beta_quantile', (p, a, b, x)))
            write('BetaQuantile', run_jobs(pool, jobs[::2]), 'roots at 40 digits')
        if 'FamilyQuantile' in wanted:
            jobs = []
            survivals = {tuple(a): v for _, a, v in results['FamilySurvival']}
            for _, args, lower in results['FamilyCdf']:
                code = int(args[0])
                p = [a for a in args[1:1 + FAMILY_PARAMETERS[code]]]
                if code in COUNTING:
                    for position in (0.5, 1e-6, 1 - 1e-6):
                        jobs.append(('FamilyQuantile', args, 'count_quantile',
                                     (code, p, args[4], position)))
                    continue
                upper = survivals.get(tuple(args))
                probability = float(lower) if lower < 0.5 else float(1 - upper)
                if 0.0 < probability < 1.0:
                    jobs.append(('FamilyQuantile', args[:4] + [probability], 'family_quantile',
                                 (code, p, probability, args[4])))
            write('FamilyQuantile', run_jobs(pool, jobs), 'roots at 40 digits')
        if wanted & ranges:
            range_block(pool, wanted)


FAMILY_PARAMETERS = {0: 1, 1: 2, 2: 2, 3: 2, 4: 2, 5: 1, 6: 2, 7: 1, 8: 2, 9: 1, 10: 2, 11: 2, 12: 2,
                     13: 2, 14: 2, 15: 2, 16: 1, 17: 1, 18: 1, 19: 3, 20: 2, 21: 2}

ORACLES['chi_quantile'] = o_chi_quantile
ORACLES['f_quantile'] = o_f_quantile
ORACLES['beta_quantile'] = o_beta_quantile
ORACLES['range_tails'] = o_range_tails

if __name__ == '__main__':
    main()
