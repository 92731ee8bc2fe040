/*
 * Sums the used cases into their innermost levels and derives the residuals, in two parallel
 * passes over ranges of cases. The first pass gathers counts and shifted sums into slices private
 * to each range; once merged, they give the means that the second pass needs for residuals and
 * sums of squares. Enclosing levels receive only counts and shifts here, and
 * AnalyseFromInnermostLevels builds their sums afterwards. The exact-fit test runs last, on the
 * finished residuals.
 */
#include "modules/nested/case_level_sums.h"

#include <algorithm>
#include <atomic>
#include <vector>

#include "common/missing_value.h"
#include "common/parallel_work.h"
#include "modules/nested/nested_results.h"

namespace {

// Ranges are few enough that their partial counts and sums of every level stay within about
// 64 MB.
constexpr std::size_t kMostPartialEntries = std::size_t{1} << 22;

}  // namespace

// Needs results.levelTotals and results.levelFirstCases filled beforehand, the latter with a valid
// case index for every level.
void AggregateCasesIntoLevels(const NestedInput& input, NestedCaseArrays& cases,
                              NestedResults& results, NestedLevelSums& sums) {
  const int V = static_cast<int>(input.factors.size());
  const std::size_t n = input.caseCount;
  const std::vector<int>& totals = results.levelTotals;
  const double* response = input.response;

  // Levels of all factors share one numbering, factor by factor: with totals {2, 5}, the innermost
  // levels are entries 2 to 6 and L is 7.
  const std::vector<int> offsets = LevelOffsets(totals);
  const int L = offsets[V];
  const int innermostOffset = offsets[V - 1];
  const std::size_t levels = static_cast<std::size_t>(L);
  const std::size_t innermostLevels = static_cast<std::size_t>(totals[V - 1]);
  const parallel::CaseRanges ranges(n, kMostPartialEntries / (levels + 1));

  // Every level's shift, its counts, and the innermost levels' sums of the shifted responses,
  // per range.
  std::vector<double>& shift = sums.shift;
  shift.assign(levels, 0.0);
  for (int t = 0; t < L; ++t) shift[t] = response[results.levelFirstCases[t]];
  std::vector<std::int32_t> partialCounts(ranges.count() * levels, 0);
  std::vector<double> partialSums(ranges.count() * innermostLevels, 0.0);
  parallel::ForEachTask(ranges.count(), input.threads, [&](std::size_t r, unsigned) {
    std::int32_t* count = partialCounts.data() + r * levels;
    double* const sum = partialSums.data() + r * innermostLevels;
    const std::uint16_t* const innermost = cases.levelCodes[V - 1];
    const std::int32_t* const included = cases.included;
    const double* const y = response;
    const std::size_t begin = ranges.begin(r);
    const std::size_t end = ranges.end(r);
    for (int v = 0; v < V - 1; ++v) {
      const std::uint16_t* codes = cases.levelCodes[v];
      std::int32_t* countOf = count + offsets[v];
      for (std::size_t c = begin; c < end; ++c) {
        // The inclusion test comes first, so a left-out case's code is never used as an index.
        if (included[c] != 0) ++countOf[codes[c]];
      }
    }
    std::int32_t* innermostCount = count + innermostOffset;
    const double* innermostShift = shift.data() + innermostOffset;
    for (std::size_t c = begin; c < end; ++c) {
      if (included[c] == 0) continue;
      const std::uint16_t j = innermost[c];
      ++innermostCount[j];
      sum[j] += y[c] - innermostShift[j];
    }
  });
  std::vector<std::int32_t>& counts = results.levelCounts;
  counts.assign(levels, 0);
  std::vector<double>& shiftedSum = sums.shiftedSum;
  shiftedSum.assign(levels, 0.0);
  // Merged serially in range order, because floating-point addition gives different roundings in
  // different orders.
  for (std::size_t r = 0; r < ranges.count(); ++r) {
    const std::int32_t* count = partialCounts.data() + r * levels;
    for (std::size_t t = 0; t < levels; ++t) counts[t] += count[t];
    const double* sum = partialSums.data() + r * innermostLevels;
    for (std::size_t j = 0; j < innermostLevels; ++j) shiftedSum[innermostOffset + j] += sum[j];
  }
  // Assigning an empty vector lets go of the storage, which clear() would keep; partialSums stays
  // for the second pass.
  partialCounts = std::vector<std::int32_t>();
  results.wideLevelCounts.assign(counts.begin(), counts.end());

  // Residuals, and the innermost levels' sums of squares about their means, per range.
  std::vector<double> innermostMean(innermostLevels, 0.0);
  for (std::size_t j = 0; j < innermostLevels; ++j) {
    const std::size_t t = innermostOffset + j;
    // A level without used cases gets 0 instead of a division by zero.
    innermostMean[j] = counts[t] > 0 ? shiftedSum[t] / counts[t] : 0.0;
  }
  // The buffer still holds the shifted sums and now collects sums of squares.
  std::fill(partialSums.begin(), partialSums.end(), 0.0);
  parallel::ForEachTask(ranges.count(), input.threads, [&](std::size_t r, unsigned) {
    double* const ss = partialSums.data() + r * innermostLevels;
    const std::uint16_t* const innermost = cases.levelCodes[V - 1];
    const std::int32_t* const included = cases.included;
    const double* const y = response;
    const double* const innermostShift = shift.data() + innermostOffset;
    const double* const mean = innermostMean.data();
    double* const residuals = cases.residuals;
    for (std::size_t c = ranges.begin(r), end = ranges.end(r); c < end; ++c) {
      if (included[c] == 0) {
        residuals[c] = kMissingValue;
        continue;
      }
      const std::uint16_t j = innermost[c];
      // The shift is removed before the mean to keep digits: responses 1000001 and 1000003 have
      // shift 1000001 and shifted mean 1, giving residuals -1 and 1 and a sum of squares of 2.
      const double d = (y[c] - innermostShift[j]) - mean[j];
      residuals[c] = d;
      ss[j] += d * d;
    }
  });
  std::vector<double>& withinSS = sums.withinSS;
  // Enclosing levels must stay 0, since AnalyseFromInnermostLevels adds their children's sums onto
  // these entries.
  withinSS.assign(levels, 0.0);
  for (std::size_t r = 0; r < ranges.count(); ++r) {
    const double* ss = partialSums.data() + r * innermostLevels;
    for (std::size_t j = 0; j < innermostLevels; ++j) withinSS[innermostOffset + j] += ss[j];
  }
}

bool ZeroDegenerateResiduals(const NestedInput& input, NestedCaseArrays& cases, double reference) {
  const parallel::CaseRanges ranges(input.caseCount);
  double* residuals = cases.residuals;
  // Shared by all ranges, so one differing residual ends the others' scans early. With no used
  // cases it stays true; a NaN residual makes it false.
  std::atomic<bool> degenerate{true};
  parallel::ForEachTask(ranges.count(), input.threads, [&](std::size_t r, unsigned) {
    for (std::size_t c = ranges.begin(r), end = ranges.end(r); c < end && degenerate; ++c) {
      if (cases.included[c] != 0 && residuals[c] != reference) degenerate = false;
    }
  });
  if (!degenerate) return false;
  // Writing waits until every range has passed, so an inexact fit keeps its residuals untouched. A
  // residual of -0.0 compares equal to 0.0 and becomes plain 0.0 here.
  parallel::ForEachTask(ranges.count(), input.threads, [&](std::size_t r, unsigned) {
    for (std::size_t c = ranges.begin(r), end = ranges.end(r); c < end; ++c) {
      if (cases.included[c] != 0) residuals[c] = 0.0;
    }
  });
  return true;
}
