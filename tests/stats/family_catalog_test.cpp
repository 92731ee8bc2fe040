// The family catalog: one row per family agreeing with the descriptor table, names and other
// names that find their family and no other, and parameters whose "whole" agrees with the rows
// the family admits.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "stats/family_catalog.h"

namespace {

// Holds the catalog that FamilyInfoOf hands out and FindFamilyByName searches to what the rest of
// the library says about the same families. The first test walks the codes from 0 up to
// kFamilyCount, the second tries spellings and near misses, and the third disturbs valid rows one
// parameter at a time and asks FamilyRowAdmissible for its verdict. The tests share no state, so
// they can run in any order.
TEST(FamilyCatalogTest, EveryFamilyHasItsRowAndEveryNameFindsIt) {
  // Gathers names and aliases across the families; insert().second turns false on a repeat, even
  // one within a single family. The comparison is by exact characters, case included.
  std::set<std::string> names;
  for (DistributionFamily code = 0; code < kFamilyCount; ++code) {
    const FamilyInfo* info = FamilyInfoOf(code);
    // An ASSERT, because the lines below dereference info.
    ASSERT_NE(info, nullptr) << code;
    EXPECT_EQ(info->code, code);
    EXPECT_STREQ(info->name, FamilyName(code));
    EXPECT_EQ(info->parameterCount, FamilyParameterCount(code));
    EXPECT_NE(std::string(info->rFunction), "");
    for (int i = 0; i < kFamilyMostParameters; ++i) {
      const FamilyParameterInfo& parameter = info->parameters[i];
      // Slots past parameterCount must have a null name, so the count and the filled slots cannot
      // drift apart.
      if (i >= info->parameterCount) {
        EXPECT_EQ(parameter.name, nullptr) << info->name << " " << i;
        continue;
      }
      ASSERT_NE(parameter.name, nullptr) << info->name << " " << i;
      EXPECT_NE(std::string(parameter.meaning), "");
      EXPECT_NE(std::string(parameter.range), "");
    }
    EXPECT_EQ(FindFamilyByName(info->name), code);
    EXPECT_TRUE(names.insert(info->name).second) << info->name;
    for (const char* alias : info->aliases) {
      // Unused alias slots are null, and skipping them rather than stopping lets a later slot
      // still be checked.
      if (alias == nullptr) continue;
      EXPECT_EQ(FindFamilyByName(alias), code) << alias;
      EXPECT_TRUE(names.insert(alias).second) << alias << " names two families";
    }
  }
  EXPECT_EQ(FamilyInfoOf(-1), nullptr);
  EXPECT_EQ(FamilyInfoOf(kFamilyCount), nullptr);
}

TEST(FamilyCatalogTest, NamesAsUsersWriteThem) {
  struct Case {
    const char* name;
    DistributionFamily code;
  };
  for (const Case& c : {Case{"t", kFamilyStudentT}, Case{"Student t", kFamilyStudentT},
                        Case{"student-t", kFamilyStudentT}, Case{"chisq", kFamilyChiSquare},
                        Case{"Chi-Square", kFamilyChiSquare}, Case{"CHI_SQUARE", kFamilyChiSquare},
                        Case{"uniform", kFamilyUniform}, Case{"lognormal", kFamilyLognormal},
                        Case{"log-normal", kFamilyLognormal}, Case{"F", kFamilyF},
                        Case{"negative binomial", kFamilyNegativeBinomial},
                        Case{"smallest-extreme-value", kFamilySmallestExtremeValue},
                        Case{"gaussian", kFamilyNormal}}) {
    EXPECT_EQ(FindFamilyByName(c.name), c.code) << c.name;
  }
  // Prefixes, extensions and a lone separator must not match; -1 cannot be mistaken for a family,
  // since codes start at 0.
  for (const char* unknown : {"", "-", "norma", "normals", "chi", "tt", "student tt"}) {
    EXPECT_EQ(FindFamilyByName(unknown), -1) << unknown;
  }
}

// A parameter is whole exactly where the family refuses a row with it half way between two
// whole numbers.
TEST(FamilyCatalogTest, WholeParametersAreThoseTheRowsRequire) {
  struct Row {
    DistributionFamily code;
    double row[kFamilyRowLength];
  };
  // The loop visits these rows, not the codes, so a new family is checked here only once it has a
  // row. Entries left out are zero.
  const Row rows[] = {
      {kFamilyExponential, {2.0}},     {kFamilySmallestExtremeValue, {1.0, 2.0}},
      {kFamilyLognormal, {3.0, 1.0}},  {kFamilyNormal, {1.0, 2.0}},
      {kFamilyWeibull, {2.0, 3.0}},    {kFamilyPoisson, {4.0}},
      {kFamilyBeta, {2.0, 3.0}},       {kFamilyChiSquare, {4.0}},
      {kFamilyErlang, {3.0, 2.0}},     {kFamilyBernoulli, {0.25}},
      {kFamilyBinomial, {0.25, 10.0}}, {kFamilyF, {4.0, 6.0}},
      {kFamilyGamma, {2.0, 3.0}},      {kFamilyLaplace, {1.0, 2.0}},
      {kFamilyLogistic, {1.0, 2.0}},   {kFamilyDiscreteUniform, {1.0, 6.0}},
      {kFamilyGeometric, {0.25}},      {kFamilyStudentT, {4.0}},
      {kFamilyPareto, {2.0}},          {kFamilyTriangular, {0.0, 2.0, 4.0}},
      {kFamilyUniform, {0.0, 4.0}},    {kFamilyNegativeBinomial, {0.25, 3.0}},
  };
  for (const Row& r : rows) {
    const FamilyInfo* info = FamilyInfoOf(r.code);
    // The undisturbed row must be admitted first, or a refusal after the shift would say nothing
    // about the shifted parameter.
    ASSERT_TRUE(FamilyRowAdmissible(r.code, r.row)) << info->name;
    for (int i = 0; i < info->parameterCount; ++i) {
      // Copied afresh for each i, so one parameter moves at a time: the binomial row {0.25, 10} is
      // tried as {0.225, 10} and then {0.25, 10.5}.
      double shifted[kFamilyRowLength];
      for (int j = 0; j < kFamilyRowLength; ++j) shifted[j] = r.row[j];
      // half way to the next whole number, inside every range above
      shifted[i] = i + 1 < info->parameterCount && r.code == kFamilyDiscreteUniform
                       ? r.row[i] + 0.5
                       : (r.row[i] >= 1.0 ? r.row[i] + 0.5 : r.row[i] * 0.5 + 0.1);
      // Fails both ways: a whole parameter whose fraction is admitted, and one not marked whole
      // whose fraction is refused.
      EXPECT_EQ(!FamilyRowAdmissible(r.code, shifted), info->parameters[i].whole)
          << info->name << " parameter " << info->parameters[i].name;
    }
  }
}

}  // namespace
