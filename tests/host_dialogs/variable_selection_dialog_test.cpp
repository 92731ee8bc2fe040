// The variable selection dialog through the reference host: the marker buttons move the current
// target and copy the list's selection, the sorting switch refills the list, the fields are cut
// from or edited through the host, and OK checks every name.
#include "dialogs/variable_selection_dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "common/names.h"
#include "host/reference_host.h"
#include "platform/application.h"
#include "platform/dialog.h"
#include "plugin/entry_family.h"
#include "support/library_reset.h"
#include "support/scripted_driver.h"

namespace {

using testing_support::ScriptedDriver;
using Dialog = VariableSelectionDialog;

class VariableSelectionTest : public ::testing::Test {
 protected:
  VariableSelectionTest() {
    for (const char* name : {"Yield", "dose", "Batch"})
      host.worksheet().AddNumericColumn(name, {1});
    // As an entry of the module that runs the dialog has done: the dialog edits names through
    // the host's frame object.
    StoreHostObjects(host.hostMain(), host.hostData(), host.hostFrame());
  }
  ~VariableSelectionTest() override { ResetLibraryForTests(); }

  // Runs the dialog with a script; returns how it closed.
  int Run(const ScriptedDriver::Script& script) {
    driver.Then([&](platform::Dialog& d) {
      script(d);
      if (d.isOpen()) d.PressButton(platform::kIdCancel);
    });
    return dialog.DoModal();
  }

  // The field whose marker shows the current-target pictures, and that only one does.
  int MarkedField() const {
    int marked = 0;
    for (int k = 0; k < Dialog::kFieldCount; ++k) {
      const platform::MappedBitmapButton& button = dialog.markerButton[k];
      const bool current =
          button.pictureName(platform::BitmapButton::kNormal) == Dialog::kCurrentPicture;
      EXPECT_EQ(button.pictureName(platform::BitmapButton::kSelected),
                current ? Dialog::kCurrentPressedPicture : Dialog::kOtherPressedPicture);
      if (current) {
        EXPECT_EQ(marked, 0) << "two markers show the current target";
        marked = k + 1;
      }
    }
    return marked;
  }

  static std::vector<std::string> Items(platform::Dialog& d) {
    return d.Item(Dialog::kColumnList).items;
  }

  host::ReferenceHost host;
  ScriptedDriver driver;
  Dialog dialog;
};

TEST_F(VariableSelectionTest, MarkersMoveTheTargetAndCopyTheSelection) {
  Run([&](platform::Dialog& d) {
    EXPECT_EQ(platform::CurrentHelpTopic(), Dialog::kHelpTopic);
    EXPECT_EQ(MarkedField(), 1);
    for (int k = 0; k < Dialog::kFieldCount; ++k)
      EXPECT_TRUE(dialog.markerButton[k].sizedToContent());
    d.ListSetSelection(Dialog::kColumnList, 2);  // "Yield" in the sorted list
    d.PressButton(Dialog::kMarkers[2]);
    EXPECT_EQ(MarkedField(), 3);
    EXPECT_EQ(dialog.currentTarget, 3);
    EXPECT_EQ(d.GetItemText(261), "Yield");
    EXPECT_EQ(dialog.markerButton[0].repaintRequests(), 1);
    EXPECT_EQ(dialog.markerButton[2].repaintRequests(), 1);

    d.SetItemText(122, "old");
    d.ListSetSelection(Dialog::kColumnList, -1);
    d.PressButton(Dialog::kMarkers[1]);
    EXPECT_EQ(MarkedField(), 2);
    EXPECT_EQ(d.GetItemText(122), "") << "no selection writes the empty name";

    // Selecting a field through its edit box changes no text; selecting it again repaints nothing.
    d.FocusControl(117);
    EXPECT_EQ(MarkedField(), 4);
    d.FocusControl(117);
    EXPECT_EQ(dialog.markerButton[3].repaintRequests(), 1);
    EXPECT_EQ(d.GetItemText(117), "");
    EXPECT_EQ(d.GetItemText(261), "Yield");
  });
}

TEST_F(VariableSelectionTest, SortingSwitchRefillsTheList) {
  Run([&](platform::Dialog& d) {
    EXPECT_EQ(Items(d), (std::vector<std::string>{"Batch", "dose", "Yield"}));
    EXPECT_EQ(d.IsButtonChecked(Dialog::kSortedCheck), 1);
    d.PressButton(Dialog::kSortedCheck);
    EXPECT_EQ(dialog.sortedList, 0);
    EXPECT_EQ(d.IsButtonChecked(Dialog::kSortedCheck), 0);
    EXPECT_EQ(Items(d), (std::vector<std::string>{"Yield", "dose", "Batch"}));
    d.PressButton(Dialog::kSortedCheck);
    EXPECT_EQ(d.IsButtonChecked(Dialog::kSortedCheck), 1);
    EXPECT_EQ(Items(d), (std::vector<std::string>{"Batch", "dose", "Yield"}));
  });
}

TEST_F(VariableSelectionTest, EditThroughTheHostAndCut) {
  const struct {
    std::string text;
    std::string hostAnswer;  // empty: the host leaves the name unchanged
    std::string after;
  } cases[] = {
      {"dose", "Dose2", "Dose2"},
      {"dose", "", "dose"},
      {std::string(70, 'x'), "", std::string(70, 'x')},
      {"a", std::string(80, 'y'), std::string(63, 'y')},
  };
  for (const auto& c : cases) {
    host.SetEditedVariableName(c.hostAnswer);
    Run([&](platform::Dialog& d) {
      d.FocusControl(122);
      d.SetItemText(122, c.text);
      d.PressButton(Dialog::kEditButton);
      EXPECT_EQ(d.GetItemText(122), c.after) << c.text << " " << c.hostAnswer;
    });
  }
  host.SetEditedVariableName("");
  Run([&](platform::Dialog& d) {
    d.SetItemText(116, "Yield");
    d.SetEditSelection(116, 1, 3);
    d.PressButton(Dialog::kCutButton);
    EXPECT_EQ(d.GetItemText(116), "Yld");
    EXPECT_EQ(platform::ClipboardText(), "ie");
  });
}

TEST_F(VariableSelectionTest, OkNormalisesAndChecksEveryName) {
  const struct {
    std::string texts[4];
    bool accepted;
  } cases[] = {
      {{" Yield ", "dose", "", ""}, true},
      {{"Yield", "dose", " Batch", "x1"}, true},
      {{"Yield", "", "", ""}, false},        // the second field is required
      {{"", "dose", "", ""}, false},         // the first too
      {{"Yield", "dose", "1x", ""}, false},  // an optional field must still hold a name
      {{"Yield", "dose", "", "bad name"}, false},
      {{std::string(65, 'a'), "dose", "", ""}, false},
  };
  for (const auto& c : cases) {
    Dialog fresh;
    driver.Then([&](platform::Dialog& d) {
      for (int k = 0; k < 4; ++k) d.SetItemText(Dialog::kFieldEdits[k], c.texts[k]);
      d.PressButton(platform::kIdOk);
      if (d.isOpen()) d.PressButton(platform::kIdCancel);
    });
    EXPECT_EQ(fresh.DoModal() == platform::kIdOk, c.accepted) << c.texts[0] << "|" << c.texts[3];
    EXPECT_EQ(platform::CurrentHelpTopic(), 0);
    if (c.accepted) {
      for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(fresh.variableText[k], NormaliseName(c.texts[k]));
        EXPECT_EQ(fresh.GetItemText(Dialog::kFieldEdits[k]), NormaliseName(c.texts[k]));
      }
    }
  }
}

}  // namespace
