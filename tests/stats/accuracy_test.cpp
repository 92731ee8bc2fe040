// Every routine of the distribution library against its reference rows: values computed at 40
// digits over the routine's whole stated domain (reference/make_reference_tables.py), each row
// within the bound the routine states (accuracy/accuracy_claims.cpp), and none refused, since
// every row lies inside the routine's domain.
#include <gtest/gtest.h>

#include <cmath>
#include <iomanip>

#include "accuracy/accuracy_measure.h"

namespace {

TEST(AccuracyTest, EveryReferenceValueIsWithinItsRoutinesStatedBound) {
  const std::vector<AccuracyGroup> groups = MeasureAccuracy();
  ASSERT_FALSE(groups.empty());
  for (const AccuracyGroup& group : groups) {
    SCOPED_TRACE(GroupLabel(group));
    ASSERT_NE(group.claim, nullptr) << "states no accuracy";
    EXPECT_EQ(group.refusals, 0) << "refuses " << DescribeArguments(*group.firstRefused) << " (and "
                                 << group.refusals - 1 << " more rows)";
    const WorstRow& worst = group.againstBound;
    if (worst.row != nullptr) {
      EXPECT_LE(worst.error, 1.0) << std::setprecision(17) << "at " << DescribeArguments(*worst.row)
                                  << ": " << worst.got << " for " << worst.row->exact << ", beyond "
                                  << group.claim->statement;
    }
  }
}

}  // namespace
