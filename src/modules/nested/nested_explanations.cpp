// The explanations of a nested analysis instance's outputs: a few sentences from the resource
// strings 8413 to 8498 with the response's and the factors' names and the results' values filled
// in. The string numbers are written out here: the group is used by this file alone, in the
// order of the text.
#include "modules/nested/nested_explanations.h"

#include <cmath>
#include <cstdio>

#include "common/missing_value.h"
#include "modules/nested/nested_module.h"
#include "modules/nested/nested_text_outputs.h"
#include "modules/nested/record.h"
#include "modules/nested/record_results.h"
#include "modules/nested/results_store.h"
#include "modules/nested/string_ids.h"
#include "plugin/explanation_text.h"
#include "plugin/library_state.h"
#include "plugin/string_object.h"
#include "resources/string_ids.h"

namespace {

// The level at which the explanation of the tests says whether a component is above 0.
constexpr double kTestLevel = 0.05;

// The name of factor v, the empty text for an index the results do not hold.
std::string FactorName(const NestedResults& r, int v) {
  if (v < 0 || v >= static_cast<int>(r.factors.size())) return std::string();
  return r.factors[static_cast<std::size_t>(v)];
}

// A source's name in a sentence: its factor's, or the residual's in words.
std::string ProseName(const NestedResults& r, int s) {
  return s < FactorSourceCount(r) ? SourceName(r, s) : LoadResString(8473);
}

// A share in percent, or a p-value, in three significant digits.
std::string ThreeDigits(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", value);
  return text;
}

void ExplainReport(Explanation& e, const NestedResults& r) {
  const int factorsUsed = static_cast<int>(r.factors.size());
  if (factorsUsed == 1) {
    e.F(8460, r.response);
  } else {
    e.F(8461, r.response, factorsUsed);
  }
  e.LS().S(8462).LS().S(8463).LS();
  if (r.status != 0 || r.dominantPercent == kMissingValue) {
    e.S(8472);
    return;
  }
  const int dominant = r.dominantSource;
  const std::string name =
      dominant >= 0 && dominant < factorsUsed ? FactorName(r, dominant) : LoadResString(8473);
  e.F(8464, name).LS().S(8465).Add(ThreeDigits(r.dominantPercent)).F(8466, r.response);
}

void ExplainMeansChart(Explanation& e, const NestedResults& r, int factor) {
  const std::string& response = r.response;
  const std::string means = FactorName(r, factor);
  const bool hasInner = factor < static_cast<int>(r.factors.size()) - 1;
  if (hasInner) {
    e.F(8469, response, means, FactorName(r, factor + 1), means);
  } else {
    e.F(8468, response, means);
  }
  e.LS().F(8470, response, means).LS();
  if (hasInner) e.F(8471, FactorName(r, factor + 1), means);
}

// What each test compared, and what it found at the 5 percent level.
void ExplainTests(Explanation& e, NestedResults& r) {
  e.S(8477).LS();
  for (const SourceTest& test : TestsOf(r)) {
    const std::string name = ProseName(r, test.source);
    if (test.gap != SourceTestGap::kNone) {
      e.F(8480, name, SourceTestGapText(test.gap)).LS();
      continue;
    }
    // A single inner mean square with coefficient 1 is the balanced design's denominator.
    int terms = 0;
    int only = -1;
    for (int k = test.source + 1; k < r.sourceCount; ++k) {
      if (test.coefficients[static_cast<std::size_t>(k)] == 0.0) continue;
      ++terms;
      only = k;
    }
    if (terms == 1 && test.coefficients[static_cast<std::size_t>(only)] == 1.0) {
      e.F(8478, name, ProseName(r, only), name).LS();
    } else {
      std::string combination;
      for (int k = test.source + 1; k < r.sourceCount; ++k) {
        const double c = test.coefficients[static_cast<std::size_t>(k)];
        if (c == 0.0) continue;
        combination += (combination.empty() ? (c < 0.0 ? "-" : "") : (c < 0.0 ? " - " : " + ")) +
                       (std::fabs(c) == 1.0 ? std::string() : ShortNumber(std::fabs(c), 4) + " ") +
                       FormatResString(string_ids::kMeanSquareTermFormat, SourceName(r, k));
      }
      e.F(8479, name, combination, name).LS();
    }
    // A p-value below the range of doubles is 0: it is said to be below that range.
    const std::string p = test.p == 0.0 ? "< 1e-300" : "= " + ThreeDigits(test.p);
    e.F(test.p < kTestLevel ? 8481 : 8482, name, p).LS();
  }
}

// Which interval each component has, and why a component has none.
void ExplainIntervals(Explanation& e, NestedResults& r) {
  e.F(8483, ShortNumber(100.0 * r.intervalLevel, 10)).LS();
  bool truncated = false;
  for (const ComponentInterval& interval : IntervalsOf(r)) {
    const std::string name = ProseName(r, interval.source);
    if (interval.gap != IntervalGap::kNone) {
      e.F(8488, name, IntervalGapText(interval.gap)).LS();
      continue;
    }
    truncated = truncated || interval.lowerTruncated || interval.upperTruncated;
    bool subtracts = false;
    for (double d : interval.coefficients) subtracts = subtracts || d < 0.0;
    switch (interval.method) {
      case IntervalMethod::kExactChiSquare:
        e.F(8484, name);
        break;
      case IntervalMethod::kModifiedLargeSample:
        e.F(subtracts ? 8485 : 8486, name);
        break;
      default:
        e.F(8487, name);
        break;
    }
    e.LS();
  }
  if (truncated) e.S(8489).LS();
  for (int s = 0; s < static_cast<int>(r.rawComponents.size()); ++s) {
    if (r.rawComponents[static_cast<std::size_t>(s)] < 0.0) e.F(8490, ProseName(r, s)).LS();
  }
}

void ExplainReml(Explanation& e, NestedResults& r) {
  const NestedRemlResult& reml = NestedRemlOf(r);
  e.S(8491).LS();
  if (reml.gap != NestedRemlGap::kNone) {
    e.F(8496, RemlGapMessage(r, reml)).LS();
    return;
  }
  if (!reml.converged) {
    e.F(8494, reml.iterations).LS();
  } else if (reml.iterations == 1) {
    e.S(8493).LS();
  } else {
    e.F(8492, reml.iterations).LS();
  }
  double total = 0.0;
  int largest = 0;
  for (int s = 0; s < static_cast<int>(reml.components.size()); ++s) {
    total += reml.components[static_cast<std::size_t>(s)];
    if (reml.components[static_cast<std::size_t>(s)] >
        reml.components[static_cast<std::size_t>(largest)]) {
      largest = s;
    }
  }
  if (total > 0.0) {
    e.F(8495, ProseName(r, largest),
        ThreeDigits(reml.components[static_cast<std::size_t>(largest)] / total * 100.0))
        .LS();
  }
  bool boundary = false;
  for (char hasSe : reml.hasStandardError) boundary = boundary || hasSe == 0;
  if (boundary) e.S(8497).LS();
  if (InnermostIsResidual(r)) e.F(8498, r.factors.back()).LS();
}

}  // namespace

std::string ExplainNestedOutput(NestedResults& r, const NestedChartChoices& choices,
                                int outputType) {
  if (outputType < kOutputReport || outputType > kOutputResidualsByCase ||
      (outputType > kOutputRemlEstimates && outputType < kOutputMeansChart)) {
    return std::string();
  }
  const std::string& response = r.response;
  const std::string residualFactor = FactorName(r, choices.residualChartFactor);
  const bool valid = r.status == 0;
  const bool degenerate = valid && r.residualsDegenerate;

  Explanation e;
  e.Open();
  switch (outputType) {
    case kOutputReport:
      ExplainReport(e, r);
      break;
    case kOutputSecondText:
      e.F(8467, static_cast<long long>(r.usedCases), response).LS();
      break;
    case kOutputSourceTests:
      if (!valid) {
        e.S(string_ids::kNoResults);
        break;
      }
      ExplainTests(e, r);
      ExplainIntervals(e, r);
      break;
    case kOutputRemlEstimates:
      if (!valid) {
        e.S(string_ids::kNoResults);
        break;
      }
      ExplainReml(e, r);
      break;
    case kOutputMeansChart:
      ExplainMeansChart(e, r, choices.meansChartFactor);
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

std::string ExplainNestedSlotOutput(int slot, int outputType) {
  const NestedRecordView record(SlotTable[slot]);
  NestedChartChoices choices;
  choices.meansChartFactor = record.meansChartFactor();
  choices.residualChartFactor = record.residualChartFactor();
  NestedResults* results = SlotResults(slot);
  if (results != nullptr && record.statusCode() == 0) {
    return ExplainNestedOutput(*results, choices, outputType);
  }
  // Without valid results: the names the record holds and the cases the screening found.
  NestedResults names = RecordNames(slot);
  return ExplainNestedOutput(names, choices, outputType);
}
