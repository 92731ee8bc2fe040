// The triangular dialog's template: its caption and its three columns' labels are its own (the
// dialog changes none of them).
#include "modules/distribution/parameter_rows_layout.h"
#include "modules/distribution/string_ids.h"

namespace {

using namespace dialog_template;

const Template kTemplate{
    TriangularDialog::kTemplateId,
    Literal("Triangular distribution"),
    parameter_rows_layout::Width(3),
    parameter_rows_layout::Height(),
    parameter_rows_layout::Controls(
        {kFirstColumnLabel, kSecondColumnLabel, kUnnamed},
        {FromString(string_ids::kLabelLowest), FromString(string_ids::kLabelMode),
         FromString(string_ids::kLabelHighest)}),
    __FILE__};
const Registration kRegistration(kTemplate);

}  // namespace
