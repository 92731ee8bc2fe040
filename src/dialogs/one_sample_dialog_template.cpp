// The one-sample summary dialog's template: the kind of parameter on the left, the summary
// values on the right, the buttons below.
#include "dialogs/dialog_template.h"
#include "dialogs/one_sample_dialog.h"

namespace {

using namespace dialog_template;
using D = OneSampleDialog;

constexpr int kLabelX = 114;
constexpr int kEditX = 214;

// A label and its field, in row r of the right column.
Control Label(int id, const char* text, int row) {
  return {id, Kind::kLabel, Literal(text), kLabelX, 10 + 18 * row, 96, 8};
}
Control Field(int id, int row) {
  return {id, Kind::kEdit, {}, kEditX, 7 + 18 * row, 60, 14};
}

const Template kTemplate{
    D::kTemplateId,
    Literal("One-sample summary"),
    281,
    143,
    {
        {kUnnamed, Kind::kGroupBox, Literal("Parameter"), 7, 7, 100, 68},
        {D::kKindButtons[0], Kind::kFirstRadio, Literal("&Mean"), 14, 19, 88, 10},
        {D::kKindButtons[1], Kind::kRadio, Literal("Standard &deviation"), 14, 32, 88, 10},
        {D::kKindButtons[2], Kind::kRadio, Literal("&Proportion"), 14, 45, 88, 10},
        {D::kKindButtons[3], Kind::kRadio, Literal("Poisso&n mean"), 14, 58, 88, 10},
        Label(D::kReferenceLabel, "&Reference value:", 0),
        Field(D::kReferenceEdit, 0),
        Label(D::kMeanLabel, "Sample m&ean:", 1),
        Field(D::kMeanEdit, 1),
        Label(D::kProportionLabel, "Sample propor&tion:", 2),
        Field(D::kProportionEdit, 2),
        Label(D::kCountLabel, "Sample si&ze:", 3),
        Field(D::kCountEdit, 3),
        Label(D::kSdLabel, "Sample standard de&viation:", 4),
        Field(D::kSdEdit, 4),
        Label(D::kPoissonLabel, "Sample Po&isson mean:", 5),
        Field(D::kPoissonEdit, 5),
        OkButton(118, 122),
        CancelButton(172, 122),
        HelpButton(226, 122),
    },
    __FILE__};
const Registration kRegistration(kTemplate);

}  // namespace
