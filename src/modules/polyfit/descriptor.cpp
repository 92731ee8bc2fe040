// The polynomial fit module: its constants and the one hook it has, the explanations.
#include "modules/polyfit/descriptor.h"

#include "modules/polyfit/fit_explanations.h"
#include "modules/polyfit/string_ids.h"
#include "plugin/entry_family.h"
#include "plugin/library_state.h"

namespace {

// The fit has no set-up in the library: an instance comes from a record the fit filled, which
// the host attaches; Configure is always "cancelled".
int Configure(int /*slot*/, int /*existing*/) {
  return 0;
}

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
      Configure,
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
