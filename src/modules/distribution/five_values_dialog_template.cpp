// The template of the dialog of output 2's options: five values of x, the first required.
#include "modules/distribution/five_numbers_dialog_layout.h"
#include "modules/distribution/string_ids.h"

namespace {

using namespace dialog_template;

const Template kTemplate{FiveNumbersDialog::kValuesTemplateId,
                         FromString(string_ids::kValuesDialogCaption),
                         five_numbers_layout::kWidth,
                         five_numbers_layout::kHeight,
                         five_numbers_layout::Controls("Values of x (the first is required):"),
                         __FILE__};
const Registration kRegistration(kTemplate);

}  // namespace
