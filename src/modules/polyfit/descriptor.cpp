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
      // The fit renders its outputs itself; the library explains them.
      {
          {1, OutputKind::kText, "fit report",
           "the fitted equation, the share of the variation it "
           "accounts for and the test of the fit",
           nullptr, true},
          {2, OutputKind::kText, "coefficients", "each term's coefficient with its test", nullptr,
           true},
          {3, OutputKind::kText, "lack-of-fit test",
           "the scatter about the curve against that of repeated observations", nullptr, true},
          {4, OutputKind::kText, "order of the residuals",
           "the test of whether neighbouring residuals are related", nullptr, true},
          {5, OutputKind::kChart, "fit with its bands",
           "the observations, the curve and its confidence and prediction bands", nullptr, true},
          {6, OutputKind::kText, "residuals", "each case's residual, the large ones marked",
           nullptr, true},
          {7, OutputKind::kText, "leverage and influence",
           "each case's leverage and influence, the high ones marked", nullptr, true},
          {8, OutputKind::kChart, "fitted curve", "the fitted curve with its bands", nullptr, true},
          {9, OutputKind::kChart, "residuals against the fitted values",
           "the residuals against the fitted values", nullptr, true},
          {10, OutputKind::kChart, "residuals against the predictor",
           "the residuals, standardized or not, against the predictor", nullptr, true},
          {11, OutputKind::kChart, "normal plot of the residuals",
           "the residuals, standardized or not, against normal scores", nullptr, true},
          {12, OutputKind::kChart, "histogram of the residuals",
           "the residuals, standardized or not, as a histogram", nullptr, true},
      },
      nullptr,
      nullptr,
      nullptr,
      Explain,
  };
  return descriptor;
}

STATMODS_DEFINE_ENTRY_FAMILY(Polyfit, PolyfitModule())
