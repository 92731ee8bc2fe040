// A design of the nested tests: the cases' responses and factor values (outermost first),
// analysed by the module's computation over plain arrays.
#pragma once

#include <cstdint>
#include <vector>

#include "modules/nested/nested_analysis.h"

namespace nested_testing {

struct CaseDesign {
  std::vector<double> y;
  std::vector<std::vector<double>> factors;

  NestedResults Analyse() const {
    NestedInput input;
    input.caseCount = y.size();
    input.response = y.data();
    for (const std::vector<double>& values : factors) {
      FactorValues factor;
      factor.numbers = values.data();
      input.factors.push_back(factor);
    }
    included.assign(y.size(), 0);
    order.assign(y.size(), 0);
    residuals.assign(y.size(), 0.0);
    codes.assign(factors.size(), std::vector<std::uint16_t>(y.size(), 0));
    NestedCaseArrays cases;
    cases.included = included.data();
    cases.sortOrder = order.data();
    cases.residuals = residuals.data();
    for (std::vector<std::uint16_t>& c : codes) cases.levelCodes.push_back(c.data());
    return ComputeNestedAnalysis(input, cases);
  }

  // The per-case arrays of the last analysis.
  mutable std::vector<std::int32_t> included, order;
  mutable std::vector<double> residuals;
  mutable std::vector<std::vector<std::uint16_t>> codes;
};

}  // namespace nested_testing
