// The two-sample summary dialog's template: the kind of parameter and the reference value at
// the top, below them one row per quantity with its value in each sample.
#include "dialogs/dialog_template.h"
#include "dialogs/two_sample_dialog.h"
#include "resources/string_ids.h"

namespace {

using namespace dialog_template;
using D = TwoSampleDialog;

// Each field is 50 wide, so the first column spans 100 to 150 and the second 172 to 222. The "and"
// between them, at 155 and 15 wide, ends at 170 and touches neither. Moving a column means
// checking that gap again.
constexpr int kFirstColumnX = 100;
constexpr int kSecondColumnX = 172;
constexpr int kFirstRowY = 96;
// A field 14 high leaves 4 free in each pitch. Row 4 starts at 96 + 18 * 4 = 168 and ends at 182,
// above the buttons at 196; a sixth row would start at 186 and run into them.
constexpr int kRowPitch = 18;

// Row r: the quantity's label, its field for sample 1, "and", its field for sample 2.
Control RowLabel(int id, const char* text, int row) {
  // The added 3 centres a label 8 high on a field 14 high: (14 - 8) / 2. The width of 90 ends the
  // label at 97, just short of the first column.
  return {id, Kind::kLabel, Literal(text), 7, kFirstRowY + 3 + kRowPitch * row, 90, 8};
}
Control FirstField(int id, int row) {
  return {id, Kind::kEdit, {}, kFirstColumnX, kFirstRowY + kRowPitch * row, 50, 14};
}
Control And(int id, int row) {
  return {id, Kind::kLabel, Literal("and"), 155, kFirstRowY + 3 + kRowPitch * row, 15, 8};
}
Control SecondField(int id, int row) {
  return {id, Kind::kEdit, {}, kSecondColumnX, kFirstRowY + kRowPitch * row, 50, 14};
}

// The order of the controls matters: a label's & letter moves the focus to the next control that
// can take it, so each row label comes directly before its first field. The & letters differ
// across the dialog, and a new label needs a free one.
const Template kTemplate{
    D::kTemplateId,
    Literal("Two-sample summary"),
    289,
    217,
    {
        {kUnnamed, Kind::kGroupBox, Literal("Parameter"), 7, 7, 100, 68},
        {D::kKindButtons[0], Kind::kFirstRadio, Literal("&Mean"), 14, 19, 88, 10},
        {D::kKindButtons[1], Kind::kRadio, Literal("Standard &deviation"), 14, 32, 88, 10},
        {D::kKindButtons[2], Kind::kRadio, Literal("&Proportion"), 14, 45, 88, 10},
        {D::kKindButtons[3], Kind::kRadio, Literal("Poisso&n mean"), 14, 58, 88, 10},
        {D::kKindText, Kind::kLabel, FromString(string_ids::kTwoSampleKindMean), 114, 11, 168, 8},
        {kUnnamed, Kind::kLabel, Literal("&Reference value:"), 114, 30, 70, 8},
        {D::kReferenceEdit, Kind::kEdit, {}, 186, 27, 60, 14},
        {kUnnamed, Kind::kLabel, Literal("Sample 1"), kFirstColumnX, 84, 50, 8},
        {kUnnamed, Kind::kLabel, Literal("Sample 2"), kSecondColumnX, 84, 50, 8},
        RowLabel(D::kMeanLabels[0], "M&eans:", 0),
        FirstField(D::kMeanEdits[0], 0),
        And(D::kMeanLabels[1], 0),
        SecondField(D::kMeanEdits[1], 0),
        RowLabel(D::kSdLabels[0], "Standard de&viations:", 1),
        FirstField(D::kSdEdits[0], 1),
        And(D::kSdLabels[1], 1),
        SecondField(D::kSdEdits[1], 1),
        RowLabel(D::kProportionLabels[0], "Propor&tions:", 2),
        FirstField(D::kProportionEdits[0], 2),
        And(D::kProportionLabels[1], 2),
        SecondField(D::kProportionEdits[1], 2),
        RowLabel(D::kPoissonLabels[0], "Po&isson means:", 3),
        FirstField(D::kPoissonEdits[0], 3),
        And(D::kPoissonLabels[1], 3),
        SecondField(D::kPoissonEdits[1], 3),
        RowLabel(D::kCountLabels[0], "Sample si&zes:", 4),
        FirstField(D::kCountEdits[0], 4),
        And(D::kCountLabels[1], 4),
        SecondField(D::kCountEdits[1], 4),
        OkButton(124, 196),
        CancelButton(178, 196),
        HelpButton(232, 196),
    },
    __FILE__};
// Objects in one source file are initialised in the order of their definitions, so this must stay
// below kTemplate, which it takes as its argument.
const Registration kRegistration(kTemplate);

}  // namespace
