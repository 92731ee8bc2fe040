// The explanations of a polynomial fit's outputs. Each is a few sentences from the resource
// strings 7351 to 7568, chosen by the band of a test probability or by counts, with the
// variable names, the model name, the fitted equation and quoted values filled in. The string
// numbers are written out here: the group is used by this file alone, in the order of the text.
#include "modules/polyfit/fit_explanations.h"

#include <cmath>
#include <limits>

#include "common/number_format.h"
#include "common/resource_strings.h"
#include "modules/polyfit/record.h"
#include "plugin/explanation_text.h"
#include "plugin/string_object.h"

namespace {

// The model names: degree 0 to 10.
constexpr int kFirstModelName = 7530;
// A quoted value's format width.
constexpr int kQuotedWidth = kExplanationValueWidth;

// Fixed texts of the equation, the units that follow quoted values, and the two lead-ins of
// output 5's band quotations.
constexpr const char* kEqualsText = " = ";
constexpr const char* kPlusText = " + ";
// A negative coefficient after the first is written as its magnitude after a minus between
// blanks, as the plus is, so that "x - 0.125 x^2" does not read as a name "x-0.125".
constexpr const char* kMinusText = " - ";
constexpr const char* kTermSeparator = " ";
constexpr const char* kPowerFormat = "^%d";
constexpr const char* kUnit1 = " percent. ";
constexpr const char* kUnit2 = ".";
constexpr const char* kBandLead1 = "(1) ";
constexpr const char* kBandLead2 = "(2) ";

// A count held as a double, rounded; a value beyond the int range (or NaN) counts as 0 below
// and as the largest int above, so that the cast stays defined.
int RoundedCount(double value) {
  const double rounded = std::floor(value + kCountRounding);
  if (!(rounded > std::numeric_limits<int>::min())) return 0;
  if (rounded >= std::numeric_limits<int>::max()) return std::numeric_limits<int>::max();
  return static_cast<int>(rounded);
}

// What every output's explanation may use, derived before the output type is looked at.
struct FitTexts {
  std::string response;   // Y
  std::string predictor;  // X
  int degree = 0;         // k as the record holds it
  int terms = 0;          // the highest term read: k kept within 0..10
  std::string model;      // M
  std::string equation;   // E
};

FitTexts DeriveTexts(const PolyfitRecordView& record) {
  FitTexts t;
  t.response = ReadStringObject(record.column(polyfit_layout::kResponseColumn).name());
  t.predictor = ReadStringObject(record.column(polyfit_layout::kPredictorColumn).name());
  t.degree = record.degree();
  // A degree outside 0..10 names no model, and no term beyond the record's eleven is read.
  t.terms = t.degree < 0
                ? 0
                : (t.degree > polyfit_layout::kMaxDegree ? polyfit_layout::kMaxDegree : t.degree);
  if (t.degree >= 0 && t.degree <= polyfit_layout::kMaxDegree)
    t.model = LoadResString(kFirstModelName + t.degree);
  t.equation = t.response + kEqualsText + FormatReal(record.coefficients(0), kQuotedWidth);
  for (int i = 1; i <= t.terms; ++i) {
    const double c = record.coefficients(i);
    const bool negative = std::signbit(c) && !std::isnan(c);
    t.equation += negative ? kMinusText : kPlusText;
    t.equation += FormatReal(negative ? -c : c, kQuotedWidth) + kTermSeparator + t.predictor;
    if (i > 1) t.equation += resource_format::FormatText(kPowerFormat, i);
  }
  return t;
}

// The count sentence of output 6 (first = 7403) or 7 (first = 7414) from a marked count and
// the part of it that b counts.
void CountSentence(Explanation& e, int first, int a, int b) {
  if (a == 0) {
    e.S(first);
  } else if (a == 1 && b == 0) {
    e.S(first + 1);
  } else if (a == 1 && b == 1) {
    e.S(first + 2);
  } else if (a > 1 && b == 0) {
    e.F(first + 3, a);
  } else if (a > 1 && b == 1) {
    e.F(first + 4, a);
  } else if (a > 1 && b != a) {
    e.F(first + 5, a, b);
  } else {
    e.F(first + 6, a);
  }
}

void ExplainFitReport(Explanation& e, const PolyfitRecordView& r, const FitTexts& t) {
  const bool tested = r.fitSignificance() != kUntested;
  e.F(7351, t.model, t.response, t.predictor).LS().S(7353).CS().CS();
  e.Add(t.equation).CS().CS();
  if (tested) {
    e.F(7353 + SignificanceBand(r.fitSignificance()), t.response, t.predictor).CS().CS();
  }
  e.Open().S(7457).Value(r.fitValue1()).F(7458, t.response).LS();
  e.S(7459).Value(r.fitValue2()).Add(kUnit1);
  if (tested) e.S(7460).Value(r.fitValue3()).Add(kUnit2).LS().S(7461).LS();
  e.S(7462).Value(r.fitValue4()).S(7463).LS().S(7464).LS();
  if (r.checkValue() < kCheckLimit) {
    e.S(7465).LS().S(7466);
  } else {
    e.S(7467);
  }
  e.LS().CS().CS();
  if (!tested) return;
  e.Open().S(7541).Value(r.termSignificance(0)).Add(kUnit2).LS();
  const int pair = 7542 + 2 * (SignificanceBand(r.termSignificance(0)) - 1);
  e.S(pair).LS();
  if (t.degree > 0) e.S(pair + 1);
  e.CS().CS();
}

void ExplainTermsOutput(Explanation& e, const PolyfitRecordView& r, const FitTexts& t) {
  e.F(7551, t.predictor).LS().F(7552, t.response, t.predictor).LS();
  if (t.degree == 0) {
    e.S(7553);
    return;
  }
  if (t.degree < 0) return;
  for (int i = t.terms; i >= 0; --i) {
    const double p = r.termSignificance(i);
    if (p < kSignificance2) {
      e.F(p < kSignificance3 ? 7554 : 7555, i, i);
      return;
    }
  }
}

void ExplainSecondTest(Explanation& e, const PolyfitRecordView& r, const FitTexts& t) {
  e.S(7561).LS().S(7562).LS();
  if (r.secondTestCount() <= 0) {
    e.F(7563, t.predictor);
    return;
  }
  switch (SignificanceBand(r.secondSignificance())) {
    case 1:
      e.S(7564);
      break;
    case 2:
      e.S(7565).LS().S(7566);
      break;
    case 3:
      e.S(7567).LS().S(7566);
      break;
    default:
      e.S(7568).LS().S(7566);
      break;
  }
}

void ExplainBandChart(Explanation& e, const PolyfitRecordView& r, const FitTexts& t) {
  const int fitKind = r.fitKind();
  e.F(fitKind == 2 || fitKind == 9 ? 7423 : 7422, t.model, t.response, t.predictor);
  e.LS().S(7424).CS().CS().Add(t.equation).CS().CS();
  const bool g = r.bandSwitch1() != 0;
  const bool h = r.bandSwitch2() != 0;
  if (g && h) {
    e.S(7425).Value(r.bandLevel()).F(7426, t.response, t.predictor).LS();
    e.S(7427).Value(r.bandLevel()).S(7428).LS();
  } else if (g) {
    e.S(7429).Value(r.bandLevel()).F(7430, t.response, t.predictor).LS();
  } else if (h) {
    e.S(7429).Value(r.bandLevel()).F(7431, t.response, t.predictor).LS();
  }
}

}  // namespace

int SignificanceBand(double p) {
  if (p >= kSignificance1) return 1;
  if (p >= kSignificance2) return 2;
  if (p >= kSignificance3) return 3;
  return 4;
}

std::string ExplainFitOutput(const AnalysisRecordView& record, int outputType) {
  if (outputType < 1 || outputType > 12) return std::string();
  const PolyfitRecordView r(record.base());
  const FitTexts t = DeriveTexts(r);
  // The long form of outputs 10 to 12: their option asks for it and the fit has the spread and
  // the count it needs.
  const bool longForm = outputType >= 10 && r.outputOption(outputType - 10) == 1 &&
                        RoundedCount(r.countValue()) > 1 && r.spreadValue() > 0.0;
  Explanation e;
  e.Open();
  switch (outputType) {
    case 1:
      ExplainFitReport(e, r, t);
      break;
    case 2:
      ExplainTermsOutput(e, r, t);
      break;
    case 3:
      ExplainSecondTest(e, r, t);
      break;
    case 4:
      if (RoundedCount(r.countValue()) == 0) {
        e.S(7483);
      } else {
        e.S(7484).Value(r.output4Value()).S(7485).LS().S(7486);
      }
      break;
    case 5:
      e.F(7381, t.response).LS().S(7382).CS();
      e.Add(kBandLead1).Value(r.bandLevel()).S(7383).CS();
      e.Add(kBandLead2).Value(r.bandLevel()).S(7384).CS().S(7385);
      break;
    case 6:
      e.S(7401).LS().F(7402, t.response).LS();
      CountSentence(e, 7403, r.markedCount6(), r.markedSubCount6());
      e.LS();
      if (r.markedSubCount6() != 0) e.S(7410);
      e.LS();
      break;
    case 7: {
      e.S(7446).LS().S(7412).LS().S(7447).LS();
      e.S(7413).Value(r.output7Value()).Add(kUnit2).LS();
      CountSentence(e, 7414, r.markedCount7(), r.markedSubCount7());
      e.LS();
      if (r.markedSubCount7() != 0) e.S(7421).LS();
      const int extra = r.extraCount7();
      if (extra == 0) {
        e.S(7448);
      } else if (extra == 1) {
        e.S(7449);
      } else {
        e.F(7450, extra);
      }
      break;
    }
    case 8:
      ExplainBandChart(e, r, t);
      break;
    case 9:
      e.F(7432, t.response).LS().S(7433).LS();
      break;
    case 10:
      e.F(longForm ? 7435 : 7436, t.predictor).LS().S(7437).LS();
      if (longForm) e.S(7438);
      break;
    case 11:
      e.F(longForm ? 7439 : 7440, t.response).LS().S(7441).LS().S(7442);
      break;
    default:
      e.S(longForm ? 7443 : 7444).LS().S(7445);
      break;
  }
  e.CS().CS();
  return e.Take();
}
