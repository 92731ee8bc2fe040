// The distribution module's results: everything it computes for one instance from the inputs
// its record holds (the family, the parameter rows, output 2's values, output 3's percents and
// output 4's point count). The reports, the charts and the tool's JSON all format this one
// value; none of them computes a number of its own.
#pragma once

#include <vector>

#include "modules/distribution/distribution_values.h"
#include "modules/distribution/record_layout.h"

// What the record holds for the computation. A blank entry is kMissingValue.
struct DistributionInputs {
  FamilyChoice choice = kDefaultFamilyChoice;
  double parameters[kMaxFamilyParameters][kParameterRowCount] = {};  // by column, then row
  double values[distribution_layout::kOptionValueCount] = {};        // x of output 2
  double percents[distribution_layout::kOptionValueCount] = {};      // percents of output 3
  int pointCount = distribution_layout::kNewInstancePointCount;      // points of output 4
};

// A member's density (or probability), distribution function and survival at a chosen x.
struct ValueResult {
  double x;
  double density;
  double cdf;
  double survival;
};

struct QuantileResult {
  double percent;
  double quantile;
};

// One filled parameter row and what was computed for it.
struct MemberResult {
  DistributionMember member;
  MemberMoments moments;
  DisplayRange range;
  std::vector<ValueResult> values;        // at the chosen values, in their order
  std::vector<QuantileResult> quantiles;  // at the chosen percents, in their order
  std::vector<TableValue> table;          // over the display range, when asked for
};

struct DistributionResults {
  const FamilyChoiceEntry* family = nullptr;
  // 0, or the status code that refuses the rows; there are no members then.
  int status = 0;
  // The chosen values and percents that are filled in, and the table's point count held within
  // 2 and the most the count dialog accepts.
  std::vector<double> values;
  std::vector<double> percents;
  int pointCount = distribution_layout::kNewInstancePointCount;
  std::vector<MemberResult> members;
};

// Whether the table over the display range (up to 100000 points a member) is computed: only
// output 4 and the JSON show it.
enum class TablePart { kWithout, kWith };

DistributionResults ComputeDistribution(const DistributionInputs& inputs, TablePart table);

// The range that holds every member's display range, so that their curves share an axis;
// {0, 0} without members.
DisplayRange CommonRange(const DistributionResults& results);
