// The first half of the nested analysis: screening of the cases, their mean and total sum of
// squares, ordering by the factors, numbering of the levels of every factor within the levels
// that enclose it, and the labels of the levels.
#include "modules/nested/level_coding.h"

#include <vector>

#include "common/missing_value.h"
#include "common/parallel_work.h"
#include "modules/nested/case_order.h"
#include "modules/nested/factor_ranking.h"
#include "modules/nested/level_labels.h"
#include "modules/nested/string_ids.h"

namespace {

// A blank text value, read in place (the same test as IsBlankText, without making a string of
// every case's value).
bool IsBlankValue(const char* text, int width) {
  for (int i = 0; i < width && text[i] != '\0'; ++i) {
    char c = text[i];
    if (c != ' ' && c != '\t' && c != '\r' && c != '\n') return false;
  }
  return true;
}

}  // namespace

bool IsPresent(const FactorValues& factor, std::size_t i) {
  return factor.kind == 'C' ? !IsBlankValue(factor.texts + i * factor.textWidth, factor.textWidth)
                            : factor.numbers[i] != kMissingValue;
}

bool ScreenAndCodeLevels(const NestedInput& input, NestedCaseArrays& cases,
                         NestedResults& results) {
  const std::size_t n = input.caseCount;
  const int factorCount = static_cast<int>(input.factors.size());
  const double* response = input.response;
  const parallel::CaseRanges ranges(n);

  // Screening: a case takes part when its response and every factor are present. Per range:
  // the cases used and the first of them.
  std::vector<std::size_t> usedIn(ranges.count(), 0);
  std::vector<std::size_t> firstIn(ranges.count(), n);
  parallel::ForEachTask(ranges.count(), input.threads, [&](std::size_t r, unsigned) {
    std::size_t used = 0;
    for (std::size_t i = ranges.begin(r), end = ranges.end(r); i < end; ++i) {
      bool present = response[i] != kMissingValue;
      for (int v = 0; v < factorCount && present; ++v) present = IsPresent(input.factors[v], i);
      cases.included[i] = present ? 1 : 0;
      if (present && used == 0) firstIn[r] = i;
      used += present ? 1 : 0;
    }
    usedIn[r] = used;
  });
  std::size_t used = 0;
  std::size_t first = n;
  for (std::size_t r = 0; r < ranges.count(); ++r) {
    used += usedIn[r];
    if (first == n) first = firstIn[r];
  }
  results.usedCases = used;
  if (used < 2) {
    results.status = string_ids::kTooFewCases;
    return false;
  }

  // Mean and total sum of squares, summed as deviations from the first used response so that
  // large values close together lose no digits to the size of the sum. Each range's sum is
  // added in range order.
  const double shift = response[first];
  std::vector<double> partial(ranges.count(), 0.0);
  parallel::ForEachTask(ranges.count(), input.threads, [&](std::size_t r, unsigned) {
    double sum = 0.0;
    for (std::size_t i = ranges.begin(r), end = ranges.end(r); i < end; ++i) {
      if (cases.included[i] != 0) sum += response[i] - shift;
    }
    partial[r] = sum;
  });
  double sum = 0.0;
  for (double p : partial) sum += p;
  const double meanDeviation = sum / static_cast<double>(used);
  parallel::ForEachTask(ranges.count(), input.threads, [&](std::size_t r, unsigned) {
    double ss = 0.0;
    for (std::size_t i = ranges.begin(r), end = ranges.end(r); i < end; ++i) {
      if (cases.included[i] == 0) continue;
      const double d = (response[i] - shift) - meanDeviation;
      ss += d * d;
    }
    partial[r] = ss;
  });
  double totalSS = 0.0;
  for (double p : partial) totalSS += p;
  results.grandMean = shift + meanDeviation;
  results.totalSS = totalSS;
  return CodeLevels(input, cases, results);
}

bool CodeLevels(const NestedInput& input, NestedCaseArrays& cases, NestedResults& results) {
  const std::size_t n = input.caseCount;
  const int factorCount = static_cast<int>(input.factors.size());

  // Level coding: each factor's values become dense ranks, and the ranks of factor v together
  // with the levels of factor v-1 become the levels of factor v, numbered in sorted order. The
  // ranks and then the codes live in the level-code arrays. Cases left out keep kExcludedRank.
  std::vector<int>& levels = results.levelTotals;
  levels.assign(static_cast<std::size_t>(factorCount), 0);
  std::vector<std::vector<std::int32_t>> firstCases(static_cast<std::size_t>(factorCount));
  for (int v = 0; v < factorCount; ++v) {
    const FactorValues& factor = input.factors[v];
    std::uint16_t* codes = cases.levelCodes[v];
    int ranks = factor.kind == 'C' ? RankTextValues(factor.texts, factor.textWidth, cases.included,
                                                    n, codes, firstCases[v], input.threads)
                                   : RankNumericValues(factor.numbers, cases.included, n, codes,
                                                       firstCases[v], input.threads);
    levels[v] = ranks < 0 || v == 0
                    ? ranks
                    : CodeNestedLevels(cases.levelCodes[v - 1], levels[v - 1], codes, ranks, n,
                                       firstCases[v], input.threads);
    if (levels[v] < 0) {
      results.status = string_ids::kTooManyLevels;
      results.failedFactor = v;
      return false;
    }
  }
  OrderCasesByLevels(cases.levelCodes[factorCount - 1], levels[factorCount - 1], n, cases.sortOrder,
                     input.threads);

  // Labels of the levels, end to end: factor 0's levels first, then factor 1's, and so on.
  std::size_t levelSum = 0;
  for (int v = 0; v < factorCount; ++v) levelSum += static_cast<std::size_t>(levels[v]);
  results.levelLabels.assign(levelSum * kLevelLabelWidth, ' ');
  results.levelFirstCases.clear();
  results.levelFirstCases.reserve(levelSum);
  for (int v = 0; v < factorCount; ++v) {
    results.levelFirstCases.insert(results.levelFirstCases.end(), firstCases[v].begin(),
                                   firstCases[v].end());
  }
  char* entry = results.levelLabels.data();
  for (int v = 0; v < factorCount; ++v) {
    const FactorValues& factor = input.factors[v];
    for (std::int32_t c : firstCases[v]) {
      const std::size_t i = static_cast<std::size_t>(c);
      if (factor.kind == 'C') {
        WriteTextLabel(entry, factor.texts + i * factor.textWidth, factor.textWidth);
      } else {
        WriteNumericLabel(entry, factor.numbers[i]);
      }
      entry += kLevelLabelWidth;
    }
  }
  return true;
}
