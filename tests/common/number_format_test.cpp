#include "common/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();
constexpr double kLargest = std::numeric_limits<double>::max();
constexpr double kSmallestSubnormal = std::numeric_limits<double>::denorm_min();

struct RealCase {
  double value;
  int width;
  const char* text;
};

TEST(NumberFormat, RealsTakeWidthLessFourDigitsAndAtMostWidthLessOneCharacters) {
  const RealCase cases[] = {
      {1.0 / 3.0, 12, "0.33333333"},  // width - 4 = 8 digits
      {2.0 / 3.0, 8, "0.6667"},
      {-2.0 / 3.0, 8, "-0.6667"},
      {-2.0 / 3.0, 7, "-0.667"},
      {1234567.0, 13, "1234567"},
      {0.1 + 0.2, 30, "0.3"},  // never more than 15 digits
      {9.99999, 6, "10"},
      {0.0001, 10, "0.0001"},
      {0.00001, 10, "1E-05"},
      // Fewer digits, or the exponent form, when the text would not fit.
      {123456.789, 8, "1.2E+05"},
      {123456789.0, 12, "1.23457E+08"},
      {1e15, 20, "1E+15"},
      {123456789012345678.0, 25, "1.23456789012346E+17"},
      {1e-300, 10, "1E-300"},
      {kSmallestSubnormal, 13, "4.94066E-324"},
      {kLargest, 16, "1.79769313E+308"},
      {-kLargest, 10, "-1.8E+308"},
      // A field too narrow for one digit gets the shortest text there is.
      {123456.0, 4, "1E+05"},
      {5.0, 1, "5"},
      {kNaN, 12, "NaN"},
      {kInf, 12, "Inf"},
      {-kInf, 12, "-Inf"},
      {-0.0, 8, "0"},
      {0.0, 8, "0"},
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(FormatReal(c.value, c.width), c.text) << c.value << " in " << c.width;
  }
}

TEST(NumberFormat, FieldsAreRightAlignedAndKeepABlankBeforeTheNumber) {
  const RealCase cases[] = {
      {1.0 / 3.0, 12, "  0.33333333"},
      {-2.0 / 3.0, 8, " -0.6667"},
      {1e300, 16, "          1E+300"},
      {-kLargest, 10, " -1.8E+308"},
      {kNaN, 8, "     NaN"},
      {-kInf, 6, "  -Inf"},
      {-0.0, 4, "   0"},
      {5.0, 2, " 5"},
      {5.0, 1, "5"},           // one character leaves no room for a blank
      {123456.0, 4, "1E+05"},  // wider than its field
  };
  for (const RealCase& c : cases) {
    EXPECT_EQ(FormatField(c.value, c.width), c.text) << c.value << " in " << c.width;
  }

  // From width 8 on, every double fits with a blank before it ("-1E-300" is the longest text
  // of one digit), rounded to the digits it shows.
  for (int width = 8; width <= 24; ++width) {
    for (int exponent = -320; exponent <= 308; exponent += 7) {
      for (double sign : {1.0, -1.0}) {
        const double value = sign * 3.14159265358979 * std::pow(10.0, exponent);
        const std::string field = FormatField(value, width);
        ASSERT_EQ(field.size(), static_cast<std::size_t>(width)) << value << " in " << width;
        ASSERT_EQ(field[0], ' ') << field;
        const std::string text = FormatReal(value, width);
        const std::string mantissa = text.substr(0, text.find('E'));
        std::size_t digits = 0;
        bool leading = true;
        for (char ch : mantissa) {
          if (ch < '0' || ch > '9' || (leading && ch == '0')) continue;
          leading = false;
          ++digits;
        }
        const double halfUnit = 0.5 * std::pow(10.0, 1.0 - static_cast<double>(digits));
        EXPECT_LE(std::fabs(std::strtod(text.c_str(), nullptr) / value - 1.0), halfUnit * 1.0001)
            << value << " as " << text;
      }
    }
  }
}

TEST(NumberFormat, FixedDecimalsIntegersAndPadding) {
  struct FixedCase {
    double value;
    int width;
    int decimals;
    const char* text;
  };
  const FixedCase fixed[] = {
      {3.14159, 8, 3, "   3.142"},  {12.5, 9, 2, "    12.50"},
      {100.0, 9, 2, "   100.00"},   {123456.789, 5, 2, "123456.79"},
      {1e300, 10, 2, "    1E+300"}, {-kLargest, 12, 2, " -1.798E+308"},
      {kInf, 9, 2, "      Inf"},    {-kInf, 9, 2, "     -Inf"},
      {kNaN, 9, 2, "      NaN"},
  };
  for (const FixedCase& c : fixed) {
    EXPECT_EQ(FormatFixed(c.value, c.width, c.decimals), c.text) << c.value;
  }

  EXPECT_EQ(FormatInteger(42, 6), "    42");
  EXPECT_EQ(FormatInteger(-42, 6), "   -42");
  EXPECT_EQ(FormatInteger(0, 1), "0");
  EXPECT_EQ(FormatInteger(1234567, 4), "1234567");
  EXPECT_EQ(FormatInteger(std::numeric_limits<long long>::min(), 6), "-9223372036854775808");

  EXPECT_EQ(PadLeft("abc", 5), "  abc");
  EXPECT_EQ(PadLeft("abcdef", 3), "abcdef");
  EXPECT_EQ(PadLeft("", 2), "  ");
  EXPECT_EQ(PadRight("ab", 4), "ab  ");
  EXPECT_EQ(PadRight("abc", 3), "abc");
  EXPECT_EQ(PadRight("", 0), "");
}

}  // namespace
