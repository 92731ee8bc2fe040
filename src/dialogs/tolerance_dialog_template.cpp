// The tolerance dialog's template: two numbers, the buttons in a column on the right.
#include "dialogs/dialog_template.h"
#include "dialogs/tolerance_dialog.h"

namespace {

using namespace dialog_template;
using D = ToleranceDialog;

// In both rows the label starts 3 units below the top of its edit box, 10 against 7 and 28 against
// 25, which lines up the texts. The edit boxes end at 80 + 60 = 140, just left of the buttons at
// 146.
const Template kTemplate{D::kTemplateId,
                         Literal("Tolerances"),
                         203,
                         62,
                         {
                             {kUnnamed, Kind::kLabel, Literal("&First tolerance:"), 7, 10, 70, 8},
                             {D::kFirstEdit, Kind::kEdit, {}, 80, 7, 60, 14},
                             {kUnnamed, Kind::kLabel, Literal("&Second tolerance:"), 7, 28, 70, 8},
                             {D::kSecondEdit, Kind::kEdit, {}, 80, 25, 60, 14},
                             OkButton(146, 7),
                             CancelButton(146, 24),
                             HelpButton(146, 41),
                         },
                         __FILE__};
// Nothing reads this object by name: constructing it with the template is its whole purpose.
const Registration kRegistration(kTemplate);

}  // namespace
