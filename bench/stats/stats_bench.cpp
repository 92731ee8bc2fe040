// Per-call time of the distribution routines, each beside the same function of Boost.Math
// where it has one. Names are ROUTINE/ours and ROUTINE/boost; ratios.py pairs them.
//
// Every benchmark cycles through a table of inputs spread over the routine's usual domain, so
// that neither side profits from a constant argument.
#include <benchmark/benchmark.h>

#include <boost/math/distributions.hpp>
#include <boost/math/special_functions/beta.hpp>
#include <boost/math/special_functions/gamma.hpp>
#include <cmath>
#include <cstddef>
#include <vector>

#include "stats/distributions.h"

namespace {

namespace bm = boost::math;

// n values spread evenly over [low, high].
std::vector<double> Spread(double low, double high, int n = 256) {
  std::vector<double> values(n);
  for (int i = 0; i < n; ++i) values[i] = low + (high - low) * (i + 0.5) / n;
  return values;
}

// Runs f over the inputs, one call per iteration.
template <typename F>
void Cycle(benchmark::State& state, const std::vector<double>& inputs, F f) {
  std::size_t i = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(f(inputs[i]));
    if (++i == inputs.size()) i = 0;
  }
}

#define PAIR(name, inputs, ours, boost)        \
  void name##_ours(benchmark::State& state) {  \
    Cycle(state, inputs, ours);                \
  }                                            \
  void name##_boost(benchmark::State& state) { \
    Cycle(state, inputs, boost);               \
  }                                            \
  BENCHMARK(name##_ours)->Name(#name "/ours"); \
  BENCHMARK(name##_boost)->Name(#name "/boost")

const std::vector<double> kZ = Spread(-6.0, 6.0);
const std::vector<double> kP = Spread(0.001, 0.999);
const std::vector<double> kGammaArgs = Spread(0.5, 30.0);
const std::vector<double> kUnit = Spread(0.01, 0.99);
const std::vector<double> kT = Spread(-5.0, 5.0);
const std::vector<double> kChi5 = Spread(0.1, 20.0);
const std::vector<double> kChi30 = Spread(10.0, 60.0);
const std::vector<double> kChi1000 = Spread(850.0, 1150.0);
const std::vector<double> kF = Spread(0.05, 6.0);
const std::vector<double> kCounts = Spread(0.0, 12.0);
const std::vector<double> kPositive = Spread(0.05, 8.0);

const bm::normal kNormal;
const bm::students_t kT10(10.0);
const bm::students_t kT1000(1000.0);
const bm::chi_squared kChiSquare5(5.0);
const bm::chi_squared kChiSquare30(30.0);
const bm::chi_squared kChiSquare1000(1000.0);
const bm::fisher_f kF5And12(5.0, 12.0);
const bm::non_central_f kNoncentralF(3.0, 20.0, 5.0);
const bm::non_central_t kNoncentralT(10.0, 1.5);

PAIR(
    NormalCdf, kZ, [](double x) { return NormalCdf(x); },
    [](double x) { return bm::cdf(kNormal, x); });
PAIR(
    NormalQuantile, kP, [](double p) { return NormalQuantile(p); },
    [](double p) { return bm::quantile(kNormal, p); });
PAIR(
    Gamma, kGammaArgs, [](double x) { return Gamma(x); }, [](double x) { return bm::tgamma(x); });
PAIR(
    LogGamma, kGammaArgs, [](double x) { return LogGamma(x); },
    [](double x) { return bm::lgamma(x); });
PAIR(
    IncompleteBeta_2p5_3p5, kUnit, [](double x) { return IncompleteBeta(x, 2.5, 3.5); },
    [](double x) { return bm::ibeta(2.5, 3.5, x); });
PAIR(
    IncompleteBeta_10_50, kUnit, [](double x) { return IncompleteBeta(x * 0.5, 10.0, 50.0); },
    [](double x) { return bm::ibeta(10.0, 50.0, x * 0.5); });
PAIR(
    StudentTCdf_10, kT, [](double t) { return StudentTCdf(t, 10.0); },
    [](double t) { return bm::cdf(kT10, t); });
PAIR(
    StudentTCdf_1000, kT, [](double t) { return StudentTCdf(t, 1000.0); },
    [](double t) { return bm::cdf(kT1000, t); });
PAIR(
    StudentTQuantile_10, kP, [](double p) { return StudentTQuantile(p, 10.0); },
    [](double p) { return bm::quantile(kT10, p); });
PAIR(
    ChiSquareCdf_5, kChi5, [](double x) { return ChiSquareCdf(x, 5.0); },
    [](double x) { return bm::cdf(kChiSquare5, x); });
PAIR(
    ChiSquareCdf_30, kChi30, [](double x) { return ChiSquareCdf(x, 30.0); },
    [](double x) { return bm::cdf(kChiSquare30, x); });
PAIR(
    ChiSquareCdf_1000, kChi1000, [](double x) { return ChiSquareCdf(x, 1000.0); },
    [](double x) { return bm::cdf(kChiSquare1000, x); });
PAIR(
    ChiSquareQuantile_5, kP, [](double p) { return ChiSquareQuantile(p, 5.0); },
    [](double p) { return bm::quantile(kChiSquare5, p); });
PAIR(
    ChiSquareQuantile_30, kP, [](double p) { return ChiSquareQuantile(p, 30.0); },
    [](double p) { return bm::quantile(kChiSquare30, p); });
PAIR(
    FDensity_5_12, kF, [](double x) { return FDensity(x, 5.0, 12.0); },
    [](double x) { return bm::pdf(kF5And12, x); });
PAIR(
    FCdf_5_12, kF, [](double x) { return FCdf(x, 5.0, 12.0); },
    [](double x) { return bm::cdf(kF5And12, x); });
PAIR(
    FQuantile_5_12, kP, [](double p) { return FQuantile(p, 5.0, 12.0); },
    [](double p) { return bm::quantile(kF5And12, p); });
PAIR(
    BetaQuantile_2p5_3p5, kP, [](double p) { return BetaQuantile(p, 2.5, 3.5); },
    [](double p) { return bm::ibeta_inv(2.5, 3.5, p); });
PAIR(
    NoncentralFCdf_3_20, kF, [](double x) { return NoncentralFCdf(x, 3.0, 20.0, 1.118034); },
    [](double x) { return bm::cdf(kNoncentralF, x); });
PAIR(
    NoncentralTCdf_10_1p5, kT, [](double t) { return NoncentralTCdf(t, 10.0, 1.5); },
    [](double t) { return bm::cdf(kNoncentralT, t); });
// The upper tails, each beside Boost's complement of the same distribution.
PAIR(
    NormalUpperTail, kZ, [](double x) { return NormalUpperTail(x); },
    [](double x) { return bm::cdf(bm::complement(kNormal, x)); });
PAIR(
    ChiSquareUpperTail_5, kChi5, [](double x) { return ChiSquareUpperTail(x, 5.0); },
    [](double x) { return bm::cdf(bm::complement(kChiSquare5, x)); });
PAIR(
    FUpperTail_5_12, kF, [](double x) { return FUpperTail(x, 5.0, 12.0); },
    [](double x) { return bm::cdf(bm::complement(kF5And12, x)); });

// Family rows, prepared once.
struct Row {
  double values[kFamilyRowLength];
  Row(DistributionFamily family, double p0, double p1, double p2 = 0.0) : values{p0, p1, p2, 0.0} {
    PrepareFamilyParameters(family, values, 1);
  }
};
const Row kPoissonRow(kFamilyPoisson, 4.5, 0.0);
const Row kBinomialRow(kFamilyBinomial, 0.3, 20.0);
const Row kGammaRow(kFamilyGamma, 2.5, 1.5);
const Row kLognormalRow(kFamilyLognormal, 3.0, 1.5);
const Row kWeibullRow(kFamilyWeibull, 1.5, 2.0);
const bm::poisson kPoisson(4.5);
const bm::binomial kBinomial(20.0, 0.3);
const bm::gamma_distribution<> kGammaDistribution(2.5, 1.0 / 1.5);
const bm::lognormal kLognormal(0.91629073187415511, 0.47238072707743883);
const bm::weibull kWeibull(1.5, 2.0);

PAIR(
    FamilyCdf_Poisson, kCounts,
    [](double x) { return FamilyCdf(kFamilyPoisson, 0, kPoissonRow.values, std::floor(x)); },
    [](double x) { return bm::cdf(kPoisson, std::floor(x)); });
PAIR(
    FamilyQuantile_Poisson, kP,
    [](double p) { return FamilyQuantile(kFamilyPoisson, 0, kPoissonRow.values, p); },
    [](double p) { return bm::quantile(kPoisson, p); });
PAIR(
    FamilyDensity_Binomial, kCounts,
    [](double x) { return FamilyDensity(kFamilyBinomial, 0, kBinomialRow.values, std::floor(x)); },
    [](double x) { return bm::pdf(kBinomial, std::floor(x)); });
PAIR(
    FamilyCdf_Binomial, kCounts,
    [](double x) { return FamilyCdf(kFamilyBinomial, 0, kBinomialRow.values, std::floor(x)); },
    [](double x) { return bm::cdf(kBinomial, std::floor(x)); });
PAIR(
    FamilyCdf_Gamma, kPositive,
    [](double x) { return FamilyCdf(kFamilyGamma, 0, kGammaRow.values, x); },
    [](double x) { return bm::cdf(kGammaDistribution, x); });
PAIR(
    FamilyQuantile_Gamma, kP,
    [](double p) { return FamilyQuantile(kFamilyGamma, 0, kGammaRow.values, p); },
    [](double p) { return bm::quantile(kGammaDistribution, p); });
PAIR(
    FamilyCdf_Lognormal, kPositive,
    [](double x) { return FamilyCdf(kFamilyLognormal, 0, kLognormalRow.values, x); },
    [](double x) { return bm::cdf(kLognormal, x); });
PAIR(
    FamilySurvival_Gamma, kPositive,
    [](double x) { return FamilySurvival(kFamilyGamma, 0, kGammaRow.values, x); },
    [](double x) { return bm::cdf(bm::complement(kGammaDistribution, x)); });
PAIR(
    FamilyDensity_Weibull, kPositive,
    [](double x) { return FamilyDensity(kFamilyWeibull, 0, kWeibullRow.values, x); },
    [](double x) { return bm::pdf(kWeibull, x); });

// The studentized range has no Boost counterpart; studentized_range_r.sh measures R's.
const std::vector<double> kRangeQ = Spread(1.0, 6.0, 64);
void StudentizedRangeCdf_ours(benchmark::State& state) {
  Cycle(state, kRangeQ, [](double q) { return StudentizedRangeCdf(10.0, 5.0, q, 0.45); });
}
void StudentizedRangeQuantile_ours(benchmark::State& state) {
  const std::vector<double> p = Spread(0.9, 0.99, 64);
  Cycle(state, p, [](double x) { return StudentizedRangeQuantile(10.0, 5.0, x); });
}
BENCHMARK(StudentizedRangeCdf_ours)->Name("StudentizedRangeCdf_10_5/ours");
BENCHMARK(StudentizedRangeQuantile_ours)->Name("StudentizedRangeQuantile_10_5/ours");

}  // namespace

BENCHMARK_MAIN();
