// The sample size parameter dialog's template: the kind of parameter on the left, the stated
// value of each kind on the right (only the chosen kind's is enabled), the buttons below.
#include "dialogs/dialog_template.h"
#include "modules/samplesize/sample_size_parameter_dialog.h"

namespace {

using namespace dialog_template;
using D = SampleSizeParameterDialog;

const char* const kKindTexts[4] = {"&Mean", "Standard &deviation", "&Proportion", "P&oisson mean"};
const char* const kValueTexts[4] = {
    "M&ean:", "Standard de&viation:", "Propor&tion:", "Poisson mea&n:"};

std::vector<Control> Controls() {
  std::vector<Control> controls = {
      {kUnnamed, Kind::kGroupBox, Literal("Parameter"), 7, 7, 100, 68},
  };
  for (int k = 0; k < 4; ++k) {
    controls.push_back({D::kKindButtons[k], k == 0 ? Kind::kFirstRadio : Kind::kRadio,
                        Literal(kKindTexts[k]), 14, 19 + 13 * k, 88, 10});
  }
  for (int k = 0; k < 4; ++k) {
    controls.push_back(
        {D::kValueLabels[k], Kind::kLabel, Literal(kValueTexts[k]), 114, 13 + 18 * k, 84, 8});
    controls.push_back({D::kValueEdits[k], Kind::kEdit, {}, 200, 10 + 18 * k, 70, 14});
  }
  controls.push_back(OkButton(113, 86));
  controls.push_back(CancelButton(167, 86));
  controls.push_back(HelpButton(221, 86));
  return controls;
}

const Template kTemplate{D::kTemplateId, Literal("Sample size: parameter"), 278, 107, Controls(),
                         __FILE__};
const Registration kRegistration(kTemplate);

}  // namespace
