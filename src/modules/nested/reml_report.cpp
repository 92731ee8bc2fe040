// The REML estimates of the variance components (output type 4), formatted from the slot's
// results; the estimates are computed when the output is first rendered and kept with them.
#include <algorithm>
#include <cstdio>
#include <string>

#include "common/resource_strings.h"
#include "modules/nested/nested_module.h"
#include "modules/nested/nested_text_outputs.h"
#include "modules/nested/report_text.h"
#include "modules/nested/string_ids.h"
#include "resources/string_ids.h"

std::string RemlGapMessage(const NestedResults& results, const NestedRemlResult& reml) {
  const int g = reml.gapSource;
  if (reml.gap == NestedRemlGap::kSourceWithoutDf && g > 0 &&
      g < static_cast<int>(results.factors.size())) {
    return FormatResString(string_ids::kRemlSourceWithoutDfFormat,
                           results.factors[static_cast<std::size_t>(g)],
                           results.factors[static_cast<std::size_t>(g - 1)]);
  }
  return NestedRemlGapText(reml.gap);
}

std::string FormatRemlEstimates(NestedResults& results) {
  const NestedRemlResult& reml = NestedRemlOf(results);
  std::string text = LoadResString(string_ids::kRemlHeading) + kNewLine;
  if (reml.gap != NestedRemlGap::kNone) {
    return text + FormatResString(string_ids::kRemlNoneFormat, RemlGapMessage(results, reml)) +
           kNewLine;
  }
  const std::string tolerance = ShortNumber(reml.tolerance, 3);
  const std::string logLik = ShortNumber(reml.logLik, 10);
  if (!reml.converged) {
    text += FormatResString(string_ids::kRemlNotConvergedFormat, reml.iterations);
  } else if (reml.iterations == 1) {
    text += FormatResString(string_ids::kRemlConvergedOnceFormat, tolerance, logLik);
  } else {
    text += FormatResString(string_ids::kRemlConvergedFormat, reml.iterations, tolerance, logLik);
  }
  text += kNewLine;
  std::size_t width = LoadResString(string_ids::kSourceColumnHead).size();
  for (int s = 0; s < results.sourceCount; ++s) {
    width = std::max(width, SourceName(results, s).size());
  }
  char line[400];
  std::snprintf(line, sizeof line, "%-*s %14s %14s\n", static_cast<int>(width),
                LoadResString(string_ids::kSourceColumnHead).c_str(),
                LoadResString(string_ids::kComponentColumnHead).c_str(),
                LoadResString(string_ids::kStdErrorColumnHead).c_str());
  text += line;
  bool boundary = false;
  for (std::size_t s = 0; s < reml.components.size() && static_cast<int>(s) < results.sourceCount;
       ++s) {
    const bool hasSe = reml.hasStandardError[s] != 0;
    boundary = boundary || !hasSe;
    std::snprintf(line, sizeof line, "%-*s %14s %14s\n", static_cast<int>(width),
                  SourceName(results, static_cast<int>(s)).c_str(),
                  ShortNumber(reml.components[s], 6).c_str(),
                  hasSe ? ShortNumber(reml.standardErrors[s], 4).c_str() : "-");
    text += line;
  }
  if (InnermostIsResidual(results)) {
    text +=
        FormatResString(string_ids::kRemlInnermostIsResidual, results.factors.back()) + kNewLine;
  }
  if (boundary) text += LoadResString(string_ids::kRemlBoundaryNote) + kNewLine;
  return text;
}

int WriteRemlEstimates(void* /*window*/, int slot, int outputType) {
  return DeliverResultsText(slot, outputType, FormatRemlEstimates);
}
