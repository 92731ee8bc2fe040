// The reports' number fields: the same text as the library's FormatField for every finite
// value, whether formed as a string or written to a report's line, "undefined" for a marker.
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <string>

#include "common/missing_value.h"
#include "common/number_format.h"
#include "modules/distribution/member_text.h"
#include "stats/markers.h"

namespace {

TEST(DistributionNumberFields, AsFormatFieldForEveryFiniteValue) {
  std::mt19937_64 random(7);
  std::uniform_real_distribution<double> mantissa(-10.0, 10.0);
  std::uniform_int_distribution<int> exponent(-320, 308);
  std::vector<double> values = {0.0,     -0.0,           1.0,      -1.0,
                                0.5,     1e-300,         5e-324,   1e15,
                                1e16,    123456789012.0, 0.1,      2.87105e-07,
                                99999.5, 1.0 - 1e-12,    -32767.0, 1.7976931348623157e308};
  for (int i = 0; i < 20000; ++i) {
    values.push_back(mantissa(random) * std::pow(10.0, exponent(random) / 10));
  }
  // Values with few digits, whose shortest text ends in a 5 at the precision being tried (a
  // rounding midpoint, or a hair either side of one in binary), and their neighbours; carries
  // through 9s, and the switch between fixed and exponent notation.
  for (double v : {2.5, 0.125, 1.0000000005, 0.1234567895, 9.9999999995, 999999999.5, 1.5e-5,
                   12345678.5, 0.00099999999995, 99999999.95, 1e-5, 9.99999999e-5, 1e100, 1e-100,
                   123456789012345.0, 2.2250738585072014e-308, 2.2250738585072009e-308}) {
    for (double n : {std::nextafter(v, 0.0), v, std::nextafter(v, HUGE_VAL)}) {
      values.push_back(n);
      values.push_back(-n);
    }
  }
  std::uniform_int_distribution<long long> whole(1, 99999999999LL);
  for (int i = 0; i < 20000; ++i) {
    values.push_back(static_cast<double>(whole(random) * 10 + 5) *
                     std::pow(10.0, exponent(random) / 10 - 12));
  }
  for (double v : values) {
    for (int width : {13, 14, 15}) {
      const std::string want = FormatField(v, width);
      ASSERT_EQ(ValueField(v, width), want) << v << " in " << width;
      char written[kValueFieldRoom];
      ASSERT_EQ(std::string(written, WriteValueField(v, width, written)), want)
          << v << " in " << width;
    }
  }
  EXPECT_EQ(ValueField(kUndefinedResult, 14), "     undefined");
  EXPECT_EQ(ValueField(kMissingValue, 14), "     undefined");
  char written[kValueFieldRoom];
  EXPECT_EQ(std::string(written, WriteValueField(kUndefinedResult, 14, written)), "     undefined");
  EXPECT_EQ(std::string(written, WriteValueField(HUGE_VAL, 14, written)),
            FormatField(HUGE_VAL, 14));
}

}  // namespace
