// The template of the dialog of output 3's options: five probabilities in percent, the first
// required.
#include "modules/distribution/five_numbers_dialog_layout.h"
#include "modules/distribution/string_ids.h"

namespace {

using namespace dialog_template;

const Template kTemplate{FiveNumbersDialog::kPercentsTemplateId,
                         FromString(string_ids::kPercentsDialogCaption),
                         five_numbers_layout::kWidth,
                         five_numbers_layout::kHeight,
                         five_numbers_layout::Controls("Percents (the first is required):"),
                         __FILE__};
const Registration kRegistration(kTemplate);

}  // namespace
