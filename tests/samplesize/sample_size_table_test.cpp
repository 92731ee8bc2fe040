// The module's sizes and exact figures against a table made by R's own functions
// (reference/make_sample_size_table.R): power.t.test(strict = TRUE) for the mean, the exact
// chi-square test for the standard deviation, the exact binomial and Poisson tests for the
// counts, the textbook precision formulas and the exact intervals.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

#include "modules/samplesize/sample_size_results.h"
#include "stats/math_domain_error.h"

namespace {

struct Row {
  int kind;
  int goal;
  int sides;
  double stated;
  double sd;
  double confidence;
  double precision;  // absolute (goal 0) or relative in percent (goal 1)
  double power;
  double difference;  // -32768: none
  int given;
  int size;
  int exactSize;       // -1: none
  double powerAtSize;  // -1: none
  double halfWidth;    // -1: none
  double achieved;     // -1: none
};

const Row kTable[] = {
#include "reference/sample_size_table.inc"
};

// The power of the t test comes through the t quantile (Hill's algorithm, 1.5e-5 relative),
// that of the chi-square test through its quantile (1e-6 relative) and distribution function
// (3e-7): 1e-4 holds with a wide margin. The half-widths inherit the quantiles' relative errors.
constexpr double kPowerTolerance = 1e-4;
constexpr double kHalfWidthRelativeTolerance = 2e-5;

SampleSizeInputs InputsOf(const Row& row) {
  SampleSizeInputs o;
  o.parameterKind = row.kind;
  o.sizingGoal = row.goal;
  o.sidedness = row.sides;
  o.mean = o.standardDeviation = o.proportion = o.poissonMean = row.stated;
  if (row.kind == kKindMean) o.standardDeviation = row.sd;
  o.confidencePercent = row.confidence;
  o.absolutePrecision = row.precision;
  o.relativePrecisionPercent = row.precision;
  o.powerPercent = row.power;
  o.difference = row.difference;
  o.givenSize = row.given;
  return o;
}

TEST(SampleSizeTable, SizesAndExactFiguresAgreeWithR) {
  double worstPower = 0.0;
  double worstHalfWidth = 0.0;
  ResetMathDomainErrors();
  for (const Row& row : kTable) {
    const SampleSizeResults r = AnalyseSampleSize(InputsOf(row));
    const std::string design = "kind " + std::to_string(row.kind) + " goal " +
                               std::to_string(row.goal) + " sides " + std::to_string(row.sides) +
                               " stated " + std::to_string(row.stated);
    ASSERT_EQ(r.status, 0) << design;
    EXPECT_EQ(r.sampleSize, row.size) << design;
    if (row.exactSize >= 0) {
      EXPECT_EQ(r.exactSize.size, row.exactSize) << design;
      EXPECT_EQ(r.exactSize.sawTooth, row.goal == kGoalPower && row.kind >= kKindProportion);
    }
    if (row.powerAtSize >= 0) {
      const double error = std::fabs(r.powerAtSize - row.powerAtSize);
      EXPECT_LE(error, kPowerTolerance) << design;
      if (error > worstPower) worstPower = error;
    } else {
      EXPECT_EQ(r.powerAtSize, kMissingValue) << design;
    }
    for (const auto& [ours, theirs] : {std::pair{r.exactInterval.halfWidth, row.halfWidth},
                                       std::pair{r.achievedHalfWidth, row.achieved}}) {
      if (theirs < 0) {
        EXPECT_EQ(ours, kMissingValue) << design;
        continue;
      }
      const double error = std::fabs(ours - theirs) / theirs;
      EXPECT_LE(error, kHalfWidthRelativeTolerance) << design;
      if (error > worstHalfWidth) worstHalfWidth = error;
    }
  }
  EXPECT_EQ(MathDomainErrorCount(), 0u) << LastMathDomainError();
  std::printf("worst power error %.2g, worst relative half-width error %.2g over %zu designs\n",
              worstPower, worstHalfWidth, sizeof kTable / sizeof kTable[0]);
}

}  // namespace
