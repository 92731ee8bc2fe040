// The nested analysis of variance module: its constants, its hooks into the shared entry
// family, its own entry Recompute, and its set-up texts.
#include <string>
#include <vector>

#include "common/messages.h"
#include "dialogs/level_dialog.h"
#include "modules/nested/chart_factor_dialog.h"
#include "modules/nested/exports.h"
#include "modules/nested/interval_level.h"
#include "modules/nested/nested_explanations.h"
#include "modules/nested/nested_module.h"
#include "modules/nested/nested_setup_dialog.h"
#include "modules/nested/record.h"
#include "modules/nested/report_text.h"
#include "modules/nested/results_store.h"
#include "modules/nested/string_ids.h"
#include "platform/application.h"
#include "plugin/entry_family.h"
#include "plugin/host_objects.h"
#include "plugin/host_services.h"
#include "plugin/library_state.h"
#include "plugin/name_resolution.h"
#include "plugin/output_types.h"
#include "plugin/status_codes.h"
#include "plugin/string_object.h"
#include "resources/string_ids.h"

static_assert(NestedSetUpDialog::kMaxFactors == nested_layout::kMaxNestedFactors,
              "the set-up dialog refuses the factor lists that the record cannot hold");

namespace {

// The texts of the last confirmed set-up dialog, which Attach carries into the record, and the
// slots whose last Attach could not store every name.
struct NestedModuleState {
  std::string responseText;
  std::string factorListText;
  std::string remarkText;
  bool attachFailed[kSlotCount] = {};
};

NestedModuleState& State() {
  static NestedModuleState state;
  return state;
}

// The level dialog's choices: the percentage is a significance level (0) or a confidence
// level (1).
constexpr int kConfidenceLevelChoice = 1;

int FactorCountOf(const NestedRecordView& record) {
  int count = record.factorCount();
  if (count < 0) count = 0;
  return count < nested_layout::kMaxNestedFactors ? count : nested_layout::kMaxNestedFactors;
}

int Configure(int slot, int existing) {
  NestedSetUpDialog dialog;
  if (existing != 0 && HasRecord(slot)) {
    NestedRecordView record(SlotTable[slot]);
    dialog.responseText = ReadStringObject(record.responseColumn().name());
    dialog.factorListText = FactorListText(slot);
    dialog.remarkText = ReadStringObject(record.remarkText());
  }
  if (dialog.DoModal() != platform::kIdOk) return 0;
  NestedModuleState& state = State();
  state.responseText = dialog.responseText;
  state.factorListText = dialog.factorListText;
  state.remarkText = dialog.remarkText;
  return 1;
}

void Attach(int slot, char* nameBuffer, int offset, int existing) {
  NestedModuleState& state = State();
  offset = AppendToNameBuffer(nameBuffer, offset, state.responseText);
  offset = AppendToNameBuffer(nameBuffer, offset, state.factorListText);
  AppendToNameBuffer(nameBuffer, offset, state.remarkText);
  // The library itself carries the response and the remark into the record, so that a host
  // need not read them back from the name buffer.
  // The names change: results computed before are not this set-up's.
  ForgetSlotResults(slot);
  NestedRecordView view(SlotTable[slot]);
  bool stored = ReplaceStringObject(view.responseColumn().name(), state.responseText);
  stored = ReplaceStringObject(view.remarkText(), state.remarkText) && stored;
  stored = ParseFactorList(state.factorListText, slot) >= 0 && stored;
  state.attachFailed[slot] = !stored;
  if (existing == 0) {
    view.meansChartFactor() = 0;
    view.residualChartFactor() = 0;
    StartIntervalLevel(slot);
  }
}

// A record whose names could not all be stored is out of memory, not a record of bad names.
int CheckCompute(int slot) {
  return State().attachFailed[slot] ? kStatusNoMemory : 0;
}

int CheckSetUp(int slot) {
  if (CheckCompute(slot) != 0) return kStatusNoMemory;
  NestedRecordView view(SlotTable[slot]);
  if (CheckVariableName(0, ReadStringObject(view.responseColumn().name()), 0, 1) == 0) {
    return string_ids::kVariableNameRejected;
  }
  const int count = FactorCountOf(view);
  for (int v = 0; v < count; ++v) {
    if (CheckVariableName(0, ReadStringObject(view.factorColumn(v).name()), 0, 1) == 0) {
      return string_ids::kVariableNameRejected;
    }
  }
  return 0;
}

std::vector<int> HostColumns(const AnalysisRecordView& record) {
  std::vector<int> columns{nested_layout::kResponseColumn};
  const int count = FactorCountOf(NestedRecordView(record.base()));
  for (int v = 0; v < count; ++v) columns.push_back(nested_layout::kFactorColumn + v);
  return columns;
}

void Compute(int slot) {
  ComputeNested(slot);
}

// The F tests' option: the components' intervals' level, in percent, through the level dialog,
// which opens on the confidence level; a significance level given instead is the complement.
// The intervals are two-sided: the dialog's switch stays on and disabled.
OptionsEdit EditIntervalLevel(int slot) {
  LevelDialog dialog;
  dialog.levelChoice = kConfidenceLevelChoice;
  dialog.levelPercent = IntervalLevelOf(slot) * kPercentScale;
  dialog.levelFlag = 1;
  dialog.levelFlagAllowed = 0;
  if (dialog.DoModal() != platform::kIdOk) return OptionsEdit::kCancelled;
  const double percent = dialog.levelChoice == kConfidenceLevelChoice
                             ? dialog.levelPercent
                             : kPercentScale - dialog.levelPercent;
  const double level = percent / kPercentScale;
  ChooseIntervalLevel(slot, level);
  if (NestedResults* results = SlotResults(slot)) SetIntervalLevel(*results, level);
  return OptionsEdit::kOutputChanged;
}

// The level dialog of the F tests (type 3), the chart factor dialog of the means chart (type 8)
// or of the residual charts (type 9, whose choice types 10 and 11 share); every other output has
// no options.
OptionsEdit EditOptions(void* window, int slot, int outputType) {
  if (outputType == kOutputSourceTests) return EditIntervalLevel(slot);
  if (outputType != kOutputMeansChart && outputType != kOutputResidualsByLevel) {
    return OptionsEdit::kNoOptions;
  }
  NestedRecordView record(SlotTable[slot]);
  // Unlike the other dialogs, this one belongs to the output window it is asked for from.
  const HostWindowView output(window);
  ChartFactorDialog dialog(output.valid() ? output.windowHandle() : platform::ActiveWindow());
  dialog.chartMode = outputType == kOutputMeansChart ? ChartFactorDialog::kMeansChartMode
                                                     : ChartFactorDialog::kResidualChartMode;
  FieldRef<std::int32_t> choice =
      outputType == kOutputMeansChart ? record.meansChartFactor() : record.residualChartFactor();
  dialog.chosenIndex = choice;
  int names = record.factorsUsed();
  if (names > ChartFactorDialog::kMaxFactorNames) names = ChartFactorDialog::kMaxFactorNames;
  if (names > nested_layout::kMaxNestedFactors) names = nested_layout::kMaxNestedFactors;
  for (int v = 0; v < names; ++v) {
    dialog.factorNames[v] = ReadStringObject(record.factorColumn(v).name());
  }
  dialog.factorNameCount = names;
  if (dialog.DoModal() != platform::kIdOk) return OptionsEdit::kCancelled;
  choice = dialog.chosenIndex;
  return OptionsEdit::kOutputChanged;
}

// Every column entry's name (string objects the library allocated), the work blocks and level
// codes, the remark and the sort order. The response and factor columns' data are the host's.
std::vector<Handle> OwnedBlocks(const AnalysisRecordView& record) {
  NestedRecordView view(record.base());
  std::vector<Handle> blocks;
  auto add = [&blocks](Handle handle) {
    if (handle != 0) blocks.push_back(handle);
  };
  for (int k = 0; k < nested_layout::kFactorColumn + nested_layout::kMaxNestedFactors; ++k) {
    add(view.column(k).name());
  }
  for (int k = nested_layout::kLevelLabelsColumn; k <= nested_layout::kResidualsColumn; ++k) {
    add(view.column(k).data());
  }
  for (int v = 0; v < nested_layout::kMaxNestedFactors; ++v) add(view.levelCodes(v));
  add(view.remarkText());
  add(view.sortOrder());
  return blocks;
}

void ResetState() {
  State() = NestedModuleState();
  ForgetAllSlotResults();
  ResetIntervalLevels();
}

std::string Explain(int slot, int outputType) {
  return ExplainNestedSlotOutput(slot, outputType);
}

}  // namespace

const ModuleDescriptor& NestedModule() {
  static const ModuleDescriptor descriptor = {
      {
          string_ids::kNestedModuleName,  // name string
          0x80A3,                         // slot kind word
          2570,                           // type code
          0,                              // result tag
          3,                              // result sub-tag
          1,                              // new-instance word
      },
      Configure,
      Attach,
      CheckSetUp,
      CheckCompute,
      HostColumns,
      Compute,
      {
          {kOutputReport, OutputKind::kText, "analysis of variance report",
           "the sources' sums of squares, degrees of freedom, mean squares and variance "
           "components",
           WriteNestedReport, true},
          {kOutputSecondText, OutputKind::kText, "level table",
           "each level's count, mean and standard deviation", WriteLevelTable, true},
          {kOutputSourceTests, OutputKind::kText, "F tests and intervals",
           "the F test of each factor's component and the confidence interval of each component",
           WriteSourceTests, true},
          {kOutputRemlEstimates, OutputKind::kText, "REML estimates",
           "the restricted maximum likelihood estimates of the components, with standard errors",
           WriteRemlEstimates, false},
          {kOutputMeansChart, OutputKind::kChart, "means chart",
           "the level means of the chosen factor", BuildMeansChart, false},
          {kOutputResidualsByLevel, OutputKind::kChart, "residuals by level",
           "the residuals by the levels of the chosen factor", BuildResidualChart, false},
          {kOutputResidualsByFit, OutputKind::kChart, "residuals against the fitted values",
           "the residuals against the fitted values", BuildResidualChart, false},
          {kOutputResidualsByCase, OutputKind::kChart, "residuals by case number",
           "the residuals in case order", BuildResidualChart, false},
      },
      EditOptions,
      OwnedBlocks,
      ResetState,
      Explain,
  };
  return descriptor;
}

STATMODS_DEFINE_ENTRY_FAMILY(Nested, NestedModule())

extern "C" {

std::int32_t STATMODS_STDCALL NestedRecompute(void* window, std::int32_t slot,
                                              std::int32_t /*reserved1*/,
                                              std::int32_t /*reserved2*/, std::int32_t passOn,
                                              std::int32_t /*reserved3*/) {
  // The pass-on value is Render's reserved argument, which no builder reads.
  (void)passOn;
  return GuardEntry(0, [&] { return RecomputeEntry(NestedModule(), window, slot); });
}

}  // extern "C"
