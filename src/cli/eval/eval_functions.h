// The functions of the distribution library that statmod eval offers, by name.
#pragma once

#include <cstddef>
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
  // Evaluates the routine on `count` arguments into `results`; returns the number of results.
  int (*evaluate)(const double* arguments, int count, double* results);
};

// The function called `name`, or nullptr.
const EvalFunction* FindEvalFunction(std::string_view name);

// All functions, in the order of --list; `*count` receives their number.
const EvalFunction* EvalFunctions(std::size_t* count);

}  // namespace statmod_cli
