#include "stats/noncentral_f.h"

#include <cmath>

#include "stats/argument_checks.h"
#include "stats/poisson_mixture.h"

namespace {

// Both tails at x > 0 (+infinity allowed), or false with a report under `routine`.
bool NoncentralFTails(double x, double a, double b, double phi, const char* routine,
                      MixtureSums* tails) {
  const double lambda = (a + 1.0) * phi * phi;
  if (x == HUGE_VAL) {
    *tails = {1.0, 0.0};
    return true;
  }
  // The beta variable y = a x/(a x + b) and 1 - y = b/(a x + b) from r = a x/b, rounded once
  // or twice while it is an ordinary double, else from its logarithm.
  const double product = a * x;
  const double r = product < HUGE_VAL ? product / b : a * (x / b);
  BetaPoint point;
  if (r >= 1e-300 && r <= 1e300) {
    const double logOnePlus = std::log1p(r);
    const double logY = r > 1.0 ? -std::log1p(1.0 / r) : std::log(r) - logOnePlus;
    point = {r / (1.0 + r), 1.0 / (1.0 + r), logY, -logOnePlus};
  } else {
    const BetaPoint mirrored = BetaPointOfRatio(std::log(a) + std::log(x) - std::log(b));
    point = {mirrored.y, mirrored.x, mirrored.logY, mirrored.logX};
  }
  // ours: a sum that is no number (degrees of freedom near the smallest doubles, a = 5e-312,
  // whose first beta term divides by the subnormal a/2) is refused like one that does not end
  if (!PoissonMixture(point, lambda / 2.0, 0.0, a / 2.0, b / 2.0, tails) ||
      !(tails->lower >= 0.0 && tails->upper >= 0.0)) {
    MathDomainError(routine);
    return false;
  }
  return true;
}

bool Admissible(double x, double a, double b, double phi) {
  return !IsNan(x) && IsPositiveFinite(a) && IsPositiveFinite(b) &&
         phi * phi <= 1.7976931348623157e308;
}

}  // namespace

// Noncentral F distribution function.
// Source: the Poisson mixture Pr(F' <= x) = sum_j e^(-l/2) (l/2)^j / j! I_y(a/2 + j, b/2),
// y = a x/(a x + b), l = (a + 1) phi^2 (Johnson, Kotz and Balakrishnan, Continuous Univariate
// Distributions 2, 30.2), the series of Lenth (1987), Algorithm AS 226, Applied Statistics 36,
// 241-244, summed from the largest Poisson weight outward in both directions as in AS 310
// (poisson_mixture.cpp), both tails from positive terms.
// Changes: the noncentrality is (a + 1) phi^2, phi being the effect size of the sample size
// calculations. Ours: the published routine here was Tiku's (1966) approximation by a central F
// with three moments matched; its error, stated as 1e-3 to 2e-2 near the centre, had reached
// 0.18 in the lower tail for a near 1 (0.186 for 0.0062 at x = 1.6e-4, a = 1, b = 2.004,
// phi = 0.611), and it needed b > 2; the exact series costs no more than that approximation's
// quadrature and holds for every a, b > 0.
// Accuracy: relative 3e-9 in either tail, that of the incomplete beta tails at the largest weight
// and of the recurrences (the bound the accuracy test holds it to over
// the reference rows; statmod eval --list gives the worst errors measured).
// Domain: a, b > 0 finite, phi with phi^2 finite; 0.0 for x <= 0, 1.0 at x = +infinity; NaNs and
// other arguments are refused, and so are noncentralities whose series would need more than
// kMixtureMostTerms terms each way (beyond about 1e10).
double NoncentralFCdf(double x, double a, double b, double phi) {
  if (!Admissible(x, a, b, phi)) return RejectArguments("NoncentralFCdf");  // ours
  if (x <= 0.0) return 0.0;
  MixtureSums tails;
  if (!NoncentralFTails(x, a, b, phi, "NoncentralFCdf", &tails)) return kUndefinedResult;
  return tails.lower > 1.0 ? 1.0 : tails.lower;
}

// Noncentral F upper tail, from the same series. Domain as NoncentralFCdf's; 1.0 for x <= 0.
double NoncentralFUpperTail(double x, double a, double b, double phi) {
  if (!Admissible(x, a, b, phi)) return RejectArguments("NoncentralFUpperTail");  // ours
  if (x <= 0.0) return 1.0;
  MixtureSums tails;
  if (!NoncentralFTails(x, a, b, phi, "NoncentralFUpperTail", &tails)) return kUndefinedResult;
  return tails.upper > 1.0 ? 1.0 : tails.upper;
}
