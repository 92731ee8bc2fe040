// The moment estimator of component i is (MS_i - D_i) / K[i][i], where D_i is the combination of
// the inner mean squares whose expectation is source i's without its own component: the
// denominator of source i's F test (source_tests.h), so the coefficients come from there. The
// innermost source estimates its own component, MS / K, alone.
//
// With alpha = (1 - level) / 2 in each tail, chi2_lo(n) and chi2_up(n) the chi-square points with
// alpha below and above, and F_lo(n1, n2), F_up(n1, n2) those of F:
//   exact: n d MS / chi2_up(n) .. n d MS / chi2_lo(n).
//   Graybill and Wang (1980), est = sum c_q S_q with every c_q > 0:
//     est - sqrt(sum G_q^2 c_q^2 S_q^2) .. est + sqrt(sum H_q^2 c_q^2 S_q^2),
//     G_q = 1 - n_q / chi2_up(n_q), H_q = n_q / chi2_lo(n_q) - 1.
//   Ting, Burdick, Graybill, Jeyaratnam and Lu (1990), est = c1 S1 - c2 S2, c1, c2 > 0:
//     est - sqrt(VL) .. est + sqrt(VU),
//     VL = G1^2 c1^2 S1^2 + H2^2 c2^2 S2^2 + G12 c1 c2 S1 S2,
//     VU = H1^2 c1^2 S1^2 + G2^2 c2^2 S2^2 + H12 c1 c2 S1 S2,
//     G12 = ((F_up - 1)^2 - G1^2 F_up^2 - H2^2) / F_up,      F_up = F_up(n1, n2),
//     H12 = ((1 - F_lo)^2 - H1^2 F_lo^2 - G2^2) / F_lo,      F_lo = F_lo(n1, n2).
//   Satterthwaite (1946): df = est^2 / sum (c_q S_q)^2 / n_q, df est / chi2_up(df) ..
//     df est / chi2_lo(df), for est > 0.
// (Burdick and Graybill, Confidence Intervals on Variance Components, Dekker, 1992, chapters 2
// and 3; Milliken and Johnson, Analysis of Messy Data, vol. 1, 2nd ed., 2009, section 20.2.)
#include "modules/nested/component_intervals.h"

#include <cmath>

#include "modules/nested/source_tests.h"
#include "stats/chi_square.h"
#include "stats/f_distribution.h"
#include "stats/markers.h"

namespace {

// The relative size, against the sum of its terms' magnitudes, below which a combination's value
// is rounding error.
constexpr double kRoundingOfZero = 1.0e-12;

// One term c * S of a combination, with the degrees of freedom of S.
struct Term {
  double c = 0.0;
  double ms = 0.0;
  double df = 0.0;
};

// The chi-square and F points of one tail probability alpha.
struct Tails {
  double alpha = 0.0;
  // False when a point could not be computed (reported through MathDomainError).
  bool ok = true;

  double ChiLower(double n) { return Checked(ChiSquareQuantile(alpha, n)); }
  double ChiUpper(double n) { return Checked(ChiSquareUpperQuantile(alpha, n)); }
  double FLower(double a, double b) { return Checked(FQuantile(alpha, a, b)); }
  // The upper point of F(a, b) as the reciprocal of the lower point of F(b, a), which keeps a
  // tail below the spacing of doubles at 1 exact.
  double FUpper(double a, double b) {
    const double lower = Checked(FQuantile(alpha, b, a));
    return lower > 0.0 ? 1.0 / lower : Checked(kUndefinedResult);
  }

  double Checked(double value) {
    if (value == kUndefinedResult || !std::isfinite(value)) ok = false;
    return value;
  }
};

// Limits below 0 are set to 0.
void SetLimits(double lower, double upper, ComponentInterval& interval) {
  interval.lowerTruncated = lower < 0.0;
  interval.upperTruncated = upper < 0.0;
  interval.lower = interval.lowerTruncated ? 0.0 : lower;
  interval.upper = interval.upperTruncated ? 0.0 : upper;
}

void ExactInterval(const Term& t, Tails& tails, ComponentInterval& interval) {
  interval.method = IntervalMethod::kExactChiSquare;
  interval.df = t.df;
  const double ss = t.df * t.c * t.ms;
  SetLimits(ss / tails.ChiUpper(t.df), ss / tails.ChiLower(t.df), interval);
}

void GraybillWangInterval(const std::vector<Term>& terms, Tails& tails,
                          ComponentInterval& interval) {
  interval.method = IntervalMethod::kModifiedLargeSample;
  double vl = 0.0;
  double vu = 0.0;
  for (const Term& t : terms) {
    const double g = 1.0 - t.df / tails.ChiUpper(t.df);
    const double h = t.df / tails.ChiLower(t.df) - 1.0;
    const double part = t.c * t.ms;
    vl += g * g * part * part;
    vu += h * h * part * part;
  }
  SetLimits(interval.estimate - std::sqrt(vl), interval.estimate + std::sqrt(vu), interval);
}

void TingInterval(const Term& positive, const Term& negative, Tails& tails,
                  ComponentInterval& interval) {
  interval.method = IntervalMethod::kModifiedLargeSample;
  const double n1 = positive.df;
  const double n2 = negative.df;
  const double g1 = 1.0 - n1 / tails.ChiUpper(n1);
  const double h1 = n1 / tails.ChiLower(n1) - 1.0;
  const double g2 = 1.0 - n2 / tails.ChiUpper(n2);
  const double h2 = n2 / tails.ChiLower(n2) - 1.0;
  const double fUp = tails.FUpper(n1, n2);
  const double fLo = tails.FLower(n1, n2);
  const double g12 = ((fUp - 1.0) * (fUp - 1.0) - g1 * g1 * fUp * fUp - h2 * h2) / fUp;
  const double h12 = ((1.0 - fLo) * (1.0 - fLo) - h1 * h1 * fLo * fLo - g2 * g2) / fLo;
  const double a = positive.c * positive.ms;
  const double b = -negative.c * negative.ms;  // c2 S2 with c2 > 0
  const double vl = g1 * g1 * a * a + h2 * h2 * b * b + g12 * a * b;
  const double vu = h1 * h1 * a * a + g2 * g2 * b * b + h12 * a * b;
  // Both are sums of squares in the published derivation; rounding alone could take one below 0.
  SetLimits(interval.estimate - std::sqrt(std::fmax(vl, 0.0)),
            interval.estimate + std::sqrt(std::fmax(vu, 0.0)), interval);
}

void SatterthwaiteInterval(const std::vector<Term>& terms, Tails& tails,
                           ComponentInterval& interval) {
  interval.method = IntervalMethod::kSatterthwaite;
  // An estimate within rounding of 0 is 0: its chi-square would rest on the rounding alone.
  double scale = 0.0;
  for (const Term& t : terms) scale += std::fabs(t.c * t.ms);
  if (!(interval.estimate > kRoundingOfZero * scale)) {
    interval.gap = IntervalGap::kEstimateNotPositive;
    return;
  }
  double spread = 0.0;
  for (const Term& t : terms) spread += (t.c * t.ms) * (t.c * t.ms) / t.df;
  const double df = interval.estimate * interval.estimate / spread;
  interval.df = df;
  const double ss = df * interval.estimate;
  const double lowerChi = tails.ChiLower(df);
  const double upperChi = tails.ChiUpper(df);
  // At a fraction of a degree of freedom the lower point can underflow to 0.
  if (!(lowerChi > 0.0) || !std::isfinite(ss / lowerChi)) {
    interval.gap = IntervalGap::kTooFewDegreesOfFreedom;
    return;
  }
  SetLimits(ss / upperChi, ss / lowerChi, interval);
}

// The estimate sum c_k MS_k over the sources with degrees of freedom, and its terms by sign.
double Combination(const double* meanSquares, const double* sourceDf, int S,
                   const std::vector<double>& coefficients, std::vector<Term>& positive,
                   std::vector<Term>& negative) {
  double estimate = 0.0;
  for (int k = 0; k < S; ++k) {
    const double c = coefficients[k];
    if (c == 0.0 || sourceDf[k] <= 0) continue;
    estimate += c * meanSquares[k];
    (c > 0.0 ? positive : negative).push_back({c, meanSquares[k], sourceDf[k]});
  }
  return estimate;
}

// The interval of a component whose estimator's coefficients are set, at the tail alpha.
void FormInterval(const std::vector<Term>& positive, const std::vector<Term>& negative,
                  double alpha, ComponentInterval& interval) {
  Tails tails;
  tails.alpha = alpha;
  if (negative.empty() && positive.size() == 1) {
    ExactInterval(positive[0], tails, interval);
  } else if (negative.empty() && !positive.empty()) {
    GraybillWangInterval(positive, tails, interval);
  } else if (negative.size() == 1 && positive.size() == 1) {
    TingInterval(positive[0], negative[0], tails, interval);
  } else {
    std::vector<Term> all = positive;
    all.insert(all.end(), negative.begin(), negative.end());
    SatterthwaiteInterval(all, tails, interval);
  }
  // Integral degrees of freedom and a tail within (0, 1/2) stay inside every routine's domain; a
  // point the routines could not form leaves no interval rather than an invented one.
  if (!tails.ok && interval.gap == IntervalGap::kNone) {
    interval.gap = IntervalGap::kTooFewDegreesOfFreedom;
  }
}

}  // namespace

std::vector<ComponentInterval> ComputeComponentIntervals(const double* meanSquares,
                                                         const double* sourceDf, const double* ems,
                                                         int sourceCount, double level) {
  const int S = sourceCount;
  std::vector<ComponentInterval> intervals;
  if (S <= 0) return intervals;
  auto k = [ems, S](int row, int component) { return ems[row * S + (S - 1 - component)]; };
  const bool levelOk = level > 0.0 && level < 1.0;
  // Every source but the innermost: the F tests' denominators.
  const std::vector<SourceTest> tests = ComputeSourceTests(meanSquares, sourceDf, ems, S, S - 1);
  for (int i = 0; i < S; ++i) {
    ComponentInterval interval;
    interval.source = i;
    interval.level = level;
    interval.coefficients.assign(static_cast<std::size_t>(S), 0.0);
    const double own = k(i, i);
    if (sourceDf[i] <= 0) {
      interval.gap = IntervalGap::kNoDegreesOfFreedom;
    } else if (!(own > 0.0)) {
      interval.gap = IntervalGap::kNoMatchingCombination;
    } else if (i == S - 1) {
      interval.coefficients[i] = 1.0 / own;
    } else {
      const SourceTest& test = tests[i];
      if (test.gap == SourceTestGap::kNoMatchingCombination) {
        interval.gap = IntervalGap::kNoMatchingCombination;
      } else {
        // The denominator's coefficients exist whether or not the test itself does.
        interval.coefficients[i] = 1.0 / own;
        for (int m = i + 1; m < S; ++m) interval.coefficients[m] = -test.coefficients[m] / own;
      }
    }
    if (interval.gap == IntervalGap::kNone) {
      std::vector<Term> positive;
      std::vector<Term> negative;
      interval.estimate =
          Combination(meanSquares, sourceDf, S, interval.coefficients, positive, negative);
      if (levelOk) {
        FormInterval(positive, negative, (1.0 - level) / 2.0, interval);
      } else {
        interval.gap = IntervalGap::kLevelOutOfRange;
      }
    }
    // A component without an interval has no method and no limits.
    if (interval.gap != IntervalGap::kNone) {
      interval.method = IntervalMethod::kNone;
      interval.lower = interval.upper = 0.0;
      interval.lowerTruncated = interval.upperTruncated = false;
    }
    intervals.push_back(interval);
  }
  return intervals;
}

std::vector<ComponentInterval> ComputeComponentIntervals(const double* meanSquares,
                                                         const std::int32_t* sourceDf,
                                                         const double* ems, int sourceCount,
                                                         double level) {
  const std::vector<double> df(sourceDf, sourceDf + (sourceCount > 0 ? sourceCount : 0));
  return ComputeComponentIntervals(meanSquares, df.data(), ems, sourceCount, level);
}

const char* IntervalMethodText(IntervalMethod method) {
  switch (method) {
    case IntervalMethod::kNone:
      return "";
    case IntervalMethod::kExactChiSquare:
      return "exact chi-square";
    case IntervalMethod::kModifiedLargeSample:
      return "modified large-sample";
    case IntervalMethod::kSatterthwaite:
      return "Satterthwaite";
  }
  return "";
}

const char* IntervalGapText(IntervalGap gap) {
  switch (gap) {
    case IntervalGap::kNone:
      return "";
    case IntervalGap::kLevelOutOfRange:
      return "the confidence level is not between 0 and 1";
    case IntervalGap::kNoDegreesOfFreedom:
      return "the source has no degrees of freedom";
    case IntervalGap::kNoMatchingCombination:
      return "no combination of the mean squares estimates the component";
    case IntervalGap::kEstimateNotPositive:
      return "the estimate is not above 0, where Satterthwaite's interval does not exist";
    case IntervalGap::kTooFewDegreesOfFreedom:
      return "too few degrees of freedom for finite limits";
  }
  return "";
}
