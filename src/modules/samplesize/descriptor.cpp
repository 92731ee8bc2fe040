// The sample size module: its constants, option store, dialogs and hooks into the shared entry
// family.
#include "modules/samplesize/descriptor.h"

#include "common/messages.h"
#include "modules/samplesize/option_fields.h"
#include "modules/samplesize/record_options.h"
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

// A field of a dialog and the option it edits.
template <typename Dialog, typename T>
struct DialogField {
  T SampleSizeInputs::*option;
  T Dialog::*member;
};

using ParameterReal = DialogField<SampleSizeParameterDialog, double>;
const ParameterReal kParameterReals[] = {
    {&SampleSizeInputs::mean, &SampleSizeParameterDialog::mean},
    {&SampleSizeInputs::standardDeviation, &SampleSizeParameterDialog::standardDeviation},
    {&SampleSizeInputs::proportion, &SampleSizeParameterDialog::proportion},
    {&SampleSizeInputs::poissonMean, &SampleSizeParameterDialog::poissonMean},
};
using ParameterInt = DialogField<SampleSizeParameterDialog, int>;
const ParameterInt kParameterInts[] = {
    {&SampleSizeInputs::parameterKind, &SampleSizeParameterDialog::parameterKind},
};

using OptionsReal = DialogField<SampleSizeOptionsDialog, double>;
const OptionsReal kOptionsReals[] = {
    {&SampleSizeInputs::confidencePercent, &SampleSizeOptionsDialog::confidencePercent},
    {&SampleSizeInputs::absolutePrecision, &SampleSizeOptionsDialog::absolutePrecision},
    {&SampleSizeInputs::relativePrecisionPercent,
     &SampleSizeOptionsDialog::relativePrecisionPercent},
    {&SampleSizeInputs::powerPercent, &SampleSizeOptionsDialog::powerPercent},
    {&SampleSizeInputs::difference, &SampleSizeOptionsDialog::difference},
};
using OptionsInt = DialogField<SampleSizeOptionsDialog, int>;
const OptionsInt kOptionsInts[] = {
    {&SampleSizeInputs::sidedness, &SampleSizeOptionsDialog::sidedness},
    {&SampleSizeInputs::sizingGoal, &SampleSizeOptionsDialog::sizingGoal},
    {&SampleSizeInputs::givenSize, &SampleSizeOptionsDialog::givenSize},
};

template <typename Dialog, typename Reals, typename Ints>
void ToDialog(Dialog& dialog, const SampleSizeInputs& o, const Reals& reals, const Ints& ints) {
  for (const auto& field : reals) dialog.*field.member = o.*field.option;
  for (const auto& field : ints) dialog.*field.member = o.*field.option;
}

template <typename Dialog, typename Reals, typename Ints>
void FromDialog(SampleSizeInputs& o, const Dialog& dialog, const Reals& reals, const Ints& ints) {
  for (const auto& field : reals) o.*field.option = dialog.*field.member;
  for (const auto& field : ints) o.*field.option = dialog.*field.member;
}

// Runs the options dialog on the options; false when it is cancelled.
bool RunOptionsDialog(SampleSizeInputs& o, int existing) {
  SampleSizeOptionsDialog dialog;
  dialog.relativeAllowed = (o.parameterKind == kKindMean && o.mean == 0.0) ? 0 : 1;
  DifferenceBounds(o, dialog.differenceLow, dialog.differenceHigh);
  dialog.existingInstance = existing;
  ToDialog(dialog, o, kOptionsReals, kOptionsInts);
  if (dialog.DoModal() != platform::kIdOk) return false;
  FromDialog(o, dialog, kOptionsReals, kOptionsInts);
  return true;
}

int Configure(int slot, int existing) {
  SampleSizeInputs& store = SampleSizeOptionStore();
  const bool hasRecord = existing != 0 && HasRecord(slot);
  SampleSizeRecordView record(hasRecord ? SlotTable[slot] : nullptr);
  CopyOptionGroup(store, hasRecord ? ReadOptions(record) : DefaultOptions(),
                  OptionGroup::kParameters);
  SampleSizeParameterDialog parameters;
  ToDialog(parameters, store, kParameterReals, kParameterInts);
  if (parameters.DoModal() != platform::kIdOk) return 0;
  const bool kindChanged = parameters.parameterKind != store.parameterKind;
  FromDialog(store, parameters, kParameterReals, kParameterInts);
  if (hasRecord) {
    SampleSizeInputs values = ReadOptions(record);
    CopyOptionGroup(values, store, OptionGroup::kParameters);
    WriteOptions(record, values);
  }
  if (hasRecord && !kindChanged) {
    CopyOptionGroup(store, ReadOptions(record), OptionGroup::kGoalOptions);
  } else {
    if (!hasRecord) CopyOptionGroup(store, DefaultOptions(), OptionGroup::kGoalOptions);
    store.difference = DefaultPrecisionOf(store);
    store.absolutePrecision = store.difference;
  }
  if (!RunOptionsDialog(store, hasRecord ? 1 : 0)) return 0;
  if (hasRecord) {
    SampleSizeInputs values = ReadOptions(record);
    CopyOptionGroup(values, store, OptionGroup::kGoalOptions);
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
           "the sample size for the goal by the published method, with the exact power, size and "
           "interval beside it, or what a given size achieves",
           WriteSampleSizeReport, true},
          {kOutputPowerChart, OutputKind::kChart, "power curve",
           "the power of the test at the size against the true value, with the stated value, "
           "the alternative and the power wanted marked",
           BuildPowerChart, false},
      },
      EditOptions,
      nullptr,
      ResetState,
  };
  return descriptor;
}

STATMODS_DEFINE_ENTRY_FAMILY(SampleSize, SampleSizeModule())
