// The dialog templates: every dialog of the library has a template number of its own, and its
// template (the table its resource script is written from) holds every control that the dialog
// class touches, with the radio groups the class exchanges, in a layout that follows the
// conventions a person relies on: one default button, Cancel and Help, no control outside the
// dialog or over another, tab order in reading order, mnemonics that are unique and lead to a
// field.
#include <gtest/gtest.h>

#include <cctype>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "dialogs/dialog_template.h"
#include "dialogs/expression_dialog.h"
#include "dialogs/level_dialog.h"
#include "dialogs/one_sample_dialog.h"
#include "dialogs/store_columns_dialog.h"
#include "dialogs/tolerance_dialog.h"
#include "dialogs/two_sample_dialog.h"
#include "dialogs/variable_selection_dialog.h"
#include "modules/case_count/column_dialog.h"
#include "modules/distribution/family_choice_dialog.h"
#include "modules/distribution/option_values_dialogs.h"
#include "modules/distribution/parameter_dialogs.h"
#include "modules/nested/chart_factor_dialog.h"
#include "modules/nested/nested_setup_dialog.h"
#include "modules/samplesize/sample_size_options_dialog.h"
#include "modules/samplesize/sample_size_parameter_dialog.h"
#include "platform/modal_driver.h"
#include "support/scripted_driver.h"

namespace {

using dialog_template::Control;
using dialog_template::Kind;
using dialog_template::Template;

// Checks the dialog templates against the dialog classes and against layout rules, without showing
// a window. DialogClasses maps each template number to a factory, and the tests walk that map and
// AllTemplates side by side, so a dialog missing from either is reported. The layout test reads
// only the tables, in the order of their controls, which is also the tab order. The last test runs
// each class through a scripted driver and looks up the controls it touched in its template. A new
// dialog needs an entry in the list of numbers here and in the factory map.
TEST(DialogTemplates, EveryDialogHasATemplateNumberOfItsOwn) {
  const std::pair<const char*, int> dialogs[] = {
      {"ChartFactorDialog", ChartFactorDialog::kTemplateId},
      {"FamilyChoiceDialog", FamilyChoiceDialog::kTemplateId},
      {"NestedSetUpDialog", NestedSetUpDialog::kTemplateId},
      {"FiveNumbersDialog values", FiveNumbersDialog::kValuesTemplateId},
      {"FiveNumbersDialog percents", FiveNumbersDialog::kPercentsTemplateId},
      {"PointCountDialog", PointCountDialog::kTemplateId},
      {"OneParameterDialog", OneParameterDialog::kTemplateId},
      {"TwoParameterDialog", TwoParameterDialog::kTemplateId},
      {"TriangularDialog", TriangularDialog::kTemplateId},
      {"SampleSizeOptionsDialog", SampleSizeOptionsDialog::kTemplateId},
      {"SampleSizeParameterDialog", SampleSizeParameterDialog::kTemplateId},
      {"ExpressionDialog", ExpressionDialog::kTemplateId},
      {"OneSampleDialog", OneSampleDialog::kTemplateId},
      {"LevelDialog", LevelDialog::kTemplateId},
      {"ToleranceDialog", ToleranceDialog::kTemplateId},
      {"StoreColumnsDialog", StoreColumnsDialog::kTemplateId},
      {"TwoSampleDialog", TwoSampleDialog::kTemplateId},
      {"VariableSelectionDialog", VariableSelectionDialog::kTemplateId},
      {"CaseCountColumnDialog (test module)", CaseCountColumnDialog::kTemplateId},
  };
  std::map<int, const char*> owners;
  for (const auto& dialog : dialogs) {
    // When the number is taken, emplace leaves the first entry in place and returns it, so the
    // message can name both dialogs.
    auto [it, fresh] = owners.emplace(dialog.second, dialog.first);
    EXPECT_TRUE(fresh) << dialog.first << " and " << it->second << " share template "
                       << dialog.second;
  }
}

// Each dialog class with a template, made as its module makes it (with its members' defaults).
using DialogFactory = std::function<std::unique_ptr<platform::Dialog>()>;
// Built on first use and shared by the tests; each call of a factory makes a fresh dialog, so
// nothing done to one carries over. FiveNumbersDialog appears twice because one class serves two
// templates. A repeated key would be dropped silently here, which the test of unique numbers
// guards against.
const std::map<int, DialogFactory>& DialogClasses() {
  static const std::map<int, DialogFactory> classes = {
      {StoreColumnsDialog::kTemplateId, [] { return std::make_unique<StoreColumnsDialog>(); }},
      {VariableSelectionDialog::kTemplateId,
       [] { return std::make_unique<VariableSelectionDialog>(); }},
      {OneSampleDialog::kTemplateId, [] { return std::make_unique<OneSampleDialog>(); }},
      {TwoSampleDialog::kTemplateId, [] { return std::make_unique<TwoSampleDialog>(); }},
      {LevelDialog::kTemplateId, [] { return std::make_unique<LevelDialog>(); }},
      {ToleranceDialog::kTemplateId, [] { return std::make_unique<ToleranceDialog>(); }},
      {ExpressionDialog::kTemplateId, [] { return std::make_unique<ExpressionDialog>(); }},
      {NestedSetUpDialog::kTemplateId, [] { return std::make_unique<NestedSetUpDialog>(); }},
      {ChartFactorDialog::kTemplateId,
       [] {
         // This dialog also needs data set after construction. Keep factorNameCount equal to the
         // number of names filled in.
         auto dialog = std::make_unique<ChartFactorDialog>(0);
         dialog->factorNameCount = 2;
         dialog->factorNames[0] = "Plant";
         dialog->factorNames[1] = "Leaf";
         return dialog;
       }},
      {SampleSizeParameterDialog::kTemplateId,
       [] { return std::make_unique<SampleSizeParameterDialog>(); }},
      {SampleSizeOptionsDialog::kTemplateId,
       [] { return std::make_unique<SampleSizeOptionsDialog>(); }},
      {FamilyChoiceDialog::kTemplateId, [] { return std::make_unique<FamilyChoiceDialog>(0); }},
      {OneParameterDialog::kTemplateId, [] { return std::make_unique<OneParameterDialog>(0); }},
      {TwoParameterDialog::kTemplateId, [] { return std::make_unique<TwoParameterDialog>(0); }},
      {TriangularDialog::kTemplateId, [] { return std::make_unique<TriangularDialog>(0); }},
      {FiveNumbersDialog::kValuesTemplateId,
       [] { return std::make_unique<FiveNumbersDialog>(FiveNumbersDialog::Kind::kValues, 0); }},
      {FiveNumbersDialog::kPercentsTemplateId,
       [] { return std::make_unique<FiveNumbersDialog>(FiveNumbersDialog::Kind::kPercents, 0); }},
      {PointCountDialog::kTemplateId, [] { return std::make_unique<PointCountDialog>(0); }},
      {CaseCountColumnDialog::kTemplateId,
       [] { return std::make_unique<CaseCountColumnDialog>(); }},
  };
  return classes;
}

// A kind not named here counts as taking the focus, so a new static kind has to be added or the
// label and reading order checks will treat it as a field.
bool TakesFocus(Kind kind) {
  return kind != Kind::kLabel && kind != Kind::kGroupBox;
}

// Decides what ControlsTouched presses. The default is the opposite of the one in TakesFocus: a
// new kind of button that is not listed is never pressed, and its handler goes unchecked.
bool IsButton(Kind kind) {
  switch (kind) {
    case Kind::kCheckBox:
    case Kind::kManualCheckBox:
    case Kind::kFirstRadio:
    case Kind::kRadio:
    case Kind::kManualRadio:
    case Kind::kButton:
    case Kind::kDefaultButton:
    case Kind::kPictureButton:
      return true;
    default:
      return false;
  }
}

// Returns the first match as a pointer into the template's own controls, valid as long as the
// template is, or null when no control has the id.
const Control* FindControl(const Template& dialog, int id) {
  for (const Control& control : dialog.controls) {
    if (control.id == id) return &control;
  }
  return nullptr;
}

// The mnemonic of a text (lower case), 0 when it has none; "&&" stands for an ampersand.
char Mnemonic(const std::string& text) {
  // Stopping one short of the end keeps text[i + 1] in range, so an empty text or a final
  // ampersand gives no mnemonic. In "A && &B" the pair is stepped over as a whole and the result
  // is 'b'.
  for (std::size_t i = 0; i + 1 < text.size(); ++i) {
    if (text[i] != '&') continue;
    if (text[i + 1] == '&') {
      ++i;
      continue;
    }
    // The cast matters because tolower is undefined for negative values, which a plain char beyond
    // ASCII can have.
    return static_cast<char>(std::tolower(static_cast<unsigned char>(text[i + 1])));
  }
  return 0;
}

// Shared edges count as inside, so a control may touch the frame of its group box.
bool Inside(const Control& inner, const Control& outer) {
  return inner.x >= outer.x && inner.y >= outer.y &&
         inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

// Strict comparisons let neighbours touch: a control at x 7 of width 50 ends at 57, and one that
// starts at 57 does not overlap it.
bool Overlap(const Control& a, const Control& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Compares the two collections in both directions, as either can hold a number the other lacks.
// The set also catches two tables with one number, which a lookup by number could not tell apart.
TEST(DialogTemplates, EveryDialogClassHasATemplateAndEveryTemplateAClass) {
  std::set<int> registered;
  for (const Template* dialog : dialog_template::AllTemplates()) {
    EXPECT_TRUE(registered.insert(dialog->templateId).second)
        << "two tables for template " << dialog->templateId;
    EXPECT_EQ(DialogClasses().count(dialog->templateId), 1u)
        << "template " << dialog->templateId << " has no dialog class here";
  }
  for (const auto& entry : DialogClasses()) {
    EXPECT_EQ(registered.count(entry.first), 1u) << "dialog " << entry.first << " has no template";
  }
}

TEST(DialogTemplates, LayoutsFollowTheConventions) {
  for (const Template* dialog : dialog_template::AllTemplates()) {
    SCOPED_TRACE("template " + std::to_string(dialog->templateId));
    int defaultButtons = 0;
    std::set<int> ids;
    std::map<char, std::string> mnemonics;
    // Points into the controls of the current template and starts as null for each one, so the
    // first field has nothing to be compared with.
    const Control* previousFocusable = nullptr;
    for (std::size_t i = 0; i < dialog->controls.size(); ++i) {
      const Control& control = dialog->controls[i];
      const std::string text = dialog_template::Resolve(control.text);
      SCOPED_TRACE("control " + std::to_string(control.id) + " \"" + text + "\"");
      // A label breaks its lines itself; a resource script would take a backslash as an escape.
      for (char c : text) {
        EXPECT_TRUE(c >= ' ' && c != '\\') << "a control character or backslash in the text";
      }
      if (control.kind == Kind::kDefaultButton) ++defaultButtons;
      // The unnamed id may be shared by several controls; the others must be unique for a lookup
      // by id to find the right one.
      if (control.id != dialog_template::kUnnamed) {
        EXPECT_TRUE(ids.insert(control.id).second) << "id used twice";
      }
      EXPECT_GE(control.x, 0);
      EXPECT_GE(control.y, 0);
      EXPECT_LE(control.x + control.width, dialog->width) << "beyond the right edge";
      EXPECT_LE(control.y + control.height, dialog->height) << "beyond the bottom";
      // A group is made by position in the table, so another control between two radio buttons
      // would break it. The assertion on i comes first because i - 1 would wrap around at 0.
      if (control.kind == Kind::kRadio) {
        ASSERT_GT(i, 0u);
        const Kind before = dialog->controls[i - 1].kind;
        EXPECT_TRUE(before == Kind::kFirstRadio || before == Kind::kRadio)
            << "a radio button outside its group";
      }
      // Starting at i + 1 looks at each pair once. Either of the two can be the group box, so both
      // ways round are tried, and only a control wholly inside the frame is excused.
      for (std::size_t j = i + 1; j < dialog->controls.size(); ++j) {
        const Control& other = dialog->controls[j];
        const bool framed = (control.kind == Kind::kGroupBox && Inside(other, control)) ||
                            (other.kind == Kind::kGroupBox && Inside(control, other));
        EXPECT_FALSE(!framed && Overlap(control, other)) << "lies over control " << other.id;
      }
      // Zero means no mnemonic and skips the block. Keys are in lower case, so "&One" and "&open"
      // clash.
      if (const char key = Mnemonic(text)) {
        auto [it, fresh] = mnemonics.emplace(key, text);
        EXPECT_TRUE(fresh) << "mnemonic '" << key << "' also in \"" << it->second << "\"";
        // Windows passes a label's mnemonic on to the next control that takes the focus, so the
        // field has to follow its label directly in the table.
        if (control.kind == Kind::kLabel) {
          ASSERT_LT(i + 1, dialog->controls.size());
          EXPECT_TRUE(TakesFocus(dialog->controls[i + 1].kind))
              << "the label's mnemonic leads to no field";
        }
      }
      // Reading order: along a line from left to right, then down; back up only into a column
      // further right.
      if (TakesFocus(control.kind)) {
        if (previousFocusable != nullptr) {
          const Control& a = *previousFocusable;
          const bool sameLine = control.y < a.y + a.height && a.y < control.y + control.height;
          const bool below = control.y >= a.y + a.height;
          const bool nextColumn = control.x >= a.x + a.width;
          // Take a previous field at (7, 20), 50 wide and 10 high. A field at (60, 20) is on its
          // line, one at (7, 33) is below, and one at (60, 5) starts a new column because 60 is
          // past the right edge at 57. One at (7, 5) goes back up in the same column and fails.
          EXPECT_TRUE((sameLine && control.x > a.x) || below || nextColumn)
              << "comes after control " << a.id << " against the reading order";
        }
        // Labels and group boxes do not move this on, so fields are compared with fields whatever
        // stands between them.
        previousFocusable = &control;
      }
    }
    EXPECT_EQ(defaultButtons, 1) << "one default button";
    EXPECT_NE(FindControl(*dialog, platform::kIdCancel), nullptr) << "a Cancel button";
    EXPECT_NE(FindControl(*dialog, platform::kIdHelp), nullptr) << "a Help button";
  }
}

// Runs a dialog class on the substitute layer: opens it, clicks every button of its template
// (OK last) and collects the controls its handlers touched.
std::set<int> ControlsTouched(platform::Dialog& dialog, const Template& layout) {
  testing_support::ScriptedDriver driver;
  std::set<int> touched;
  // Only registers the script; it runs inside DoModal below. It captures touched and layout by
  // reference, so both must outlive that call.
  driver.Then([&](platform::Dialog& d) {
    for (const Control& control : layout.controls) {
      // OK and Cancel are held back because either would end the dialog before the other buttons
      // had been pressed. Cancel is not pressed at all.
      if (!IsButton(control.kind) || control.id == platform::kIdOk ||
          control.id == platform::kIdCancel) {
        continue;
      }
      d.PressButton(control.id);
    }
    d.PressButton(platform::kIdOk);
    // Read after OK, so the controls used by its handler are included with those touched on
    // opening.
    for (const auto& entry : d.controls()) touched.insert(entry.first);
  });
  dialog.DoModal();
  return touched;
}

TEST(DialogTemplates, EveryControlADialogTouchesIsInItsTemplate) {
  for (const auto& [templateId, make] : DialogClasses()) {
    SCOPED_TRACE("template " + std::to_string(templateId));
    const Template* layout = dialog_template::FindTemplate(templateId);
    // Stops here on a missing template, since layout is dereferenced from the next steps on.
    ASSERT_NE(layout, nullptr);
    std::unique_ptr<platform::Dialog> dialog = make();
    for (int id : ControlsTouched(*dialog, *layout)) {
      EXPECT_NE(FindControl(*layout, id), nullptr) << "control " << id << " is not in the template";
    }
    // The radio groups the class exchanges are the template's groups, button for button.
    for (const Control& control : layout->controls) {
      const std::vector<int>* group = dialog->RadioGroup(control.id);
      // Most controls start no group and are passed over. For one that does, the walk below begins
      // at that control, so its own id must be the first of the group.
      if (group == nullptr) continue;
      // The subtraction gives an index only because control is a reference into the vector; with a
      // copy it would be meaningless.
      std::size_t position = &control - layout->controls.data();
      // Checked before the loop so that position + k cannot run past the table.
      ASSERT_LE(position + group->size(), layout->controls.size());
      for (std::size_t k = 0; k < group->size(); ++k) {
        const Control& button = layout->controls[position + k];
        EXPECT_EQ(button.id, (*group)[k]) << "radio group of " << control.id;
        EXPECT_EQ(button.kind, k == 0 ? Kind::kFirstRadio : Kind::kRadio) << button.id;
      }
      // A further kRadio here would belong to the same group on screen while the class knew
      // nothing of it. A group that ends the table has no control after it to check.
      if (position + group->size() < layout->controls.size()) {
        EXPECT_NE(layout->controls[position + group->size()].kind, Kind::kRadio)
            << "the group of " << control.id << " goes on beyond the class's buttons";
      }
    }
  }
}

}  // namespace
