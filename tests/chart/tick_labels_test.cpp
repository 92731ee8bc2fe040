// Label formats of tick steps and the texts of tick values.
#include <gtest/gtest.h>

#include <string>

#include "chart/tick_labels.h"
#include "chart_fixture.h"
#include "common/missing_value.h"

namespace {

TEST(ChooseLabelFormat, CodeFollowsTheStepsLeadingDigits) {
  const struct {
    double step;
    int code;
  } cases[] = {
      {0.0, 1}, {1.0, 7}, {0.1, 7},    {20.0, 7}, {0.3, 7},  {0.7, 7},       {-0.5, 7},
      {1.5, 4}, {1.2, 4}, {0.0012, 4}, {1.6, 3},  {0.28, 3}, {2.5, 5},       {0.35, 5},
      {1.4, 2}, {2.2, 2}, {1.3, 1},    {1.7, 1},  {0.11, 1}, {0.1 + 0.2, 7},  // round-off does not
                                                                              // hide a whole
                                                                              // multiple
  };
  for (const auto& c : cases) EXPECT_EQ(ChooseLabelFormat(c.step), c.code) << c.step;
}

class TickLabel : public ::testing::Test {
 protected:
  ~TickLabel() override { chart_testing::ResetBuilderState(); }
};

TEST_F(TickLabel, SixSignificantDigitsInPlainOrExponentForm) {
  const struct {
    double value;
    const char* withZero;
    const char* withoutZero;
  } cases[] = {
      {0.000012, "0.000012", ".000012"},
      {0.000001, "0.000001", ".000001"},
      {1e-7, "1.E-7", "1.E-7"},
      {250, "250", "250"},
      {-0.5, "-0.5", "-.5"},
      {1234567, "1.23457E6", "1.23457E6"},
      {999999, "999999", "999999"},
      {999999.6, "1.E6", "1.E6"},
      {12.5, "12.5", "12.5"},
      {1e7, "1.E7", "1.E7"},
      {-2e-8, "-2.E-8", "-2.E-8"},
      {0.1 + 0.2, "0.3", ".3"},
      {-1e-9, "-1.E-9", "-1.E-9"},
      {0.0, "0", ""},
      {kMissingValue, "", ""},
  };
  for (const auto& c : cases) {
    LabelSettings().leadingZero = true;
    EXPECT_EQ(TickLabelText(c.value, 16), c.withZero) << c.value;
    LabelSettings().leadingZero = false;
    EXPECT_EQ(TickLabelText(c.value, 16), c.withoutZero) << c.value;
  }
}

TEST_F(TickLabel, SeparatorAndCapacityAreRespected) {
  LabelSettings().decimalSeparator = ',';
  char buffer[16];
  FormatTickLabel(buffer, -12.25, 16);
  EXPECT_STREQ(buffer, "-12,25");
  // "1.23457E6" needs ten characters with its terminator: a text that does not fit is empty.
  LabelSettings().decimalSeparator = '.';
  FormatTickLabel(buffer, 1234567, 10);
  EXPECT_STREQ(buffer, "1.23457E6");
  FormatTickLabel(buffer, 1234567, 9);
  EXPECT_STREQ(buffer, "");
}

TEST_F(TickLabel, TimeUnitsOfWholeMonthsAreWrittenAsWholeNumbers) {
  char buffer[16];
  FormatTimeLabel(buffer, 14.4, 'M', 16);
  EXPECT_STREQ(buffer, "14");
  FormatTimeLabel(buffer, 6.0000001, 'Q', 16);
  EXPECT_STREQ(buffer, "6");
  FormatTimeLabel(buffer, 2.5, 'D', 16);
  EXPECT_STREQ(buffer, "2.5");
}

}  // namespace
