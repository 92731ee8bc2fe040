/*
 * Turns the rows of an option table into answers for the dialog driver, and a dialog's refusal
 * back into a message that names the option. Answer, Answers and OptionOutputs all read a row
 * through AnswerOf, so they agree on whether an option was given. Each call runs the rows' value
 * functions afresh and keeps no result.
 */
#include "cli/option_table.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <set>

#include "platform/answering_driver.h"

namespace statmod_cli {
namespace {

// The answer of a row, when the options give one (a button only when it is to be pressed).
std::optional<std::string> AnswerOf(const OptionControl& row) {
  // Calling an empty std::function would throw, so a row without one counts as an option not
  // given.
  if (!row.value) return std::nullopt;
  std::optional<std::string> value = row.value();
  // A button has no state to set: "0" and no value both mean that it is left alone, and neither
  // makes Answers true.
  if (row.answer == ControlAnswer::kPress && value != std::optional<std::string>("1")) {
    return std::nullopt;
  }
  return value;
}

}  // namespace

void OptionTable::Answer(int during, platform::AnsweringDriver& driver) const {
  std::set<int> cleared;
  for (const OptionControl& row : rows_) {
    if (row.during != during) continue;
    platform::AnsweringDriver::DialogAnswer& answer = driver.Answer(row.templateId);
    // The first row met for a template drops what an earlier phase left there, even when that row
    // has no value itself; later rows of the template then add to the fresh answer.
    if (cleared.insert(row.templateId).second) {
      answer.texts.clear();
      answer.checks.clear();
      answer.selections.clear();
      answer.commands.clear();
    }
    const std::optional<std::string> value = AnswerOf(row);
    if (!value) continue;
    switch (row.answer) {
      case ControlAnswer::kText:
        answer.texts[row.controlId] = *value;
        break;
      case ControlAnswer::kCheck:
        answer.checks[row.controlId] = std::atoi(value->c_str());
        break;
      case ControlAnswer::kSelect:
        answer.selections[row.controlId] = std::atoi(value->c_str());
        break;
      case ControlAnswer::kPress:
        // Presses are kept as a list, in the order of the table's rows.
        answer.commands.push_back(row.controlId);
        break;
    }
  }
}

bool OptionTable::Answers(int during) const {
  return std::any_of(rows_.begin(), rows_.end(), [during](const OptionControl& row) {
    return row.during == during && AnswerOf(row).has_value();
  });
}

std::vector<int> OptionTable::OptionOutputs() const {
  std::vector<int> types;
  for (const OptionControl& row : rows_) {
    // Zero and below stand for the set-up and the module's own entry, not for output types.
    if (row.during <= 0 || std::find(types.begin(), types.end(), row.during) != types.end()) {
      continue;
    }
    if (Answers(row.during)) types.push_back(row.during);
  }
  return types;
}

const OptionControl* OptionTable::Find(int during, int templateId, int controlId) const {
  for (const OptionControl& row : rows_) {
    if (row.during == during && row.templateId == templateId && row.controlId == controlId) {
      return &row;
    }
  }
  return nullptr;
}

std::string ShortestNumber(double value) {
  char buffer[32];
  // A whole number in full: 100000, not 1e+05.
  if (value == std::floor(value) && std::fabs(value) < 1e15) {
    std::snprintf(buffer, sizeof buffer, "%.0f", value);
    return buffer;
  }
  // Precision grows until the text reads back equal: 0.25 gives "0.2" at one digit, then "0.25" at
  // two. Seventeen digits suffice for any finite double.
  for (int digits = 1; digits <= 17; ++digits) {
    std::snprintf(buffer, sizeof buffer, "%.*g", digits, value);
    if (std::strtod(buffer, nullptr) == value) break;
  }
  return buffer;
}

std::string RefusalMessage(const platform::Refusal& refusal, const OptionControl* option,
                           const std::string& ruleWording) {
  if (option == nullptr) return refusal.message;
  const std::string got = " (got " + (refusal.text.empty() ? "nothing" : refusal.text) + ")";
  const platform::Check& check = refusal.check;
  switch (check.kind) {
    case platform::CheckKind::kNumber:
    case platform::CheckKind::kInteger: {
      const bool whole = check.kind == platform::CheckKind::kInteger;
      // The row's own wording wins over the general one. An integer check on an emptied control,
      // with no wording, ends in "enter a whole number (got nothing)".
      const std::string expected = !option->expected.empty() ? option->expected
                                   : whole                   ? "a whole number"
                                                             : "a number";
      return option->option + ": enter " + expected + got;
    }
    case platform::CheckKind::kRange:
      return option->option + ": enter a value from " + ShortestNumber(check.minimum) + " to " +
             ShortestNumber(check.maximum) + got;
    case platform::CheckKind::kLength:
      return option->option + ": at most " + std::to_string(check.longest) + " characters (got " +
             std::to_string(refusal.text.size()) + ")";
    case platform::CheckKind::kRule:
    case platform::CheckKind::kNone:
      break;
  }
  return option->option + ": " + (ruleWording.empty() ? refusal.message : ruleWording);
}

}  // namespace statmod_cli
