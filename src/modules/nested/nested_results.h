// The results of a nested analysis of variance as one value: what the computation returns, what
// the record adapter stores of it into the instance's record, and what every output formats (the
// report, the level table, the F tests with the components' intervals, the REML estimates, the
// charts, the explanations, the tool's text and its JSON).
//
// Levels lie end to end, factor 0's first, each factor's in sorted order; the levels nested in one
// level of the enclosing factor are contiguous and follow the order of their parents. Sources are
// the factors, outermost first, then the residual when the data leave degrees of freedom for it.
// The per-case results (included flags, level codes, sorted order, residuals) are not copied into
// the value: the computation writes them into arrays its caller provides (the record's blocks).
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "modules/nested/component_interval.h"
#include "modules/nested/nested_reml_result.h"
#include "modules/nested/source_test.h"

// The digits of a double that the sums of squares can keep at best.
inline constexpr double kDigitsOfDouble = 15.9;

struct NestedResults {
  int status = 0;         // 0 valid; otherwise the status code (too few cases, too many levels)
  int failedFactor = -1;  // the factor with too many levels

  // The names of the instance's response and factors (those analysed) and its remark, filled by
  // the record adapter: the computation knows no names.
  std::string response;
  std::vector<std::string> factors;
  std::string remark;

  // From cell summaries: the cases screened are the cells, and there are no residuals.
  bool fromCells = false;
  std::size_t caseCount = 0;    // the cases (or cells) screened
  std::uint64_t usedCases = 0;  // 64 bits: cell summaries may count beyond a 32-bit size_t
  double grandMean = 0.0;
  double totalSS = 0.0;

  std::vector<int> levelTotals;               // per factor
  std::vector<char> levelLabels;              // kLevelLabelWidth bytes per level, blank-padded
  std::vector<std::int32_t> levelFirstCases;  // the first case of every level, in case order
  std::vector<std::int32_t> levelCounts;      // empty when a count exceeds 2^31 - 1
  // The level counts as doubles (whole numbers, exact up to 2^53): the analysis works from these.
  std::vector<double> wideLevelCounts;
  std::vector<double> levelMeans;
  std::vector<double> levelSDs;  // 0 for a level of one case
  // Each level's value in full, as its factor holds it at the level's first case (a number in its
  // shortest exact decimal form), and the position of its enclosing level (-1 for factor 0).
  std::vector<std::string> levelNames;
  std::vector<int> levelParents;

  int sourceCount = 0;
  std::vector<double> meanSquares;     // 0 for a source without degrees of freedom
  std::vector<std::int32_t> sourceDf;  // empty when a count exceeds 2^31 - 1
  std::vector<double> wideSourceDf;    // the same as doubles, exact up to 2^53
  // Row i, column c: the coefficient of source S-1-c's component in source i's expected mean
  // square.
  std::vector<double> emsCoefficients;
  // The components as reported: a negative moment estimate set to 0, and that 0 used by the
  // sources outside it.
  std::vector<double> varianceComponents;
  // The unbiased moment estimates, before any clamp (0 for a source without degrees of freedom).
  std::vector<double> rawComponents;
  // The source with the largest share of the components' sum, and that share in percent;
  // kMissingValue as the percent when no component is above 0.
  int dominantSource = 0;
  double dominantPercent = 0.0;
  bool residualsDegenerate = false;  // every used case's residual is 0: an exact fit

  // The F test of every factor source, the interval of every component at intervalLevel and the
  // REML estimates, each computed when first asked for (TestsOf, IntervalsOf, NestedRemlOf):
  // the tails of the F and chi-square distributions at the residual's degrees of freedom cost
  // as much as the rest of the analysis of a million cases, and most outputs need none of them.
  std::optional<std::vector<SourceTest>> tests;
  double intervalLevel = kDefaultIntervalLevel;
  std::optional<std::vector<ComponentInterval>> intervals;
  std::optional<NestedRemlResult> reml;

  // From cell summaries: about how many significant digits of the sums of squares between the
  // levels the cells' means keep (kDigitsOfDouble for results from cases).
  double cellMeansDigits = kDigitsOfDouble;
};

// The number of sources that are factors: the first ones.
int FactorSourceCount(const NestedResults& results);
// The name of source s: its factor's, or the residual's.
std::string SourceName(const NestedResults& results, int s);
// Source s's sum of squares, as its degrees of freedom times its mean square.
double SourceSS(const NestedResults& results, int s);
// The coefficient of source j's component in source i's expected mean square.
double EmsCoefficient(const NestedResults& results, int i, int j);

// Where factor v's levels start among all levels, and the factor of the level at a position.
int FirstLevelOf(const NestedResults& results, int v);
// Where each factor's levels start among all levels, from the level totals, and after the last
// factor's the number of all levels: one entry more than there are factors.
std::vector<int> LevelOffsets(const std::vector<int>& levelTotals);
int FactorOfLevel(const NestedResults& results, int position);
// A level's label as the record holds it (20 characters at most), trailing blanks removed.
std::string LevelLabel(const NestedResults& results, int position);
// The names of a level's enclosing levels, outermost first, then its own.
std::vector<std::string> LevelPath(const NestedResults& results, int position);

// Whether there is no residual source because every innermost level holds one case, with more
// than one factor: the innermost factor's source is then the residual of the REML model.
bool InnermostIsResidual(const NestedResults& results);

// The F tests, the intervals at the results' level and the REML estimates, each computed on the
// first call and kept in the results; none of the first two for results that are not valid.
const std::vector<SourceTest>& TestsOf(NestedResults& results);
const std::vector<ComponentInterval>& IntervalsOf(NestedResults& results);
const NestedRemlResult& NestedRemlOf(NestedResults& results);
// The intervals at another confidence level, computed when next asked for.
void SetIntervalLevel(NestedResults& results, double level);
