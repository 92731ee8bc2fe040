#include "modules/nested/cli_intervals.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>

namespace nested_tool {

std::vector<ComponentInterval> NestedComponentIntervals(const NestedResults& results,
                                                        double level) {
  if (results.status != 0) return {};
  const NestedSourceArrays a = SourceArrays(results);
  return ComputeComponentIntervals(a.meanSquares.data(), a.df.data(), a.ems.data(), a.count, level);
}

}  // namespace nested_tool

namespace statmod_cli {
namespace {

using nested_tool::ShortNumber;

bool HasEstimate(IntervalGap gap) {
  return gap == IntervalGap::kNone || gap == IntervalGap::kEstimateNotPositive ||
         gap == IntervalGap::kTooFewDegreesOfFreedom || gap == IntervalGap::kLevelOutOfRange;
}

}  // namespace

std::string ComponentIntervalsText(const nested_tool::NestedResults& results, double level) {
  const std::vector<ComponentInterval> intervals =
      nested_tool::NestedComponentIntervals(results, level);
  if (intervals.empty()) return std::string();
  std::size_t width = 6;
  for (const ComponentInterval& interval : intervals) {
    width = std::max(width, results.sources[interval.source].name.size());
  }
  std::string text = "\nConfidence intervals of the variance components (" +
                     ShortNumber(100.0 * level, 10) +
                     " %)\n"
                     "Each estimate is the moment estimator before a value below 0 is set to 0; "
                     "a limit below 0\nis set to 0.\n";
  char line[200];
  std::snprintf(line, sizeof line, "%-*s %12s %12s %12s  %s\n", static_cast<int>(width), "Source",
                "Estimate", "Lower", "Upper", "Method");
  text += line;
  for (const ComponentInterval& interval : intervals) {
    const std::string& name = results.sources[interval.source].name;
    if (interval.gap != IntervalGap::kNone) {
      text += name + std::string(width - name.size(), ' ') +
              " no interval: " + IntervalGapText(interval.gap) + "\n";
      continue;
    }
    std::string method = IntervalMethodText(interval.method);
    if (interval.method == IntervalMethod::kSatterthwaite) {
      method += " (df " + ShortNumber(interval.df, 4) + ")";
    }
    if (interval.lowerTruncated && interval.upperTruncated) {
      method += ", both limits set to 0";
    } else if (interval.lowerTruncated) {
      method += ", lower limit set to 0";
    }
    std::snprintf(line, sizeof line, "%-*s %12s %12s %12s  ", static_cast<int>(width), name.c_str(),
                  ShortNumber(interval.estimate, 5).c_str(), ShortNumber(interval.lower, 5).c_str(),
                  ShortNumber(interval.upper, 5).c_str());
    text += line + method + "\n";
  }
  return text;
}

nlohmann::json ComponentIntervalsJson(const nested_tool::NestedResults& results, double level) {
  using nlohmann::json;
  json list = json::array();
  for (const ComponentInterval& interval : nested_tool::NestedComponentIntervals(results, level)) {
    const bool valid = interval.gap == IntervalGap::kNone;
    const bool hasDf = valid && interval.method != IntervalMethod::kModifiedLargeSample;
    list.push_back(
        {{"source", results.sources[interval.source].name},
         {"estimate", HasEstimate(interval.gap) ? json(interval.estimate) : json(nullptr)},
         {"level", interval.level},
         {"method", valid ? json(IntervalMethodText(interval.method)) : json(nullptr)},
         {"lower", valid ? json(interval.lower) : json(nullptr)},
         {"upper", valid ? json(interval.upper) : json(nullptr)},
         {"df", hasDf ? json(interval.df) : json(nullptr)},
         {"lowerTruncated", valid && interval.lowerTruncated},
         {"upperTruncated", valid && interval.upperTruncated},
         {"noInterval", valid ? json(nullptr) : json(IntervalGapText(interval.gap))}});
  }
  return list;
}

}  // namespace statmod_cli
