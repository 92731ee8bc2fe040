// The one-parameter dialog's template: its caption and its column's label are the first
// one-parameter family's (the dialog sets them by the family it edits).
#include "modules/distribution/distribution_families.h"
#include "modules/distribution/parameter_rows_layout.h"

namespace {

using namespace dialog_template;
const FamilyChoiceEntry& kFirstFamily = FamilyChoiceOf(0);

const Template kTemplate{OneParameterDialog::kTemplateId,
                         FromString(kFirstFamily.captionStringId),
                         parameter_rows_layout::Width(1),
                         parameter_rows_layout::Height(),
                         parameter_rows_layout::Controls(
                             {kFirstColumnLabel}, {FromString(kFirstFamily.firstLabelStringId)}),
                         __FILE__};
const Registration kRegistration(kTemplate);

}  // namespace
