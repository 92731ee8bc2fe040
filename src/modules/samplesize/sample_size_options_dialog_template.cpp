// The sample size options dialog's template: the sidedness and the confidence level at the top,
// below them one line per sizing goal with its fields (only the chosen goal's are enabled), the
// buttons at the bottom.
#include "dialogs/dialog_template.h"
#include "modules/samplesize/sample_size_options_dialog.h"

namespace {

using namespace dialog_template;
using D = SampleSizeOptionsDialog;

// The goals' group box and Line() both start here and move together, while the buttons stay fixed
// at y 180. The box is 104 high and ends at 174, six units above them.
constexpr int kGoalsY = 70;
// Labels in this column are 66 wide and end at 118 + 66 = 184, two units before the fields.
constexpr int kLabelX = 118;
constexpr int kFieldX = 186;

// The top of goal line k.
constexpr int Line(int k) {
  // Line(0) is 82 and Line(4) is 154, whose 14 high field ends at 168, still inside the box. A
  // sixth line would start at 172 and run into the buttons.
  return kGoalsY + 12 + 18 * k;
}

std::vector<Control> Controls() {
  return {
      {kUnnamed, Kind::kGroupBox, Literal("Sidedness"), 7, 7, 100, 55},
      {D::kSidednessButtons[0], Kind::kFirstRadio, Literal("&Two-sided"), 14, 19, 88, 10},
      {D::kSidednessButtons[1], Kind::kRadio, Literal("&Lower limit only"), 14, 32, 88, 10},
      {D::kSidednessButtons[2], Kind::kRadio, Literal("&Upper limit only"), 14, 45, 88, 10},
      {kUnnamed, Kind::kLabel, Literal("&Confidence level (%):"), 124, 13, 80, 8},
      {D::kConfidenceEdit, Kind::kEdit, {}, 206, 10, 50, 14},
      {kUnnamed, Kind::kGroupBox, Literal("Size the sample for"), 7, kGoalsY, 310, 104},
      {D::kGoalButtons[0], Kind::kManualRadio, Literal("&Absolute precision"), 14, Line(0) + 2, 100,
       10},
      {D::kAbsolutePrecisionLabel, Kind::kLabel, Literal("Precision:"), kLabelX, Line(0) + 3, 66,
       8},
      {D::kAbsolutePrecisionEdit, Kind::kEdit, {}, kFieldX, Line(0), 50, 14},
      {D::kGoalButtons[1], Kind::kManualRadio, Literal("&Relative precision"), 14, Line(1) + 2, 100,
       10},
      {D::kRelativePrecisionLabel, Kind::kLabel, Literal("Precision:"), kLabelX, Line(1) + 3, 66,
       8},
      {D::kRelativePrecisionEdit, Kind::kEdit, {}, kFieldX, Line(1), 50, 14},
      {D::kRelativePrecisionUnit, Kind::kLabel, Literal("% of the parameter"), 240, Line(1) + 3, 72,
       8},
      {D::kGoalButtons[2], Kind::kManualRadio, Literal("&Power"), 14, Line(2) + 2, 100, 10},
      {D::kPowerLabel, Kind::kLabel, Literal("Power (%):"), kLabelX, Line(2) + 3, 66, 8},
      {D::kPowerEdit, Kind::kEdit, {}, kFieldX, Line(2), 50, 14},
      {D::kDifferenceLabel, Kind::kLabel, Literal("against &difference:"), kLabelX, Line(3) + 3, 66,
       8},
      {D::kDifferenceEdit, Kind::kEdit, {}, kFieldX, Line(3), 50, 14},
      {D::kGoalButtons[3], Kind::kManualRadio, Literal("&Given size"), 14, Line(4) + 2, 100, 10},
      {D::kGivenSizeEdit, Kind::kEdit, {}, kFieldX, Line(4), 50, 14},
      OkButton(160, 180),
      CancelButton(214, 180),
      HelpButton(268, 180),
  };
}

const Template kTemplate{D::kTemplateId, Literal("Sample size: options"), 325, 201, Controls(),
                         __FILE__};
// Must stay below kTemplate: globals of one source file are constructed in order of definition,
// and the registration takes the finished template.
const Registration kRegistration(kTemplate);

}  // namespace
