#include "modules/nested/cli_reml.h"

#include <algorithm>
#include <cstdio>

#include "modules/nested/level_hierarchy.h"
#include "modules/nested/variance_components.h"

namespace nested_tool {

std::vector<double> NestedRawComponents(const NestedResults& results) {
  if (results.status != 0) return {};
  const NestedSourceArrays a = SourceArrays(results);
  std::vector<double> raw(static_cast<std::size_t>(a.count), 0.0);
  EstimateRawVarianceComponents(a.ems.data(), a.meanSquares.data(), a.df.data(), a.count,
                                raw.data());
  return raw;
}

bool InnermostIsResidual(const NestedResults& results) {
  const int V = results.factorSourceCount;
  return results.status == 0 && V >= 2 && static_cast<int>(results.sources.size()) == V &&
         results.sources[V - 1].df > 0;
}

NestedRemlResult NestedRemlEstimates(const NestedResults& results) {
  NestedRemlResult none;
  const int allFactors = results.factorSourceCount;
  if (results.status != 0 || allFactors < 1) {
    none.gap = NestedRemlGap::kBadInput;
    return none;
  }
  // With one case per innermost level there is no residual source: the innermost factor's
  // source is the residual, its component the residual variance, and the model is that of the
  // enclosing factors (as y ~ 1 + (1|a/b) treats those data).
  const int V = InnermostIsResidual(results) ? allFactors - 1 : allFactors;
  if (static_cast<int>(results.sources.size()) <= V || V < 1) {
    none.gap = NestedRemlGap::kNoResidualDf;
    return none;
  }
  std::vector<int> totals(static_cast<std::size_t>(V), 0);
  std::vector<double> counts;
  std::vector<double> means;
  for (const NestedLevelResult& level : results.levels) {
    if (level.factor < 0 || level.factor >= V) continue;
    ++totals[level.factor];
    counts.push_back(static_cast<double>(level.count));
    means.push_back(level.mean);
  }
  LevelHierarchy hierarchy;
  if (!BuildLevelHierarchy(counts.data(), totals, hierarchy)) {
    none.gap = NestedRemlGap::kBadInput;
    return none;
  }
  const NestedSourceResult& residual = results.sources.back();
  return EstimateNestedReml(V, totals.data(), hierarchy.parent.data(), counts.data(), means.data(),
                            residual.ss, static_cast<double>(residual.df));
}

}  // namespace nested_tool

namespace statmod_cli {
namespace {

using nested_tool::ShortNumber;

// Why there are no estimates, naming the factor where one is at fault.
std::string GapMessage(const nested_tool::NestedResults& results, const NestedRemlResult& reml) {
  const int g = reml.gapSource;
  if (reml.gap == NestedRemlGap::kSourceWithoutDf && g > 0 &&
      g < static_cast<int>(results.factors.size())) {
    return results.factors[g] + " has no degrees of freedom (each level of " +
           results.factors[g - 1] +
           " holds one level of it): its component cannot be told apart "
           "from the next";
  }
  return NestedRemlGapText(reml.gap);
}

constexpr const char* kBoundaryNote = "at 0, on the boundary: no standard error";

}  // namespace

std::string NestedMomentNotes(const nested_tool::NestedResults& results) {
  const std::vector<double> raw = nested_tool::NestedRawComponents(results);
  std::string text;
  for (std::size_t s = 0; s < raw.size(); ++s) {
    if (!(raw[s] < 0.0)) continue;
    text += "Note: the moment estimate of the " + results.sources[s].name + " component is " +
            ShortNumber(raw[s], 6) + "; reported as 0" +
            (s > 0 ? ", and 0 is what the components outside it use." : ".") + "\n";
  }
  return text.empty() ? text : "\n" + text;
}

nlohmann::json NestedRemlJson(const nested_tool::NestedResults& results) {
  using nlohmann::json;
  if (results.status != 0) return nullptr;
  const NestedRemlResult reml = nested_tool::NestedRemlEstimates(results);
  json document;
  json components = json::array();
  for (std::size_t s = 0; s < reml.components.size() && s < results.sources.size(); ++s) {
    const bool hasSe = reml.hasStandardError[s] != 0;
    components.push_back({{"name", results.sources[s].name},
                          {"estimate", reml.components[s]},
                          {"se", hasSe ? json(reml.standardErrors[s]) : json(nullptr)},
                          {"note", hasSe ? json(nullptr) : json(kBoundaryNote)}});
  }
  const bool computed = reml.gap == NestedRemlGap::kNone;
  document["components"] = components;
  document["iterations"] = computed ? json(reml.iterations) : json(nullptr);
  document["converged"] = computed && reml.converged;
  document["logLik"] = computed ? json(reml.logLik) : json(nullptr);
  document["tolerance"] = reml.tolerance;
  document["message"] = computed ? json(nullptr) : json(GapMessage(results, reml));
  // The innermost factor stands for the residual when each of its levels holds one case.
  document["innermostIsResidual"] = nested_tool::InnermostIsResidual(results);
  return document;
}

std::string NestedRemlText(const nested_tool::NestedResults& results) {
  if (results.status != 0) return std::string();
  const NestedRemlResult reml = nested_tool::NestedRemlEstimates(results);
  std::string text = "\nREML estimates of the variance components\n";
  if (reml.gap != NestedRemlGap::kNone) return text + "None: " + GapMessage(results, reml) + ".\n";
  text += reml.converged ? "Converged in " + std::to_string(reml.iterations) +
                               " iterations (relative tolerance " + ShortNumber(reml.tolerance, 3) +
                               "); REML log-likelihood " + ShortNumber(reml.logLik, 10) + ".\n"
                         : "Did not converge in " + std::to_string(reml.iterations) +
                               " iterations: the values are the last iterate's.\n";
  std::size_t width = 6;
  for (const nested_tool::NestedSourceResult& source : results.sources) {
    width = std::max(width, source.name.size());
  }
  char line[160];
  std::snprintf(line, sizeof line, "%-*s %14s %14s\n", static_cast<int>(width), "Source",
                "Component", "Std. error");
  text += line;
  bool boundary = false;
  for (std::size_t s = 0; s < reml.components.size() && s < results.sources.size(); ++s) {
    const bool hasSe = reml.hasStandardError[s] != 0;
    boundary = boundary || !hasSe;
    std::snprintf(line, sizeof line, "%-*s %14s %14s\n", static_cast<int>(width),
                  results.sources[s].name.c_str(), ShortNumber(reml.components[s], 6).c_str(),
                  hasSe ? ShortNumber(reml.standardErrors[s], 4).c_str() : "-");
    text += line;
  }
  if (nested_tool::InnermostIsResidual(results)) {
    text += "Each level of " + results.factors.back() +
            " holds one case: its component is the residual variance.\n";
  }
  if (boundary) {
    text +=
        "A component at 0 lies on the boundary of the parameter space: it has no standard "
        "error.\n";
  }
  return text;
}

}  // namespace statmod_cli
