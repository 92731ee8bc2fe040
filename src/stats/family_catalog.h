// What a user needs to find a distribution family and fill its row: the family's other names,
// each parameter's name, meaning and range, and the R function that computes the same
// distribution. One row per family code, beside the computations of families.h; the
// distribution module's family list and statmod eval read it.
#pragma once

#include <string_view>

#include "statmods/stats/families.h"

// Most leading parameters a family's row has.
inline constexpr int kFamilyMostParameters = 3;
// Most other names of a family.
inline constexpr int kFamilyMostAliases = 6;

struct FamilyParameterInfo {
  const char* name;     // short name, as R or the textbooks write it ("sd", "df", "p")
  const char* meaning;  // what it is, in words ("standard deviation of X")
  const char* range;    // the values the library takes ("> 0", "0 < p < 1", ">= lowest")
  bool whole;           // only whole numbers are members
};

struct FamilyInfo {
  DistributionFamily code;
  const char* name;  // FamilyName(code)
  // Other names a user may type, e.g. "t" and "student" for the Student t family; nullptr ends
  // the list early.
  const char* aliases[kFamilyMostAliases];
  int parameterCount;  // FamilyParameterCount(code)
  FamilyParameterInfo parameters[kFamilyMostParameters];
  // The R call of the same distribution function, in the row's terms (p0, p1, p2), or how R
  // relates to it where base R has none.
  const char* rFunction;
};

// The catalog row of a family code, or nullptr outside 0..21.
const FamilyInfo* FamilyInfoOf(DistributionFamily family);

// The family whose name or one of whose other names is `name`, compared without regard to case,
// blanks, hyphens and underscores ("Chi-square", "chisq", "CHI_SQUARE"), or -1 for none.
DistributionFamily FindFamilyByName(std::string_view name);
