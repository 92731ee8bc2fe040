/*
 * Evaluates each reference row through the eval table and files the result under its routine and
 * family. A refused row is only counted; an answered one competes for the group's worst absolute
 * error, relative error and share of the claimed bound. The text helpers turn the rows and groups
 * so gathered into readable messages.
 */
#include "accuracy/accuracy_measure.h"

#include <charconv>
#include <cmath>
#include <cstring>

#include "cli/eval/eval_functions.h"
#include "stats/family_catalog.h"
#include "stats/markers.h"
#include "stats/math_domain_error.h"

namespace {

constexpr double kSmallestNormal = 2.2250738585072014e-308;

bool IsFamilyRoutine(const char* routine) {
  return std::strncmp(routine, "Family", 6) == 0;
}

}  // namespace

std::string CompactNumber(double value, int digits) {
  char buffer[40];
  const auto result = digits > 0 ? std::to_chars(buffer, buffer + sizeof(buffer), value,
                                                 std::chars_format::general, digits)
                                 : std::to_chars(buffer, buffer + sizeof(buffer), value);
  std::string text(buffer, result.ptr);
  // "7.5e-08" as "7.5e-8"
  const std::size_t e = text.find('e');
  // Exponents have at least two digits, so at most one leading zero needs removing: "1e-08"
  // becomes "1e-8", while "1e-10" is kept.
  if (e != std::string::npos && e + 2 < text.size() && text[e + 2] == '0') text.erase(e + 2, 1);
  return text;
}

std::string DescribeArguments(const ReferenceRow& row) {
  const statmod_cli::EvalFunction* function = statmod_cli::FindEvalFunction(row.routine);
  std::string text;
  for (int i = 0; i < row.count; ++i) {
    if (i > 0) text += ", ";
    text += (function != nullptr ? statmod_cli::ArgumentName(*function, i) : "?") + " = ";
    text += CompactNumber(row.arguments[i], 0);
  }
  return text;
}

std::string GroupLabel(const AccuracyGroup& group) {
  if (group.family < 0) return group.routine;
  const FamilyInfo* info = FamilyInfoOf(group.family);
  return group.routine + " (" + (info != nullptr ? info->name : "?") + ")";
}

std::vector<AccuracyGroup> MeasureAccuracy() {
  std::size_t count = 0;
  const ReferenceRow* rows = ReferenceRows(&count);
  std::vector<AccuracyGroup> groups;
  for (std::size_t i = 0; i < count; ++i) {
    const ReferenceRow& row = rows[i];
    const int family = IsFamilyRoutine(row.routine) ? static_cast<int>(row.arguments[0]) : -1;
    AccuracyGroup* group = nullptr;
    for (AccuracyGroup& candidate : groups) {
      if (candidate.routine == row.routine && candidate.family == family) group = &candidate;
    }
    // Adding a group may move the others in memory, so the pointer is found afresh for each row
    // and not kept across rows.
    if (group == nullptr) {
      groups.emplace_back();
      group = &groups.back();
      group->routine = row.routine;
      group->family = family;
      group->claim = FindAccuracyClaim(row.routine, family);
    }
    ++group->rows;
    const statmod_cli::EvalFunction* function = statmod_cli::FindEvalFunction(row.routine);
    double results[statmod_cli::kEvalMaxResults] = {0.0, 0.0};
    // Clears errors left by earlier calls, so that the count below belongs to this row alone.
    ResetMathDomainErrors();
    if (function != nullptr) function->evaluate(row.arguments, row.count, results);
    const double got = results[0];
    const bool refused = function == nullptr || MathDomainErrorCount() > 0 ||
                         got == kUndefinedResult || (family >= 0 && got == kMissingValue) ||
                         std::isnan(got);
    ResetMathDomainErrors();
    if (refused) {
      if (group->refusals++ == 0) group->firstRefused = &row;
      continue;
    }
    // Equality is tested first because equal infinities would otherwise subtract to NaN.
    const double error = got == row.exact ? 0.0 : std::fabs(got - row.exact);
    auto keep = [&row, got](WorstRow& worst, double value) {
      // The error starts at -1, so a first row with error 0 is still recorded; on a tie the
      // earlier row stays.
      if (value > worst.error) worst = {value, &row, got};
    };
    keep(group->absolute, error);
    // a value below the normal doubles has fewer digits: it is held to the bound's floor only
    if (std::fabs(row.exact) >= kSmallestNormal)
      keep(group->relative, error / std::fabs(row.exact));
    if (group->claim != nullptr) {
      const double bound = group->claim->bound(row.arguments, row.exact);
      // A bound of 0 is legitimate for counts: an exact hit scores 0 and a miss scores infinity,
      // without dividing by 0. Otherwise an error of 1.5e-7 against 3e-7 scores 0.5.
      keep(group->againstBound, error == 0.0 ? 0.0 : (bound > 0.0 ? error / bound : HUGE_VAL));
    }
  }
  return groups;
}
