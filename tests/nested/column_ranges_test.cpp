// The ranges of the response and the numeric factors that name resolution keeps in the record,
// found in parts on several threads: those of one walk from the first value to the last.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <vector>

#include "common/missing_value.h"
#include "plugin/entries.h"
#include "support/nested_fixture.h"

namespace {

using testing_support::NestedFixture;

// The walk: the first present value starts both limits, a later one replaces a limit only when
// it lies beyond it.
void WalkedRange(const std::vector<double>& y, double& low, double& high) {
  bool any = false;
  low = high = kMissingValue;
  for (double value : y) {
    if (value == kMissingValue) continue;
    if (!any || value < low) low = value;
    if (!any || value > high) high = value;
    any = true;
  }
}

bool SameBits(double a, double b) {
  return std::memcmp(&a, &b, sizeof a) == 0;
}

TEST(ColumnRanges, PartsJoinToTheRangeOfOneWalk) {
  const std::size_t n = 3 * 65536 + 100;  // four parts
  const std::size_t part = 65536;
  struct Column {
    std::string what;
    std::vector<std::pair<std::size_t, double>> values;  // where the others are 5.0
  };
  const double nan = std::nan("");
  const Column columns[] = {
      {"spread", {{7, -3.0}, {part + 1, 12.0}, {3 * part + 99, -4.0}}},
      {"a NaN first", {{0, nan}, {part, -9.0}, {2 * part, 19.0}}},
      {"a NaN starting a later part", {{part, nan}, {part + 1, -9.0}, {3 * part, 21.0}}},
      {"missing values first", {{0, kMissingValue}, {1, kMissingValue}, {2, nan}, {9, -1.0}}},
      {"zeros of both signs", {{3, -0.0}, {part + 5, 0.0}, {2 * part + 2, -0.0}}},
  };
  for (const Column& column : columns) {
    std::vector<double> y(n, 5.0);
    for (const auto& value : column.values) y[value.first] = value.second;
    if (column.what == "zeros of both signs") {
      for (double& value : y) value = value == 5.0 ? 1.0 : value;
    }
    double low = 0.0;
    double high = 0.0;
    WalkedRange(y, low, high);
    for (int threads : {1, 2, 15}) {
      NestedFixture f;  // a freshly loaded library, whose setting follows
      StatmodsSetThreadCount(threads);
      f.AddNumeric("Y", y);
      f.AddNumeric("A", std::vector<double>(n, 1.0));
      f.Create(0, "Y", "A");
      const ColumnEntryView response = f.record(0).responseColumn();
      EXPECT_TRUE(SameBits(response.rangeLow(), low))
          << column.what << " on " << threads << ": " << response.rangeLow() << " for " << low;
      EXPECT_TRUE(SameBits(response.rangeHigh(), high))
          << column.what << " on " << threads << ": " << response.rangeHigh() << " for " << high;
    }
  }
}

}  // namespace
