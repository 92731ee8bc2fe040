// The results of a nested analysis instance as the tool reads them from the record's layout.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nested_tool {

struct NestedSourceResult {
  std::string name;  // the factor's name, or "Residual"
  int df = 0;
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
  int count = 0;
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
  std::vector<NestedSourceResult> sources;
  // ems[i][j]: coefficient of source j's component in source i's expected mean square.
  std::vector<std::vector<double>> ems;
  std::vector<NestedLevelResult> levels;
  // One per case; cases not used hold -32768.
  std::vector<double> residuals;
};

// Reads an instance's results; only the names and the status when the status is not 0.
NestedResults ReadNestedResults(std::uint8_t* record);

}  // namespace nested_tool
