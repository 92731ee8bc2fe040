#include "stats/noncentral_f.h"

#include "stats/argument_checks.h"
#include "stats/f_distribution.h"
#include "stats/safe_math.h"

// Noncentral F distribution function, approximately.
// Source: Tiku, M. L. (1966), A note on approximating to the noncentral F distribution,
// Biometrika 53: F' is taken as c F(nu, b) + d, with nu, c and d chosen so that the first
// three moments agree (as given in Johnson and Kotz, Continuous Univariate Distributions 2):
// with l the noncentrality, H = 2 (a + l)^3 + 3 (a + l)(a + 2l)(b - 2) + (a + 3l)(b - 2)^2 and
// K = (a + l)^2 + (b - 2)(a + 2l), nu = (b - 2)(sqrt(H^2/(H^2 - 4K^3)) - 1)/2,
// c = (H/K)(nu/a)/(2 nu + b - 2), d = -b (c - 1 - l/a)/(b - 2).
// Changes: the noncentrality is (a + 1) phi^2, phi being the effect size of the sample size
// calculations; nu is not rounded to a whole number (the moments match only without rounding).
// Accuracy: an approximation; errors of about 1e-3 to 2e-2 in the probability near the centre
// (for example 0.4031 exact against 0.3997 at a = 3, b = 20, l = 5, x = 2); plus FCdf's.
// Domain: b > 2 (the third moment needs it), a > 0, phi finite; NaNs and other arguments are
// refused.
double NoncentralFCdf(double x, double a, double b, double phi) {
  if (IsNan(x) || !IsPositiveFinite(a) || !(b > 2.0) || !(phi * phi <= 1.7976931348623157e308)) {
    return RejectArguments("NoncentralFCdf");  // ours
  }
  const double lambda = (a + 1.0) * phi * phi;
  const double b2 = b - 2.0;
  const double h = 2.0 * (a + lambda) * (a + lambda) * (a + lambda) +
                   3.0 * (a + lambda) * (a + 2.0 * lambda) * b2 + (a + 3.0 * lambda) * b2 * b2;
  const double k = (a + lambda) * (a + lambda) + b2 * (a + 2.0 * lambda);
  const double nu = 0.5 * b2 * (SafeSqrt(h * h / (h * h - 4.0 * k * k * k)) - 1.0);
  const double g = (h / k) * (nu / a) / (2.0 * nu + b2);
  const double d = -b * (g - 1.0 - lambda / a) / b2;
  return FCdf((x - d) / g, nu, b);
}
