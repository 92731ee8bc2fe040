// The nested analysis set-up dialog's template: the response, the factors one per line
// (outermost first), a remark.
#include "dialogs/dialog_template.h"
#include "modules/nested/nested_setup_dialog.h"

namespace {

using namespace dialog_template;
using D = NestedSetUpDialog;

const Template kTemplate{D::kTemplateId,
                         Literal("Nested analysis of variance"),
                         263,
                         147,
                         {
                             {kUnnamed, Kind::kLabel, Literal("&Response:"), 7, 10, 70, 8},
                             {D::kResponseEdit, Kind::kEdit, {}, 80, 7, 120, 14},
                             {kUnnamed, Kind::kLabel,
                              Literal("&Factors, outermost first, one per line:"), 7, 28, 70, 17},
                             {D::kFactorListEdit, Kind::kMultilineEdit, {}, 80, 25, 120, 72},
                             {kUnnamed, Kind::kLabel, Literal("Re&mark:"), 7, 106, 70, 8},
                             {D::kRemarkEdit, Kind::kEdit, {}, 80, 103, 176, 14},
                             OkButton(98, 126),
                             CancelButton(152, 126),
                             HelpButton(206, 126),
                         },
                         __FILE__};
const Registration kRegistration(kTemplate);

}  // namespace
