#include <cmath>

#include "stats/argument_checks.h"
#include "stats/normal.h"

namespace {

// Cody (1993), ANORM: the rational function in x^2 for |x| <= kCodyCentral ...
constexpr double kCodyA[5] = {2.2352520354606839287, 161.02823106855587881, 1067.6894854603709582,
                              18154.981253343561249, 0.065682337918207449113};
constexpr double kCodyB[4] = {47.20258190468824187, 976.09855173777669322, 10260.932208618978205,
                              45507.789335026729956};
// ... the one in |x| times e^(-x^2/2) up to sqrt(32) ...
constexpr double kCodyC[9] = {
    0.39894151208813466764, 8.8831497943883759412, 93.506656132177855979,
    597.27027639480026226,  2494.5375852903726711, 6848.1904505362823326,
    11602.651437647350124,  9842.7148383839780218, 1.0765576773720192317e-8};
constexpr double kCodyD[8] = {22.266688044328115691, 235.38790178262499861, 1519.377599407554805,
                              6485.558298266760755,  18615.571640885098091, 34900.952721145977266,
                              38912.003286093271411, 19685.429676859990727};
// ... and the one in 1/x^2 beyond.
constexpr double kCodyP[6] = {0.21589853405795699,   0.1274011611602473639,
                              0.022235277870649807,  0.001421619193227893466,
                              2.9112874951168792e-5, 0.02307344176494017303};
constexpr double kCodyQ[5] = {1.28426009614491121, 0.468238212480865118, 0.0659881378689285515,
                              0.00378239633202758244, 7.29751555083966205e-5};
// The ends of the three ranges (THRSH and ROOT32 of ANORM).
constexpr double kCodyCentral = 0.66291;
constexpr double kCodyMiddle = 5.656854249492380195;
// 1/sqrt(2 pi) (SQRPI of ANORM).
constexpr double kInverseSqrtTwoPi = 0.39894228040143267794;
// Beyond this the tail is below the smallest positive double.
constexpr double kTailUnderflow = 38.5;

// e^(-x^2/2) for 0 <= x <= kTailUnderflow with x^2 = hi + lo formed exactly (Dekker's product,
// by Veltkamp's split of x), e^(-hi/2) (1 - lo/2): the square's rounding does not reach the
// exponent (a rounding of x^2/2 at x = 37 alone would be a relative error of 7e-14), at the cost
// of one exponential (ANORM splits x^2 as s^2 + (x - s)(x + s) with s = x rounded to sixteenths,
// and takes two). lo/2 is below an ulp of hi, so the neglected (lo/2)^2/2 is below 1e-28; hi/2 is
// at most 741, inside the range of exp; the result may be subnormal.
double HalfSquareExp(double x) {
  constexpr double kVeltkampSplit = 134217729.0;  // 2^27 + 1
  const double scaled = kVeltkampSplit * x;
  const double high = scaled - (scaled - x);
  const double low = x - high;
  const double square = x * x;
  const double squareError = ((high * high - square) + 2.0 * high * low) + low * low;
  return std::exp(-0.5 * square) * (1.0 - 0.5 * squareError);
}

}  // namespace

// Pr(0 < Z <= x) (negative for x < 0) for |x| <= 0.66291, Cody's central rational function in
// x^2 (his erf(x/sqrt 2)/2), to full relative precision however close x is to 0.
double NormalCentralMass(double x) {
  const double square = x * x;
  double numerator = kCodyA[4] * square;
  double denominator = square;
  for (int i = 0; i < 3; ++i) {
    numerator = (numerator + kCodyA[i]) * square;
    denominator = (denominator + kCodyB[i]) * square;
  }
  return x * (numerator + kCodyA[3]) / (denominator + kCodyB[3]);
}

// Upper tail of the standard normal distribution, Pr(Z > x), to full relative precision.
// Source: Cody, W. J. (1969), Rational Chebyshev approximations for the error function,
// Mathematics of Computation 23, 631-637, in the form of the function ANORM of Cody (1993),
// Algorithm 715: SPECFUN, ACM Transactions on Mathematical Software 19, 22-32, with its
// coefficients: a rational function in x^2 for |x| <= 0.66291, e^(-x^2/2) times one in |x| up
// to sqrt(32), and e^(-x^2/2)/|x| times one in 1/x^2 beyond.
// Changes: only the upper tail is returned (the lower is NormalUpperTail(-x)); exp is called
// directly (not through SafeExp, whose floor at e^-708 would cut the subnormal tail beyond
// x = 37.6), with arguments that HalfSquareExp keeps inside its range.
// Accuracy claimed by Cody: a relative error below 1e-18 in the approximations themselves; in
// doubles the rounding of the arithmetic, a few ulps: relative 1e-15, the bound the accuracy
// test holds NormalUpperTail to over the reference rows.
// Domain: every x; 0 beyond 38.5 (below the smallest positive double), 1 below -38.5; a NaN is
// refused.
double NormalUpperTail(double x) {
  if (IsNan(x)) return RejectArguments("NormalUpperTail");  // ours
  const double y = std::fabs(x);
  if (y <= kCodyCentral) return 0.5 - NormalCentralMass(x);
  double tail;  // Pr(Z > |x|)
  if (y > kTailUnderflow) {
    tail = 0.0;
  } else if (y <= kCodyMiddle) {
    double numerator = kCodyC[8] * y;
    double denominator = y;
    for (int i = 0; i < 7; ++i) {
      numerator = (numerator + kCodyC[i]) * y;
      denominator = (denominator + kCodyD[i]) * y;
    }
    tail = HalfSquareExp(y) * ((numerator + kCodyC[7]) / (denominator + kCodyD[7]));
  } else {
    const double inverse = 1.0 / (y * y);
    double numerator = kCodyP[5] * inverse;
    double denominator = inverse;
    for (int i = 0; i < 4; ++i) {
      numerator = (numerator + kCodyP[i]) * inverse;
      denominator = (denominator + kCodyQ[i]) * inverse;
    }
    const double rational = inverse * (numerator + kCodyP[4]) / (denominator + kCodyQ[4]);
    tail = HalfSquareExp(y) * ((kInverseSqrtTwoPi - rational) / y);
  }
  return x > 0.0 ? tail : 1.0 - tail;
}

// Mills' ratio Pr(Z > x)/phi(x) for x >= 0, from the same approximations without their factor
// e^(-x^2/2): finite and accurate however far out x is (about 1/x there), where the tail
// itself has underflowed. Within the central range it is the tail divided by the density.
double NormalMillsRatio(double x) {
  if (IsNan(x) || x < 0.0) return RejectArguments("NormalMillsRatio");  // ours
  constexpr double kSqrtTwoPi = 2.5066282746310005024;
  if (x <= kCodyCentral) return NormalUpperTail(x) * kSqrtTwoPi * std::exp(0.5 * x * x);
  if (x <= kCodyMiddle) {
    double numerator = kCodyC[8] * x;
    double denominator = x;
    for (int i = 0; i < 7; ++i) {
      numerator = (numerator + kCodyC[i]) * x;
      denominator = (denominator + kCodyD[i]) * x;
    }
    return kSqrtTwoPi * ((numerator + kCodyC[7]) / (denominator + kCodyD[7]));
  }
  if (x > 1e150) return 1.0 / x;  // 1/x^2 is negligible beside 1
  const double inverse = 1.0 / (x * x);
  double numerator = kCodyP[5] * inverse;
  double denominator = inverse;
  for (int i = 0; i < 4; ++i) {
    numerator = (numerator + kCodyP[i]) * inverse;
    denominator = (denominator + kCodyQ[i]) * inverse;
  }
  const double rational = inverse * (numerator + kCodyP[4]) / (denominator + kCodyQ[4]);
  return kSqrtTwoPi * ((kInverseSqrtTwoPi - rational) / x);
}
