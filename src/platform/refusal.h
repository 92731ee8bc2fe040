// A dialog's refusal as a value: the control whose value a check refused, the check that refused
// it and the message the dialog showed. Whoever runs a dialog without a person (the command-line
// tool, a host without a screen) reads it to say which of its own inputs caused the refusal.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

namespace platform {

enum class CheckKind {
  kNone,     // nothing was refused
  kNumber,   // the text is not a number
  kInteger,  // the text is not a whole number
  kRange,    // the value lies outside [minimum, maximum]
  kLength,   // the text is longer than `longest` characters
  kRule,     // a rule of the dialog's own, named by `rule`
};

// The check that refused a value, with what it asked for.
struct Check {
  CheckKind kind = CheckKind::kNone;
  double minimum = 0.0;  // kRange: both ends accepted
  double maximum = 0.0;
  std::size_t longest = 0;  // kLength
  // kRule: the number of the message the rule shows (a resource string), 0 for a rule that has
  // none of its own; subject, the name or value that the message quotes, when it quotes one.
  int rule = 0;
  std::string subject;

  static Check Of(CheckKind kind) {
    Check check;
    check.kind = kind;
    return check;
  }
  static Check Number() { return Of(CheckKind::kNumber); }
  static Check Integer() { return Of(CheckKind::kInteger); }
  static Check Range(double minimum, double maximum) {
    Check check = Of(CheckKind::kRange);
    check.minimum = minimum;
    check.maximum = maximum;
    return check;
  }
  static Check Length(std::size_t longest) {
    Check check = Of(CheckKind::kLength);
    check.longest = longest;
    return check;
  }
  static Check Rule(int rule, std::string subject = std::string()) {
    Check check = Of(CheckKind::kRule);
    check.rule = rule;
    check.subject = std::move(subject);
    return check;
  }
};

struct Refusal {
  int templateId = 0;
  int controlId = 0;  // 0 when the dialog named no control
  Check check;
  std::string text;     // what the control held when its value was refused
  std::string message;  // the message the dialog showed
  bool refused() const { return check.kind != CheckKind::kNone; }
};

}  // namespace platform
