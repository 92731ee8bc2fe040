// The two-parameter dialog's template: its caption and its columns' labels are the first
// two-parameter family's (the dialog sets them by the family it edits).
#include "modules/distribution/distribution_families.h"
#include "modules/distribution/parameter_rows_layout.h"

namespace {

using namespace dialog_template;
const FamilyChoiceEntry& kFirstFamily = FamilyChoiceOf(1);

const Template kTemplate{
    TwoParameterDialog::kTemplateId,
    FromString(kFirstFamily.captionStringId),
    parameter_rows_layout::Width(2),
    parameter_rows_layout::Height(),
    parameter_rows_layout::Controls({kFirstColumnLabel, kSecondColumnLabel},
                                    {FromString(kFirstFamily.firstLabelStringId),
                                     FromString(kFirstFamily.secondLabelStringId)}),
    __FILE__};
const Registration kRegistration(kTemplate);

}  // namespace
