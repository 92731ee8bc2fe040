// The sample sizes of the module, its own exact sizes (the counts': from which the exact power
// stays at the goal) and their peers, for users who want to see where the module's published
// methods and the exact answers differ: for the mean, the smallest n whose one-sample
// t test reaches the power by the exact noncentral t distribution (what R's power.t.test
// computes, here with Boost.Math); for the proportion and the Poisson mean, the normal
// approximation formulas n = ((z_a s0 + z_b s1) / d)^2 with s the standard deviation of one
// observation under the stated and the alternative value. Prints one table of 20 designs.
#include <boost/math/distributions/non_central_t.hpp>
#include <boost/math/distributions/normal.hpp>
#include <boost/math/distributions/students_t.hpp>

#include <cmath>
#include <cstdio>

#include "modules/samplesize/sample_size_results.h"

namespace {

namespace bm = boost::math;

// Power of the one-sample t test of n cases against a shift of delta sigma.
double ExactTPower(int n, double delta, double alpha, bool twoSided) {
  const double df = n - 1;
  const double ncp = delta * std::sqrt(static_cast<double>(n));
  const double critical = bm::quantile(bm::students_t(df), 1.0 - (twoSided ? alpha / 2 : alpha));
  bm::non_central_t shifted(df, ncp);
  double power = bm::cdf(bm::complement(shifted, critical));
  if (twoSided) power += bm::cdf(shifted, -critical);
  return power;
}

int ExactTSize(double delta, double alpha, double power, bool twoSided) {
  for (int n = 2; n < 1000000; ++n) {
    if (ExactTPower(n, delta, alpha, twoSided) >= power) return n;
  }
  return -1;
}

int NormalApproximation(double s0, double s1, double d, double alpha, double power, bool twoSided) {
  bm::normal z;
  const double za = bm::quantile(z, 1.0 - (twoSided ? alpha / 2 : alpha));
  const double zb = bm::quantile(z, power);
  const double root = (za * s0 + zb * s1) / d;
  return static_cast<int>(std::ceil(root * root));
}

struct Design {
  std::int32_t kind;
  double value;  // the mean's sd, the proportion or the Poisson mean
  double difference;
  double confidence;
  double power;
  std::int32_t sides;
};

}  // namespace

int main() {
  const Design designs[] = {
      {kKindMean, 1.0, 0.5, 95, 80, kTwoSided},
      {kKindMean, 1.0, 0.5, 95, 90, kTwoSided},
      {kKindMean, 1.0, 0.2, 95, 80, kTwoSided},
      {kKindMean, 1.0, 1.0, 95, 80, kTwoSided},
      {kKindMean, 1.0, 1.5, 95, 90, kTwoSided},
      {kKindMean, 2.0, 1.0, 99, 95, kTwoSided},
      {kKindMean, 1.0, 0.5, 95, 80, kUpperSided},
      {kKindMean, 1.0, 0.3, 90, 80, kUpperSided},
      {kKindMean, 1.0, 2.0, 95, 80, kTwoSided},
      {kKindMean, 1.0, 0.1, 95, 90, kTwoSided},
      {kKindMean, 3.0, 1.0, 95, 99, kLowerSided},
      {kKindMean, 1.0, 0.8, 99, 80, kTwoSided},
      {kKindProportion, 0.5, 0.1, 95, 80, kTwoSided},
      {kKindProportion, 0.2, 0.1, 95, 90, kUpperSided},
      {kKindProportion, 0.1, 0.05, 95, 80, kTwoSided},
      {kKindProportion, 0.8, 0.1, 99, 90, kLowerSided},
      {kKindPoissonMean, 4.0, 1.0, 95, 80, kTwoSided},
      {kKindPoissonMean, 1.0, 0.5, 95, 90, kUpperSided},
      {kKindPoissonMean, 10.0, 2.0, 95, 80, kTwoSided},
      {kKindPoissonMean, 0.5, 0.25, 99, 80, kLowerSided},
  };
  std::printf("%-11s %7s %6s %5s %5s %-5s %8s %8s %8s  %s\n", "kind", "value", "diff", "conf",
              "power", "sides", "module", "exact", "peer", "peer's method");
  for (const Design& d : designs) {
    SampleSizeInputs in;
    in.parameterKind = d.kind;
    in.sizingGoal = kGoalPower;
    in.sidedness = d.sides;
    in.confidencePercent = d.confidence;
    in.powerPercent = d.power;
    in.difference = d.difference;
    const double alpha = 1.0 - d.confidence / 100.0;
    const bool two = d.sides == kTwoSided;
    const double beta = d.power / 100.0;
    int peer = -1;
    const char* method = "";
    const char* kind = "";
    if (d.kind == kKindMean) {
      in.standardDeviation = d.value;
      peer = ExactTSize(d.difference / d.value, alpha, beta, two);
      method = "exact noncentral t";
      kind = "mean";
    } else if (d.kind == kKindProportion) {
      in.proportion = d.value;
      const double p1 = d.sides == kLowerSided ? d.value - d.difference : d.value + d.difference;
      peer = NormalApproximation(std::sqrt(d.value * (1 - d.value)), std::sqrt(p1 * (1 - p1)),
                                 d.difference, alpha, beta, two);
      method = "normal approximation";
      kind = "proportion";
    } else {
      in.poissonMean = d.value;
      const double m1 = d.sides == kLowerSided ? d.value - d.difference : d.value + d.difference;
      peer = NormalApproximation(std::sqrt(d.value), std::sqrt(m1), d.difference, alpha, beta, two);
      method = "normal approximation";
      kind = "poisson";
    }
    const SampleSizeResults ours = AnalyseSampleSize(in);
    std::printf("%-11s %7g %6g %5g %5g %-5s %8d %8d %8d  %s\n", kind, d.value, d.difference,
                d.confidence, d.power, two ? "two" : (d.sides == kLowerSided ? "lower" : "upper"),
                ours.sampleSize, ours.exactSize.size, peer, method);
  }
  return 0;
}
