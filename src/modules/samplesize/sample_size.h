// The sample size computation over plain values: how many observations a confidence interval of
// a given half-width, or a test of a given power against a given difference, needs for the mean
// or the standard deviation of a normal population, a binomial proportion or a Poisson mean.
#pragma once

#include <cstdint>

enum ParameterKind : std::int32_t {
  kKindMean = 0,
  kKindStandardDeviation = 1,
  kKindProportion = 2,
  kKindPoissonMean = 3,
};

enum Sidedness : std::int32_t {
  kTwoSided = 0,
  kLowerSided = 1,  // the alternative lies below the stated value
  kUpperSided = 2,  // the alternative lies above it
};

enum SizingGoal : std::int32_t {
  kGoalAbsolutePrecision = 0,
  kGoalRelativePrecision = 1,
  kGoalPower = 2,
  kGoalGivenSize = 3,
};

// The options of one instance, in the order of the module's option store.
struct SampleSizeInputs {
  double mean = 0.0;
  double standardDeviation = 1.0;
  double proportion = 0.5;
  double poissonMean = 1.0;
  std::int32_t parameterKind = kKindMean;
  double confidencePercent = 95.0;
  double difference = 1.0;
  double absolutePrecision = 1.0;
  double relativePrecisionPercent = 10.0;
  double powerPercent = 95.0;
  std::int32_t givenSize = 30;
  std::int32_t sidedness = kTwoSided;
  std::int32_t sizingGoal = kGoalAbsolutePrecision;
};

// The constant term of the standard deviation's size against a difference: Fisher's
// approximation sqrt(2 chi2) ~ N(sqrt(2 nu - 1), 1) gives nu = 1/2 + (...)^2 / 2, n = nu + 1.
inline constexpr double kSdSizeOffset = 1.5;

// The sample size of options that make the goal impossible (a precision, relative precision or
// difference that is not positive, a relative precision of a zero parameter, an alternative
// outside the parameter's range, a kind, goal or sidedness outside its enumerators). The record
// keeps it in sampleSize; the status beside it says why, so that no output prints it as a size.
inline constexpr std::int32_t kImpossibleSize = -32768;

// The largest size the 32-bit result holds; a goal that needs more is refused with a status
// rather than wrapped around.
inline constexpr double kLargestSampleSize = 2147483647.0;

// Up to this size the standard deviation's precision search steps through every n, as the
// published search does; its two chi-square tails are not monotone in n for small n. Beyond it
// the tails fall with n and the first n that meets the goal is found by bisection.
inline constexpr std::int32_t kSdLinearSearchLimit = 4096;

struct SampleSizeResult {
  std::int32_t sampleSize = kImpossibleSize;
  // 0, or the resource string of the reason there is no size: options that make the goal
  // impossible, a goal that needs more than kLargestSampleSize observations, a given size too
  // small for the kind.
  int status = 0;
};

// The module's size by the published method of the kind and goal (SizingMethod below).
SampleSizeResult SizeSample(const SampleSizeInputs& options);

// The published method behind the module's size, by kind and goal.
enum class SizingMethod {
  kMeanPrecision,    // the first n with (t(n - 1) s / E)^2 <= n
  kMeanPower,        // the first n with ((t_a + t_b) s / d)^2 <= n
  kSdPrecision,      // the first n with Pr(s outside sigma (1 +- K/100)) <= alpha
  kSdPower,          // Fisher's normal approximation to the chi-square test
  kCountPrecision,   // the normal approximation (z s / E)^2
  kProportionPower,  // the arcsine transformation
  kPoissonPower,     // the normal approximation (z_a + z_b)^2 sqrt(lambda0 lambda1) / d^2
  kGivenSize,
};
SizingMethod MethodOf(const SampleSizeInputs& options);

// The working tail probability: 1 - confidence for a one-sided goal, half of it for a two-sided
// one.
double WorkingLevel(const SampleSizeInputs& options);

// ComputeSampleSize for the instance in the slot: the size into sampleSize, a refusal into
// statusCode.
void ComputeSampleSize(int slot);
