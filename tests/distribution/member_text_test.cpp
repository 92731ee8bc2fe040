// The reports' number fields: the same text as the library's FormatField for every finite
// value, "undefined" for a marker.
#include <gtest/gtest.h>

#include <cmath>
#include <random>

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
  for (double v : values) {
    for (int width : {13, 14, 15}) {
      ASSERT_EQ(ValueField(v, width), FormatField(v, width)) << v << " in " << width;
    }
  }
  EXPECT_EQ(ValueField(kUndefinedResult, 14), "     undefined");
  EXPECT_EQ(ValueField(kMissingValue, 14), "     undefined");
}

}  // namespace
