// The distribution module: its constants, its hooks into the shared entry family, the family
// choice and the hand-over of parameter rows between the record and the parameter dialogs.
#include "modules/distribution/descriptor.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <limits>

#include "common/messages.h"
#include "common/missing_value.h"
#include "modules/distribution/distribution_module.h"
#include "modules/distribution/family_choice_dialog.h"
#include "modules/distribution/option_values_dialogs.h"
#include "modules/distribution/parameter_dialogs.h"
#include "modules/distribution/string_ids.h"
#include "platform/application.h"
#include "plugin/entry_family.h"
#include "plugin/library_state.h"
#include "plugin/output_types.h"
#include "resources/string_ids.h"

namespace {

// The choice confirmed in the last family choice dialog; it seeds the next new instance.
struct DistributionModuleState {
  FamilyChoice lastFamilyChoice = kDefaultFamilyChoice;
};

DistributionModuleState& State() {
  static DistributionModuleState state;
  return state;
}

constexpr double kDefaultPercents[distribution_layout::kOptionValueCount] = {1, 5, 50, 95, 99};
constexpr double kDefaultValuePercents[distribution_layout::kOptionValueCount] = {5, 25, 50, 75,
                                                                                  95};

// A value rounded to four significant digits, for option values that a user reads.
double Rounded(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return std::strtod(text, nullptr);
}

// A whole-number parameter from the record for a dialog's int member: the missing value stays
// missing; another value is rounded to the nearest whole number (halves away from zero, so that
// negative values round as positive ones do) and held within the range of an int.
int WholeForDialog(double value) {
  if (value == kMissingValue) return kMissingInt;
  if (!(value > -2147483647.0)) return -2147483647;
  if (value >= 2147483647.0) return 2147483647;
  return static_cast<int>(std::lround(value));
}

double WholeForRecord(int value) {
  return value == kMissingInt ? kMissingValue : static_cast<double>(value);
}

// Copies a record column into a dialog's real or int members, as the parameter's kind says.
void ToDialog(ParameterKind kind, const DistributionRecordView& record, int c, double* reals,
              int* wholes) {
  for (int r = 0; r < kParameterRowCount; ++r) {
    if (kind == ParameterKind::kReal) {
      reals[r] = record.parameter(c, r);
    } else {
      wholes[r] = WholeForDialog(record.parameter(c, r));
    }
  }
}

void ToRecord(ParameterKind kind, const DistributionRecordView& record, int c, const double* reals,
              const int* wholes) {
  for (int r = 0; r < kParameterRowCount; ++r) {
    record.parameter(c, r) = kind == ParameterKind::kReal ? reals[r] : WholeForRecord(wholes[r]);
  }
}

// Runs the parameter dialog of the instance's family over its rows; true when confirmed (the
// rows are then stored).
bool EditParameters(const DistributionRecordView& record) {
  const FamilyChoiceEntry& family = FamilyChoiceOf(record.familyChoice());
  const platform::WindowHandle parent = platform::ActiveWindow();
  switch (family.dialog) {
    case ParameterDialogKind::kOneParameter: {
      OneParameterDialog dialog(parent);
      dialog.familyMode = family.choice;
      ToDialog(family.parameters[0].kind, record, 0, dialog.realValue, dialog.intValue);
      if (dialog.DoModal() != platform::kIdOk) return false;
      ToRecord(family.parameters[0].kind, record, 0, dialog.realValue, dialog.intValue);
      return true;
    }
    case ParameterDialogKind::kTwoParameter: {
      TwoParameterDialog dialog(parent);
      dialog.familyMode = family.choice;
      ToDialog(family.parameters[0].kind, record, 0, dialog.firstReal, dialog.firstInt);
      ToDialog(family.parameters[1].kind, record, 1, dialog.secondReal, dialog.secondInt);
      if (dialog.DoModal() != platform::kIdOk) return false;
      ToRecord(family.parameters[0].kind, record, 0, dialog.firstReal, dialog.firstInt);
      ToRecord(family.parameters[1].kind, record, 1, dialog.secondReal, dialog.secondInt);
      return true;
    }
    case ParameterDialogKind::kTriangular: {
      TriangularDialog dialog(parent);
      ToDialog(ParameterKind::kReal, record, 0, dialog.lowestValue, nullptr);
      ToDialog(ParameterKind::kReal, record, 1, dialog.modeValue, nullptr);
      ToDialog(ParameterKind::kReal, record, 2, dialog.highestValue, nullptr);
      if (dialog.DoModal() != platform::kIdOk) return false;
      ToRecord(ParameterKind::kReal, record, 0, dialog.lowestValue, nullptr);
      ToRecord(ParameterKind::kReal, record, 1, dialog.modeValue, nullptr);
      ToRecord(ParameterKind::kReal, record, 2, dialog.highestValue, nullptr);
      return true;
    }
  }
  return false;
}

bool EditFiveNumbers(FiveNumbersDialog::Kind kind, const DistributionRecordView& record) {
  FiveNumbersDialog dialog(kind, platform::ActiveWindow());
  const bool values = kind == FiveNumbersDialog::Kind::kValues;
  for (int i = 0; i < FiveNumbersDialog::kCount; ++i) {
    dialog.numbers[i] = values ? record.optionValues2(i) : record.optionValues3(i);
  }
  if (dialog.DoModal() != platform::kIdOk) return false;
  for (int i = 0; i < FiveNumbersDialog::kCount; ++i) {
    (values ? record.optionValues2(i) : record.optionValues3(i)) = dialog.numbers[i];
  }
  return true;
}

bool EditPointCount(const DistributionRecordView& record) {
  PointCountDialog dialog(platform::ActiveWindow());
  dialog.count = record.optionCount4();
  dialog.maximum = distribution_layout::kMostPointCount;
  if (dialog.DoModal() != platform::kIdOk) return false;
  record.optionCount4() = dialog.count;
  return true;
}

int Configure(int slot, int existing) {
  const bool hasInstance = existing != 0 && HasRecord(slot);
  FamilyChoice start = kDefaultFamilyChoice;
  if (hasInstance) {
    start = FamilyChoiceOf(DistributionRecordView(SlotTable[slot]).familyChoice()).choice;
  }
  State().lastFamilyChoice = start;
  FamilyChoiceDialog dialog(platform::ActiveWindow());
  dialog.familyChoice = start;
  if (dialog.DoModal() != platform::kIdOk) return 0;
  State().lastFamilyChoice = dialog.familyChoice;
  if (hasInstance) {
    DistributionRecordView(SlotTable[slot]).familyChoice() = dialog.familyChoice;
    ApplyFamilyChoice(slot);
  }
  return 1;
}

void Attach(int slot, char* /*nameBuffer*/, int /*offset*/, int existing) {
  if (existing != 0) return;
  DistributionRecordView record(SlotTable[slot]);
  record.factorCount() = 0;
  record.familyChoice() = State().lastFamilyChoice;
  record.optionCount4() = distribution_layout::kNewInstancePointCount;
  ApplyFamilyChoice(slot);
}

void Compute(int slot) {
  DistributionRecordView record(SlotTable[slot]);
  record.statusCode() = ComputeDistribution(ReadRecordInputs(record), TablePart::kWithout).status;
}

// Output 1's options are the parameter rows, outputs 2 and 3 their five values or percents,
// output 4 its count of points; the charts have none.
OptionsEdit EditOptions(void* /*window*/, int slot, int outputType) {
  DistributionRecordView record(SlotTable[slot]);
  bool confirmed = false;
  switch (outputType) {
    case kOutputReport:
      confirmed = EditParameters(record);
      break;
    case kOutputValues:
      confirmed = EditFiveNumbers(FiveNumbersDialog::Kind::kValues, record);
      break;
    case kOutputQuantiles:
      confirmed = EditFiveNumbers(FiveNumbersDialog::Kind::kPercents, record);
      break;
    case kOutputTable:
      confirmed = EditPointCount(record);
      break;
    default:
      return OptionsEdit::kNoOptions;
  }
  return confirmed ? OptionsEdit::kInputsChanged : OptionsEdit::kCancelled;
}

void ResetState() {
  State() = DistributionModuleState();
}

}  // namespace

void ApplyFamilyChoice(int slot) {
  if (!HasRecord(slot)) return;
  DistributionRecordView record(SlotTable[slot]);
  const FamilyChoiceEntry& family = FamilyChoiceOf(record.familyChoice());
  record.familyChoice() = family.choice;
  for (int c = 0; c < kMaxFamilyParameters; ++c) {
    for (int r = 0; r < kParameterRowCount; ++r) {
      record.parameter(c, r) =
          r == 0 && c < family.parameterCount ? family.defaultRow[c] : kMissingValue;
    }
  }
  DistributionMember member;
  for (int c = 0; c < family.parameterCount; ++c) member.parameters[c] = family.defaultRow[c];
  PrepareFamilyParameters(family.code, member.parameters, 1);
  for (int i = 0; i < distribution_layout::kOptionValueCount; ++i) {
    record.optionValues2(i) = Rounded(QuantileAt(family, member, kDefaultValuePercents[i] / 100.0));
    record.optionValues3(i) = kDefaultPercents[i];
  }
}

DistributionInputs ReadRecordInputs(const DistributionRecordView& record) {
  DistributionInputs inputs;
  inputs.choice = record.familyChoice();
  for (int c = 0; c < kMaxFamilyParameters; ++c) {
    for (int r = 0; r < kParameterRowCount; ++r) inputs.parameters[c][r] = record.parameter(c, r);
  }
  for (int i = 0; i < distribution_layout::kOptionValueCount; ++i) {
    inputs.values[i] = record.optionValues2(i);
    inputs.percents[i] = record.optionValues3(i);
  }
  inputs.pointCount = record.optionCount4();
  return inputs;
}

const ModuleDescriptor& DistributionModule() {
  static const ModuleDescriptor descriptor = {
      {
          string_ids::kDistributionModuleName,  // name string
          0x80A4,                               // slot kind word
          2650,                                 // type code
          15,                                   // result tag
          0,                                    // result sub-tag
          0,                                    // new-instance word
      },
      Configure,
      Attach,
      nullptr,
      nullptr,
      nullptr,
      Compute,
      {
          {kOutputReport, OutputKind::kText, "summary",
           "each parameter row's moments and display range", WriteSummaryReport, true},
          {kOutputValues, OutputKind::kText, "values",
           "the density, distribution function and survival at up to five values",
           WriteValuesReport, true},
          {kOutputQuantiles, OutputKind::kText, "quantiles",
           "the quantiles at up to five probabilities", WriteQuantilesReport, true},
          {kOutputTable, OutputKind::kText, "table",
           "the density and distribution function at points across the display range",
           WriteTableReport, true},
          {kOutputDensityChart, OutputKind::kChart, "density chart",
           "the density (probabilities of a discrete family)", BuildDistributionChart, false},
          {kOutputCdfChart, OutputKind::kChart, "distribution function chart",
           "the distribution function", BuildDistributionChart, false},
          {kOutputQuantileChart, OutputKind::kChart, "quantile chart", "the quantile function",
           BuildDistributionChart, false},
          {kOutputSurvivalChart, OutputKind::kChart, "survival chart", "the survival function",
           BuildDistributionChart, false},
          {kOutputHazardChart, OutputKind::kChart, "hazard chart", "the hazard function",
           BuildDistributionChart, false},
      },
      EditOptions,
      nullptr,
      ResetState,
  };
  return descriptor;
}

STATMODS_DEFINE_ENTRY_FAMILY(Distribution, DistributionModule())
