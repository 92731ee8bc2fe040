#include "stats/noncentral_f.h"

#include <cmath>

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
// Ours: nu is formed as 2 (b - 2) K^3 / (sqrt(D) (H + sqrt(D))) with D = H^2 - 4 K^3 expanded as
// (b - 2)^2 (a (a + l)^2 (a + 4l) + 2 (a + 2l)(a^2 + 4al + l^2)(b - 2) + (a + 3l)^2 (b - 2)^2),
// Tiku's nu without its two cancellations, and held at a at least (it is at least a, and equals it
// at l = 0, where rounding had put it below 1 for a = 1 and FCdf had given 0); phi = 0 is the
// central FCdf itself and x <= 0 gives 0; a below 1 is refused (FCdf has no value there).
// Accuracy: an approximation; errors of about 1e-3 to 2e-2 in the probability near the centre
// (for example 0.4031 exact against 0.3997 at a = 3, b = 20, l = 5, x = 2); plus FCdf's.
// Domain: b > 2 (the third moment needs it), a >= 1, phi finite; NaNs and other arguments are
// refused.
double NoncentralFCdf(double x, double a, double b, double phi) {
  if (IsNan(x) || !(a >= 1.0 && a <= 1.7976931348623157e308) || !(b > 2.0) ||
      !(phi * phi <= 1.7976931348623157e308)) {
    return RejectArguments("NoncentralFCdf");  // ours
  }
  if (x <= 0.0) return 0.0;              // ours
  if (phi == 0.0) return FCdf(x, a, b);  // ours
  const double lambda = (a + 1.0) * phi * phi;
  const double b2 = b - 2.0;
  const double h = 2.0 * (a + lambda) * (a + lambda) * (a + lambda) +
                   3.0 * (a + lambda) * (a + 2.0 * lambda) * b2 + (a + 3.0 * lambda) * b2 * b2;
  const double k = (a + lambda) * (a + lambda) + b2 * (a + 2.0 * lambda);
  const double rootD =
      b2 * SafeSqrt(a * (a + lambda) * (a + lambda) * (a + 4.0 * lambda) +
                    2.0 * (a + 2.0 * lambda) * (a * a + 4.0 * a * lambda + lambda * lambda) * b2 +
                    (a + 3.0 * lambda) * (a + 3.0 * lambda) * b2 * b2);
  const double nu = std::fmax(a, 2.0 * b2 * (k / rootD) * (k / (h + rootD)) * k);
  const double g = (h / k) * (nu / a) / (2.0 * nu + b2);
  const double d = -b * (g - 1.0 - lambda / a) / b2;
  return FCdf((x - d) / g, nu, b);
}
