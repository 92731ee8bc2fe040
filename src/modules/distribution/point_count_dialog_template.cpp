// The template of the dialog of output 4's options: the number of points of the table.
#include "dialogs/dialog_template.h"
#include "modules/distribution/option_values_dialogs.h"
#include "modules/distribution/string_ids.h"

namespace {

using namespace dialog_template;
using D = PointCountDialog;

const Template kTemplate{D::kTemplateId,
                         FromString(string_ids::kPointCountDialogCaption),
                         201,
                         62,
                         {
                             {kUnnamed, Kind::kLabel, Literal("&Points:"), 7, 10, 40, 8},
                             {D::kCountControl, Kind::kEdit, {}, 50, 7, 60, 14},
                             OkButton(144, 7),
                             CancelButton(144, 24),
                             HelpButton(144, 41),
                         },
                         __FILE__};
const Registration kRegistration(kTemplate);

}  // namespace
