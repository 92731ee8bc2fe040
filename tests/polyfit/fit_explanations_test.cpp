// The polynomial fit's explanations: the sentence each band, count and degree chooses, the
// equation, and the Explain entry that hands the text to the host. The expected texts are
// written out as a reader gets them: two blanks open a paragraph, a blank separates its
// sentences and a line break closes it.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "modules/polyfit/fit_explanations.h"
#include "modules/polyfit/record.h"
#include "plugin/layout.h"
#include "plugin/string_object.h"
#include "statmods_modules.h"
#include "support/block_checks.h"
#include "support/library_reset.h"

namespace {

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

// The report of a tested quadratic, whole: the fit, the equation, the evidence, the fit's
// figures, the residual check and the constant.
TEST_F(FitRecord, ReportOfATestedFitIsWholeAndInOrder) {
  EXPECT_EQ(Explain(1),
            "  A quadratic was fitted to Yield as a function of Dose. The fitted equation is:\n"
            "\n"
            "Yield = 1.5 - 2.25 Dose + 0 Dose^2\n"
            "\n"
            "There is strong evidence that Yield depends on Dose.\n"
            "\n"
            "  The fit accounts for 87.5 percent of the variation of Yield. Adjusted for its "
            "number of terms, the share is 85.25 percent. The probability of a fit this good by "
            "chance alone is 0.001. A small probability means that the polynomial describes a "
            "real relation. The standard error of the estimate is 0.75, the typical distance of "
            "an observation from the curve. About two thirds of the observations lie within one "
            "standard error of the curve. The residuals pass the check of normality. \n"
            "\n"
            "  The test probability of the constant term is 0.001. The constant differs clearly "
            "from zero; the curve must not be taken through the origin.\n"
            "\n"
            "\n"
            "\n");
}

TEST_F(FitRecord, ReportOfAnUntestedFitEndsAfterTheResidualCheck) {
  r.fitSignificance() = kUntested;
  const struct {
    double check;
    const char* ending;
  } cases[] = {
      {0.01,
       "The residuals fail the check of normality: the test probabilities may then be "
       "unreliable. \n\n\n\n"},
      {0.5, "The residuals pass the check of normality. \n\n\n\n"},
  };
  for (const auto& c : cases) {
    r.checkValue() = c.check;
    const std::string text = Explain(1);
    const std::string ending = "one standard error of the curve. " + std::string(c.ending);
    ASSERT_GE(text.size(), ending.size()) << text;
    EXPECT_EQ(text.substr(text.size() - ending.size()), ending) << c.check;
    for (const char* absent : {"evidence", "The probability of a fit this good",
                               "The test probability of the constant term"}) {
      EXPECT_FALSE(Has(text, absent)) << absent;
    }
  }
}

TEST_F(FitRecord, ReportBandsTheFitAndTheConstant) {
  const struct {
    double p;
    const char* fit;
    const char* constant;  // the pair's first sentence, then its second
    const char* constantMore;
  } bands[] = {
      {0.5,
       "The fit describes Yield no better than its mean: there is no evidence of a relation "
       "with Dose.",
       "The constant does not differ from zero;", "the curve may be taken through the origin."},
      {0.07, "There is weak evidence that Yield depends on Dose.",
       "The constant differs weakly from zero;",
       "taking the curve through the origin changes little."},
      {0.02, "There is evidence that Yield depends on Dose.", "The constant differs from zero;",
       "the curve should not be taken through the origin."},
      {0.001, "There is strong evidence that Yield depends on Dose.",
       "The constant differs clearly from zero;",
       "the curve must not be taken through the origin."},
  };
  for (const auto& band : bands) {
    r.fitSignificance() = band.p;
    r.termSignificance(0) = band.p;
    for (const int degree : {0, 3}) {
      r.degree() = degree;
      const std::string text = Explain(1);
      for (const auto& other : bands) {
        const bool chosen = &other == &band;
        EXPECT_EQ(Has(text, "\n\n" + std::string(other.fit) + "\n"), chosen) << band.p << other.p;
        // The second sentence of the constant's pair speaks of the other terms: degree 0 has none.
        const std::string pair = std::string(other.constant) + " " +
                                 (degree > 0 ? std::string(other.constantMore) : "") + "\n";
        EXPECT_EQ(Has(text, pair), chosen) << band.p << " " << other.p << "\n" << text;
      }
    }
  }
}

TEST_F(FitRecord, EquationAndModelNameFollowTheDegree) {
  std::string ten = "Yield = 1";
  for (int i = 1; i <= 10; ++i) ten += " + 1 Dose" + (i > 1 ? "^" + std::to_string(i) : "");
  const struct {
    int degree;
    std::string model;
    std::string equation;
  } cases[] = {{0, "constant", "Yield = 1"},
               {10, "polynomial of degree 10", ten},
               {11, "", ten},
               {-1, "", "Yield = 1"}};
  for (const auto& c : cases) {
    r.degree() = c.degree;
    for (int i = 0; i < polyfit_layout::kTermCount; ++i) r.coefficients(i) = 1.0;
    EXPECT_EQ(Explain(8), "  The chart shows the " + c.model +
                              " fit of Yield on Dose. The fitted equation is:\n\n" + c.equation +
                              "\n\n\n\n")
        << c.degree;
  }
  // A negative coefficient carries its own sign; zero and positive ones get the plus text.
  r.degree() = 2;
  r.coefficients(1) = -2.25;
  r.coefficients(2) = 0.0;
  EXPECT_TRUE(Has(Explain(8), "\nYield = 1 - 2.25 Dose + 0 Dose^2\n"));
}

TEST_F(FitRecord, TermsOutputNamesTheHighestTermThatMatters) {
  const std::string opening =
      "  The table gives the coefficient of each power of Dose with its test. Each test asks "
      "whether its term adds to the description of Yield by Dose beyond the lower terms. ";
  const struct {
    int degree;
    std::vector<double> p;  // terms 0 up
    std::string tail;       // what follows the two opening sentences
  } cases[] = {
      {0, {0.001}, "A polynomial of degree 0 is the constant alone: the mean."},
      {3, {0.5, 0.2, 0.06, 0.05}, ""},
      {3,
       {0.001, 0.2, 0.06, 0.05},
       "The highest term that matters is term 0: the power 0 is clearly needed."},
      {3,
       {0.02, 0.2, 0.06, 0.05},
       "The highest term that matters is term 0: the power 0 is needed."},
      {3,
       {0.001, 0.001, 0.03, 0.5},
       "The highest term that matters is term 2: the power 2 is needed."},
      {10,
       {0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.5, 0.009},
       "The highest term that matters is term 10: the power 10 is clearly needed."},
  };
  for (const auto& c : cases) {
    r.degree() = c.degree;
    for (int i = 0; i < polyfit_layout::kTermCount; ++i)
      r.termSignificance(i) = i < static_cast<int>(c.p.size()) ? c.p[i] : 0.001;
    EXPECT_EQ(Explain(2), opening + c.tail + "\n\n") << c.degree << " " << c.tail;
  }
}

TEST_F(FitRecord, SecondTestByCountAndBand) {
  const std::string opening =
      "  The lack-of-fit test compares the scatter about the curve with the scatter of repeated "
      "observations. It needs cases that share a value of the predictor. ";
  const std::string another =
      " A polynomial of another degree, or another model, may describe the data better.";
  const struct {
    int count;
    double p;
    std::string tail;
  } cases[] = {
      {0, 0.001, "No value of Dose is repeated, so the test cannot be made."},
      {-1, 0.5, "No value of Dose is repeated, so the test cannot be made."},
      {4, 0.5, "There is no evidence of lack of fit."},
      {4, 0.07, "There is weak evidence of lack of fit." + another},
      {4, 0.02, "There is evidence of lack of fit." + another},
      {4, 0.001, "There is strong evidence of lack of fit." + another},
  };
  for (const auto& c : cases) {
    r.secondTestCount() = c.count;
    r.secondSignificance() = c.p;
    EXPECT_EQ(Explain(3), opening + c.tail + "\n\n") << c.count << " " << c.p;
  }
}

TEST_F(FitRecord, CountHeldAsADoubleIsRounded) {
  r.output4Value() = 0.25;
  const std::string tooFew = "  There are too few cases to test the order of the residuals.\n\n";
  const std::string tested =
      "  The test of the residuals' order gives a probability of 0.25. A small probability means "
      "that neighbouring residuals are related.\n\n";
  for (const double count : {0.0, 0.49, 0.5, 3.0, -7.0, 1e300}) {
    r.countValue() = count;
    EXPECT_EQ(Explain(4), count < 0.5 && count > -0.5 ? tooFew : tested) << count;
  }
}

TEST_F(FitRecord, BandChartTextQuotesItsLevelTwice) {
  r.bandLevel() = 95.0;
  EXPECT_EQ(Explain(5),
            "  The chart shows the observed values of Yield with the fitted curve. Two bands "
            "surround the curve:\n"
            "(1) 95 percent confidence band of the curve's mean.\n"
            "(2) 95 percent prediction band of a single new observation.\n"
            "The prediction band is the wider: it holds the scatter of single observations as "
            "well.\n"
            "\n");
}

TEST_F(FitRecord, CountSentencesOfTheMarkedCases) {
  const struct {
    int a;
    int b;
    const char* residuals;  // output 6's count sentence
    const char* leverage;   // output 7's
  } cases[] = {
      {0, 0, "No case is marked.", "No case has a high leverage."},
      {0, 2, "No case is marked.", "No case has a high leverage."},
      {1, 0, "One case is marked.", "One case has a high leverage."},
      {1, 1, "One case is marked, and its residual is extreme.",
       "One case has a high leverage and a large influence on the coefficients."},
      {3, 0, "3 cases are marked.", "3 cases have a high leverage."},
      {3, 1, "3 cases are marked; one of them has an extreme residual.",
       "3 cases have a high leverage; one of them has a large influence on the coefficients."},
      {3, 2, "3 cases are marked; 2 of them have extreme residuals.",
       "3 cases have a high leverage; 2 of them have a large influence on the coefficients."},
      {3, 3, "3 cases are marked, all with extreme residuals.",
       "3 cases have a high leverage, all with a large influence on the coefficients."},
      {1, 4, "1 cases are marked, all with extreme residuals.",
       "1 cases have a high leverage, all with a large influence on the coefficients."},
  };
  const char* checkResiduals = "Check the cases with extreme residuals for errors in the data.";
  const char* fitAgain =
      "Fit again without the influential cases to see how much they change the curve.";
  for (const auto& c : cases) {
    r.markedCount6() = c.a;
    r.markedSubCount6() = c.b;
    r.markedCount7() = c.a;
    r.markedSubCount7() = c.b;
    const std::string residuals = Explain(6);
    const std::string leverage = Explain(7);
    EXPECT_TRUE(Has(residuals, std::string(c.residuals) + " ")) << c.a << c.b << "\n" << residuals;
    EXPECT_TRUE(Has(leverage, std::string(c.leverage) + " ")) << c.a << c.b << "\n" << leverage;
    EXPECT_EQ(Has(residuals, checkResiduals), c.b != 0) << c.a << " " << c.b;
    EXPECT_EQ(Has(leverage, fitAgain), c.b != 0) << c.a << " " << c.b;
  }
  r.markedCount6() = 0;
  r.markedSubCount6() = 0;
  EXPECT_EQ(Explain(6),
            "  The table lists the residuals of the fit. Cases whose residual is unusually large "
            "for Yield are marked. No case is marked.  \n\n");
}

TEST_F(FitRecord, LeverageTextEndsWithTheCasesLeftOut) {
  r.output7Value() = 0.4;
  const struct {
    int e;
    std::string ending;
  } cases[] = {{0, "No case was left out of the fit."},
               {1, "One case was left out of the fit for a missing value."},
               {5, "5 cases were left out of the fit for missing values."},
               {-2, "-2 cases were left out of the fit for missing values."}};
  for (const auto& c : cases) {
    r.extraCount7() = c.e;
    EXPECT_EQ(Explain(7),
              "  The table lists the leverage and the influence of each case. A case far from the "
              "others in the predictor pulls the curve towards itself. Its leverage measures how "
              "far it lies from the others. A case is marked when its leverage is above 0.4. No "
              "case has a high leverage. " +
                  c.ending + "\n\n")
        << c.e;
  }
}

TEST_F(FitRecord, FitChartByKindAndBandSwitches) {
  r.bandLevel() = 90.0;
  for (const int kind : {0, 2, 9, 3}) {
    r.fitKind() = kind;
    const std::string fit = kind == 2 || kind == 9 ? "weighted quadratic" : "quadratic";
    EXPECT_EQ(Explain(8).rfind("  The chart shows the " + fit + " fit of Yield on Dose.", 0), 0u)
        << kind;
  }
  r.fitKind() = 0;
  const std::string head =
      "  The chart shows the quadratic fit of Yield on Dose. The fitted equation is:\n\n"
      "Yield = 1.5 - 2.25 Dose + 0 Dose^2\n\n";
  const struct {
    int g;
    int h;
    std::string body;
  } cases[] = {
      {1, 1,
       "The inner curves are the 90 percent confidence band of the mean of Yield at each value "
       "of Dose. The outer curves are the 90 percent prediction band of a single new "
       "observation. "},
      {-1, 0,
       "The curves about the fit are the 90 percent confidence band of the mean of Yield at each "
       "value of Dose. "},
      {0, 2,
       "The curves about the fit are the 90 percent prediction band of a single new value of "
       "Yield at each value of Dose. "},
      {0, 0, ""},
  };
  for (const auto& c : cases) {
    r.bandSwitch1() = c.g;
    r.bandSwitch2() = c.h;
    EXPECT_EQ(Explain(8), head + c.body + "\n\n") << c.g << " " << c.h;
  }
}

TEST_F(FitRecord, ResidualChartsTakeTheLongFormWhenAskedAndPossible) {
  const struct {
    int option;
    double count;
    double spread;
    bool longForm;
  } cases[] = {{1, 5.0, 0.5, true},  {0, 5.0, 0.5, false}, {2, 5.0, 0.5, false},
               {1, 1.4, 0.5, false}, {1, 1.5, 0.5, true},  {1, 5.0, 0.0, false}};
  const std::string againstDose[] = {
      "  The chart shows the residuals against Dose. A curved pattern suggests a polynomial of a "
      "higher degree. \n\n",
      "  The chart shows the standardized residuals against Dose. A curved pattern suggests a "
      "polynomial of a higher degree. Standardized residuals beyond 2 or -2 are unusually "
      "large.\n\n"};
  const std::string normalScores[] = {
      "  The chart shows the residuals of Yield against normal scores. Points near a straight "
      "line suggest normally distributed residuals. A bend at the ends points to long or short "
      "tails.\n\n",
      "  The chart shows the standardized residuals of Yield against normal scores. Points near "
      "a straight line suggest normally distributed residuals. A bend at the ends points to long "
      "or short tails.\n\n"};
  const std::string histogram[] = {
      "  The chart shows a histogram of the residuals. One roughly symmetric peak about zero "
      "supports the tests of the fit.\n\n",
      "  The chart shows a histogram of the standardized residuals. One roughly symmetric peak "
      "about zero supports the tests of the fit.\n\n"};
  for (const auto& c : cases) {
    r.countValue() = c.count;
    r.spreadValue() = c.spread;
    for (int t = 0; t < 3; ++t) r.outputOption(t) = c.option;
    const int form = c.longForm ? 1 : 0;
    EXPECT_EQ(Explain(10), againstDose[form]) << c.option << " " << c.count;
    EXPECT_EQ(Explain(11), normalScores[form]) << c.option << " " << c.count;
    EXPECT_EQ(Explain(12), histogram[form]) << c.option << " " << c.count;
  }
  // Each output reads its own option word.
  r.countValue() = 5.0;
  r.spreadValue() = 0.5;
  r.outputOption(0) = 0;
  r.outputOption(1) = 1;
  r.outputOption(2) = 0;
  EXPECT_EQ(Explain(10), againstDose[0]);
  EXPECT_EQ(Explain(11), normalScores[1]);
  EXPECT_EQ(Explain(12), histogram[0]);
}

TEST_F(FitRecord, OnlyOutputsOneToTwelveAreExplained) {
  EXPECT_EQ(Explain(0), "");
  EXPECT_EQ(Explain(13), "");
  EXPECT_EQ(Explain(9),
            "  The chart shows the residuals of Yield against the fitted values. The points should "
            "scatter evenly about zero, without a curve or a funnel. \n\n");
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
