// The sample size report: the kind, goal and levels restated, then the size with the method it
// comes from and the exact figures beside it (or, for a given size, the half-width and power it
// achieves). A formatter over the results of the record's options.
#include <cmath>
#include <cstdio>
#include <string>

#include "common/missing_value.h"
#include "common/number_format.h"
#include "common/resource_strings.h"
#include "modules/samplesize/method_names.h"
#include "modules/samplesize/parameter_values.h"
#include "modules/samplesize/sample_size_module.h"
#include "modules/samplesize/string_ids.h"
#include "plugin/library_state.h"
#include "plugin/report_delivery.h"
#include "plugin/status_text.h"

namespace {

constexpr const char* kNewLine = "\n";
constexpr const char* kPercentMark = " %";
constexpr std::size_t kReportReserve = 10240;
// Exact powers are printed to this many decimals: the t quantile's relative error (1.5e-5) and
// the chi-square function's (3e-7) leave the fifth uncertain.
constexpr int kPowerDecimals = 4;
// Significant digits of the exact intervals' limits and half-widths (FormatReal's width).
constexpr int kLimitWidth = 10;

std::string Real(double value) {
  return FormatReal(value, 16);
}

std::string Limit(double value) {
  return FormatReal(value, kLimitWidth);
}

std::string Power(double value) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.*f", kPowerDecimals, value);
  return buffer;
}

const char* SidednessMark(int sidedness) {
  if (sidedness == kLowerSided) return "- ";
  if (sidedness == kUpperSided) return "+ ";
  return "+/- ";
}

int ByKind(int kind, int mean, int sd, int proportion, int poisson) {
  switch (kind) {
    case kKindMean:
      return mean;
    case kKindStandardDeviation:
      return sd;
    case kKindProportion:
      return proportion;
    default:
      return poisson;
  }
}

// The alternative followed by the side it lies on.
std::string AlternativeText(const SampleSizeResults& r) {
  const int mark = r.inputs.sidedness == kLowerSided   ? string_ids::kAlternativeBelowMark
                   : r.inputs.sidedness == kUpperSided ? string_ids::kAlternativeAboveMark
                                                       : string_ids::kAlternativeTwoSidedMark;
  return Real(r.alternative) + LoadResString(mark);
}

void AppendGoalLine(std::string& text, const SampleSizeResults& r) {
  const SampleSizeInputs& o = r.inputs;
  const int kind = o.parameterKind;
  if (o.sizingGoal == kGoalAbsolutePrecision || o.sizingGoal == kGoalRelativePrecision) {
    const bool relative = o.sizingGoal == kGoalRelativePrecision;
    text += LoadResString(string_ids::kPrecisionLine);
    text += SidednessMark(o.sidedness);
    text += Real(relative ? o.relativePrecisionPercent : o.absolutePrecision);
    if (relative) text += kPercentMark;
    if (kind != kKindMean || relative) {
      text += LoadResString(ByKind(kind, string_ids::kPrecisionOfMean, string_ids::kPrecisionOfSd,
                                   string_ids::kPrecisionOfProportion,
                                   string_ids::kPrecisionOfPoisson));
      text += Real(StatedValue(o));
    }
  } else if (o.sizingGoal == kGoalPower) {
    text += LoadResString(string_ids::kPowerLine) + Real(o.powerPercent);
    text += LoadResString(ByKind(kind, string_ids::kStatedMean, string_ids::kStatedSd,
                                 string_ids::kStatedProportion, string_ids::kStatedPoisson));
    text += Real(StatedValue(o));
    text +=
        LoadResString(ByKind(kind, string_ids::kAlternativeMean, string_ids::kAlternativeSd,
                             string_ids::kAlternativeProportion, string_ids::kAlternativePoisson));
    text += AlternativeText(r);
  } else {
    text += LoadResString(string_ids::kGivenSizeLine) + std::to_string(r.sampleSize);
  }
  text += kNewLine;
}

void AppendLevelLines(std::string& text, const SampleSizeInputs& o) {
  if (o.sizingGoal != kGoalPower) {
    text += LoadResString(string_ids::kConfidenceLine) + Real(o.confidencePercent) + kPercentMark +
            kNewLine;
    return;
  }
  const int side = o.sidedness == kLowerSided   ? string_ids::kSampleSizeLowerSided
                   : o.sidedness == kUpperSided ? string_ids::kSampleSizeUpperSided
                                                : string_ids::kSampleSizeTwoSided;
  text += LoadResString(string_ids::kTestLine) + LoadResString(side) + kNewLine;
  text += LoadResString(string_ids::kSignificanceLine) + Real(100.0 - o.confidencePercent) +
          kPercentMark + kNewLine;
}

void AppendExactInterval(std::string& text, const SampleSizeResults& r) {
  const ExactInterval& interval = r.exactInterval;
  if (interval.halfWidth == kMissingValue) {
    text += LoadResString(string_ids::kExactIntervalNone) + kNewLine;
    return;
  }
  text += LoadResString(string_ids::kExactIntervalLine);
  if (interval.lower != kMissingValue && interval.upper != kMissingValue) {
    text += Limit(interval.lower) + LoadResString(string_ids::kIntervalTo) + Limit(interval.upper);
  } else if (interval.lower != kMissingValue) {
    text += LoadResString(string_ids::kIntervalFrom) + Limit(interval.lower);
  } else {
    text += LoadResString(string_ids::kIntervalUpTo) + Limit(interval.upper);
  }
  text += LoadResString(string_ids::kIntervalHalfWidth) + Limit(interval.halfWidth);
  text += LoadResString(ExactIntervalString(r.inputs.parameterKind));
  text += kNewLine;
}

void AppendExactSize(std::string& text, const SampleSizeResults& r, int format) {
  if (r.exactSize.size == kMissingInt) {
    text += LoadResString(string_ids::kExactSizeNone) + kNewLine;
    return;
  }
  text += FormatResString(format, r.exactSize.size) + kNewLine;
}

// The size and its method, then the exact figures.
void AppendSizeResult(std::string& text, const SampleSizeResults& r) {
  text += FormatResString(string_ids::kSampleSizeResultFormat, r.sampleSize) + kNewLine;
  text += LoadResString(string_ids::kMethodLine) + LoadResString(MethodNameString(r.method)) + "." +
          kNewLine;
  if (r.inputs.sizingGoal == kGoalPower) {
    text += LoadResString(string_ids::kExactPowerLine) + Power(r.powerAtSize) +
            LoadResString(ExactTestString(r.inputs.parameterKind)) + kNewLine;
    AppendExactSize(
        text, r,
        r.exactSize.sawTooth ? string_ids::kExactSizeSawToothFormat : string_ids::kExactSizeFormat);
    return;
  }
  AppendExactInterval(text, r);
  AppendExactSize(text, r, string_ids::kExactPrecisionSizeFormat);
}

// What a given size achieves: the half-width (stored in the record), the exact interval and,
// with a difference, the exact power.
void AppendGivenSizeResult(std::string& text, const SampleSizeRecordView& record,
                           const SampleSizeResults& r) {
  const SampleSizeInputs& o = r.inputs;
  record.achievedPrecision() = r.achievedHalfWidth;
  const int label = o.sidedness == kLowerSided   ? string_ids::kAchievedLowerSided
                    : o.sidedness == kUpperSided ? string_ids::kAchievedUpperSided
                                                 : string_ids::kAchievedTwoSided;
  text += LoadResString(label) + Real(r.achievedHalfWidth);
  if (o.parameterKind == kKindProportion) {
    text += LoadResString(string_ids::kPrecisionOfProportion) + Real(o.proportion);
  } else if (o.parameterKind == kKindPoissonMean) {
    text += LoadResString(string_ids::kPrecisionOfPoisson) + Real(o.poissonMean);
  }
  text += kNewLine;
  AppendExactInterval(text, r);
  if (r.powerAtSize != kMissingValue) {
    text += LoadResString(string_ids::kExactPowerAgainst) + AlternativeText(r) + ": " +
            Power(r.powerAtSize) + LoadResString(ExactTestString(o.parameterKind)) + kNewLine;
  }
}

}  // namespace

int WriteSampleSizeReport(void* /*window*/, int slot, int outputType) {
  if (!IsValidSlot(slot) || SlotTable[slot] == nullptr) return 1;
  SampleSizeRecordView record(SlotTable[slot]);
  std::string text;
  text.reserve(kReportReserve);
  text += LoadResString(string_ids::kSampleSizeModuleName) + kNewLine;
  text += LoadResString(string_ids::kSampleSizeSubtitle) + kNewLine;
  if (record.statusCode() != 0) {
    text += kNewLine;
    text += StatusMessageText(record.statusCode()) + kNewLine;
    EmitReportText(text, slot, outputType);
    return 1;
  }
  const SampleSizeResults r = RecordResults(record);
  const SampleSizeInputs& o = r.inputs;
  text += kNewLine;
  text += LoadResString(string_ids::kParameterLine);
  text += LoadResString(ByKind(o.parameterKind, string_ids::kKindMeanName, string_ids::kKindSdName,
                               string_ids::kKindProportionName, string_ids::kKindPoissonName));
  text += kNewLine;
  AppendGoalLine(text, r);
  AppendLevelLines(text, o);
  if (o.parameterKind == kKindMean) {
    text += LoadResString(string_ids::kObservationSdLine) + Real(o.standardDeviation) + kNewLine;
  }
  text += kNewLine;
  if (o.sizingGoal == kGoalGivenSize) {
    AppendGivenSizeResult(text, record, r);
  } else {
    AppendSizeResult(text, r);
  }

  // The normal approximation behind the counts' sizes is doubtful when the rarer outcome is
  // expected only a few times.
  record.smallExpectationWarning() = r.smallExpectation ? 1 : 0;
  if (r.smallExpectation) {
    text += kNewLine;
    text += LoadResString(string_ids::kSmallExpectationWarning);
    text += kNewLine;
  }
  AppendNoteText(text, record.base(), outputType);
  EmitReportText(text, slot, outputType);
  return 1;
}
