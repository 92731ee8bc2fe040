// The level dialog's template: which level is given, its percentage and the switch.
#include "dialogs/dialog_template.h"
#include "dialogs/level_dialog.h"

namespace {

using namespace dialog_template;
using D = LevelDialog;

// The label "Percent" stands directly before its edit box: in a Windows dialog a label's mnemonic
// moves the focus to the next control, so a control put between them would take it.
const Template kTemplate{
    D::kTemplateId,
    Literal("Level"),
    191,
    91,
    {
        {kUnnamed, Kind::kGroupBox, Literal("The level is"), 7, 7, 120, 40},
        {D::kChoiceButtons[0], Kind::kFirstRadio, Literal("&Significance level"), 14, 19, 106, 10},
        {D::kChoiceButtons[1], Kind::kRadio, Literal("&Confidence level"), 14, 32, 106, 10},
        {kUnnamed, Kind::kLabel, Literal("&Percent:"), 7, 57, 40, 8},
        {D::kPercentEdit, Kind::kEdit, {}, 52, 54, 50, 14},
        {D::kFlagCheck, Kind::kCheckBox, Literal("&Two-sided"), 7, 74, 100, 10},
        OkButton(134, 7),
        CancelButton(134, 24),
        HelpButton(134, 41),
    },
    __FILE__};
// Must stay below kTemplate, which it takes as its argument: objects of one file are initialised
// in the order of their definitions.
const Registration kRegistration(kTemplate);

}  // namespace
