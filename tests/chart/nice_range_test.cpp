// Axis limits from data ranges: a table of the usual ranges and the limits and ticks they give,
// and the invariants over zero-width, negative, straddling, tiny and huge ranges.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <vector>

#include "chart/chart_constants.h"
#include "chart/nice_range.h"
#include "common/missing_value.h"

namespace {

struct Case {
  double low, high;
  double minimum, maximum;
  int intervals;
  double divisor;
};

TEST(NiceRange, UsualRangesComeOutRound) {
  const Case cases[] = {
      {0, 1, 0, 1, 5, 1},       // by 0.2
      {0, 250, 0, 250, 5, 1},   // by 50
      {0, 0, -0.1, 0.1, 5, 1},  // zero-width at 0
      {kMissingValue, kMissingValue, 0, 1, 5, 1},
      {5, 5, 4.5, 5.5, 5, 1},  // zero-width elsewhere: widened by a tenth
      {-5, -5, -5.5, -4.5, 5, 1},
      {0, 0.1 + 0.2, 0, 0.3, 6, 1},  // round-off in the data's high end
      {0, 7, 0, 7, 7, 1},
      {0, 8, 0, 8, 4, 1},
      {0, 11, 0, 12, 6, 1},
      {0, 100, 0, 100, 5, 1},
      {10, 50, 0, 50, 5, 1},   // a low end small beside the high end drops to 0
      {20, 50, 20, 50, 6, 1},  // ... a larger one stays
      {140, 170, 140, 170, 6, 1},
      {3.9, 4.6, 3.9, 4.6, 7, 1},
      {-100, -1, -100, 0, 5, 1},  // negative
      {-3, 7, -3, 7, 5, 1},       // straddling zero
      {-1, 1, -1, 1, 5, 1},
      {0, 2500, 0, 2500, 5, 1},       // labels of 4 digits need no divisor
      {0, 25000, 0, 25000, 5, 1000},  // 0 to 25 in thousands
      {0, 0.025, 0, 0.025, 5, 0.001},
      {1e-12, 3e-12, 0, 3.5e-12, 7, 1e-13},  // tiny
      {0, 1e300, 0, 1e300, 5, 1e300},        // huge
  };
  for (const Case& c : cases) {
    NiceRangeResult r = NiceRange(c.low, c.high);
    double tolerance = 1e-9 * std::fmax(std::fabs(c.minimum), std::fabs(c.maximum));
    EXPECT_NEAR(r.minimum, c.minimum, tolerance) << c.low << " .. " << c.high;
    EXPECT_NEAR(r.maximum, c.maximum, tolerance) << c.low << " .. " << c.high;
    EXPECT_EQ(r.intervals, c.intervals) << c.low << " .. " << c.high;
    EXPECT_NEAR(r.divisor, c.divisor, 1e-9 * c.divisor) << c.low << " .. " << c.high;
  }
}

TEST(NiceRange, FractionalChosenCountEndsOneStepBeyondTheCandidateMaximum) {
  // 0 .. 1.01: the candidate maximum is 1.1, the chosen count 5.5 intervals of 0.2.
  NiceRangeResult r = NiceRange(0.0, 1.01);
  EXPECT_EQ(r.intervals, 6);
  EXPECT_NEAR(r.maximum, 1.2, 1e-12);
}

// The step's leading digit, after removing its power of ten: steps are 1, 2, 3, 4 or 5 units.
bool IsRoundStep(double step) {
  double mantissa = step / std::pow(10.0, std::floor(std::log10(step) + 1e-9));
  for (double unit : {1.0, 2.0, 3.0, 4.0, 5.0}) {
    if (std::fabs(mantissa - unit) < 1e-6) return true;
  }
  return false;
}

void ExpectInvariants(double low, double high) {
  NiceRangeResult r = NiceRange(low, high);
  const double span = r.maximum - r.minimum;
  const double slack = 1e-8 * std::fmax(std::fabs(r.minimum), std::fabs(r.maximum));
  EXPECT_LE(r.minimum, std::fmin(low, high) + slack) << low << " .. " << high;
  EXPECT_GE(r.maximum, std::fmax(low, high) - slack) << low << " .. " << high;
  EXPECT_GT(span, 0.0) << low << " .. " << high;
  EXPECT_GE(r.intervals, 1) << low << " .. " << high;
  EXPECT_LE(r.intervals, chart_constants::kMaxIntervals) << low << " .. " << high;
  EXPECT_TRUE(IsRoundStep(span / r.intervals))
      << low << " .. " << high << ": step " << span / r.intervals;
  // The divisor is a power of ten.
  double exponent = std::log10(r.divisor);
  EXPECT_NEAR(exponent, std::round(exponent), 1e-9) << low << " .. " << high;
  // The axis is not much wider than the data: at most twice the data's width and twice its
  // power of ten (ranges narrower than kTinySpan are widened first).
  if (high - low > chart_constants::kTinySpan) {
    double H = std::pow(10.0, std::floor(std::log10(high - low)));
    EXPECT_LE(span, 2.0 * (high - low) + 2.0 * H + slack) << low << " .. " << high;
  }
}

TEST(NiceRange, LimitsCoverTheDataWithARoundStepAndFewIntervals) {
  const double edges[][2] = {
      {0, 0},          {7, 7},           {-7, -7},         {1e-300, 1e-300}, {-100, -1},
      {-1e6, -2e5},    {-3, 7},          {-0.004, 0.009},  {-12.5, 12.5},    {-2.3, 2.3},
      {1e-12, 3e-12},  {1e-200, 7e-200}, {0, 1e300},       {-1e300, 1e300},  {1e299, 9e299},
      {99.99, 100.01}, {0.5, 0.9},       {123456, 123457}, {-1, 0},          {0, 1e-9},
  };
  for (const auto& e : edges) ExpectInvariants(e[0], e[1]);

  // A spread of ranges: magnitudes from 1e-8 to 1e8, widths from a millionth to a thousand
  // times the magnitude, on both sides of zero.
  std::uint64_t state = 12345;
  auto next = [&state] {
    state = state * 6364136223846793005ULL + 1442695040888963407ULL;
    return static_cast<double>(state >> 11) / 9007199254740992.0;
  };
  for (int i = 0; i < 4000; ++i) {
    double magnitude = std::pow(10.0, -8.0 + 16.0 * next());
    double width = magnitude * std::pow(10.0, -6.0 + 9.0 * next());
    double low = (next() * 2.0 - 1.0) * magnitude;
    ExpectInvariants(low, low + width);
    if (HasFailure()) return;
  }
}

TEST(NiceRange, OneMissingLimitTakesTheOther) {
  NiceRangeResult r = NiceRange(kMissingValue, 5.0);
  EXPECT_NEAR(r.minimum, 4.5, 1e-12);
  EXPECT_NEAR(r.maximum, 5.5, 1e-12);
}

}  // namespace
