// The sample size report: the kind, goal and levels restated, then the size (or the half-width
// that a given size achieves).
#include <string>

#include "common/missing_value.h"
#include "common/number_format.h"
#include "common/resource_strings.h"
#include "modules/samplesize/record_options.h"
#include "modules/samplesize/sample_size_module.h"
#include "modules/samplesize/string_ids.h"
#include "plugin/library_state.h"
#include "plugin/report_delivery.h"
#include "plugin/status_text.h"
#include "stats/normal.h"
#include "stats/safe_math.h"
#include "stats/student_t.h"

namespace {

constexpr const char* kNewLine = "\n";
constexpr const char* kPercentMark = " %";
constexpr std::size_t kReportReserve = 10240;

std::string Real(double value) {
  return FormatReal(value, 16);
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

double StatedValue(const SampleSizeInputs& o) {
  switch (o.parameterKind) {
    case kKindMean:
      return o.mean;
    case kKindStandardDeviation:
      return o.standardDeviation;
    case kKindProportion:
      return o.proportion;
    default:
      return o.poissonMean;
  }
}

void AppendGoalLine(std::string& text, const SampleSizeInputs& o, std::int32_t n) {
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
    text += Real(StatedValue(o) + o.difference);
  } else {
    text += LoadResString(string_ids::kGivenSizeLine) + std::to_string(n);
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

// The result line; for a given size also the half-width it achieves, stored in the record.
void AppendResult(std::string& text, const SampleSizeRecordView& record, const SampleSizeInputs& o,
                  std::int32_t n) {
  if (o.sizingGoal != kGoalGivenSize) {
    text += FormatResString(string_ids::kSampleSizeResultFormat, n);
    text += kNewLine;
    return;
  }
  if (o.parameterKind == kKindStandardDeviation) return;
  const double h = AchievedHalfWidth(o, n);
  record.achievedPrecision() = h;
  if (h == kMissingValue) {
    text += LoadResString(string_ids::kGivenSizeTooSmall);
    text += kNewLine;
    return;
  }
  const int label = o.sidedness == kLowerSided   ? string_ids::kAchievedLowerSided
                    : o.sidedness == kUpperSided ? string_ids::kAchievedUpperSided
                                                 : string_ids::kAchievedTwoSided;
  text += LoadResString(label) + Real(h);
  if (o.parameterKind == kKindProportion) {
    text += LoadResString(string_ids::kPrecisionOfProportion) + Real(o.proportion);
  } else if (o.parameterKind == kKindPoissonMean) {
    text += LoadResString(string_ids::kPrecisionOfPoisson) + Real(o.poissonMean);
  }
  text += kNewLine;
}

}  // namespace

double AchievedHalfWidth(const SampleSizeInputs& o, std::int32_t n) {
  const double a = WorkingLevel(o);
  const double size = static_cast<double>(n);
  switch (o.parameterKind) {
    case kKindMean:
      if (n < 2) return kMissingValue;
      return StudentTQuantile(1.0 - a, size - 1.0) / SafeSqrt(size) * o.standardDeviation;
    case kKindProportion:
      if (n < 1) return kMissingValue;
      return NormalQuantile(1.0 - a) / SafeSqrt(size) *
             SafeSqrt(o.proportion * (1.0 - o.proportion));
    case kKindPoissonMean:
      if (n < 1) return kMissingValue;
      return NormalQuantile(1.0 - a) / SafeSqrt(size) * SafeSqrt(o.poissonMean);
    default:
      return kMissingValue;
  }
}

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
  const SampleSizeInputs o = ReadOptions(record);
  const std::int32_t n = record.sampleSize();
  text += kNewLine;
  text += LoadResString(string_ids::kParameterLine);
  text += LoadResString(ByKind(o.parameterKind, string_ids::kKindMeanName, string_ids::kKindSdName,
                               string_ids::kKindProportionName, string_ids::kKindPoissonName));
  text += kNewLine;
  AppendGoalLine(text, o, n);
  AppendLevelLines(text, o);
  if (o.parameterKind == kKindMean) {
    text += LoadResString(string_ids::kObservationSdLine) + Real(o.standardDeviation) + kNewLine;
  }
  text += kNewLine;
  AppendResult(text, record, o, n);

  // The normal approximation behind the counts' sizes is doubtful when the rarer outcome is
  // expected only a few times.
  record.smallExpectationWarning() = 0;
  if (n >= 1 && (o.parameterKind == kKindProportion || o.parameterKind == kKindPoissonMean)) {
    double rate = o.parameterKind == kKindProportion ? o.proportion : o.poissonMean;
    if (o.parameterKind == kKindProportion && 1.0 - o.proportion < rate) rate = 1.0 - o.proportion;
    if (rate * static_cast<double>(n) <= kSmallExpectedCount) {
      text += kNewLine;
      text += LoadResString(string_ids::kSmallExpectationWarning);
      text += kNewLine;
      record.smallExpectationWarning() = 1;
    }
  }
  AppendNoteText(text, record.base(), outputType);
  EmitReportText(text, slot, outputType);
  return 1;
}
