// The polynomial fit's explanations: the sentence each band, count and degree chooses, the
// equation, and the Explain entry that hands the text to the host.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/number_format.h"
#include "common/resource_strings.h"
#include "modules/polyfit/fit_explanations.h"
#include "modules/polyfit/record.h"
#include "plugin/explanation_text.h"
#include "plugin/layout.h"
#include "plugin/string_object.h"
#include "statmods_modules.h"
#include "support/block_checks.h"
#include "support/library_reset.h"

namespace {

std::string S(int id) {
  return LoadResString(id);
}
std::string V(double value) {
  return FormatReal(value, 16);
}
const std::string kOpen = kExplanationOpening;
const std::string kLs = kExplanationLineSeparator;
const std::string kCs = kExplanationClosingSeparator;

// A record as a fit leaves it: response "Yield", predictor "Dose", a quadratic whose fit and
// every term were tested and found clearly significant.
class FitRecord : public ::testing::Test {
 protected:
  FitRecord() : bytes_(record_layout::kMinimumSize, 0), r(bytes_.data()) {
    ReplaceStringObject(r.column(polyfit_layout::kResponseColumn).name(), "Yield");
    ReplaceStringObject(r.column(polyfit_layout::kPredictorColumn).name(), "Dose");
    r.degree() = 2;
    r.coefficients(0) = 1.5;
    r.coefficients(1) = -2.25;
    r.coefficients(2) = 0.0;
    r.fitSignificance() = 0.001;
    for (int i = 0; i < polyfit_layout::kTermCount; ++i) r.termSignificance(i) = 0.001;
    r.fitValue1() = 87.5;
    r.fitValue2() = 85.25;
    r.fitValue3() = 0.001;
    r.fitValue4() = 0.75;
    r.checkValue() = 0.5;
  }
  ~FitRecord() override {
    ClearStringObject(r.column(polyfit_layout::kResponseColumn).name());
    ClearStringObject(r.column(polyfit_layout::kPredictorColumn).name());
    ResetLibraryForTests();
  }
  std::string Explain(int outputType) const { return ExplainFitOutput(r, outputType); }
  static bool Has(const std::string& text, const std::string& piece) {
    return text.find(piece) != std::string::npos;
  }

  std::vector<std::uint8_t> bytes_;
  PolyfitRecordView r;
};

TEST(FitBands, EachLevelOpensTheBandBelowIt) {
  const struct {
    double p;
    int band;
  } cases[] = {{1.0, 1},    {0.10, 1}, {0.0999, 2}, {0.05, 2},
               {0.0499, 3}, {0.01, 3}, {0.0099, 4}, {0.0, 4}};
  for (const auto& c : cases) EXPECT_EQ(SignificanceBand(c.p), c.band) << c.p;
}

TEST_F(FitRecord, ReportOfATestedFitIsWholeAndInOrder) {
  const std::string equation = "Yield = 1.5 - 2.25 Dose + 0 Dose^2";
  const std::string expected =
      kOpen + FormatResString(7351, S(7532), "Yield", "Dose") + kLs + S(7353) + kCs + kCs +
      equation + kCs + kCs + FormatResString(7357, "Yield", "Dose") + kCs + kCs + kOpen + S(7457) +
      V(87.5) + FormatResString(7458, "Yield") + kLs + S(7459) + V(85.25) + " percent. " + S(7460) +
      V(0.001) + "." + kLs + S(7461) + kLs + S(7462) + V(0.75) + S(7463) + kLs + S(7464) + kLs +
      S(7467) + kLs + kCs + kCs + kOpen + S(7541) + V(0.001) + "." + kLs + S(7548) + kLs + S(7549) +
      kCs + kCs + kCs + kCs;
  EXPECT_EQ(Explain(1), expected);
}

TEST_F(FitRecord, ReportOfAnUntestedFitEndsAfterTheResidualCheck) {
  r.fitSignificance() = kUntested;
  for (const double check : {0.01, 0.5}) {
    r.checkValue() = check;
    const std::string text = Explain(1);
    for (int id = 7354; id <= 7357; ++id)
      EXPECT_FALSE(Has(text, FormatResString(id, "Yield", "Dose")));
    EXPECT_FALSE(Has(text, S(7460)));
    EXPECT_FALSE(Has(text, S(7541)));
    const std::string ending = check < kCheckLimit ? S(7465) + kLs + S(7466) : S(7467);
    EXPECT_TRUE(Has(text, S(7464) + kLs + ending + kLs + kCs + kCs + kCs + kCs)) << check;
    EXPECT_EQ(text.substr(text.size() - ending.size() - 5), ending + kLs + kCs + kCs + kCs + kCs);
  }
}

TEST_F(FitRecord, ReportBandsTheFitAndTheConstant) {
  const double probabilities[] = {0.5, 0.07, 0.02, 0.001};
  for (int band = 1; band <= 4; ++band) {
    r.fitSignificance() = probabilities[band - 1];
    r.termSignificance(0) = probabilities[band - 1];
    for (const int degree : {0, 3}) {
      r.degree() = degree;
      const std::string text = Explain(1);
      for (int b = 1; b <= 4; ++b) {
        EXPECT_EQ(Has(text, FormatResString(7353 + b, "Yield", "Dose")), b == band) << band << b;
        EXPECT_EQ(Has(text, S(7540 + 2 * b)), b == band) << band << b;
        // The second sentence of the constant's pair speaks of the other terms: degree 0 has none.
        EXPECT_EQ(Has(text, S(7541 + 2 * b)), b == band && degree > 0) << band << b;
      }
    }
  }
}

TEST_F(FitRecord, EquationAndModelNameFollowTheDegree) {
  struct Case {
    int degree;
    std::string model;
    std::string equation;
  };
  std::string ten = "Yield = 1";
  for (int i = 1; i <= 10; ++i) ten += " + 1 Dose" + (i > 1 ? "^" + std::to_string(i) : "");
  const Case cases[] = {
      {0, S(7530), "Yield = 1"}, {10, S(7540), ten}, {11, "", ten}, {-1, "", "Yield = 1"}};
  for (const Case& c : cases) {
    r.degree() = c.degree;
    for (int i = 0; i < polyfit_layout::kTermCount; ++i) r.coefficients(i) = 1.0;
    const std::string text = Explain(8);
    EXPECT_TRUE(Has(text, FormatResString(7422, c.model, "Yield", "Dose") + kLs + S(7424) + kCs +
                              kCs + c.equation + kCs + kCs))
        << c.degree << "\n"
        << text;
  }
  // A negative coefficient carries its own sign; zero and positive ones get the plus text.
  r.degree() = 2;
  r.coefficients(1) = -2.25;
  r.coefficients(2) = 0.0;
  EXPECT_TRUE(Has(Explain(8), "Yield = 1 - 2.25 Dose + 0 Dose^2" + kCs));
}

TEST_F(FitRecord, TermsOutputNamesTheHighestTermThatMatters) {
  struct Case {
    int degree;
    std::vector<double> p;  // terms 0 up
    std::string tail;       // what follows the two opening sentences
  };
  const Case cases[] = {
      {0, {0.001}, S(7553)},
      {3, {0.5, 0.2, 0.06, 0.05}, ""},
      {3, {0.001, 0.2, 0.06, 0.05}, FormatResString(7554, 0, 0)},
      {3, {0.02, 0.2, 0.06, 0.05}, FormatResString(7555, 0, 0)},
      {3, {0.001, 0.001, 0.03, 0.5}, FormatResString(7555, 2, 2)},
      {10,
       {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.009},
       FormatResString(7554, 10, 10)},
  };
  for (const Case& c : cases) {
    r.degree() = c.degree;
    for (int i = 0; i < polyfit_layout::kTermCount; ++i)
      r.termSignificance(i) = i < static_cast<int>(c.p.size()) ? c.p[i] : 0.001;
    EXPECT_EQ(Explain(2), kOpen + FormatResString(7551, "Dose") + kLs +
                              FormatResString(7552, "Yield", "Dose") + kLs + c.tail + kCs + kCs)
        << c.degree << " " << c.tail;
  }
}

TEST_F(FitRecord, SecondTestByCountAndBand) {
  struct Case {
    int count;
    double p;
    std::string tail;
  };
  const Case cases[] = {
      {0, 0.001, FormatResString(7563, "Dose")},
      {-1, 0.5, FormatResString(7563, "Dose")},
      {4, 0.5, S(7564)},
      {4, 0.07, S(7565) + kLs + S(7566)},
      {4, 0.02, S(7567) + kLs + S(7566)},
      {4, 0.001, S(7568) + kLs + S(7566)},
  };
  for (const Case& c : cases) {
    r.secondTestCount() = c.count;
    r.secondSignificance() = c.p;
    EXPECT_EQ(Explain(3), kOpen + S(7561) + kLs + S(7562) + kLs + c.tail + kCs + kCs)
        << c.count << " " << c.p;
  }
}

TEST_F(FitRecord, CountHeldAsADoubleIsRounded) {
  r.output4Value() = 0.25;
  for (const double count : {0.0, 0.49, 0.5, 3.0, -7.0, 1e300}) {
    r.countValue() = count;
    const std::string text = Explain(4);
    EXPECT_EQ(Has(text, S(7483)), count < 0.5 && count > -0.5) << count;
    EXPECT_EQ(Has(text, S(7484) + V(0.25) + S(7485) + kLs + S(7486)),
              !(count < 0.5 && count > -0.5))
        << count;
  }
}

TEST_F(FitRecord, BandChartTextQuotesItsLevelTwice) {
  r.bandLevel() = 95.0;
  EXPECT_EQ(Explain(5), kOpen + FormatResString(7381, "Yield") + kLs + S(7382) + kCs + "(1) " +
                            V(95.0) + S(7383) + kCs + "(2) " + V(95.0) + S(7384) + kCs + S(7385) +
                            kCs + kCs);
}

TEST_F(FitRecord, CountSentencesOfTheMarkedCases) {
  struct Case {
    int a;
    int b;
    int offset;  // from the first count sentence of each output
    std::vector<int> args;
  };
  const Case cases[] = {{0, 0, 0, {}},     {0, 2, 0, {}},  {1, 0, 1, {}},
                        {1, 1, 2, {}},     {3, 0, 3, {3}}, {3, 1, 4, {3}},
                        {3, 2, 5, {3, 2}}, {3, 3, 6, {3}}, {1, 4, 6, {1}}};
  for (const Case& c : cases) {
    r.markedCount6() = c.a;
    r.markedSubCount6() = c.b;
    r.markedCount7() = c.a;
    r.markedSubCount7() = c.b;
    for (const int first : {7403, 7414}) {
      const int id = first + c.offset;
      const std::string sentence = c.args.empty()       ? S(id)
                                   : c.args.size() == 1 ? FormatResString(id, c.args[0])
                                                        : FormatResString(id, c.args[0], c.args[1]);
      const std::string text = Explain(first == 7403 ? 6 : 7);
      EXPECT_TRUE(Has(text, sentence + kLs)) << c.a << " " << c.b << " " << id << "\n" << text;
      EXPECT_EQ(Has(text, S(first == 7403 ? 7410 : 7421)), c.b != 0) << c.a << " " << c.b;
    }
  }
  r.markedCount6() = 0;
  r.markedSubCount6() = 0;
  EXPECT_EQ(Explain(6), kOpen + S(7401) + kLs + FormatResString(7402, "Yield") + kLs + S(7403) +
                            kLs + kLs + kCs + kCs);
}

TEST_F(FitRecord, LeverageTextEndsWithTheCasesLeftOut) {
  r.output7Value() = 0.4;
  const struct {
    int e;
    std::string ending;
  } cases[] = {
      {0, S(7448)}, {1, S(7449)}, {5, FormatResString(7450, 5)}, {-2, FormatResString(7450, -2)}};
  for (const auto& c : cases) {
    r.extraCount7() = c.e;
    const std::string text = Explain(7);
    EXPECT_TRUE(Has(text, S(7413) + V(0.4) + "." + kLs));
    EXPECT_EQ(text.substr(text.size() - c.ending.size() - 2), c.ending + kCs + kCs) << c.e;
  }
}

TEST_F(FitRecord, FitChartByKindAndBandSwitches) {
  r.bandLevel() = 90.0;
  for (const int kind : {0, 2, 9, 3}) {
    r.fitKind() = kind;
    const int j = kind == 2 || kind == 9 ? 7423 : 7422;
    EXPECT_EQ(Explain(8).rfind(kOpen + FormatResString(j, S(7532), "Yield", "Dose"), 0), 0u)
        << kind;
  }
  const std::string head = Explain(8).substr(0, Explain(8).find("Dose^2") + 6) + kCs + kCs;
  const std::string lead = S(7429) + V(90.0);
  const struct {
    int g;
    int h;
    std::string body;
  } cases[] = {
      {1, 1,
       S(7425) + V(90.0) + FormatResString(7426, "Yield", "Dose") + kLs + S(7427) + V(90.0) +
           S(7428) + kLs},
      {-1, 0, lead + FormatResString(7430, "Yield", "Dose") + kLs},
      {0, 2, lead + FormatResString(7431, "Yield", "Dose") + kLs},
      {0, 0, ""},
  };
  for (const auto& c : cases) {
    r.bandSwitch1() = c.g;
    r.bandSwitch2() = c.h;
    EXPECT_EQ(Explain(8), head + c.body + kCs + kCs) << c.g << " " << c.h;
  }
}

TEST_F(FitRecord, ResidualChartsTakeTheLongFormWhenAskedAndPossible) {
  struct Case {
    int option;
    double count;
    double spread;
    bool longForm;
  };
  const Case cases[] = {{1, 5.0, 0.5, true},  {0, 5.0, 0.5, false}, {2, 5.0, 0.5, false},
                        {1, 1.4, 0.5, false}, {1, 1.5, 0.5, true},  {1, 5.0, 0.0, false}};
  for (const Case& c : cases) {
    r.countValue() = c.count;
    r.spreadValue() = c.spread;
    for (int t = 0; t < 3; ++t) r.outputOption(t) = c.option;
    const bool l = c.longForm;
    EXPECT_EQ(Explain(10), kOpen + FormatResString(l ? 7435 : 7436, "Dose") + kLs + S(7437) + kLs +
                               (l ? S(7438) : "") + kCs + kCs);
    EXPECT_EQ(Explain(11), kOpen + FormatResString(l ? 7439 : 7440, "Yield") + kLs + S(7441) + kLs +
                               S(7442) + kCs + kCs);
    EXPECT_EQ(Explain(12), kOpen + S(l ? 7443 : 7444) + kLs + S(7445) + kCs + kCs);
  }
  // Each output reads its own option word.
  r.countValue() = 5.0;
  r.spreadValue() = 0.5;
  r.outputOption(0) = 0;
  r.outputOption(1) = 1;
  r.outputOption(2) = 0;
  EXPECT_TRUE(Has(Explain(10), FormatResString(7436, "Dose")));
  EXPECT_TRUE(Has(Explain(11), FormatResString(7439, "Yield")));
  EXPECT_TRUE(Has(Explain(12), S(7444)));
}

TEST_F(FitRecord, OnlyOutputsOneToTwelveAreExplained) {
  EXPECT_EQ(Explain(0), "");
  EXPECT_EQ(Explain(13), "");
  EXPECT_EQ(Explain(9), kOpen + FormatResString(7432, "Yield") + kLs + S(7433) + kLs + kCs + kCs);
  // Every sentence of the group is in the string table and formats with its arguments.
  for (int t = 1; t <= 12; ++t) EXPECT_FALSE(Has(Explain(t), "[")) << t;
}

TEST_F(FitRecord, ExplainEntryHandsTheTextToTheHost) {
  constexpr int kSlot = 5;
  PolyfitAttach(kSlot, bytes_.data(), nullptr, nullptr, 0, 0);
  const std::string text = Explain(9);
  char buffer[512];
  EXPECT_EQ(PolyfitExplain(kSlot, 9, buffer, sizeof buffer), static_cast<int>(text.size()));
  EXPECT_EQ(std::string(buffer), text);
  // A short buffer gets the text cut, always terminated; capacity 0 only asks the length.
  char small[8] = "xxxxxxx";
  EXPECT_EQ(PolyfitExplain(kSlot, 9, small, sizeof small), static_cast<int>(text.size()));
  EXPECT_EQ(std::string(small), text.substr(0, 7));
  EXPECT_EQ(PolyfitExplain(kSlot, 9, nullptr, 0), static_cast<int>(text.size()));
  // No text for an output without one, an empty slot, a slot out of range, or a record of
  // another module, whose fields lie elsewhere.
  const struct {
    int slot;
    int outputType;
  } none[] = {{kSlot, 13}, {kSlot + 1, 9}, {-1, 9}, {64, 9}};
  for (const auto& c : none) {
    buffer[0] = 'x';
    EXPECT_EQ(PolyfitExplain(c.slot, c.outputType, buffer, sizeof buffer), 0) << c.slot;
    EXPECT_EQ(buffer[0], '\0');
  }
  EXPECT_EQ(NestedExplain(kSlot, 9, buffer, sizeof buffer), 0);
  r.typeCode() = r.typeCode() + 1;
  EXPECT_EQ(PolyfitExplain(kSlot, 9, buffer, sizeof buffer), 0);
  EXPECT_TRUE(testing_support::NoBlockLocked());
}

}  // namespace
