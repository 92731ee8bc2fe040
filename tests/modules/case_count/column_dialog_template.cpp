// The case count module's set-up dialog's template: the column whose values are counted.
#include "dialogs/dialog_template.h"
#include "modules/case_count/column_dialog.h"

namespace {

using namespace dialog_template;
using D = CaseCountColumnDialog;

const Template kTemplate{D::kTemplateId,
                         Literal("Count the cases"),
                         201,
                         62,
                         {
                             {kUnnamed, Kind::kLabel, Literal("&Column:"), 7, 10, 40, 8},
                             {D::kColumnEdit, Kind::kEdit, {}, 50, 7, 80, 14},
                             OkButton(144, 7),
                             CancelButton(144, 24),
                             HelpButton(144, 41),
                         },
                         __FILE__};
const Registration kRegistration(kTemplate);

}  // namespace
