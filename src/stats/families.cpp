#include "stats/families.h"
#include "stats/stirling.h"

#include <cmath>

#include "stats/argument_checks.h"
#include "stats/beta_quantile.h"
#include "stats/beta_tails.h"
#include "stats/chi_square.h"
#include "stats/f_distribution.h"
#include "stats/f_upper_tail.h"
#include "stats/gamma.h"
#include "stats/gauss_legendre.h"
#include "stats/incomplete_beta.h"
#include "stats/normal.h"
#include "stats/safe_math.h"
#include "stats/student_t.h"

// Densities, distribution functions, quantiles and display ranges of the twenty-two families,
// one row of the descriptor table per family (at the end of this file).
//
// Source: the textbook forms of each distribution (Johnson, Kotz and Balakrishnan, Continuous
// Univariate Distributions; Johnson, Kemp and Kotz, Univariate Discrete Distributions), built
// on the library's gamma, normal, t, chi-square, F and beta routines; the F and gamma
// distribution functions by the 32-point Gauss-Legendre rule over [0, x].
// Changes (all ours, each marked where it is made): a row outside its family's parameter space
// is refused; the counting families' quantile search, unbounded upward, is made finite and
// cheap without changing its result; sums of counting probabilities stop once their terms can
// no longer change them; a few formulas are guarded where a 0/0 or an overflow would turn a
// defined value into a NaN or a wrong end.
// Accuracy: that of the routines each family is built on; the quadrature-based distribution
// functions (F and gamma) are accurate where the density is smooth on [0, x] and poorer for
// wide intervals or a density singular at 0.

namespace {

constexpr double kSqrtTwoPi = 2.5066282746310005024157652848110;
constexpr double kLog2 = 0.69314718055994530941723212145818;
constexpr double kPi = 3.14159265358979323846264338327950;
// sqrt(3)/pi: the scale of a logistic distribution per unit of standard deviation.
constexpr double kLogisticScale = 0.55132889542179204313;
// Number of standard deviations that the display ranges cover on each side.
constexpr double kRangeDeviations = 5.0;
// The F density's stand-in for x = 0, where x^(nu1/2 - 1) would be 0 or infinite.
constexpr double kFDensityAtZero = 1.0e-100;
// Most terms of a counting family's sum of multiplied terms (distribution function or quantile
// search); past it the routines refuse the row rather than run for seconds.
constexpr double kCountingSumLimit = 1.0e7;
// Most binomial trials: each term of the binomial sums is an exponential of three LogGamma
// values, so that this bound is a fraction of a second of work.
constexpr double kBinomialTrialsLimit = 1.0e6;
// The quantiles whose span is the display range where the family's formulas give none.
constexpr double kFallbackRangeLow = 0.001;
constexpr double kFallbackRangeHigh = 0.999;
// Largest whole number below which every integer is a double.
constexpr double kLargestWholeDouble = 9007199254740992.0;
// Counts beyond which the Poisson and binomial distribution functions take the chi-square and
// incomplete beta tails instead of adding their terms one by one.
constexpr double kPoissonSumMost = 64.0;
constexpr double kBinomialSumMost = 1000.0;

bool IsFinite(double x) {
  return x - x == 0.0;
}
bool IsPositiveFiniteValue(double x) {
  return x > 0.0 && IsFinite(x);
}
bool IsOpenProbability(double p) {
  return p > 0.0 && p < 1.0;
}

// ---- Admissible rows --------------------------------------------------------------------------

bool PositiveFirst(const double* row) {
  return IsPositiveFiniteValue(row[0]);
}
bool PositiveFirstTwo(const double* row) {
  return IsPositiveFiniteValue(row[0]) && IsPositiveFiniteValue(row[1]);
}
// ours: and a ratio sd/mean that is a double above 0, the log-scale's first digits (a ratio
// below the doubles is a point mass)
bool LognormalRow(const double* row) {
  return PositiveFirstTwo(row) && row[1] / row[0] > 0.0;
}
bool LocationAndPositiveScale(const double* row) {
  return IsFinite(row[0]) && IsPositiveFiniteValue(row[1]);
}
bool BernoulliRow(const double* row) {
  return row[0] >= 0.0 && row[0] <= 1.0;
}
bool BinomialRow(const double* row) {
  return IsOpenProbability(row[0]) && row[1] >= 0.0 && row[1] <= kBinomialTrialsLimit &&
         row[1] == std::floor(row[1]);
}
bool ErlangRow(const double* row) {
  // ours: a whole shape (a fractional one had been truncated silently)
  return row[0] >= 1.0 && row[0] == std::floor(row[0]) && PositiveFirstTwo(row);
}
bool DiscreteUniformRow(const double* row) {
  // ours: whole ends (a fractional one had given the distribution function steps between the
  // values), where whole numbers are still doubles, so that the values can be counted
  return std::fabs(row[0]) <= kLargestWholeDouble && std::fabs(row[1]) <= kLargestWholeDouble &&
         row[0] == std::floor(row[0]) && row[1] == std::floor(row[1]) && row[0] <= row[1];
}
bool StrictlyOrderedPair(const double* row) {
  return IsFinite(row[0]) && IsFinite(row[1]) && row[0] < row[1];
}
bool GeometricRow(const double* row) {
  return IsOpenProbability(row[0]);
}
bool TriangularRow(const double* row) {
  // ours: the spread must be a double too, or every formula below divides by infinity
  return IsFinite(row[0]) && IsFinite(row[2]) && row[0] <= row[1] && row[1] <= row[2] &&
         row[0] < row[2] && IsFinite(row[2] - row[0]);
}
bool NegativeBinomialRow(const double* row) {
  // ours: r where steps of 1 still change a count (beyond 2^53 the sums' counter stood still)
  return IsOpenProbability(row[0]) && IsPositiveFiniteValue(row[1]) &&
         row[1] <= kLargestWholeDouble - 2.0 * kCountingSumLimit;
}

// ---- Derived entries --------------------------------------------------------------------------

void PrepareSmallestExtremeValue(double* row) {
  row[2] = SafeLog(1.0 / row[1]);
}
void PrepareLognormal(double* row) {
  const double mean = row[0];
  const double sd = row[1];
  // ours: ln(v/m^2) = log1p((s/m)^2) and ln(m^2/sqrt(v)) = ln m - log1p((s/m)^2)/2, v = s^2 + m^2,
  // which keep s/m below 1e-8 from rounding to a zero log-scale (a NaN density)
  const double ratio = sd / mean;
  const double logVariance = std::log1p(ratio * ratio);
  row[2] = SafeLog(mean) - 0.5 * logVariance;
  // ours: below a ratio of 1e-8 the log-scale sqrt(log1p(r^2)) is r to rounding, and r^2
  // underflows to 0 below 1e-154 (a zero log-scale had given a NaN density)
  row[3] = ratio < 1e-8 ? ratio : SafeSqrt(logVariance);
}
void PreparePoisson(double* row) {
  row[2] = SafeExp(-row[0]);
}
void PrepareBeta(double* row) {
  // ours: ln B(a, b), since B itself from products of Gamma overflows beyond a or b of 171
  row[2] = LogGamma(row[0]) + LogGamma(row[1]) - LogGamma(row[0] + row[1]);
}
void PrepareChiSquare(double* row) {
  row[2] = LogGamma(row[0] / 2.0);
}
void PrepareErlang(double* row) {
  row[2] = -(LogGamma(row[0]) + SafeLog(1.0 / row[1]));
}
void PrepareBinomial(double* row) {
  row[2] = LogGamma(row[1] + 1.0);
  row[3] = std::log1p(-row[0]);  // ours: ln(1 - p) keeping a small p's digits
}
void PrepareF(double* row) {
  row[2] = LogGamma((row[0] + row[1]) / 2.0) - LogGamma(row[0] / 2.0) - LogGamma(row[1] / 2.0);
  row[3] = (row[0] / 2.0) * SafeLog(row[0] / row[1]);
}
void PrepareGamma(double* row) {
  row[2] = -(LogGamma(row[0]) + row[0] * SafeLog(1.0 / row[1]));
}
void PrepareStudentT(double* row) {
  row[2] = LogGamma((row[0] + 1.0) / 2.0) - 0.5 * SafeLog(row[0] * kPi) - LogGamma(row[0] / 2.0);
}
void PrepareNegativeBinomial(double* row) {
  row[2] = row[1] * SafeLog(row[0]) - LogGamma(row[1]);
  row[3] = std::log1p(-row[0]);  // ours
}

// ---- Sums of the counting families ------------------------------------------------------------

// e^logFactor times sum_{i=0..count} lambda^i/i!, the terms built by repeated multiplication by
// lambda/i. The sum is carried as total * e^scale (ours), so that neither the terms nor the factor
// leave the range of doubles when lambda is large; once past the largest term (i > lambda) it
// stops where a term no longer changes the total, which leaves the result as the full loop would.
// Returns kUndefinedResult (ours) when more than kCountingSumLimit terms would be needed.
double ScaledPoissonSum(double logFactor, double lambda, double count) {
  if (count > kCountingSumLimit && lambda > kCountingSumLimit) return kUndefinedResult;
  double term = 1.0;
  double total = 1.0;
  double scale = 0.0;
  for (double i = 1.0; i <= count; i += 1.0) {
    term *= lambda / i;
    const double before = total;
    total += term;
    if (term > 1.0e250) {
      scale += SafeLog(term);
      total /= term;
      term = 1.0;
    }
    if (i > lambda && total == before) break;
  }
  return SafeExp(logFactor + scale + SafeLog(total));
}

// Up to this many factors, ln(n!/(n - x)!) is the logarithm of their product.
constexpr double kBinomialProductFactors = 20.0;
// From this count on (and its complement in n for the binomial) the counting densities take
// Loader's saddle-point form, where Stirling's correction is exact to rounding.
constexpr double kLoaderFrom = kStirlingCorrectionFrom;

// Probability of the binomial value x (a whole number 0..n): the family's density formula. Ours:
// within kBinomialProductFactors of either end, ln(n!/(x! (n - x)!)) is formed from the product
// of the factors that n! and the larger factorial share, without the cancellation of
// ln Gamma(n + 1) against ln Gamma(n - x + 1) (an error of eps n ln n, 1.3e-9 at n = 1e6).
double BinomialTerm(const double* row, double x) {
  const double n = row[1];
  const double small = x < n - x ? x : n - x;
  double logChoose;
  if (small <= kBinomialProductFactors && x == std::floor(x)) {
    double product = 1.0;
    for (double i = 0.0; i < small; i += 1.0) product *= (n - i) / (small - i);
    logChoose = SafeLog(product);
  } else if (small >= kLoaderFrom) {
    // ours: Loader's saddle-point form, Stirling's corrections and the two deviances from the
    // expected counts, in place of the difference of ln Gamma values the size of n ln n (which
    // had cost a relative 1.5e-9 at n = 1e6)
    const double expected = n * row[0];
    const double log = StirlingCorrection(n) - StirlingCorrection(x) - StirlingCorrection(n - x) -
                       LoaderDeviance(x, expected) - LoaderDeviance(n - x, n - expected) +
                       0.5 * (std::log(n / (x * (n - x))) - kLogTwoPi);
    return std::exp(log);
  } else {
    logChoose = row[2] - LogGamma(x + 1.0) - LogGamma(n - x + 1.0);
  }
  return SafeExp(logChoose + x * SafeLog(row[0]) + (n - x) * row[3]);
}

// ---- Densities --------------------------------------------------------------------------------

double ExponentialDensity(const double* row, double x) {
  if (x < 0.0) return kUndefinedResult;
  return SafeExp(-x / row[0]) / row[0];
}
double SmallestExtremeValueDensity(const double* row, double x) {
  const double z = (x - row[0]) / row[1];
  if (z > kExpUpperBound || z < kExpLowerBound) return 0.0;
  const double w = SafeExp(z);
  if (w > kExpUpperBound) return 0.0;
  return w * SafeExp(-w) / row[1];
}
// Ours: e^(-z^2/2 - ln(sigma x))/sqrt(2 pi), z = (ln x - mu)/sigma, in logarithms, since sigma x
// underflows for a small log-scale or x (0/0 had given a NaN) and sigma^2 for a smaller one.
double LognormalDensity(const double* row, double x) {
  if (x <= 0.0) return kUndefinedResult;
  const double z = (SafeLog(x) - row[2]) / row[3];
  return SafeExp(-0.5 * z * z - (SafeLog(row[3]) + SafeLog(x))) / kSqrtTwoPi;
}
double NormalDensity(const double* row, double x) {
  const double d = x - row[0];
  return SafeExp(-d * d / (2.0 * row[1] * row[1])) / (row[1] * kSqrtTwoPi);
}
// Ours: (k/eta) t^(k-1) e^(-t^k), t = x/eta, with t^(k-1) as t^k / t, one power and one
// exponential instead of four logarithms, a power and an exponential; where t, t^k or the density
// come near the ends of the doubles (a 0/0, or the exponential form's 0 and report on overflow)
// the exponential of the logarithms gives the value as before.
// Ours: (x/eta)^k, for x near eta as e^(k ln(1 + (x - eta)/eta)) with x - eta exact, so that
// a large shape does not multiply the rounding of x/eta (k = 1e8 had turned it into a relative
// error of 3e-6 of the density); elsewhere the power itself.
double WeibullPower(const double* row, double x) {
  const double difference = x - row[1];
  if (std::fabs(difference) > 0.5 * row[1]) return SafePow(x / row[1], row[0]);
  const double exponent = row[0] * std::log1p(difference / row[1]);
  return exponent > kExpUpperBound ? HUGE_VAL : std::exp(exponent);
}
double WeibullDensity(const double* row, double x) {
  if (x <= 0.0) return kMissingValue;
  const double k = row[0];
  const double eta = row[1];
  const double t = x / eta;
  const double power = WeibullPower(row, x);
  const double scale = k / eta;
  // Every factor a normal double, so that none has lost digits to gradual underflow.
  if (t >= 1e-150 && t <= 1e150 && power >= 1e-300 && power <= -kExpLowerBound && scale >= 1e-300 &&
      scale <= 1e300) {
    const double density = scale * (power / t) * std::exp(-power);
    if (density >= 1e-300 && density <= 1e300) return density;
  }
  return SafeExp(SafeLog(k) + (k - 1.0) * SafeLog(x) - k * SafeLog(eta) - power);
}
double PoissonDensity(const double* row, double x) {
  if (x < 0.0) return 0.0;  // ours: a count below 0 (the formula would reach Gamma's poles)
  if (x >= kLoaderFrom) {
    // ours: Loader's saddle-point form (x ln lambda - lambda - ln Gamma(x + 1) had lost a
    // relative 4e-8 at lambda = 1e7 to the cancellation of its terms)
    return std::exp(-StirlingCorrection(x) - LoaderDeviance(x, row[0]) -
                    0.5 * (kLogTwoPi + std::log(x)));
  }
  return SafeExp(x * SafeLog(row[0]) - LogGamma(x + 1.0) - row[0]);
}
double BetaDensity(const double* row, double x) {
  if (x < 0.0 || x > 1.0) return kMissingValue;
  const double a = row[0];
  const double b = row[1];
  // ours: in logarithms with ln B (p2), so that large a and b neither overflow nor underflow;
  // the ends are the density's limits there
  if (x == 0.0) return a < 1.0 ? HUGE_VAL : (a == 1.0 ? SafeExp(-row[2]) : 0.0);
  if (x == 1.0) return b < 1.0 ? HUGE_VAL : (b == 1.0 ? SafeExp(-row[2]) : 0.0);
  return SafeExp((a - 1.0) * SafeLog(x) + (b - 1.0) * std::log1p(-x) - row[2]);
}
double ChiSquareDensity(const double* row, double x) {
  if (x < 0.0) return kUndefinedResult;
  const double nu = row[0];
  // ours: at 0 the density's limit, and x itself elsewhere (a floor of kDensityFloor under x had
  // made the density wrong by factors of up to 1e5 below it)
  if (x == 0.0) return nu < 2.0 ? HUGE_VAL : (nu == 2.0 ? 0.5 : 0.0);
  return SafeExp((nu - 2.0) / 2.0 * SafeLog(x) - (nu / 2.0) * kLog2 - row[2] - x / 2.0);
}
double ErlangDensity(const double* row, double x) {
  if (x < 0.0) return kUndefinedResult;
  const double k = row[0];
  const double r = row[1];
  if (x == 0.0) return k == 1.0 ? r : 0.0;
  return SafeExp((k - 1.0) * SafeLog(r * x) + row[2] - r * x);
}
double BernoulliDensity(const double* row, double x) {
  const double value = std::trunc(x);
  if (value == 0.0) return 1.0 - row[0];
  if (value == 1.0) return row[0];
  return kUndefinedResult;
}
double BinomialDensity(const double* row, double x) {
  if (x < 0.0 || x > row[1]) return kUndefinedResult;
  return BinomialTerm(row, x);
}
double FDensityOfFamily(const double* row, double x) {
  if (x < 0.0) return kUndefinedResult;
  if (x == 0.0) x = kFDensityAtZero;
  // ours: FDensity's power term, which keeps its digits at large degrees of freedom
  return FDensity(x, row[0], row[1]);
}
double GammaDensity(const double* row, double x) {
  if (x < 0.0) return kUndefinedResult;
  const double k = row[0];
  if (x == 0.0) {
    if (k > 1.0) return 0.0;
    if (k == 1.0) return row[1];
    return kUndefinedResult;
  }
  return SafeExp((k - 1.0) * SafeLog(x) - row[1] * x + row[2]);
}
double LaplaceDensity(const double* row, double x) {
  return 0.5 * row[1] * SafeExp(-row[1] * std::fabs(x - row[0]));
}
double LogisticDensity(const double* row, double x) {
  const double s = row[1] * kLogisticScale;
  // ours: e^-|z| (the density is symmetric), so that (e + 1)^2 cannot overflow far in the upper
  // tail (it had given 0 for 1.8e-300 at z = 690)
  const double e = SafeExp(-std::fabs(x - row[0]) / s);
  return e / ((e + 1.0) * (e + 1.0) * s);
}
double DiscreteUniformDensity(const double* row, double x) {
  const double count = row[1] - row[0] + 1.0;
  if (x < row[0] || x > row[1] || count == 0.0) return kUndefinedResult;
  return 1.0 / count;
}
double GeometricDensity(const double* row, double x) {
  if (x < 0.0) return 0.0;  // ours: a count below 0
  // ours: e^(x ln(1 - p)) with log1p, so that the rounding of 1 - p is not raised to the
  // power x (8.9e-12 at p = 1e-4, x = 8e5)
  return row[0] * std::exp(x * std::log1p(-row[0]));
}
double StudentTDensity(const double* row, double x) {
  return SafeExp(row[2] - 0.5 * (row[0] + 1.0) * SafeLog(1.0 + x * x / row[0]));
}
double ParetoDensity(const double* row, double x) {
  if (x < 1.0) return kUndefinedResult;
  return row[0] * SafePow(x, -1.0 - row[0]);
}
double TriangularDensity(const double* row, double x) {
  const double low = row[0];
  const double mode = row[1];
  const double high = row[2];
  if (x >= low && x <= mode) {
    // ours: the formulas as products of ratios at most 1, so that wide rows do not overflow
    if (mode > low) return 2.0 / (high - low) * ((x - low) / (mode - low));
    return 2.0 / (high - low);  // ours: the mode at the lowest value (the formula is 0/0 there)
  }
  if (x > mode && x <= high) return 2.0 / (high - low) * ((high - x) / (high - mode));
  return kMissingValue;
}
double UniformDensity(const double* row, double x) {
  if (x < row[0] || x > row[1]) return kMissingValue;
  return 1.0 / (row[1] - row[0]);
}
double NegativeBinomialDensity(const double* row, double x) {
  const double r = row[1];
  if (x < r) return kUndefinedResult;
  if (r >= kLoaderFrom && x - r >= kLoaderFrom) {
    // ours: (r/x) times the binomial probability of r successes in x trials, in Loader's form
    // (ln Gamma(x) - ln Gamma(x - r + 1) had lost a relative 1.7e-10 at r = 50, x = 6e4)
    const double expected = x * row[0];
    const double log = StirlingCorrection(x) - StirlingCorrection(r) - StirlingCorrection(x - r) -
                       LoaderDeviance(r, expected) - LoaderDeviance(x - r, x - expected) +
                       0.5 * (std::log(x / (r * (x - r))) - kLogTwoPi);
    return r / x * std::exp(log);
  }
  return SafeExp(LogGamma(x) - LogGamma(x - r + 1.0) + (x - r) * row[3] + row[2]);
}

// ---- Distribution functions -------------------------------------------------------------------

double ExponentialCdf(const double* row, double x) {
  if (x < 0.0) return 0.0;
  return -std::expm1(-x / row[0]);  // ours: expm1 keeps a small probability's digits
}
double SmallestExtremeValueCdf(const double* row, double x) {
  const double z = (x - row[0]) / row[1];
  if (z > kExpUpperBound) return 1.0;
  if (z < kExpLowerBound) return 0.0;
  const double w = SafeExp(z);
  if (w > kExpUpperBound) return 1.0;
  return -std::expm1(-w);  // ours
}
// (x - mean)/sd, formed as x/sd - mean/sd where the difference overflows.
double Standardized(double x, double mean, double sd) {
  const double difference = x - mean;
  if (std::fabs(difference) == HUGE_VAL && std::fabs(x) < HUGE_VAL && std::fabs(mean) < HUGE_VAL) {
    return x / sd - mean / sd;
  }
  return difference / sd;
}
// Ours: the normal and lognormal families take both tails from NormalUpperTail (Cody's
// approximations, relative precision in both tails), where NormalCdfScaled's 26.2.17 is accurate
// only in absolute terms (1% off at 8 standard deviations, 16% at 38).
double LognormalCdf(const double* row, double x) {
  if (x <= 0.0) return 0.0;
  return NormalUpperTail(-Standardized(SafeLog(x), row[2], row[3]));
}
double NormalCdfOfFamily(const double* row, double x) {
  return NormalUpperTail(-Standardized(x, row[0], row[1]));
}
double WeibullCdf(const double* row, double x) {
  if (x <= 0.0) return 0.0;
  return -std::expm1(-WeibullPower(row, x));  // ours
}
double PoissonCdf(const double* row, double x) {
  if (x < 0.0) return 0.0;
  if (x == HUGE_VAL) return 1.0;  // ours: the sum would not end
  const double count = std::trunc(x);
  // ours: beyond kPoissonSumMost terms the same sum as the chi-square upper tail,
  // Pr(N <= k) = Pr(chi2(2k + 2) > 2 lambda), summed outward from its largest term (or by the
  // incomplete gamma function for large k) at a cost of the order of sqrt(lambda)
  if (count > kPoissonSumMost) return ChiSquareUpperTail(2.0 * row[0], 2.0 * count + 2.0);
  const double sum = ScaledPoissonSum(-row[0], row[0], count);
  return sum < 1.0 ? sum : 1.0;  // ours: the rounding of the scaled terms can pass 1
}
// Ours: both tails from BetaTails, as the survival function and the quantile's search have
// them, so that the three agree to the last digits (IncompleteBeta's published series carries
// LogGamma's 3.4e-7 below 2).
double BetaCdf(const double* row, double x) {
  if (x <= 0.0) return 0.0;
  if (x >= 1.0) return 1.0;
  double lower;
  double upper;
  if (!BetaTails(BetaPointOf(x), row[0], row[1], &lower, &upper)) return kUndefinedResult;
  return lower;
}
double ChiSquareCdfOfFamily(const double* row, double x) {
  return ChiSquareCdf(x, row[0]);
}
// Ours: 1 - e^(-r x) sum_(i<k) (r x)^i / i! is the chi-square distribution function at 2 r x with
// 2k degrees of freedom, which sums the lower tail directly below the mean (the published form
// with x floored at kDensityFloor had been wrong by factors of 10 to 1e5 below the floor, and
// 1 minus a sum near 1 had left small probabilities to rounding).
double ErlangCdf(const double* row, double x) {
  if (x <= 0.0) return 0.0;
  return ChiSquareCdf(2.0 * row[1] * x, 2.0 * row[0]);
}
double BernoulliCdf(const double* row, double x) {
  if (x < 0.0) return 0.0;
  if (x < 1.0) return 1.0 - row[0];
  return 1.0;
}
// The point 1 - p of the binomial's incomplete beta, with p's digits kept.
BetaPoint ComplementPoint(double p) {
  return {1.0 - p, p, std::log1p(-p), std::log(p)};
}
double BinomialCdf(const double* row, double x) {
  if (x < 0.0) return 0.0;
  if (x > row[1]) return 1.0;
  const double last = std::trunc(x);
  if (last > kBinomialSumMost && last < row[1]) {
    // ours: Pr(X <= k) = I_(1-p)(n - k, k + 1), without k terms of three LogGamma values each
    double lower;
    double upper;
    if (!BetaTails(ComplementPoint(row[0]), row[1] - last, last + 1.0, &lower, &upper)) {
      return kUndefinedResult;
    }
    return lower;
  }
  const double mode = row[0] * row[1];
  double sum = 0.0;
  for (double i = 0.0; i <= last; i += 1.0) {
    const double before = sum;
    sum += BinomialTerm(row, i);
    if (i > mode && sum == before) break;  // ours: the later, smaller terms cannot change it
  }
  // ours: the terms carry LogGamma's errors, so that their sum can pass 1 by a little
  return sum < 1.0 ? sum : 1.0;
}
double LaplaceCdf(const double* row, double x) {
  if (x <= row[0]) return 0.5 * SafeExp(-row[1] * (row[0] - x));
  return 1.0 - 0.5 * SafeExp(-row[1] * (x - row[0]));
}
double LogisticCdf(const double* row, double x) {
  const double z = (x - row[0]) / (row[1] * kLogisticScale);
  // ours: below the centre e^z/(1 + e^z), the lower tail itself (1 - 1/(e^z + 1) had rounded
  // every tail below 1e-17 to 0); above it 1/(1 + e^-z), as the survival function has it
  if (z < 0.0) {
    const double e = SafeExp(z);
    return e / (1.0 + e);
  }
  return 1.0 / (1.0 + SafeExp(-z));
}
double DiscreteUniformCdf(const double* row, double x) {
  if (x < row[0]) return 0.0;
  if (x > row[1]) return 1.0;
  // floor, not trunc: the support may lie below 0
  return (std::floor(x) - row[0] + 1.0) / (row[1] - row[0] + 1.0);
}
double GeometricCdf(const double* row, double x) {
  if (x < 0.0) return 0.0;
  return -std::expm1((std::trunc(x) + 1.0) * std::log1p(-row[0]));  // ours
}
double StudentTCdfOfFamily(const double* row, double x) {
  return StudentTCdf(x, row[0]);
}
double ParetoCdf(const double* row, double x) {
  if (x < 1.0) return 0.0;
  return -std::expm1(-row[0] * SafeLog(x));  // ours
}
double TriangularCdf(const double* row, double x) {
  const double low = row[0];
  const double mode = row[1];
  const double high = row[2];
  if (x < low) return 0.0;
  if (x <= mode) {
    if (mode == low) return 0.0;  // ours: x = low = mode, where the formula is 0/0
    // ours: products of ratios at most 1, so that wide rows do not overflow
    return (x - low) / (high - low) * ((x - low) / (mode - low));
  }
  if (x <= high) return 1.0 - (high - x) / (high - mode) * ((high - x) / (high - low));
  return 1.0;
}
double UniformCdf(const double* row, double x) {
  if (x < row[0]) return 0.0;
  if (x <= row[1]) return (x - row[0]) / (row[1] - row[0]);
  return 1.0;
}
// The negative binomial sum of NegativeBinomialCdf's terms t_i = t_(i-1) (i - 1)/(i - r) (1 - p),
// i = trunc(r) + 1 .. last, t_r = Gamma(r) first, times p^r / Gamma(r). Ours: carried relative to
// Gamma(r) as total * e^scale and multiplied by p^r in logarithms, so that neither Gamma(r)
// (beyond r = 171) nor p^r (for r ln p below -708) leaves the doubles; it stops, past the largest
// term, where a term no longer changes the total, or once the sum reaches `stop` (for the
// quantile), writing the last i taken to *reached. Returns the sum, or kUndefinedResult past
// kCountingSumLimit terms.
double NegativeBinomialSum(const double* row, double last, double stop, double* reached) {
  const double p = row[0];
  const double r = row[1];
  const double logFactor = r * SafeLog(p);
  // The total at which the sum reaches `stop`, formed again whenever the scale changes.
  const double logStop = stop == HUGE_VAL ? HUGE_VAL : SafeLog(stop);
  double term = 1.0;
  double total = 1.0;
  double scale = 0.0;
  double stopTotal = std::exp(logStop - logFactor - scale);
  double i = std::trunc(r) + 1.0;
  for (; i <= last; i += 1.0) {
    if (i - r > kCountingSumLimit) return kUndefinedResult;
    term *= (i - 1.0) / (i - r) * (1.0 - p);
    const double before = total;
    total += term;
    if (term > 1.0e250) {
      scale += SafeLog(term);
      total /= term;
      term = 1.0;
      stopTotal = std::exp(logStop - logFactor - scale);
    }
    if (total >= stopTotal) break;
    if (total == before && (i - 1.0) * (1.0 - p) < i - r) break;
  }
  *reached = i;
  return SafeExp(logFactor + scale + SafeLog(total));
}
double NegativeBinomialCdf(const double* row, double x) {
  const double r = row[1];
  if (x < r) return 0.0;
  if (x == r) return NegativeBinomialDensity(row, x);
  if (r == std::floor(r) && std::trunc(x) - r > kBinomialSumMost) {
    // ours: for a whole r, r or more successes in trunc(x) trials, I_p(r, trunc(x) - r + 1),
    // without the terms one by one (refused beyond kCountingSumLimit of them)
    double lower;
    double upper;
    const double m = std::trunc(x);
    if (!BetaTails(ComplementPoint(row[0]), m - r + 1.0, r, &lower, &upper)) {
      return kUndefinedResult;
    }
    return upper;
  }
  double reached;
  const double sum = NegativeBinomialSum(row, std::trunc(x), HUGE_VAL, &reached);
  if (sum == kUndefinedResult) return sum;
  return sum < 1.0 ? sum : 1.0;
}
double CdfByQuadrature(DistributionFamily family, const double* row, double x);
// Ours: the F and gamma distribution functions by the library's own F and chi-square routines.
// The quadrature of the density over [0, x] without a complement had gone far outside [0, 1]
// where the density's mass is narrow against x (FamilyCdf(11) at 732.9 for 3405.8 and 6005.4
// degrees of freedom: 33.6); the F distribution is the incomplete beta at a x/(a x + b), each
// side of the median of that variable from the part IncompleteBeta sums directly (FCdf's rule
// fails for large degrees of freedom, and has no value below 1); the gamma distribution is
// ChiSquareCdf(2 r x, 2k).
double FCdfOfFamily(const double* row, double x) {
  const double a = row[0];
  const double b = row[1];
  if (x <= 0.0) return 0.0;
  if (x == HUGE_VAL) return 1.0;
  if (a * x > b) {
    const double upper = IncompleteBeta(b / (b + a * x), b / 2.0, a / 2.0);
    return upper == kUndefinedResult ? upper : 1.0 - upper;  // keep a refusal's marker
  }
  return IncompleteBeta(a * x / (a * x + b), a / 2.0, b / 2.0);
}
double GammaCdf(const double* row, double x) {
  if (x <= 0.0) return 0.0;
  return ChiSquareCdf(2.0 * row[1] * x, 2.0 * row[0]);
}

// ---- Survival functions, Pr(X > x) -------------------------------------------------------------

// Ours, each from the family's own upper tail: closed forms with expm1/log1p where they are
// elementary, else the library's complements (NormalUpperTail, ChiSquareUpperTail, FUpperTail,
// the t distribution's symmetry, the incomplete beta's upper tail), so that a small upper tail
// keeps the relative precision of the lower one instead of being 1 minus a number near 1.
double ExponentialSurvival(const double* row, double x) {
  if (x < 0.0) return 1.0;
  return SafeExp(-x / row[0]);
}
double SmallestExtremeValueSurvival(const double* row, double x) {
  const double z = (x - row[0]) / row[1];
  if (z > kExpUpperBound) return 0.0;
  return SafeExp(-SafeExp(z));
}
double LognormalSurvival(const double* row, double x) {
  if (x <= 0.0) return 1.0;
  return NormalUpperTail(Standardized(SafeLog(x), row[2], row[3]));
}
double NormalSurvival(const double* row, double x) {
  return NormalUpperTail(Standardized(x, row[0], row[1]));
}
double WeibullSurvival(const double* row, double x) {
  if (x <= 0.0) return 1.0;
  return SafeExp(-WeibullPower(row, x));
}
double PoissonSurvival(const double* row, double x) {
  if (x < 0.0) return 1.0;
  if (x == HUGE_VAL) return 0.0;
  // Pr(N > k) = Pr(chi2(2k + 2) <= 2 lambda), the lower series below the mean
  return ChiSquareCdf(2.0 * row[0], 2.0 * std::trunc(x) + 2.0);
}
double BetaSurvival(const double* row, double x) {
  if (x <= 0.0) return 1.0;
  if (x >= 1.0) return 0.0;
  double lower;
  double upper;
  if (!BetaTails(BetaPointOf(x), row[0], row[1], &lower, &upper)) return kUndefinedResult;
  return upper;
}
double ChiSquareSurvival(const double* row, double x) {
  return ChiSquareUpperTail(x, row[0]);
}
double GammaSurvival(const double* row, double x) {
  if (x <= 0.0) return 1.0;
  return ChiSquareUpperTail(2.0 * row[1] * x, 2.0 * row[0]);
}
double BernoulliSurvival(const double* row, double x) {
  if (x < 0.0) return 1.0;
  if (x < 1.0) return row[0];
  return 0.0;
}
double BinomialSurvival(const double* row, double x) {
  if (x < 0.0) return 1.0;
  const double k = std::trunc(x);
  if (k >= row[1]) return 0.0;
  // Pr(X > k) = I_p(k + 1, n - k)
  double lower;
  double upper;
  if (!BetaTails(ComplementPoint(row[0]), row[1] - k, k + 1.0, &lower, &upper)) {
    return kUndefinedResult;
  }
  return upper;
}
double FSurvival(const double* row, double x) {
  if (x <= 0.0) return 1.0;
  double lower;
  double upper;
  if (!FTails(x, row[0], row[1], &lower, &upper)) return kUndefinedResult;
  return upper;
}
double LaplaceSurvival(const double* row, double x) {
  if (x <= row[0]) return 1.0 - 0.5 * SafeExp(-row[1] * (row[0] - x));
  return 0.5 * SafeExp(-row[1] * (x - row[0]));
}
double LogisticSurvival(const double* row, double x) {
  const double z = (x - row[0]) / (row[1] * kLogisticScale);
  if (z > 0.0) {
    const double e = SafeExp(-z);
    return e / (1.0 + e);
  }
  if (-z > kExpUpperBound) return 1.0;
  return 1.0 / (1.0 + SafeExp(z));
}
double DiscreteUniformSurvival(const double* row, double x) {
  if (x < row[0]) return 1.0;
  if (x >= row[1]) return 0.0;
  return (row[1] - std::floor(x)) / (row[1] - row[0] + 1.0);
}
double GeometricSurvival(const double* row, double x) {
  if (x < 0.0) return 1.0;
  return SafeExp((std::trunc(x) + 1.0) * std::log1p(-row[0]));
}
double StudentTSurvival(const double* row, double x) {
  return StudentTCdf(-x, row[0]);
}
double ParetoSurvival(const double* row, double x) {
  if (x < 1.0) return 1.0;
  return SafeExp(-row[0] * SafeLog(x));
}
double TriangularSurvival(const double* row, double x) {
  const double low = row[0];
  const double mode = row[1];
  const double high = row[2];
  if (x < low) return 1.0;
  if (x <= mode) {
    if (mode == low) return 1.0;
    return 1.0 - (x - low) / (high - low) * ((x - low) / (mode - low));
  }
  if (x <= high) return (high - x) / (high - mode) * ((high - x) / (high - low));
  return 0.0;
}
double UniformSurvival(const double* row, double x) {
  if (x < row[0]) return 1.0;
  if (x <= row[1]) return (row[1] - x) / (row[1] - row[0]);
  return 0.0;
}
// Pr(X > x) for the trials up to the r-th success: for a whole r, fewer than r successes in the
// trunc(x) trials, Pr(Bin(m, p) <= r - 1) = I_(1-p)(m - r + 1, r); for another r the terms beyond
// x, t_i = t_(i-1) (i - 1)/(i - r) (1 - p), summed upward until they no longer change the sum.
double NegativeBinomialSurvival(const double* row, double x) {
  const double p = row[0];
  const double r = row[1];
  if (x < r) return 1.0;
  const double m = std::trunc(x);
  if (r == std::floor(r)) {
    double lower;
    double upper;
    if (!BetaTails(ComplementPoint(p), m - r + 1.0, r, &lower, &upper)) return kUndefinedResult;
    return lower;
  }
  double term = NegativeBinomialDensity(row, m + 1.0);
  double sum = 0.0;
  for (double i = m + 1.0; i <= m + 1.0 + kCountingSumLimit; i += 1.0) {
    const double before = sum;
    sum += term;
    term *= i / (i + 1.0 - r) * (1.0 - p);
    if (sum == before && i * (1.0 - p) < i + 1.0 - r) return sum < 1.0 ? sum : 1.0;
  }
  return kUndefinedResult;
}

// ---- Quantiles (0 <= p < 1) -------------------------------------------------------------------

// Ours: the elementary quantiles take -ln(1 - p) as -log1p(-p), which keeps a p below 1e-10 its
// digits (1/(1 - p) rounds to 1 below 1.1e-16).
double ExponentialQuantile(const double* row, double p) {
  if (p == 0.0) return 0.0;
  return -row[0] * std::log1p(-p);
}
double SmallestExtremeValueQuantile(const double* row, double p) {
  if (p == 0.0) return kMissingValue;  // ours: no lower end (it had been 0)
  return row[0] + row[1] * SafeLog(-std::log1p(-p));
}
double LognormalQuantile(const double* row, double p) {
  if (p == 0.0) return 0.0;
  return SafeExp(NormalQuantileScaled(p, row[2], row[3]));
}
double NormalQuantileOfFamily(const double* row, double p) {
  if (p == 0.0) return kMissingValue;
  return NormalQuantileScaled(p, row[0], row[1]);
}
double WeibullQuantile(const double* row, double p) {
  if (p == 0.0) return 0.0;
  return row[1] * SafePow(-std::log1p(-p), 1.0 / row[0]);
}
double BetaQuantileOfFamily(const double* row, double p) {
  if (p == 0.0) return kMissingValue;
  return BetaQuantile(p, row[0], row[1]);
}
double ChiSquareQuantileOfFamily(const double* row, double p) {
  if (p == 0.0) return kMissingValue;
  return ChiSquareQuantile(p, row[0]);
}
double GammaQuantile(const double* row, double p) {
  if (p == 0.0) return kMissingValue;
  const double x = ChiSquareQuantile(p, 2.0 * row[0]);
  if (x == kUndefinedResult) return x;
  return x * 0.5 / row[1];
}
double FQuantileOfFamily(const double* row, double p) {
  if (p == 0.0) return kMissingValue;
  return FQuantile(p, row[0], row[1]);
}
double LaplaceQuantile(const double* row, double p) {
  if (p == 0.0) return kMissingValue;
  if (p > 0.5) return row[0] - SafeLog(2.0 * (1.0 - p)) / row[1];
  return row[0] + SafeLog(2.0 * p) / row[1];
}
double LogisticQuantile(const double* row, double p) {
  if (p == 0.0) return kMissingValue;
  return row[0] + SafeLog(p / (1.0 - p)) * row[1] * kLogisticScale;
}
double StudentTQuantileOfFamily(const double* row, double p) {
  if (p == 0.0) return kMissingValue;
  return StudentTQuantile(p, row[0]);
}
double ParetoQuantile(const double* row, double p) {
  if (p == 0.0) return 1.0;  // ours: the lower end of the support (it had been 0)
  return SafeExp(-std::log1p(-p) / row[0]);
}
double TriangularQuantile(const double* row, double p) {
  const double low = row[0];
  const double mode = row[1];
  const double high = row[2];
  if (p <= 0.0) return low;
  // ours: the square roots of the factors apart, so that wide rows do not overflow
  if (p <= (mode - low) / (high - low)) {
    return low + SafeSqrt(mode - low) * SafeSqrt(p * (high - low));
  }
  return high - SafeSqrt(high - mode) * SafeSqrt((high - low) * (1.0 - p));
}
double UniformQuantile(const double* row, double p) {
  if (p <= 0.0) return row[0];
  return row[0] + p * (row[1] - row[0]);
}

// The counting families' quantile is the smallest whole k = 0, 1, 2, ... with
// p <= FamilyCdf(k), a search upward with no end of its own: where the distribution function
// stops short of p in double precision it would never end. Ours gives the same k at a cost
// independent of k's size where the distribution function is a closed form (from a guess near
// k), and in one pass over running partial sums where it is a sum (the same values as
// FamilyCdf at 0, 1, 2, ...); a p that the function does not reach returns kMissingValue, the
// families' value for p = 1, once the sum has stopped changing past its largest term or after
// kCountingSumLimit steps.
using RowCdf = double (*)(const double* row, double x);
double SearchFromGuess(RowCdf cdf, const double* row, double p, double start, double guess) {
  double k = std::floor(guess) - 1.0;
  if (!(k >= start)) k = start;
  // Steps of 1 must change k: stay where every whole number is a double.
  if (!(std::fabs(k) <= kLargestWholeDouble - 2.0 * kCountingSumLimit)) return kMissingValue;
  for (const double end = k - kCountingSumLimit; k > start && k > end && p <= cdf(row, k - 1.0);) {
    k -= 1.0;
  }
  for (const double end = k + kCountingSumLimit; k <= end; k += 1.0) {
    if (p <= cdf(row, k)) return k;
  }
  return kMissingValue;
}

// The smallest whole k >= low with p <= Pr(X <= k), found on the tail p lies in (ours): below
// 1/2 on the distribution function, above it on Pr(X > k) <= 1 - p, each formed directly, so
// that a p near 1 is not compared with a sum near 1 that carries the rounding of every term
// (the Poisson quantile at 1 - 1e-10, lambda = 1e7, had been 2,603 counts low). Steps that double
// from the guess bracket k, and bisection of the bracket finds it. kUndefinedResult where a tail
// refuses; kMissingValue where k is beyond the whole doubles.
double SearchCount(RowCdf cdf, RowCdf survival, const double* row, double p, double low,
                   double guess) {
  const bool upperTail = p > 0.5;
  const double q = 1.0 - p;
  bool failed = false;
  auto reaches = [&](double k) {
    const double v = upperTail ? survival(row, k) : cdf(row, k);
    if (v == kUndefinedResult) failed = true;
    return upperTail ? v <= q : v >= p;
  };
  double k = std::floor(guess);
  if (!(k >= low)) k = low;
  if (!(k <= kLargestWholeDouble)) return kMissingValue;
  double below;  // the largest k known not to reach p, or low - 1
  double above;  // the smallest k known to reach it
  if (reaches(k)) {
    above = k;
    double step = 1.0;
    for (;;) {
      const double next = std::fmax(above - step, low - 1.0);
      if (next < low || !reaches(next)) {
        below = next;
        break;
      }
      above = next;
      step *= 2.0;
    }
  } else {
    below = k;
    double step = 1.0;
    for (;;) {
      const double next = below + step;
      if (!(next <= kLargestWholeDouble) || failed)
        return failed ? kUndefinedResult : kMissingValue;
      if (reaches(next)) {
        above = next;
        break;
      }
      below = next;
      step *= 2.0;
    }
  }
  while (above - below > 1.0) {
    const double middle = std::floor(below + (above - below) / 2.0);
    if (reaches(middle)) {
      above = middle;
    } else {
      below = middle;
    }
  }
  return failed ? kUndefinedResult : above;
}

// True where a running sum of `terms` terms up to p might be off by more than a tenth of p's
// distance from 1 (each term carrying a rounding of the order of 1e-16 of the sum).
bool RunningSumTooCoarse(double terms, double p) {
  return p > 0.5 && terms * 1e-15 > 0.1 * (1.0 - p);
}

double PoissonQuantile(const double* row, double p) {
  if (p == 0.0) return kMissingValue;
  const double lambda = row[0];
  const double spread = SafeSqrt(lambda);
  if (lambda > kPoissonSumMost || RunningSumTooCoarse(lambda + 10.0 * spread + 20.0, p)) {
    // ours: a search on the tails for large means (the running sum had been refused beyond
    // kCountingSumLimit) and for p near 1; the guess is Cornish and Fisher's
    const double z = NormalQuantile(p);
    return SearchCount(PoissonCdf, PoissonSurvival, row, p, 0.0,
                       lambda + z * spread + (z * z - 1.0) / 6.0);
  }
  // Running partial sums: the same values as PoissonCdf at 0, 1, 2, ... without recomputing them.
  double term = 1.0;
  double total = 1.0;
  double scale = 0.0;
  double previous = -1.0;
  double previousScale = 0.0;
  for (double k = 0.0; k <= lambda + kCountingSumLimit; k += 1.0) {
    if (k > 0.0) {
      term *= lambda / k;
      total += term;
      if (term > 1.0e250) {
        scale += SafeLog(term);
        total /= term;
        term = 1.0;
      }
    }
    const double value = SafeExp(-lambda + scale + SafeLog(total));
    if (p <= value) return k;
    if (k > lambda && total == previous && scale == previousScale) return kMissingValue;
    previous = total;
    previousScale = scale;
  }
  return kMissingValue;
}
double BernoulliQuantile(const double* row, double p) {
  if (p == 0.0) return kMissingValue;
  return p <= 1.0 - row[0] ? 0.0 : 1.0;
}
// Ours: above p = 1/2 the count is found from the upper tail, P(X > k) <= 1 - p, summed from the
// terms beyond the mode downward; the lower sum near 1 carries the terms' rounding and could stay
// below p (it had returned n + 1 for p = 1e-9, n = 1e6 at 1 - 1e-10: 3). The result is at most n.
double BinomialQuantile(const double* row, double p) {
  if (p == 0.0) return kMissingValue;
  const double n = row[1];
  if (p <= 0.5) {
    double sum = 0.0;
    for (double k = 0.0; k <= n; k += 1.0) {
      sum += BinomialTerm(row, k);
      if (p <= sum) return k;
    }
    return n;
  }
  const double q = 1.0 - p;
  const double mode = std::fmin(n, std::floor((n + 1.0) * row[0]));
  // The end of the upper terms: past the mode they fall; below the sum's last bit they end it.
  double end = mode;
  double upper = 0.0;
  while (end < n) {
    const double t = BinomialTerm(row, end + 1.0);
    if (t <= 1e-17 * upper || t == 0.0) break;
    upper += t;
    end += 1.0;
  }
  double tail = 0.0;  // P(X > k) for the k below
  for (double k = end; k > 0.0; k -= 1.0) {
    const double t = BinomialTerm(row, k);
    if (tail + t > q) return k;
    tail += t;
  }
  return 0.0;
}
double DiscreteUniformQuantile(const double* row, double p) {
  if (p == 0.0) return kMissingValue;
  // ours: the search starts at the lowest value when that is below 0 (from 0 it could not
  // return the values below 0)
  const double start = row[0] < 0.0 ? std::floor(row[0]) : 0.0;
  return SearchFromGuess(DiscreteUniformCdf, row, p, start,
                         row[0] - 1.0 + p * (row[1] - row[0] + 1.0));
}
double GeometricQuantile(const double* row, double p) {
  if (p == 0.0) return kMissingValue;
  const double guess = std::log1p(-p) / std::log1p(-row[0]) - 1.0;
  return SearchFromGuess(GeometricCdf, row, p, 0.0, guess);
}
double NegativeBinomialQuantile(const double* row, double p) {
  if (p == 0.0) return kMissingValue;
  const double r = row[1];
  const double mean = r / row[0];
  const double spread = SafeSqrt(r * (1.0 - row[0])) / row[0];
  if (r == std::floor(r) &&
      (mean - r > kPoissonSumMost || RunningSumTooCoarse(mean - r + 10.0 * spread + 20.0, p))) {
    // ours: for many trials or near 1 a search on the tails (incomplete beta for whole r), as
    // for the Poisson family
    return SearchCount(NegativeBinomialCdf, NegativeBinomialSurvival, row, p, r,
                       mean + NormalQuantile(p) * spread);
  }
  // Below r the distribution function is 0; at r (when r is whole) it is the density there.
  double k = std::ceil(r);
  if (k == r) {
    if (p <= NegativeBinomialDensity(row, k)) return k;
    k += 1.0;
  }
  // Above r: the running sum of NegativeBinomialCdf, to the first i that reaches p.
  double reached;
  const double sum = NegativeBinomialSum(row, k + kCountingSumLimit, p, &reached);
  if (sum == kUndefinedResult) return sum;
  if (p <= sum) return reached > k ? reached : k;
  return kMissingValue;  // out of reach
}

// ---- Display ranges ---------------------------------------------------------------------------

void ExponentialRange(const double* row, double* upper, double* lower) {
  *lower = 0.0;
  *upper = row[0] * kExponentialRangeFactor;
}
void SmallestExtremeValueRange(const double* row, double* upper, double* lower) {
  *lower = row[0] + kRangeLowerFactor * row[1];
  *upper = row[0] + 2.0 * row[1];
}
void LognormalRange(const double* row, double* upper, double* lower) {
  *lower = std::fmax(0.0, row[0] - kRangeDeviations * row[1]);
  *upper = row[0] + kRangeDeviations * row[1];
}
void LocationScaleRange(const double* row, double* upper, double* lower) {
  *lower = row[0] - kRangeDeviations * row[1];
  *upper = row[0] + kRangeDeviations * row[1];
}
void WeibullRange(const double* row, double* upper, double* lower) {
  const double k = row[0];
  const double eta = row[1];
  const double g1 = Gamma(1.0 + 1.0 / k);
  const double g2 = Gamma(1.0 + 2.0 / k);
  const double mean = eta * g1;
  const double sd = eta * SafeSqrt(g2 - g1 * g1);
  *lower = std::fmax(0.0, mean - kRangeDeviations * sd);
  *upper = mean + kRangeDeviations * sd;
  // ours: for a small shape the moments leave the doubles (Gamma(201) for k = 0.01, which had
  // given a zero width); the range is then [0, the 0.999 quantile]
  if (g1 == kUndefinedResult || g2 == kUndefinedResult || !(*upper > *lower) ||
      !(*upper <= 1.7976931348623157e308)) {
    *lower = 0.0;
    *upper = eta * SafePow(-std::log1p(-0.999), 1.0 / k);
  }
}
void PoissonRange(const double* row, double* upper, double* lower) {
  *lower = 0.0;
  *upper = std::ceil(row[0] + kRangeDeviations * SafeSqrt(row[0]));
}
void UnitRange(const double*, double* upper, double* lower) {
  *lower = 0.0;
  *upper = 1.0;
}
void ChiSquareRange(const double* row, double* upper, double* lower) {
  *lower = 0.01;
  *upper = row[0] + kRangeDeviations * SafeSqrt(2.0 * row[0]);
}
void ErlangRange(const double* row, double* upper, double* lower) {
  const double k = row[0];
  const double r = row[1];
  *lower = std::fmax(0.0, (k + kRangeLowerFactor * SafeSqrt(k)) / r);
  *upper = (k + kRangeDeviations * SafeSqrt(k)) / r;
}
void BinomialRange(const double* row, double* upper, double* lower) {
  *lower = 0.0;
  *upper = row[1];
}
void FRange(const double*, double* upper, double* lower) {
  *lower = 0.0;
  *upper = 5.0;
}
void GammaRange(const double* row, double* upper, double* lower) {
  const double mean = row[0] / row[1];
  const double sd = SafeSqrt(mean / row[1]);
  *lower = std::fmax(0.0, mean - kRangeDeviations * sd);
  *upper = mean + kRangeDeviations * sd;
}
void LaplaceRange(const double* row, double* upper, double* lower) {
  *lower = row[0] - kRangeDeviations / row[1];
  *upper = row[0] + kRangeDeviations / row[1];
}
void EndsRange(const double* row, double* upper, double* lower) {
  *lower = row[0];
  *upper = row[1];
}
void GeometricRange(const double* row, double* upper, double* lower) {
  *lower = 0.0;
  // ours: log1p keeps a tiny p's ln(1 - p) from 0 (an upper end of -infinity)
  *upper = std::ceil(kGeometricRangeLog / std::log1p(-row[0]));
}
void StudentTRange(const double* row, double* upper, double* lower) {
  const double nu = row[0];
  double f = SafeSqrt(nu / std::fmax(1.0, nu - 2.0));
  if (!(f >= 1.0)) f = 1.0;
  *lower = -kRangeDeviations * f;
  *upper = kRangeDeviations * f;
}
void ParetoRange(const double*, double* upper, double* lower) {
  *lower = 1.0;
  *upper = 4.0;
}
void TriangularRange(const double* row, double* upper, double* lower) {
  *lower = row[0];
  *upper = row[2];
}
void NegativeBinomialRange(const double* row, double* upper, double* lower) {
  const double p = row[0];
  const double r = row[1];
  *lower = r;
  *upper = std::ceil(r / p + kRangeDeviations * SafeSqrt(r * (1.0 - p) / (p * p)));
}

// ---- Quantile at p >= 1 of the bounded families -----------------------------------------------

double One(const double*) {
  return 1.0;
}
double Second(const double* row) {
  return row[1];
}
double Third(const double* row) {
  return row[2];
}
double First(const double* row) {
  return row[0];
}

// ---- The table --------------------------------------------------------------------------------

using RowCheck = bool (*)(const double* row);
using RowPrepare = void (*)(double* row);
using RowFunction = double (*)(const double* row, double x);
using RowEnd = double (*)(const double* row);
using RowRange = void (*)(const double* row, double* upper, double* lower);

struct FamilyDescriptor {
  DistributionFamily code;
  const char* name;
  int parameterCount;    // leading entries the caller fills
  RowCheck admissible;   // ours: the row describes a member of the family
  RowPrepare prepare;    // fills the derived entries, or nullptr
  RowFunction density;   // density, or probability of a value
  RowFunction cdf;       // distribution function
  RowFunction survival;  // Pr(X > x), formed directly (ours)
  RowFunction quantile;  // quantile for 0 <= p < 1 (p = 0 of either sign comes as +0)
  RowEnd quantileAtOne;  // quantile for p >= 1, or nullptr for kMissingValue
  RowEnd quantileBelow;  // quantile for p < 0, or nullptr for kUndefinedResult (ours)
  RowRange range;        // display range
};

constexpr FamilyDescriptor kFamilies[kFamilyCount] = {
    {kFamilyExponential, "exponential", 1, PositiveFirst, nullptr, ExponentialDensity,
     ExponentialCdf, ExponentialSurvival, ExponentialQuantile, nullptr, nullptr, ExponentialRange},
    {kFamilySmallestExtremeValue, "smallest extreme value", 2, LocationAndPositiveScale,
     PrepareSmallestExtremeValue, SmallestExtremeValueDensity, SmallestExtremeValueCdf,
     SmallestExtremeValueSurvival, SmallestExtremeValueQuantile, nullptr, nullptr,
     SmallestExtremeValueRange},
    {kFamilyLognormal, "lognormal", 2, LognormalRow, PrepareLognormal, LognormalDensity,
     LognormalCdf, LognormalSurvival, LognormalQuantile, nullptr, nullptr, LognormalRange},
    {kFamilyNormal, "normal", 2, LocationAndPositiveScale, nullptr, NormalDensity,
     NormalCdfOfFamily, NormalSurvival, NormalQuantileOfFamily, nullptr, nullptr,
     LocationScaleRange},
    {kFamilyWeibull, "Weibull", 2, PositiveFirstTwo, nullptr, WeibullDensity, WeibullCdf,
     WeibullSurvival, WeibullQuantile, nullptr, nullptr, WeibullRange},
    {kFamilyPoisson, "Poisson", 1, PositiveFirst, PreparePoisson, PoissonDensity, PoissonCdf,
     PoissonSurvival, PoissonQuantile, nullptr, nullptr, PoissonRange},
    {kFamilyBeta, "beta", 2, PositiveFirstTwo, PrepareBeta, BetaDensity, BetaCdf, BetaSurvival,
     BetaQuantileOfFamily, nullptr, nullptr, UnitRange},
    {kFamilyChiSquare, "chi-square", 1, PositiveFirst, PrepareChiSquare, ChiSquareDensity,
     ChiSquareCdfOfFamily, ChiSquareSurvival, ChiSquareQuantileOfFamily, nullptr, nullptr,
     ChiSquareRange},
    {kFamilyErlang, "Erlang", 2, ErlangRow, PrepareErlang, ErlangDensity, ErlangCdf, GammaSurvival,
     GammaQuantile, nullptr, nullptr, ErlangRange},
    {kFamilyBernoulli, "Bernoulli", 1, BernoulliRow, nullptr, BernoulliDensity, BernoulliCdf,
     BernoulliSurvival, BernoulliQuantile, One, nullptr, UnitRange},
    {kFamilyBinomial, "binomial", 2, BinomialRow, PrepareBinomial, BinomialDensity, BinomialCdf,
     BinomialSurvival, BinomialQuantile, Second, nullptr, BinomialRange},
    {kFamilyF, "F", 2, PositiveFirstTwo, PrepareF, FDensityOfFamily, FCdfOfFamily, FSurvival,
     FQuantileOfFamily, nullptr, nullptr, FRange},
    {kFamilyGamma, "gamma", 2, PositiveFirstTwo, PrepareGamma, GammaDensity, GammaCdf,
     GammaSurvival, GammaQuantile, nullptr, nullptr, GammaRange},
    {kFamilyLaplace, "Laplace", 2, LocationAndPositiveScale, nullptr, LaplaceDensity, LaplaceCdf,
     LaplaceSurvival, LaplaceQuantile, nullptr, nullptr, LaplaceRange},
    {kFamilyLogistic, "logistic", 2, LocationAndPositiveScale, nullptr, LogisticDensity,
     LogisticCdf, LogisticSurvival, LogisticQuantile, nullptr, nullptr, LocationScaleRange},
    {kFamilyDiscreteUniform, "discrete uniform", 2, DiscreteUniformRow, nullptr,
     DiscreteUniformDensity, DiscreteUniformCdf, DiscreteUniformSurvival, DiscreteUniformQuantile,
     Second, nullptr, EndsRange},
    {kFamilyGeometric, "geometric", 1, GeometricRow, nullptr, GeometricDensity, GeometricCdf,
     GeometricSurvival, GeometricQuantile, nullptr, nullptr, GeometricRange},
    {kFamilyStudentT, "Student t", 1, PositiveFirst, PrepareStudentT, StudentTDensity,
     StudentTCdfOfFamily, StudentTSurvival, StudentTQuantileOfFamily, nullptr, nullptr,
     StudentTRange},
    {kFamilyPareto, "Pareto", 1, PositiveFirst, nullptr, ParetoDensity, ParetoCdf, ParetoSurvival,
     ParetoQuantile, nullptr, nullptr, ParetoRange},
    {kFamilyTriangular, "triangular", 3, TriangularRow, nullptr, TriangularDensity, TriangularCdf,
     TriangularSurvival, TriangularQuantile, Third, First, TriangularRange},
    {kFamilyUniform, "continuous uniform", 2, StrictlyOrderedPair, nullptr, UniformDensity,
     UniformCdf, UniformSurvival, UniformQuantile, Second, First, EndsRange},
    {kFamilyNegativeBinomial, "negative binomial", 2, NegativeBinomialRow, PrepareNegativeBinomial,
     NegativeBinomialDensity, NegativeBinomialCdf, NegativeBinomialSurvival,
     NegativeBinomialQuantile, nullptr, nullptr, NegativeBinomialRange},
};

const FamilyDescriptor* Find(DistributionFamily family) {
  if (family < 0 || family >= kFamilyCount) return nullptr;
  return &kFamilies[family];
}

// The descriptor of `family` if `row` is admissible for it and the argument is a number, else
// nullptr after a report under `routine` (ours).
const FamilyDescriptor* Usable(DistributionFamily family, const double* row, double argument,
                               const char* routine) {
  const FamilyDescriptor* descriptor = Find(family);
  if (descriptor == nullptr || !descriptor->admissible(row) || IsNan(argument)) {
    MathDomainError(routine);
    return nullptr;
  }
  return descriptor;
}

double CdfByQuadrature(DistributionFamily family, const double* row, double x) {
  const FamilyDescriptor& descriptor = kFamilies[family];
  return GaussLegendreFromZero(x, [&descriptor, row](double t) {
    const double g = descriptor.density(row, t);
    // ours: kMissingValue, the other marker outside a support, counts as 0 too (it had been
    // integrated as -32768)
    return g == kUndefinedResult || g == kMissingValue ? 0.0 : g;
  });
}

}  // namespace

const char* FamilyName(DistributionFamily family) {
  const FamilyDescriptor* descriptor = Find(family);
  return descriptor != nullptr ? descriptor->name : "";
}

int FamilyParameterCount(DistributionFamily family) {
  const FamilyDescriptor* descriptor = Find(family);
  return descriptor != nullptr ? descriptor->parameterCount : 0;
}

bool FamilyRowAdmissible(DistributionFamily family, const double* row) {
  const FamilyDescriptor* descriptor = Find(family);
  return descriptor != nullptr && row != nullptr && descriptor->admissible(row);
}

void PrepareFamilyParameters(DistributionFamily family, double* parameters, int rows) {
  const FamilyDescriptor* descriptor = Find(family);
  if (descriptor == nullptr || descriptor->prepare == nullptr || parameters == nullptr) return;
  for (int i = 0; i < rows; ++i) descriptor->prepare(parameters + i * kFamilyRowLength);
}

double FamilyDensity(DistributionFamily family, int index, const double* parameters, double x) {
  if (parameters == nullptr) return kUndefinedResult;
  const double* row = parameters + index;
  const FamilyDescriptor* descriptor = Usable(family, row, x, "FamilyDensity");
  if (descriptor == nullptr) return kUndefinedResult;  // ours
  return descriptor->density(row, x);
}

double FamilyCdf(DistributionFamily family, int index, const double* parameters, double x) {
  if (parameters == nullptr) return kUndefinedResult;
  const double* row = parameters + index;
  const FamilyDescriptor* descriptor = Usable(family, row, x, "FamilyCdf");
  if (descriptor == nullptr) return kUndefinedResult;  // ours
  const double value = descriptor->cdf(row, x);
  // ours: a sum past its bound of terms gives the marker; it is reported here
  if (value == kUndefinedResult) MathDomainError("FamilyCdf");
  return value;
}

double FamilyQuantile(DistributionFamily family, int index, const double* parameters, double p) {
  if (parameters == nullptr) return kUndefinedResult;
  const double* row = parameters + index;
  const FamilyDescriptor* descriptor = Usable(family, row, p, "FamilyQuantile");
  if (descriptor == nullptr) return kUndefinedResult;  // ours
  if (p >= 1.0) {
    return descriptor->quantileAtOne != nullptr ? descriptor->quantileAtOne(row) : kMissingValue;
  }
  if (p < 0.0) {
    return descriptor->quantileBelow != nullptr ? descriptor->quantileBelow(row)
                                                : kUndefinedResult;  // ours
  }
  const double value = descriptor->quantile(row, p + 0.0);           // + 0.0 turns -0.0 into +0.0
  if (value == kUndefinedResult) MathDomainError("FamilyQuantile");  // ours, as above
  return value;
}

double FamilySurvival(DistributionFamily family, int index, const double* parameters, double x) {
  if (parameters == nullptr) return kUndefinedResult;
  const double* row = parameters + index;
  const FamilyDescriptor* descriptor = Usable(family, row, x, "FamilySurvival");
  if (descriptor == nullptr) return kUndefinedResult;
  const double value = descriptor->survival(row, x);
  if (value == kUndefinedResult) MathDomainError("FamilySurvival");
  return value;
}

int FamilyRange(DistributionFamily family, int index, const double* parameters, double* upper,
                double* lower) {
  const FamilyDescriptor* descriptor = Find(family);
  if (descriptor == nullptr || parameters == nullptr || upper == nullptr || lower == nullptr) {
    return 1;
  }
  const double* row = parameters + index;
  // ours: a row that describes no member has no range (it had given NaN or an upper end below
  // the lower one); it is reported and both ends are the marker
  if (!descriptor->admissible(row)) {
    MathDomainError("FamilyRange");
    *upper = kUndefinedResult;
    *lower = kUndefinedResult;
    return 1;
  }
  descriptor->range(row, upper, lower);
  // ours: where the moments of the formulas leave the doubles, the range from the 0.1% to the
  // 99.9% quantile (or the support's ends where they are finite)
  if (!(std::fabs(*lower) < HUGE_VAL && std::fabs(*upper) < HUGE_VAL && *lower < *upper)) {
    const double low = descriptor->quantile(row, kFallbackRangeLow);
    const double high = descriptor->quantile(row, kFallbackRangeHigh);
    if (std::fabs(low) < HUGE_VAL && std::fabs(high) < HUGE_VAL && low < high &&
        low != kUndefinedResult && low != kMissingValue && high != kMissingValue) {
      *lower = low;
      *upper = high;
    } else {
      MathDomainError("FamilyRange");
      *upper = kUndefinedResult;
      *lower = kUndefinedResult;
    }
  }
  return 1;
}

double FamilyCdfByQuadrature(DistributionFamily family, int index, const double* parameters,
                             double x) {
  if (parameters == nullptr) return kUndefinedResult;
  const double* row = parameters + index;
  const FamilyDescriptor* descriptor = Usable(family, row, x, "FamilyCdfByQuadrature");
  if (descriptor == nullptr) return kUndefinedResult;  // ours
  return CdfByQuadrature(family, row, x);
}
