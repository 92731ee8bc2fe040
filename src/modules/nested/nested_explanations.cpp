// The explanations of a nested analysis instance's outputs: a few sentences from the resource
// strings 8413 to 8476 with the response's and the factors' names and the dominant source's share
// filled in. The string numbers are written out here: the group is used by this file alone, in
// the order of the text.
#include "modules/nested/nested_explanations.h"

#include <limits>

#include "common/missing_value.h"
#include "modules/nested/nested_module.h"
#include "modules/nested/record.h"
#include "plugin/explanation_text.h"
#include "plugin/string_object.h"

namespace {

// The name of factor column v, the empty text for an index the record does not hold.
std::string FactorName(const NestedRecordView& record, int v) {
  if (v < 0 || v >= nested_layout::kMaxNestedFactors) return std::string();
  return ReadStringObject(record.factorColumn(v).name());
}

// A count held as a double, truncated; NaN and values beyond the int range stay within it.
int TruncatedCount(double value) {
  if (!(value > 0.0)) return 0;
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  return static_cast<int>(value);
}

void ExplainReport(Explanation& e, const NestedRecordView& r, const std::string& response,
                   int factorsUsed) {
  e.F(8461, response, factorsUsed).LS().S(8462).LS().S(8463).LS();
  if (r.dominantPercent() == kMissingValue) {
    e.S(8472);
    return;
  }
  const int dominant = r.dominantSource();
  const std::string name =
      dominant >= 0 && dominant < factorsUsed ? FactorName(r, dominant) : LoadResString(8473);
  e.F(8464, name).LS().S(8465).Value(r.dominantPercent()).F(8466, response);
}

void ExplainMeansChart(Explanation& e, const NestedRecordView& r, const std::string& response,
                       int factorsUsed) {
  const int factor = r.meansChartFactor();
  const std::string means = FactorName(r, factor);
  const bool hasInner = factor < factorsUsed - 1;
  if (hasInner) {
    e.F(8469, response, means, FactorName(r, factor + 1), means);
  } else {
    e.F(8468, response, means);
  }
  e.LS().F(8470, response, means).LS();
  if (hasInner) e.F(8471, FactorName(r, factor + 1), means);
}

}  // namespace

std::string ExplainNestedOutput(const AnalysisRecordView& record, int outputType) {
  if (outputType != kOutputReport && outputType != kOutputSecondText &&
      (outputType < kOutputMeansChart || outputType > kOutputResidualsByCase)) {
    return std::string();
  }
  const NestedRecordView r(record.base());
  const std::string response = ReadStringObject(r.responseColumn().name());
  int factorsUsed = r.factorsUsed();
  if (factorsUsed < 0) factorsUsed = 0;
  if (factorsUsed > nested_layout::kMaxNestedFactors)
    factorsUsed = nested_layout::kMaxNestedFactors;
  const bool degenerate = r.residualsDegenerate() != 0;
  const std::string residualFactor = FactorName(r, r.residualChartFactor());

  Explanation e;
  e.Open();
  switch (outputType) {
    case kOutputReport:
      ExplainReport(e, r, response, factorsUsed);
      break;
    case kOutputSecondText:
      e.F(8467, TruncatedCount(r.usedCaseCount()), response).LS();
      break;
    case kOutputMeansChart:
      ExplainMeansChart(e, r, response, factorsUsed);
      break;
    case kOutputResidualsByLevel:
      e.F(8413, residualFactor).LS().S(8475).LS().F(8415, residualFactor).LS();
      if (degenerate) e.S(8476);
      break;
    case kOutputResidualsByFit:
      e.F(8416, response).LS().F(8419, response).LS().S(8420).LS();
      e.F(8421, response, response, response).LS();
      if (degenerate) e.S(8476);
      break;
    default:  // residuals against case number
      e.S(8422).LS().S(8423).LS();
      if (degenerate) e.S(8476);
      break;
  }
  e.CS().CS();
  return e.Take();
}
