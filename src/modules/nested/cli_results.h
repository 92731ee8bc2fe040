// The results of a nested analysis instance as the tool reads them from the record's layout.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "modules/nested/source_tests.h"

namespace host {
class Worksheet;
}

namespace nested_tool {

struct NestedSourceResult {
  std::string name;     // the factor's name, or "Residual"
  std::int64_t df = 0;  // beyond 2^31 for results from cells of more cases than the record holds
  double ss = 0.0;
  bool hasMeanSquare = false;  // a source without degrees of freedom has none
  double ms = 0.0;
  double component = 0.0;
  bool hasPercent = false;  // shares exist when some component is above 0
  double percent = 0.0;
};

struct NestedLevelResult {
  int factor = 0;
  std::string label;  // trailing blanks removed
  // The labels of the enclosing levels, outermost first, then the level's own, each in full as
  // the worksheet holds it at the level's first case.
  std::vector<std::string> path;
  int parent = -1;  // index of the enclosing level among the previous factor's levels; -1: none
  std::int64_t count = 0;
  double mean = 0.0;
  double sd = 0.0;  // meaningful when count > 1
};

struct NestedResults {
  int status = 0;
  std::string response;
  std::vector<std::string> factors;
  std::string remark;
  double usedCaseCount = 0.0;
  double grandMean = 0.0;
  double totalSS = 0.0;
  double excludedCaseCount = 0.0;  // cases left out for a missing value
  std::vector<NestedSourceResult> sources;
  int factorSourceCount = 0;  // the sources that are factors, the first ones
  // ems[i][j]: coefficient of source j's component in source i's expected mean square.
  std::vector<std::vector<double>> ems;
  std::vector<NestedLevelResult> levels;
  // One per case; cases not used hold -32768 and 0 in caseUsed (a used case's residual can be
  // -32768 too: caseUsed, not the value, tells them apart).
  std::vector<double> residuals;
  std::vector<double> fitted;  // the innermost level's mean; -32768 for the cases not used
  std::vector<char> caseUsed;
  // Computed from cell summaries: the record's cases are the cells, there are no residuals,
  // fitted values or left-out cases.
  bool fromCells = false;
};

// Reads an instance's results; only the names and the status when the status is not 0. The
// levels' paths take their labels from the worksheet when one is given, else from the record
// (where a text label is cut to 20 characters). Without perCase only the count of cases left out
// is read of the cases, not their residuals, fitted values and use, nor the levels' places
// (results from cell summaries are read whole: their cases are the cells, which are few).
NestedResults ReadNestedResults(std::uint8_t* record, const host::Worksheet* worksheet = nullptr,
                                bool perCase = true);

// The same with the levels' places and the cases' use, but without the residuals and fitted
// values, which ForEachCaseResult reads from the record's blocks one case at a time (a copy of
// each would hold two doubles per case while the document is written).
NestedResults ReadNestedResultsWithoutCaseValues(std::uint8_t* record,
                                                 const host::Worksheet* worksheet);

// Calls each(used, residual, fitted) for every case of the record in order (results as
// ReadNestedResultsWithoutCaseValues gives them; nothing for results from cell summaries).
void ForEachCaseResult(std::uint8_t* record, const NestedResults& results,
                       const std::function<void(bool used, double residual, double fitted)>& each);

// The sources' mean squares, degrees of freedom and expected-mean-square coefficients laid out
// as the library's routines take them (ems row-major S x S, column c the coefficient of source
// S-1-c's component).
struct NestedSourceArrays {
  int count = 0;
  std::vector<double> meanSquares;
  std::vector<double> df;
  std::vector<double> ems;
};
NestedSourceArrays SourceArrays(const NestedResults& results);

// A number in at most `digits` significant digits (%g), for the tool's short tables.
std::string ShortNumber(double value, int digits);

// The F test of every factor source; none when the status is not 0.
std::vector<SourceTest> NestedSourceTests(const NestedResults& results);

}  // namespace nested_tool
