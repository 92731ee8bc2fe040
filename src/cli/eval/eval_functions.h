// The functions of the distribution library that statmod eval offers, by name.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace statmod_cli {

// The most arguments any function takes.
inline constexpr int kEvalMaxArguments = 5;
// The most values any function gives (FamilyRange gives two).
inline constexpr int kEvalMaxResults = 2;

struct EvalFunction {
  const char* name;       // the library routine's name
  const char* arguments;  // the arguments' names, for messages and --list
  int minArguments;
  int maxArguments;
  // The documented domain, one rule per argument: 'n' any number but NaN, '+' positive and
  // finite, '0' at least 0, '1' at least 1 and finite, '2' at least 2 and finite, 'o' inside
  // (0, 1), 'c' inside [0, 1], 's' a node spacing in (0, 0.9], 'f' a family code 0..21 (a
  // family's name is read as its code), 'd' a noncentrality within [-1e5, 1e5], 'r' a number of
  // means within [2, 1000], 'B' a second shape that with the first is not both above 1e14 (the
  // routine checks the pair). Beyond these the routine refuses what it cannot compute itself, with
  // its name.
  const char* domain;
  // Evaluates the routine on `count` arguments into `results`; returns the number of results.
  int (*evaluate)(const double* arguments, int count, double* results);
};

// The name of argument `index` ("p").
std::string ArgumentName(const EvalFunction& function, int index);
// The domain of argument `index` in words ("0 < p < 1"), for --list and the refusals.
std::string DomainText(const EvalFunction& function, int index);
// True when argument `index` with this value is inside the function's domain.
bool InDomain(const EvalFunction& function, int index, double value);

// The function called `name`, or nullptr.
const EvalFunction* FindEvalFunction(std::string_view name);

// All functions, in the order of --list; `*count` receives their number.
const EvalFunction* EvalFunctions(std::size_t* count);

}  // namespace statmod_cli
