// The sample size module: its constants, option store, dialogs and hooks into the shared entry
// family.
#include "modules/samplesize/descriptor.h"
#include "modules/samplesize/record_options.h"

#include "common/messages.h"
#include "modules/samplesize/sample_size_module.h"
#include "modules/samplesize/sample_size_options_dialog.h"
#include "modules/samplesize/sample_size_parameter_dialog.h"
#include "modules/samplesize/string_ids.h"
#include "platform/application.h"
#include "plugin/entry_family.h"
#include "plugin/library_state.h"
#include "plugin/output_types.h"
#include "plugin/status_codes.h"
#include "resources/string_ids.h"

namespace {

// The largest value of a difference whose parameter has no upper bound.
constexpr double kLargestDifference = 99999999.99;

SampleSizeInputs DefaultOptions() {
  SampleSizeInputs o;
  o.difference = DefaultPrecisionOf(o);
  o.absolutePrecision = o.difference;
  return o;
}

void LoadParameters(SampleSizeInputs& store, const SampleSizeInputs& from) {
  store.mean = from.mean;
  store.standardDeviation = from.standardDeviation;
  store.proportion = from.proportion;
  store.poissonMean = from.poissonMean;
  store.parameterKind = from.parameterKind;
}

void LoadOptionValues(SampleSizeInputs& store, const SampleSizeInputs& from) {
  store.confidencePercent = from.confidencePercent;
  store.difference = from.difference;
  store.absolutePrecision = from.absolutePrecision;
  store.relativePrecisionPercent = from.relativePrecisionPercent;
  store.powerPercent = from.powerPercent;
  store.givenSize = from.givenSize;
  store.sidedness = from.sidedness;
  store.sizingGoal = from.sizingGoal;
}

// Runs the options dialog on the options; false when it is cancelled.
bool RunOptionsDialog(SampleSizeInputs& o, int existing) {
  SampleSizeOptionsDialog dialog;
  dialog.relativeAllowed = (o.parameterKind == kKindMean && o.mean == 0.0) ? 0 : 1;
  DifferenceBounds(o, dialog.differenceLow, dialog.differenceHigh);
  dialog.existingInstance = existing;
  dialog.sidedness = o.sidedness;
  dialog.sizingGoal = o.sizingGoal;
  dialog.confidencePercent = o.confidencePercent;
  dialog.absolutePrecision = o.absolutePrecision;
  dialog.relativePrecisionPercent = o.relativePrecisionPercent;
  dialog.powerPercent = o.powerPercent;
  dialog.difference = o.difference;
  dialog.givenSize = o.givenSize;
  if (dialog.DoModal() != platform::kIdOk) return false;
  o.sidedness = dialog.sidedness;
  o.sizingGoal = dialog.sizingGoal;
  o.confidencePercent = dialog.confidencePercent;
  o.absolutePrecision = dialog.absolutePrecision;
  o.relativePrecisionPercent = dialog.relativePrecisionPercent;
  o.powerPercent = dialog.powerPercent;
  o.difference = dialog.difference;
  o.givenSize = dialog.givenSize;
  return true;
}

int Configure(int slot, int existing) {
  SampleSizeInputs& store = SampleSizeOptionStore();
  const bool hasRecord = existing != 0 && HasRecord(slot);
  SampleSizeRecordView record(hasRecord ? SlotTable[slot] : nullptr);
  if (hasRecord) {
    LoadParameters(store, ReadOptions(record));
  } else {
    LoadParameters(store, DefaultOptions());
  }
  SampleSizeParameterDialog parameters;
  parameters.parameterKind = store.parameterKind;
  parameters.mean = store.mean;
  parameters.standardDeviation = store.standardDeviation;
  parameters.proportion = store.proportion;
  parameters.poissonMean = store.poissonMean;
  if (parameters.DoModal() != platform::kIdOk) return 0;
  const bool kindChanged = parameters.parameterKind != store.parameterKind;
  store.parameterKind = parameters.parameterKind;
  store.mean = parameters.mean;
  store.standardDeviation = parameters.standardDeviation;
  store.proportion = parameters.proportion;
  store.poissonMean = parameters.poissonMean;
  if (hasRecord) {
    record.parameterKind() = store.parameterKind;
    record.mean() = store.mean;
    record.standardDeviation() = store.standardDeviation;
    record.proportion() = store.proportion;
    record.poissonMean() = store.poissonMean;
  }
  if (hasRecord && !kindChanged) {
    LoadOptionValues(store, ReadOptions(record));
  } else {
    if (!hasRecord) LoadOptionValues(store, DefaultOptions());
    store.difference = DefaultPrecisionOf(store);
    store.absolutePrecision = store.difference;
  }
  if (!RunOptionsDialog(store, hasRecord ? 1 : 0)) return 0;
  if (hasRecord) {
    SampleSizeInputs values = ReadOptions(record);
    LoadOptionValues(values, store);
    WriteOptions(record, values);
  }
  return 1;
}

void Attach(int slot, char* /*nameBuffer*/, int /*offset*/, int existing) {
  if (existing != 0) return;
  SampleSizeRecordView record(SlotTable[slot]);
  record.factorCount() = 0;
  WriteOptions(record, SampleSizeOptionStore());
}

// The report's options are the options dialog's values; the power chart has none.
OptionsEdit EditOptions(void* /*window*/, int slot, int outputType) {
  if (outputType != kOutputReport) return OptionsEdit::kNoOptions;
  SampleSizeRecordView record(SlotTable[slot]);
  SampleSizeInputs o = ReadOptions(record);
  if (!RunOptionsDialog(o, 1)) return OptionsEdit::kCancelled;
  WriteOptions(record, o);
  return OptionsEdit::kInputsChanged;
}

void ResetState() {
  SampleSizeOptionStore() = DefaultOptions();
}

}  // namespace

SampleSizeInputs& SampleSizeOptionStore() {
  static SampleSizeInputs store = DefaultOptions();
  return store;
}

double DefaultPrecisionOf(const SampleSizeInputs& o) {
  switch (o.parameterKind) {
    case kKindMean:
      return o.standardDeviation;
    case kKindStandardDeviation:
      return kDefaultPrecisionFraction * o.standardDeviation;
    case kKindProportion:
      return kDefaultPrecisionFraction * o.proportion;
    default:
      return kDefaultPrecisionFraction * o.poissonMean;
  }
}

void DifferenceBounds(const SampleSizeInputs& o, double& low, double& high) {
  switch (o.parameterKind) {
    case kKindMean:
      low = -kLargestDifference;
      high = kLargestDifference;
      return;
    case kKindStandardDeviation:
      low = kPositiveQuantityRange.minimum - o.standardDeviation;
      high = kLargestDifference;
      return;
    case kKindProportion:
      low = kProbabilityRange.minimum - o.proportion;
      high = kProbabilityRange.maximum - o.proportion;
      return;
    default:
      low = kPositiveQuantityRange.minimum - o.poissonMean;
      high = kLargestDifference;
      return;
  }
}

const ModuleDescriptor& SampleSizeModule() {
  static const ModuleDescriptor descriptor = {
      {
          string_ids::kSampleSizeModuleName,  // name string
          0x809F,                             // slot kind word
          2618,                               // type code
          1,                                  // result tag
          0,                                  // result sub-tag
          0,                                  // new-instance word
      },
      Configure,
      Attach,
      nullptr,
      nullptr,
      nullptr,
      ComputeSampleSize,
      {
          {kOutputReport, OutputKind::kText, "sample size report",
           "the sample size for the goal, with what it achieves", WriteSampleSizeReport, true},
          {kOutputPowerChart, OutputKind::kChart, "power curve",
           "the power against the sample size", BuildPowerChart, false},
      },
      EditOptions,
      nullptr,
      ResetState,
  };
  return descriptor;
}

STATMODS_DEFINE_ENTRY_FAMILY(SampleSize, SampleSizeModule())
