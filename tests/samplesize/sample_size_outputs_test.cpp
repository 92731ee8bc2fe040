// The sample size instance through the reference host: the report of a power goal and of a
// given size (golden texts), the power chart's marks, and options that a host writes into the
// record which give a refusal instead of the impossible size.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/resource_strings.h"
#include "host/chart_store.h"
#include "host/instance_session.h"
#include "host/module_entries.h"
#include "host/reference_host.h"
#include "modules/samplesize/record.h"
#include "modules/samplesize/sample_size_options_dialog.h"
#include "modules/samplesize/sample_size_parameter_dialog.h"
#include "modules/samplesize/string_ids.h"
#include "resources/string_ids.h"
#include "stats/math_domain_error.h"
#include "support/block_checks.h"
#include "support/library_reset.h"
#include "support/nested_fixture.h"
#include "support/scripted_driver.h"

namespace {

constexpr int kSlot = 2;
constexpr int kChart = 8;

struct Answer {
  int control;
  std::string text;
};

class SampleSizeOutputs : public ::testing::Test {
 protected:
  SampleSizeOutputs() {
    ResetLibraryForTests();
    ResetMathDomainErrors();
  }
  // No output asks the distribution library for a value outside its domain.
  void TearDown() override { EXPECT_EQ(MathDomainErrorCount(), 0u) << LastMathDomainError(); }
  ~SampleSizeOutputs() override {
    host::ReleaseChartSpecBlocks(host.chartSpec(kSlot, kChart));
    ResetLibraryForTests();
  }

  // A new instance of the kind (0..3) with the parameter dialog's texts, then the options
  // dialog's side, goal and texts.
  void Create(int kind, const std::vector<Answer>& parameters, int side, int goal,
              const std::vector<Answer>& options) {
    const int p = SampleSizeParameterDialog::kTemplateId;
    const int o = SampleSizeOptionsDialog::kTemplateId;
    driver.PressCommand(p, SampleSizeParameterDialog::kKindButtons[kind]);
    for (const Answer& a : parameters) driver.SetText(p, a.control, a.text);
    driver.SetButton(p, platform::kIdOk);
    driver.PressCommand(o, SampleSizeOptionsDialog::kSidednessButtons[side]);
    driver.PressCommand(o, SampleSizeOptionsDialog::kGoalButtons[goal]);
    for (const Answer& a : options) driver.SetText(o, a.control, a.text);
    driver.SetButton(o, platform::kIdOk);
    const host::NewInstanceResult instance = host::CreateInstance(host, module, kSlot);
    ASSERT_TRUE(instance.configured) << driver.refusal().message;
  }

  std::string Report() {
    host::RenderInstanceOutput(host, module, kSlot, 1);
    return host.reportText(kSlot, 1);
  }

  const host::StoredChart& Chart() {
    host::RenderInstanceOutput(host, module, kSlot, kChart);
    EXPECT_TRUE(testing_support::NoBlockLocked());
    const host::StoredChart* chart = host.charts().Latest(kSlot, kChart);
    static const host::StoredChart kNone;
    if (chart == nullptr) ADD_FAILURE() << "no chart";
    return chart != nullptr ? *chart : kNone;
  }

  SampleSizeRecordView record() { return SampleSizeRecordView(host.record(kSlot)); }

  testing_support::BlockLeakCheck leakCheck;
  host::ReferenceHost host;
  testing_support::ScriptedDriver driver;
  const host::ModuleEntries& module = host::Module("samplesize");
};

TEST_F(SampleSizeOutputs, PowerGoalReportsTheMethodAndTheExactFigures) {
  Create(2, {{143, "0.2"}}, 2, 2, {{144, "80"}, {146, "0.1"}});
  EXPECT_EQ(Report(),
            "Sample size\n"
            "Sample size for an interval or a test of one parameter\n"
            "\n"
            "Parameter: binomial proportion\n"
            "Power wanted (percent): 80; stated proportion 0.2, alternative proportion 0.3 "
            "(above)\n"
            "Test: one-sided, alternative above\n"
            "Significance level: 5 %\n"
            "\n"
            "The sample size needed is 115.\n"
            "Method of the size: the arcsine transformation, a normal approximation.\n"
            "Exact power at this size: 0.7908 (exact binomial test, equal tails)\n"
            "Exact size: 127, the smallest from which the exact power stays at or above the "
            "power wanted; it rises in a saw-tooth, so that some smaller sizes reach it too.\n");
}

// The lower side of the standard deviation at a given size: the chi-square interval's
// half-width, printed and stored, and the exact power against the alternative below.
TEST_F(SampleSizeOutputs, GivenSizeReportsAndStoresTheHalfWidthAndThePower) {
  Create(1, {{142, "10"}}, 1, 3, {{145, "30"}, {146, "2"}});
  EXPECT_EQ(Report(),
            "Sample size\n"
            "Sample size for an interval or a test of one parameter\n"
            "\n"
            "Parameter: standard deviation of a normal population\n"
            "Sample size given: 30\n"
            "Confidence level: 95 %\n"
            "\n"
            "Half-width of the lower one-sided interval achieved: 1.74506495035\n"
            "Exact interval at this size: from 8.25494, half-width 1.74506 (chi-square interval "
            "with s at the stated value)\n"
            "Exact power at this size against the alternative 8 (below): 0.4644 (chi-square "
            "test)\n");
  // R: 10 - 10 * sqrt(29 / qchisq(0.95, 29)) and pchisq(100 / 64 * qchisq(0.05, 29), 29).
  EXPECT_NEAR(record().achievedPrecision(), 1.74506495, 1e-6);
}

// The chart's range takes in the alternative; the chart marks the stated value, the
// alternative with its power and the power wanted, and names the parameter on its axis.
TEST_F(SampleSizeOutputs, PowerChartMarksTheStatedValueTheAlternativeAndThePowerWanted) {
  Create(2, {{143, "0.2"}}, 2, 2, {{144, "80"}, {146, "0.1"}});
  const host::StoredChart& chart = Chart();
  ASSERT_EQ(chart.streamElementCount(), 5);
  const int kinds[] = {1, 6, 6, 6, 0};
  const int counts[] = {51, 2, 2, 2, 1};
  int first[5] = {0};
  for (int e = 0; e < 5; ++e) {
    EXPECT_EQ(chart.streamElementKind(e), kinds[e]) << e;
    EXPECT_EQ(chart.streamElementPoints(e), counts[e]) << e;
    if (e > 0) first[e] = first[e - 1] + counts[e - 1];
  }
  const double x0 = chart.streamValue(0, 0);
  const double x1 = chart.streamValue(50, 0);
  EXPECT_LT(x0, 0.2);
  EXPECT_GT(x1, 0.3) << "the alternative is on the chart";
  auto point = [&](int e, int i, int v) { return chart.streamValue(first[e] + i, v); };
  EXPECT_DOUBLE_EQ(point(1, 0, 0), 0.2);
  EXPECT_DOUBLE_EQ(point(1, 1, 0), 0.2);
  EXPECT_DOUBLE_EQ(point(2, 0, 0), 0.3);
  EXPECT_DOUBLE_EQ(point(3, 0, 1), 0.8);
  EXPECT_DOUBLE_EQ(point(3, 1, 1), 0.8);
  EXPECT_DOUBLE_EQ(point(3, 0, 0), x0);
  EXPECT_DOUBLE_EQ(point(3, 1, 0), x1);
  EXPECT_DOUBLE_EQ(point(4, 0, 0), 0.3);
  EXPECT_NEAR(point(4, 0, 1), 0.7908, 1e-4) << "the exact power at the alternative";
  EXPECT_EQ(chart.textsOfKind(20),
            (std::vector<std::string>{"stated 0.2", "alternative 0.3", "power wanted 0.8"}));
  EXPECT_EQ(chart.textsOfKind(3), std::vector<std::string>{"True proportion"});
}

// The axis of a standard deviation may be rounded down to 0, where there is no test statistic:
// the curve starts where the range of true values does.
TEST_F(SampleSizeOutputs, StandardDeviationCurveStaysAboveZero) {
  Create(1, {{142, "10"}}, 1, 2, {{144, "80"}, {146, "5"}});
  const host::StoredChart& chart = Chart();
  ASSERT_GE(chart.streamElementCount(), 1);
  EXPECT_GT(chart.streamValue(0, 0), 0.0);
  EXPECT_NEAR(chart.streamValue(0, 1), 1.0, 1e-3) << "a tenth of the stated sd is always told";
}

// A host may write options that the dialogs refuse; the computation then stores a status, and
// neither the report nor the chart shows the impossible size.
TEST_F(SampleSizeOutputs, ImpossibleRecordValuesGiveARefusalNotTheMissingSize) {
  Create(0, {{142, "10"}, {141, "100"}}, 0, 2, {{144, "80"}, {146, "5"}});
  record().difference() = 0.0;
  module.computeInstance(kSlot, 0, 0);
  EXPECT_EQ(record().statusCode(), string_ids::kImpossibleOptions);
  const std::string report = Report();
  EXPECT_NE(report.find(LoadResString(string_ids::kImpossibleOptions)), std::string::npos);
  EXPECT_EQ(report.find("-32768"), std::string::npos) << report;
  EXPECT_EQ(Chart().textsOfKind(20),
            std::vector<std::string>{LoadResString(string_ids::kNoResults)});
}

}  // namespace
