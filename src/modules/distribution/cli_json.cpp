/*
 * Turns computed results into a JSON object: the family's index and name, then one object per row
 * with its parameters, moments, display range and point lists. DistributionResultsFields passes
 * the family with each member to MemberJson, which needs it for the parameter count. Every
 * floating value goes through Number or Optional, so a marker, an infinity or an absent moment
 * becomes null while its key stays in place.
 */
#include "modules/distribution/cli_json.h"

#include <cmath>
#include <optional>

#include "modules/distribution/member_text.h"

namespace statmod_cli {
namespace {

using nlohmann::json;

// A number, or null for a marker of the library or a value beyond the doubles.
json Number(double value) {
  if (IsMarker(value) || !std::isfinite(value)) return json(nullptr);
  return json(value);
}

json Optional(const std::optional<double>& value) {
  return value.has_value() ? Number(*value) : json(nullptr);
}

json MemberJson(const FamilyChoiceEntry& family, const MemberResult& result) {
  json parameters = json::array();
  for (int c = 0; c < family.parameterCount; ++c) {
    parameters.push_back(Number(result.member.parameters[c]));
  }
  // Starting from json::array() makes an empty list print as []; a default json would print as
  // null.
  json values = json::array();
  for (const ValueResult& value : result.values) {
    values.push_back({{"x", Number(value.x)},
                      {"density", Number(value.density)},
                      {"cdf", Number(value.cdf)},
                      {"survival", Number(value.survival)}});
  }
  json quantiles = json::array();
  for (const QuantileResult& quantile : result.quantiles) {
    quantiles.push_back({{"percent", Number(quantile.percent)}, {"x", Number(quantile.quantile)}});
  }
  json table = json::array();
  for (const TableValue& point : result.table) {
    table.push_back(
        {{"x", Number(point.x)}, {"density", Number(point.density)}, {"cdf", Number(point.cdf)}});
  }
  // Rows count from 0 inside and from 1 in the document, so row 0 is written as 1.
  return {{"row", result.member.row + 1},
          {"parameters", parameters},
          {"mean", Optional(result.moments.mean)},
          {"sd", Optional(result.moments.sd)},
          {"skewness", Optional(result.moments.skewness)},
          {"range", {Number(result.range.lower), Number(result.range.upper)}},
          {"values", values},
          {"quantiles", quantiles},
          {"table", table}};
}

}  // namespace

json DistributionResultsFields(const DistributionResults& results) {
  const FamilyChoiceEntry& family = *results.family;
  json rows = json::array();
  for (const MemberResult& member : results.members) rows.push_back(MemberJson(family, member));
  return {{"family", {{"index", family.choice}, {"name", FamilyNameText(family)}}}, {"rows", rows}};
}

}  // namespace statmod_cli
