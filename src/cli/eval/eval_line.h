// The line parser and evaluator of statmod eval: "NAME ARG..." in, one value (two for
// FamilyRange) out. Kept apart from the command so that tests and the fuzz target call it.
#pragma once

#include <string>
#include <string_view>

#include "cli/eval/eval_functions.h"

namespace statmod_cli {

struct EvalRequest {
  const EvalFunction* function = nullptr;
  double arguments[kEvalMaxArguments] = {};
  int count = 0;
};

enum class EvalLineStatus {
  kRequest,  // a function and its arguments
  kBlank,    // nothing but white space
  kError,    // *error says what is wrong
};

// Parses one line: a function name and its arguments, separated by blanks or tabs (a trailing
// carriage return is ignored). Numbers are read as by strtod in the C locale: an optional sign,
// decimal or exponent forms, "inf" and "nan".
EvalLineStatus ParseEvalLine(std::string_view line, EvalRequest* request, std::string* error);

// Evaluates a parsed request and appends its value(s) to *out, 17 significant digits each,
// separated by a blank. A result that is one of the library's markers, or a call the library
// reports as a domain error, appends nothing and gives false with the reason in *error.
bool AppendEvalResult(const EvalRequest& request, std::string* out, std::string* error);

// Parses and evaluates one line, appending the values, nothing for a blank line, or
// "error: " and the reason. Returns false for an error (the reason also goes to *error).
bool EvalLine(std::string_view line, std::string* out, std::string* error);

}  // namespace statmod_cli
