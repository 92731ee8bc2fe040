#include "cli/eval/eval_line.h"

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <system_error>

#include "stats/family_catalog.h"
#include "stats/markers.h"
#include "stats/math_domain_error.h"

namespace statmod_cli {

namespace {

bool IsBlank(char c) {
  return c == ' ' || c == '\t';
}

// The next blank-separated word of `line` from `*position`, or an empty view at the end.
std::string_view NextWord(std::string_view line, std::size_t* position) {
  std::size_t start = *position;
  while (start < line.size() && IsBlank(line[start])) ++start;
  std::size_t end = start;
  while (end < line.size() && !IsBlank(line[end])) ++end;
  *position = end;
  return line.substr(start, end - start);
}

bool ParseNumber(std::string_view word, double* value) {
  const char* first = word.data();
  const char* last = word.data() + word.size();
  // from_chars takes no leading '+'.
  if (first != last && *first == '+' && last - first > 1 && first[1] != '-') ++first;
  const std::from_chars_result result = std::from_chars(first, last, *value);
  if (result.ptr != last) return false;
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond the range of doubles: the value strtod gives, infinity or a value next to 0.
    *value = std::strtod(std::string(first, last).c_str(), nullptr);
    return true;
  }
  return result.ec == std::errc();
}

void AppendNumber(double value, std::string* out) {
  char buffer[32];
  const std::to_chars_result result =
      std::to_chars(buffer, buffer + sizeof(buffer), value, std::chars_format::general, 17);
  out->append(buffer, result.ptr);
}

std::string ArityText(const EvalFunction& function) {
  std::string text = std::to_string(function.minArguments);
  if (function.maxArguments != function.minArguments) {
    text += " or " + std::to_string(function.maxArguments);
  }
  return text + (function.maxArguments == 1 ? " argument" : " arguments");
}

}  // namespace

EvalLineStatus ParseEvalLine(std::string_view line, EvalRequest* request, std::string* error) {
  if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
  std::size_t position = 0;
  const std::string_view name = NextWord(line, &position);
  if (name.empty()) return EvalLineStatus::kBlank;
  const EvalFunction* function = FindEvalFunction(name);
  if (function == nullptr) {
    *error = "unknown function '" + std::string(name) + "' (statmod eval --list shows them)";
    return EvalLineStatus::kError;
  }
  request->function = function;
  request->count = 0;
  for (std::string_view word = NextWord(line, &position); !word.empty();
       word = NextWord(line, &position)) {
    if (request->count == function->maxArguments) {
      *error = std::string(function->name) + " takes " + ArityText(*function) + " (" +
               function->arguments + "), got more";
      return EvalLineStatus::kError;
    }
    double value = 0.0;
    if (!ParseNumber(word, &value)) {
      // a family's name for its code
      const bool code =
          request->count == 0 && std::string_view(function->arguments).substr(0, 4) == "CODE";
      const DistributionFamily family = code ? FindFamilyByName(word) : -1;
      if (family < 0) {
        *error = "'" + std::string(word) + "' is not a number" +
                 (code ? " nor a family's name (statmod eval --list gives them)" : "");
        return EvalLineStatus::kError;
      }
      value = family;
    }
    request->arguments[request->count++] = value;
  }
  if (request->count < function->minArguments) {
    *error = std::string(function->name) + " takes " + ArityText(*function) + " (" +
             function->arguments + "), got " + std::to_string(request->count);
    return EvalLineStatus::kError;
  }
  // The family code is an int; a value that does not convert exactly is refused here so that
  // the conversion is always defined.
  if (std::string_view(function->arguments).substr(0, 4) == "CODE") {
    const double code = request->arguments[0];
    if (!(code >= -2147483648.0 && code < 2147483648.0) || std::floor(code) != code) {
      *error = "the family code must be a whole number, got ";
      AppendNumber(code, error);
      return EvalLineStatus::kError;
    }
  }
  for (int i = 0; i < request->count; ++i) {
    if (!InDomain(*function, i, request->arguments[i])) {
      *error = std::string(function->name) + ": " + ArgumentName(*function, i) + " = ";
      AppendNumber(request->arguments[i], error);
      *error += " is outside its domain (" + DomainText(*function, i) + ")";
      return EvalLineStatus::kError;
    }
  }
  return EvalLineStatus::kRequest;
}

bool AppendEvalResult(const EvalRequest& request, std::string* out, std::string* error) {
  double results[kEvalMaxResults];
  ResetMathDomainErrors();
  const int count = request.function->evaluate(request.arguments, request.count, results);
  const std::string name = request.function->name;
  if (MathDomainErrorCount() > 0) {
    *error = name + ": the arguments are refused (" + LastMathDomainError() +
             " reports them outside its domain)";
    ResetMathDomainErrors();
    return false;
  }
  // The families' blank result, -32768, is a marker too; elsewhere it can be a value.
  const bool family = name.compare(0, 6, "Family") == 0;
  for (int i = 0; i < count; ++i) {
    if (results[i] == kUndefinedResult || (family && results[i] == kMissingValue)) {
      *error = name + ": no value at";
      for (int a = 0; a < request.count; ++a) {
        *error += (a > 0 ? ", " : " ") + ArgumentName(*request.function, a) + " = ";
        AppendNumber(request.arguments[a], error);
      }
      *error += " (the result is the marker ";
      AppendNumber(results[i], error);
      *error += ")";
      return false;
    }
  }
  for (int i = 0; i < count; ++i) {
    if (i > 0) out->push_back(' ');
    AppendNumber(results[i], out);
  }
  return true;
}

bool EvalLine(std::string_view line, std::string* out, std::string* error) {
  EvalRequest request;
  switch (ParseEvalLine(line, &request, error)) {
    case EvalLineStatus::kBlank:
      return true;
    case EvalLineStatus::kError:
      out->append("error: ");
      out->append(*error);
      return false;
    case EvalLineStatus::kRequest:
      if (AppendEvalResult(request, out, error)) return true;
      out->append("error: ");
      out->append(*error);
      return false;
  }
  return false;
}

}  // namespace statmod_cli
