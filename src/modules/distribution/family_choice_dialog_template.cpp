// The family choice dialog's template: the twenty-two families as one group of radio buttons in
// two columns, in FamilyChoice order, each labelled with its family's name; the buttons on the
// right.
#include "dialogs/dialog_template.h"
#include "modules/distribution/distribution_families.h"
#include "modules/distribution/family_choice_dialog.h"

namespace {

using namespace dialog_template;
using D = FamilyChoiceDialog;

constexpr int kPerColumn = 11;
constexpr int kColumnWidth = 96;

std::vector<Control> Controls() {
  std::vector<Control> controls = {
      {kUnnamed, Kind::kGroupBox, Literal("Family"), 7, 7, 2 * kColumnWidth + 18,
       12 * kPerColumn + 18},
  };
  for (int choice = 0; choice < kFamilyChoiceCount; ++choice) {
    const int column = choice / kPerColumn;
    const int row = choice % kPerColumn;
    controls.push_back({D::kFirstFamilyButton + choice,
                        choice == 0 ? Kind::kFirstRadio : Kind::kRadio,
                        FromString(FamilyChoiceOf(choice).nameStringId),
                        14 + (kColumnWidth + 4) * column, 19 + 12 * row, kColumnWidth, 10});
  }
  const int buttonsX = 2 * kColumnWidth + 18 + 14;
  controls.push_back(OkButton(buttonsX, 7));
  controls.push_back(CancelButton(buttonsX, 24));
  controls.push_back(HelpButton(buttonsX, 41));
  return controls;
}

const Template kTemplate{D::kTemplateId,
                         Literal("Probability distribution"),
                         2 * kColumnWidth + 18 + 14 + kButtonWidth + 7,
                         12 * kPerColumn + 18 + 14,
                         Controls(),
                         __FILE__};
const Registration kRegistration(kTemplate);

}  // namespace
