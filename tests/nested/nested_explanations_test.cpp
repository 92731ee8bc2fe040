// The nested analysis explanations: which sentences each output type takes, the dominant source's
// name (a factor or the residual), the means chart's inner factor, the degenerate residuals'
// sentence, and the Explain entry that hands the text to the host.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "common/missing_value.h"
#include "common/resource_strings.h"
#include "modules/nested/nested_explanations.h"
#include "modules/nested/results_store.h"
#include "plugin/explanation_text.h"
#include "statmods_modules.h"
#include "support/nested_fixture.h"

namespace {

using testing_support::NestedFixture;

std::string S(int id) {
  return LoadResString(id);
}
template <class... Args>
std::string F(int id, const Args&... args) {
  return FormatResString(id, args...);
}
const std::string kOpen = kExplanationOpening;
const std::string kLs = kExplanationLineSeparator;
const std::string kEnd = std::string(kExplanationClosingSeparator) + kExplanationClosingSeparator;

// Two factors, Plant within Site. dominant: the sites differ widely and the cases within a plant
// little; residual: the sites and plants agree and the cases within a plant differ widely;
// exact: every plant's cases are equal, so every residual is 0.
enum class Design { kDominantFactor, kResidualDominates, kExact };

void AddDesign(NestedFixture& f, Design design) {
  const std::vector<double> dominant{10, 10.5, 11, 11.2, 30, 30.4, 31, 31.3};
  const std::vector<double> residual{1, 9, 2, 8, 9, 1, 8, 2};
  const std::vector<double> exact{1, 1, 2, 2, 5, 5, 7, 7};
  f.AddNumeric("Yield", design == Design::kDominantFactor      ? dominant
                        : design == Design::kResidualDominates ? residual
                                                               : exact);
  f.AddNumeric("Site", {1, 1, 1, 1, 2, 2, 2, 2});
  f.AddText("Plant", {"a", "a", "b", "b", "c", "c", "d", "d"});
}

std::string Explain(NestedFixture& /*f*/, int outputType) {
  return ExplainNestedSlotOutput(0, outputType);
}

// A share as the explanations quote it: three significant digits.
std::string Share(double percent) {
  char text[32];
  std::snprintf(text, sizeof text, "%.3g", percent);
  return text;
}

TEST(NestedExplanations, TheReportNamesTheDominantSourceAFactorOrTheResidual) {
  struct Case {
    Design design;
    std::string dominantName;
  };
  for (const Case& c :
       {Case{Design::kDominantFactor, "Site"}, Case{Design::kResidualDominates, S(8473)}}) {
    NestedFixture f;
    AddDesign(f, c.design);
    f.Create(0, "Yield", "Site\nPlant");
    f.Render(0, 1);
    NestedRecordView r = f.record(0);
    ASSERT_NE(r.dominantPercent(), kMissingValue);
    EXPECT_EQ(r.dominantSource() == r.factorsUsed(), c.design == Design::kResidualDominates);
    EXPECT_EQ(Explain(f, 1), kOpen + F(8461, "Yield", 2) + kLs + S(8462) + kLs + S(8463) + kLs +
                                 F(8464, c.dominantName) + kLs + S(8465) +
                                 Share(r.dominantPercent()) + F(8466, "Yield") + kEnd);
  }
}

TEST(NestedExplanations, AReportWithoutAShareSaysNoSourceCanBeNamed) {
  NestedFixture f;
  AddDesign(f, Design::kDominantFactor);
  f.Create(0, "Yield", "Site\nPlant");
  SlotResults(0)->dominantPercent = kMissingValue;
  EXPECT_EQ(Explain(f, 1),
            kOpen + F(8461, "Yield", 2) + kLs + S(8462) + kLs + S(8463) + kLs + S(8472) + kEnd);
}

TEST(NestedExplanations, EachOutputTypeTakesItsSentences) {
  NestedFixture f;
  AddDesign(f, Design::kDominantFactor);
  f.Create(0, "Yield", "Site\nPlant");
  NestedRecordView r = f.record(0);
  r.residualChartFactor() = 1;
  EXPECT_EQ(Explain(f, 2), kOpen + F(8467, 8, "Yield") + kLs + kEnd);

  // The outer factor has an inner one; the innermost has none, and no S(8471) sentence.
  r.meansChartFactor() = 0;
  EXPECT_EQ(Explain(f, 8), kOpen + F(8469, "Yield", "Site", "Plant", "Site") + kLs +
                               F(8470, "Yield", "Site") + kLs + F(8471, "Plant", "Site") + kEnd);
  r.meansChartFactor() = 1;
  EXPECT_EQ(Explain(f, 8),
            kOpen + F(8468, "Yield", "Plant") + kLs + F(8470, "Yield", "Plant") + kLs + kEnd);

  EXPECT_EQ(Explain(f, 9),
            kOpen + F(8413, "Plant") + kLs + S(8475) + kLs + F(8415, "Plant") + kLs + kEnd);
  EXPECT_EQ(Explain(f, 10), kOpen + F(8416, "Yield") + kLs + F(8419, "Yield") + kLs + S(8420) +
                                kLs + F(8421, "Yield", "Yield", "Yield") + kLs + kEnd);
  EXPECT_EQ(Explain(f, 11), kOpen + S(8422) + kLs + S(8423) + kLs + kEnd);
  for (int other : {0, 5, 7, 12, 14, -1}) EXPECT_EQ(Explain(f, other), "") << other;
}

TEST(NestedExplanations, DegenerateResidualsAddTheirSentenceToTheResidualChartsOnly) {
  NestedFixture f;
  AddDesign(f, Design::kExact);
  f.Create(0, "Yield", "Site\nPlant");
  ASSERT_EQ(f.record(0).residualsDegenerate(), 1);
  for (int type : {1, 2, 8, 9, 10, 11}) {
    const std::string text = Explain(f, type);
    const bool hasSentence = text.find(S(8476)) != std::string::npos;
    EXPECT_EQ(hasSentence, type >= 9) << type;
    if (type >= 9) {
      EXPECT_EQ(text.substr(text.size() - S(8476).size() - kEnd.size()), S(8476) + kEnd);
    }
  }
}

TEST(NestedExplanations, TheExplainEntryHandsTheTextToTheHost) {
  NestedFixture f;
  AddDesign(f, Design::kDominantFactor);
  f.Create(0, "Yield", "Site\nPlant");
  const std::string text = Explain(f, 11);
  EXPECT_EQ(NestedExplain(0, 11, nullptr, 0), static_cast<int>(text.size()));
  std::vector<char> buffer(text.size() + 1, 'x');
  EXPECT_EQ(NestedExplain(0, 11, buffer.data(), static_cast<int>(buffer.size())),
            static_cast<int>(text.size()));
  EXPECT_EQ(std::string(buffer.data()), text);
  EXPECT_EQ(NestedExplain(0, 5, buffer.data(), static_cast<int>(buffer.size())), 0);
  EXPECT_EQ(buffer[0], '\0');
}

}  // namespace

namespace {

// One factor is one factor, not "1 nested factors"; the share is quoted in three digits.
TEST(NestedExplanations, TheReportOfOneFactorIsWordedForOne) {
  NestedFixture f;
  f.AddNumeric("Yield", {10, 10.5, 11, 30, 30.4, 31});
  f.AddNumeric("Site", {1, 1, 1, 2, 2, 2});
  f.Create(0, "Yield", "Site");
  const std::string text = Explain(f, 1);
  EXPECT_EQ(
      text.rfind(kOpen + "The analysis of variance divides the variation of Yield between the "
                         "factor and the residual.",
                 0),
      0u)
      << text;
  // Site's component, (598.0017 - 0.2517) / 3 = 199.25, is 99.87 % of 199.50.
  EXPECT_NE(text.find("It accounts for 99.9 percent of the variance of Yield."), std::string::npos)
      << text;
}

// The explanation of the tests says what each test compared: the next mean square on a balanced
// design, a Satterthwaite combination where the group sizes differ.
TEST(NestedExplanations, TheTestsSayWhatEachDenominatorIs) {
  NestedFixture balanced;
  AddDesign(balanced, Design::kDominantFactor);
  balanced.Create(0, "Yield", "Site\nPlant");
  const std::string even = Explain(balanced, 3);
  for (const char* piece :
       {"Site is tested against the mean square of Plant, whose expectation is that of Site "
        "without its component.",
        "Plant is tested against the mean square of the residual variation",
        "The interval of the residual variation is the exact chi-square interval"}) {
    EXPECT_NE(even.find(piece), std::string::npos) << piece << "\n" << even;
  }
  EXPECT_EQ(even.find("Satterthwaite"), std::string::npos) << even;

  NestedFixture uneven;
  uneven.AddNumeric("Yield", {3, 4, 5, 9, 8, 10, 1});
  uneven.AddText("Region", {"east", "east", "east", "west", "west", "west", "north"});
  uneven.AddNumeric("Plot", {1, 1, 2, 1, 1, 2, 1});
  uneven.Create(0, "Yield", "Region\nPlot");
  const std::string text = Explain(uneven, 3);
  for (const char* piece :
       {"Region is tested against 1.036 MS(Plot) - 0.03571 MS(Residual), the combination of the "
        "inner mean squares whose expectation is that of Region without its component, with "
        "Satterthwaite's degrees of freedom",
        "the test rejects a component of 0 for Region (p = 0.0485).",
        "the test does not reject a component of 0 for Plot (p = 0.25).",
        "The interval of Region is Satterthwaite's", "A limit below 0 is set to 0"}) {
    EXPECT_NE(text.find(piece), std::string::npos) << piece << "\n" << text;
  }
  const std::string reml = Explain(uneven, 4);
  for (const char* piece :
       {"The iteration converged in 3 iterations.",
        "The largest component is that of Region, 92.9 percent of their sum."}) {
    EXPECT_NE(reml.find(piece), std::string::npos) << piece << "\n" << reml;
  }
}

}  // namespace
