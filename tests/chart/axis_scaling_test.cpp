// Axis scaling on a ChartSpec: ranges, logarithmic and time axes, explicit steps and their
// messages, tick counts.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "chart_fixture.h"
#include "common/missing_value.h"
#include "common/resource_strings.h"
#include "resources/string_ids.h"

namespace {

using chart_testing::ChartFixture;

class AxisScaling : public ChartFixture {
 protected:
  AxisScaling() { EXPECT_NE(BeginChart(0, 10), 0); }
  ~AxisScaling() override { HandOverChart(nullptr, 0); }

  std::vector<double> Ticks(int a) {
    std::vector<double> ticks;
    for (int i = 0; i < static_cast<int>(description().tickCount(a)); ++i)
      ticks.push_back(description().ticks(a, i));
    return ticks;
  }
};

TEST_F(AxisScaling, RangeStoresLimitsTicksAndTheRequest) {
  SetAxisRange(1, 0.0, 250.0, 'N');
  EXPECT_EQ(description().axisSet(0), 1);
  EXPECT_EQ(description().axisUnit(0), 'N');
  EXPECT_DOUBLE_EQ(description().axisMin(0), 0.0);
  EXPECT_DOUBLE_EQ(description().axisLength(0), 250.0);
  EXPECT_DOUBLE_EQ(description().requestedRange(0, 0), 0.0);
  EXPECT_DOUBLE_EQ(description().requestedRange(0, 1), 250.0);
  EXPECT_EQ(Ticks(0), (std::vector<double>{0, 50, 100, 150, 200, 250}));

  // The first scaling of an axis in a chart wins.
  SetAxisRange(1, -5.0, 5.0, 'N');
  EXPECT_DOUBLE_EQ(description().axisLength(0), 250.0);
  EXPECT_DOUBLE_EQ(description().requestedRange(0, 1), 250.0);

  // Both limits missing give 0 to 1; a range at 0 of no width -0.1 to 0.1.
  SetAxisRange(2, kMissingValue, kMissingValue, 'N');
  EXPECT_DOUBLE_EQ(description().axisMin(1), 0.0);
  EXPECT_DOUBLE_EQ(description().axisLength(1), 1.0);
  SetAxisRange(3, 0.0, 0.0, 'N');
  EXPECT_NEAR(description().axisMin(2), -0.1, 1e-15);
  EXPECT_NEAR(description().axisLength(2), 0.2, 1e-15);
}

TEST_F(AxisScaling, DivisorDividesTheTicksOnlyOnAutoScaledAxes) {
  SetAxisRange(1, 0.0, 25000.0, 'N');
  EXPECT_DOUBLE_EQ(description().axisDivisor(0), 1000.0);
  EXPECT_EQ(Ticks(0), (std::vector<double>{0, 5, 10, 15, 20, 25}));
  EXPECT_DOUBLE_EQ(description().axisLength(0), 25000.0);  // the axis itself stays in data units
  description().autoScale(1) = 0;
  SetAxisRange(2, 0.0, 25000.0, 'N');
  EXPECT_DOUBLE_EQ(description().axisDivisor(1), 1.0);
  EXPECT_DOUBLE_EQ(description().ticks(1, 5), 25000.0);
}

TEST_F(AxisScaling, LogarithmicAxisCoversWholeDecades) {
  description().logScale(0) = 1;
  SetAxisRange(1, 3.0, 4500.0, 'N');
  EXPECT_EQ(description().logScale(0), 1);
  EXPECT_DOUBLE_EQ(description().axisMin(0), 0.0);
  EXPECT_DOUBLE_EQ(description().axisLength(0), 4.0);
  EXPECT_EQ(Ticks(0), (std::vector<double>{0, 1, 2, 3, 4}));
  EXPECT_NEAR(description().requestedRange(0, 0), 0.47712125, 1e-8);

  // A low end at or below 0 turns the logarithmic scale off.
  description().logScale(1) = 1;
  SetAxisRange(2, 0.0, 4500.0, 'N');
  EXPECT_EQ(description().logScale(1), 0);
  EXPECT_DOUBLE_EQ(description().axisLength(1), 5000.0);
}

TEST_F(AxisScaling, QuarterAxisStartsAtLowAndStepsInWholeQuarters) {
  // Rounded 0..20 in 5 intervals; from 2 in steps of 6 months, lowered to 2..20.
  SetAxisRange(1, 2.0, 20.0, 'Q');
  EXPECT_DOUBLE_EQ(description().axisDivisor(0), 1.0);
  EXPECT_EQ(Ticks(0), (std::vector<double>{2, 8, 14, 20}));
  // Less than a quarter per interval still steps by a quarter, never below two intervals.
  SetAxisRange(2, 0.0, 1.0, 'Q');
  EXPECT_EQ(Ticks(1), (std::vector<double>{0, 3, 6}));
  // A time axis never gets a divisor.
  SetAxisRange(3, 0.0, 25000.0, 'M');
  EXPECT_DOUBLE_EQ(description().axisDivisor(2), 1.0);
  for (double tick : Ticks(2)) EXPECT_DOUBLE_EQ(tick, std::round(tick));
}

TEST_F(AxisScaling, StepsAreCheckedWithMessages) {
  EXPECT_EQ(SetAxisSteps(1, 0.0, 40.0, 1.0, 0, 0), 1);
  EXPECT_EQ(description().tickCount(0), 41.0);
  EXPECT_EQ(description().ticks(0, 40), 40.0);
  EXPECT_TRUE(driver.messages.empty());

  const struct {
    double low, high, step;
    int log;
    int message;
  } refused[] = {
      {0.0, 40.0, 0.9, 0, string_ids::kTooManyAxisIntervals},  // 45 intervals
      {0.0, 100.0, 1.0, 1, string_ids::kLogAxisNeedsPositiveLow},
      {-1.0, 100.0, 1.0, 1, string_ids::kLogAxisNeedsPositiveLow},
      {0.0, 10.0, 0.0, 0, string_ids::kAxisStepsNotValid},
      {10.0, 0.0, 1.0, 0, string_ids::kAxisStepsNotValid},
  };
  for (const auto& r : refused) {
    driver.messages.clear();
    EXPECT_EQ(SetAxisSteps(1, r.low, r.high, r.step, 0, r.log), 0);
    ASSERT_EQ(driver.messages.size(), 1u);
    EXPECT_EQ(driver.messages[0], LoadResString(r.message));
    EXPECT_EQ(description().tickCount(0), 41.0) << "a refused step leaves the axis unchanged";
  }

  // Axis 0 only checks.
  driver.messages.clear();
  EXPECT_EQ(SetAxisSteps(0, 0.0, 2.0, 0.5, 0, 0), 1);
  EXPECT_EQ(description().tickCount(0), 41.0);
  EXPECT_TRUE(driver.messages.empty());
}

TEST_F(AxisScaling, StepsOnAnUnscaledAxisSetItsLimits) {
  EXPECT_EQ(SetAxisSteps(1, 0.0, 12.0, 12.0, 0, 0), 1);
  EXPECT_EQ(Ticks(0), (std::vector<double>{0, 12}));
  EXPECT_DOUBLE_EQ(description().axisMin(0), 0.0);
  EXPECT_DOUBLE_EQ(description().axisLength(0), 12.0);
  EXPECT_EQ(description().axisSet(0), 0);
  // A scaled axis keeps its limits; only its ticks change.
  SetAxisRange(2, 0.0, 1.0, 'N');
  EXPECT_EQ(SetAxisSteps(2, 0.0, 0.5, 0.25, 0, 0), 1);
  EXPECT_DOUBLE_EQ(description().axisLength(1), 1.0);
  EXPECT_EQ(Ticks(1), (std::vector<double>{0, 0.25, 0.5}));
  // Logarithmic steps by decades.
  EXPECT_EQ(SetAxisSteps(3, 3.0, 4500.0, 1.0, 0, 1), 1);
  EXPECT_EQ(Ticks(2), (std::vector<double>{0, 1, 2, 3, 4}));
  EXPECT_EQ(description().logScale(2), 1);
}

TEST_F(AxisScaling, TickCountsGiveIntervalsAndMinorTicks) {
  SetAxisRange(1, 0.0, 1.0, 'N');  // 5 intervals
  description().logScale(1) = 1;
  description().Int(chart_spec_layout::kMinorTicksOn + 4) = 1;
  SetAxisRange(2, 3.0, 4500.0, 'N');  // 4 decades
  DeriveTickCounts();
  EXPECT_EQ(description().intervalCount(0), 5);
  EXPECT_EQ(description().minorTickCount(0), 4);
  EXPECT_EQ(description().intervalCount(1), 4);
  EXPECT_EQ(description().minorTickCount(1), 36);
  description().frameStyle() = 1;
  DeriveTickCounts();
  EXPECT_EQ(description().minorTickCount(1), 35);
}

}  // namespace
