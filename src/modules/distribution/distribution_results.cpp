/*
 * Turns one instance's inputs into the single result that its outputs format. The parameter rows
 * are read and checked first; a refusal ends the work with a status and no members. Otherwise each
 * member gets its moments and display range, then its values and quantiles, and on request a table
 * across that range.
 */
#include "modules/distribution/distribution_results.h"

#include <algorithm>
#include <utility>

#include "common/missing_value.h"

namespace {

// Drops blank entries and closes the gaps, keeping order and repeats, so an index into the result
// is not a position in the record.
std::vector<double> Filled(const double* numbers) {
  std::vector<double> filled;
  for (int i = 0; i < distribution_layout::kOptionValueCount; ++i) {
    if (numbers[i] != kMissingValue) filled.push_back(numbers[i]);
  }
  return filled;
}

}  // namespace

DistributionResults ComputeDistribution(const DistributionInputs& inputs, TablePart table) {
  DistributionResults results;
  const DistributionMembers members =
      ReadMembers(inputs.choice, inputs.parameters[0], inputs.parameters[1], inputs.parameters[2]);
  results.family = members.family;
  results.status = members.status;
  results.values = Filled(inputs.values);
  results.percents = Filled(inputs.percents);
  // A count of 1 becomes 2, so that a table spans both ends of its range.
  results.pointCount = std::clamp(inputs.pointCount, 2, distribution_layout::kMostPointCount);
  if (results.status != 0) return results;

  const FamilyChoiceEntry& family = *results.family;
  results.members.reserve(members.members.size());
  for (const DistributionMember& member : members.members) {
    MemberResult result;
    result.member = member;
    result.moments = MomentsOf(family, member);
    result.range = DisplayRangeOf(family, member);
    for (double x : results.values) {
      result.values.push_back({x, DensityAt(family, member, x), CdfAt(family, member, x),
                               SurvivalAt(family, member, x)});
    }
    for (double percent : results.percents) {
      result.quantiles.push_back({percent, QuantileAt(family, member, percent / 100.0)});
    }
    if (table == TablePart::kWith) {
      result.table =
          TableValues(family, member, TablePoints(family, result.range, results.pointCount));
    }
    results.members.push_back(std::move(result));
  }
  return results;
}

// The first member replaces the initial zeros instead of being compared with them: ranges 5..9 and
// 7..12 give 5..12, not 0..12.
DisplayRange CommonRange(const DistributionResults& results) {
  DisplayRange range{0.0, 0.0};
  bool first = true;
  for (const MemberResult& member : results.members) {
    range.lower = first ? member.range.lower : std::min(range.lower, member.range.lower);
    range.upper = first ? member.range.upper : std::max(range.upper, member.range.upper);
    first = false;
  }
  return range;
}
