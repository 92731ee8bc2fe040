// Helpers of the distribution tests: the worst case of a table of comparisons, and the error
// bounds of the gamma approximations that the routines' accuracy derives from.
#pragma once

#include <cmath>
#include <initializer_list>
#include <ostream>
#include <string>
#include <utility>
#include <vector>

namespace stats_testing {

// Keeps, over many comparisons, the one whose error is largest relative to its bound, with its
// arguments, so that a failing table prints the row that failed worst.
class WorstCase {
 public:
  explicit WorstCase(std::string routine) : routine_(std::move(routine)) {}

  // Records one comparison of `got` against the oracle's `want` with an absolute error bound.
  void Record(std::initializer_list<double> arguments, double got, double want, double bound) {
    const double error = std::fabs(got - want);
    double ratio = error / bound;
    if (!(error <= bound) && !(ratio > 0.0)) ratio = HUGE_VAL;  // a NaN got counts as a failure
    ++count_;
    if (ratio > ratio_ || count_ == 1) {
      ratio_ = ratio;
      arguments_.assign(arguments.begin(), arguments.end());
      got_ = got;
      want_ = want;
      bound_ = bound;
    }
  }
  // Records a comparison with a relative error bound.
  void RecordRelative(std::initializer_list<double> arguments, double got, double want,
                      double relativeBound) {
    Record(arguments, got, want, relativeBound * std::fabs(want));
  }

  // Largest error / bound seen; at most 1 when every row is inside its bound.
  double Ratio() const { return ratio_; }
  long Count() const { return count_; }
  bool Passed() const { return count_ > 0 && ratio_ <= 1.0; }

  friend std::ostream& operator<<(std::ostream& out, const WorstCase& worst) {
    out.precision(17);
    out << worst.routine_ << "(";
    for (std::size_t i = 0; i < worst.arguments_.size(); ++i) {
      out << (i > 0 ? ", " : "") << worst.arguments_[i];
    }
    out << ") = " << worst.got_ << ", oracle " << worst.want_ << ", error "
        << std::fabs(worst.got_ - worst.want_) << " against the bound " << worst.bound_ << " ("
        << worst.count_ << " cases)";
    return out;
  }

 private:
  std::string routine_;
  std::vector<double> arguments_;
  double got_ = 0.0;
  double want_ = 0.0;
  double bound_ = 0.0;
  double ratio_ = 0.0;
  long count_ = 0;
};

// Abramowitz and Stegun 6.1.36: absolute error of the Gamma polynomial on [1, 2].
inline constexpr double kGammaPolynomialError = 3.0e-7;

// Bound on the error of LogGamma(x), x > 0: up to 2 the logarithm of the polynomial (a relative
// error of at most 3e-7 / 0.8856, Gamma's least value on [1, 2]), below 1 less ln x; beyond,
// Stirling's series at y = max(x, 20) - 1 cut after y^-7, whose error is below the first omitted
// term 1/(1188 y^9), plus the rounding of its leading terms (y + 1/2) ln y - y and of the
// logarithm of the shift's product.
inline double LogGammaErrorBound(double x) {
  if (x <= 2.0) return kGammaPolynomialError / 0.8856 + 1e-15 * (1.0 + std::fabs(std::log(x)));
  const double y = std::fmax(x, 20.0) - 1.0;
  return 1.0 / (1188.0 * std::pow(y, 9.0)) + 1e-15 * (1.0 + (y + 0.5) * std::log(y) + y);
}

// Bound on the relative error of Gamma(x) for x that is not a pole: Gamma is exp(LogGamma)
// above 2 and the polynomial, divided by the recurrence's factors, below.
inline double GammaRelativeErrorBound(double x) {
  if (x > 2.0) return LogGammaErrorBound(x) * 1.0000001;
  return kGammaPolynomialError / 0.8856 + 1e-15 * (1.0 + std::fabs(std::floor(x)));
}

}  // namespace stats_testing

namespace stats_testing {

// Bound on the error of IncompleteBeta(x, a, b): the part it computes (I below x = 1/2, 1 - I
// above, after the symmetry) carries the errors of LogGamma at a, a + b' and b' (a and b
// exchanged above 1/2, b' = b - ceil(b - 1)), plus rounding in the series and in the
// recurrence over the ceil(b - 1) increments.
inline double IncompleteBetaErrorBound(double x, double a, double b, double exact) {
  double part = exact;
  if (x > 0.5) {
    std::swap(a, b);
    part = 1.0 - exact;
  }
  const double rounds = b > 1.0 ? std::ceil(b - 1.0) : 0.0;
  const double reduced = b - rounds;
  const double logErrors =
      LogGammaErrorBound(a) + LogGammaErrorBound(a + reduced) + LogGammaErrorBound(reduced);
  return part * (logErrors + 1e-15 * (60.0 + rounds)) * 1.01 + 2.3e-16;
}

}  // namespace stats_testing

namespace stats_testing {

// Rounding of the terms' exponents j ln m - m - ln Gamma(j + 1), each of size up to m ln m: the
// terms, and a sum of them near 1, carry a relative error of a few eps times that.
inline double ChiSquareCdfRounding(double x) {
  const double m = x / 2.0;
  return 7e-16 * m * std::fmax(1.0, std::log(m));
}

// Bound on ChiSquareCdf(x, df)'s error below the Wilson-Hilferty switch: each term
// m^j e^-m / Gamma(j + 1) of its sums (m = x/2) carries the relative error of the Gamma value
// it divides by, so the error is at most the sum of the terms' sizes times those errors; for df
// that is not even, the larger of the lower series' and the upper asymptotic series' sums. Plus
// the truncation of those series and rounding.
inline double ChiSquareCdfErrorBound(double x, double df) {
  const double h = df / 2.0;
  const double m = x / 2.0;
  if (m <= 0.0) return 0.0;
  const double logM = std::log(m);
  auto weighted = [m, logM](double j) {  // |m^j e^-m / Gamma(j + 1)| times Gamma's error
    return std::exp(j * logM - m - std::lgamma(j + 1.0)) * GammaRelativeErrorBound(j + 1.0);
  };
  // Terms further than 15 standard deviations from the largest cannot count.
  const double low = m - 15.0 * std::sqrt(m) - 30.0;
  const double high = m + 15.0 * std::sqrt(m) + 30.0;
  double bound = 0.0;
  if (h == std::floor(h)) {
    for (double j = std::fmax(0.0, std::floor(low)); j <= std::fmin(h - 1.0, high); j += 1.0) {
      bound += weighted(j);
    }
  } else {
    double series = 0.0;
    for (double i = 1.0; h + i - 1.0 <= std::fmax(high, h + 100.0); i += 1.0) {
      if (h + i - 1.0 >= low) series += weighted(h + i - 1.0);
    }
    double asymptotic = 0.0;
    for (double i = 1.0; i <= std::ceil(h + 15.0); i += 1.0) {
      if (h - i <= high && h - i >= std::fmin(low, -20.0)) asymptotic += weighted(h - i);
    }
    bound = std::fmax(series, asymptotic);
  }
  return bound * 1.05 + 1e-13 + ChiSquareCdfRounding(x);
}

// The Wilson-Hilferty approximation's error in the distribution function, about 1.02e-2/df
// (measured from df = 100 to 1e6), plus NormalCdf's 7.5e-8.
inline double WilsonHilfertyCdfBound(double df) {
  return 1.1e-2 / df + 7.5e-8;
}

}  // namespace stats_testing
