/*
 * Turns the results of one sizing into a JSON object. The options and the method are written
 * whatever the status; the computed figures are filled in only for status 0, and otherwise their
 * keys stay, holding null, false, 0 or an empty array, so a reader finds the same top-level keys
 * every time. Markers for missing numbers become null on the way, and method names are loaded as
 * resource texts and trimmed.
 */
#include "modules/samplesize/cli_results_json.h"

#include <nlohmann/json.hpp>

#include "common/resource_strings.h"
#include "modules/samplesize/method_names.h"
#include "modules/samplesize/option_fields.h"

namespace statmod_cli {
namespace {

using nlohmann::json;

// The position in each list is the option's code, so reordering a list changes what a stored code
// is reported as.
const char* const kKindNames[] = {"mean", "sd", "proportion", "poisson"};
const char* const kGoalNames[] = {"absolute", "relative", "power", "given"};
const char* const kSideNames[] = {"two", "lower", "upper"};

template <std::size_t N>
json NameOf(const char* const (&names)[N], int index) {
  // The sign is tested before the cast, which would turn -1 into a huge index; a code outside the
  // list gives null.
  return index >= 0 && static_cast<std::size_t>(index) < N ? json(names[index]) : json(nullptr);
}

json Number(double value) {
  return value == kMissingValue ? json(nullptr) : json(value);
}

json Size(std::int32_t value) {
  return value == kMissingInt ? json(nullptr) : json(value);
}

// A method's text as the report gives it, without the parentheses around a test's name.
std::string MethodText(int id) {
  std::string text = id != 0 ? LoadResString(id) : std::string();
  // " (t test)" has 9 characters, so 6 are kept from position 2: "t test". Text of another shape
  // passes unchanged.
  if (text.size() >= 3 && text.compare(0, 2, " (") == 0 && text.back() == ')') {
    text = text.substr(2, text.size() - 3);
  }
  return text;
}

// The options the kind and goal use, as the record holds them (a blank difference is null).
json Inputs(const SampleSizeInputs& o) {
  json inputs;
  inputs["kind"] = NameOf(kKindNames, o.parameterKind);
  inputs["goal"] = NameOf(kGoalNames, o.sizingGoal);
  inputs["sides"] = NameOf(kSideNames, o.sidedness);
  for (const RealOptionField& field : kRealOptionFields) {
    // An option the kind and goal don't use has no key at all, unlike a used but blank one.
    if (FieldUsed(field, o)) inputs[field.name] = Number(o.*field.member);
  }
  if (o.sizingGoal == kGoalGivenSize) inputs["givenSize"] = o.givenSize;
  return inputs;
}

}  // namespace

json SampleSizeResultsJson(const SampleSizeResults& r) {
  const SampleSizeInputs& o = r.inputs;
  const bool valid = r.status == 0;
  json document;
  document["inputs"] = Inputs(o);
  document["method"] = r.method == SizingMethod::kGivenSize
                           ? json(nullptr)
                           : json(MethodText(MethodNameString(r.method)));
  document["sampleSize"] = valid ? json(r.sampleSize) : json(nullptr);
  document["alternative"] = valid ? Number(r.alternative) : json(nullptr);
  document["powerAtSize"] = valid ? Number(r.powerAtSize) : json(nullptr);
  // A given size is not searched for, so it has no exact counterpart to report.
  const bool exactSize = valid && o.sizingGoal != kGoalGivenSize;
  document["exactSize"] = exactSize ? Size(r.exactSize.size) : json(nullptr);
  document["exactSizeStaysAbove"] = exactSize && r.exactSize.sawTooth;
  const bool power = valid && r.powerAtSize != kMissingValue;
  document["exactTest"] =
      power ? json(MethodText(ExactTestString(o.parameterKind))) : json(nullptr);
  json interval = nullptr;
  if (valid && r.exactInterval.halfWidth != kMissingValue) {
    // A one-sided interval has just one limit; the other still holds the missing marker and
    // becomes null.
    interval = {{"lower", Number(r.exactInterval.lower)},
                {"upper", Number(r.exactInterval.upper)},
                {"halfWidth", r.exactInterval.halfWidth},
                {"method", MethodText(ExactIntervalString(o.parameterKind))}};
  }
  document["exactInterval"] = interval;
  const bool achieved = valid && o.sizingGoal == kGoalGivenSize;
  document["achievedPrecision"] = achieved ? Number(r.achievedHalfWidth) : json(nullptr);
  document["smallExpectationWarning"] = valid && r.smallExpectation ? 1 : 0;
  json curve = json::array();
  if (valid) {
    for (const PowerCurvePoint& point : PowerCurvePoints(r.curve)) {
      // Two numbers in braces make an array, so each point is a pair [x, power].
      curve.push_back({point.x, point.power});
    }
  }
  document["power"] = curve;
  return document;
}

}  // namespace statmod_cli
