// The chart factor dialog's template: the list of the factors; its caption is the means chart's
// (the dialog sets it by the chart it is for).
#include "dialogs/dialog_template.h"
#include "modules/nested/chart_factor_dialog.h"
#include "modules/nested/string_ids.h"

namespace {

using namespace dialog_template;
using D = ChartFactorDialog;

const Template kTemplate{D::kTemplateId,
                         FromString(string_ids::kMeansFactorCaption),
                         190,
                         106,
                         {
                             {kUnnamed, Kind::kLabel, Literal("&Factor:"), 7, 7, 100, 8},
                             {D::kFactorList, Kind::kListBox, {}, 7, 18, 120, 81},
                             OkButton(133, 18),
                             CancelButton(133, 35),
                             HelpButton(133, 52),
                         },
                         __FILE__};
const Registration kRegistration(kTemplate);

}  // namespace
