// The polynomial fit module: its constants and the one hook it has, the explanations.
#include "modules/polyfit/descriptor.h"

#include "modules/polyfit/fit_explanations.h"
#include "plugin/entry_family.h"
#include "plugin/library_state.h"
#include "resources/string_ids.h"

namespace {

std::string Explain(int slot, int outputType) {
  return ExplainFitOutput(AnalysisRecordView(SlotTable[slot]), outputType);
}

}  // namespace

const ModuleDescriptor& PolyfitModule() {
  static const ModuleDescriptor descriptor = {
      {
          string_ids::kPolyfitModuleName,  // name string
          0x80A5,                          // slot kind word
          2634,                            // type code
          1,                               // result tag
          0,                               // result sub-tag
          0,                               // new-instance word
      },
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      nullptr,
      Explain,
  };
  return descriptor;
}

STATMODS_DEFINE_ENTRY_FAMILY(Polyfit, PolyfitModule())
