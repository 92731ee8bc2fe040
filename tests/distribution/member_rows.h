// Rows for the distribution module's tests: each family's default row and a few more.
#pragma once

#include <string>
#include <vector>

#include "modules/distribution/distribution_values.h"

struct TestMember {
  const FamilyChoiceEntry* family;
  DistributionMember member;
  std::string name;
};

// A prepared member of a choice from its leading parameters.
inline TestMember MakeMember(FamilyChoice choice, std::vector<double> parameters) {
  TestMember test{&FamilyChoiceOf(choice), {}, {}};
  test.name = std::to_string(choice) + "(";
  for (std::size_t c = 0; c < parameters.size(); ++c) {
    test.member.parameters[c] = parameters[c];
    test.name += (c > 0 ? "," : "") + std::to_string(parameters[c]);
  }
  test.name += ")";
  PrepareFamilyParameters(test.family->code, test.member.parameters, 1);
  return test;
}

// Every family's default row, and rows away from the defaults (skewed, heavy-tailed, wide).
inline std::vector<TestMember> ContractMembers() {
  std::vector<TestMember> members;
  for (int i = 0; i < kFamilyChoiceCount; ++i) {
    const FamilyChoiceEntry& family = FamilyChoiceOf(i);
    members.push_back(MakeMember(
        i, std::vector<double>(family.defaultRow, family.defaultRow + family.parameterCount)));
  }
  const std::vector<std::pair<FamilyChoice, std::vector<double>>> more = {
      {0, {0.1}},    {1, {0.02, 300}}, {2, {-3, 4}},   {3, {0.05}},    {4, {0.2, 7}},
      {5, {250}},    {6, {0.7, 0.4}},  {7, {1}},       {8, {9, 3}},    {9, {40}},
      {10, {-2, 3}}, {11, {3, 30}},    {12, {0.8, 2}}, {13, {5, 0.5}}, {14, {-1, 4}},
      {15, {10, 8}}, {16, {100, 15}},  {17, {4.5}},    {18, {3}},      {19, {-1, -1, 2}},
      {20, {-2, 7}}, {21, {0.9, 5}},
  };
  for (const auto& row : more) members.push_back(MakeMember(row.first, row.second));
  return members;
}
