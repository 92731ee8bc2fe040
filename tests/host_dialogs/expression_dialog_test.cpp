// The expression dialog through the reference host: the keypad, the lists, delete and the
// separator work on the caret or the selection; submitting hands the text to the host.
#include <gtest/gtest.h>

#include <string>

#include "dialogs/expression_dialog.h"
#include "host/reference_host.h"
#include "platform/application.h"
#include "platform/dialog.h"
#include "plugin/entries.h"
#include "support/scripted_driver.h"

namespace {

using testing_support::ScriptedDriver;
constexpr int kEdit = ExpressionDialog::kExpressionEdit;

class ExpressionDialogTest : public ::testing::Test {
 protected:
  ExpressionDialogTest() {
    host.worksheet().AddNumericColumn("Dose", {1, 2});
    host.worksheet().AddNumericColumn("Yield", {3, 4});
  }
  ~ExpressionDialogTest() override { platform::SetDecimalSeparator('.'); }

  // Runs the dialog with a script that starts from the text with the selection (start, end).
  std::string Run(const std::string& text, int start, int end, const ScriptedDriver::Script& script,
                  bool focusesEdit = true) {
    std::string result;
    driver.Then([&](platform::Dialog& d) {
      d.SetItemText(kEdit, text);
      d.SetEditSelection(kEdit, start, end);
      d.SetFocusItem(0);
      script(d);
      EXPECT_EQ(d.focusItem(), focusesEdit ? kEdit : 0) << "the focus goes back to the edit box";
      result = d.GetItemText(kEdit);
      d.PressButton(platform::kIdCancel);
    });
    ExpressionDialog dialog;
    dialog.DoModal();
    return result;
  }

  host::ReferenceHost host;
  ScriptedDriver driver;
};

TEST_F(ExpressionDialogTest, ButtonsWorkOnTheCaretOrTheSelection) {
  auto press = [](int id) { return [id](platform::Dialog& d) { d.PressButton(id); }; };
  const int plus = ExpressionDialog::kFirstInsertButton + 10;
  const int orButton = ExpressionDialog::kFirstInsertButton + 24;
  const int del = ExpressionDialog::kDeleteButton;
  const struct {
    std::string text;
    int start;
    int end;
    int button;
    std::string after;
  } cases[] = {
      {"ab", 1, 1, plus, "a+b"},     // insert at the caret
      {"abcd", 1, 3, plus, "a+d"},   // insert replaces the selection
      {"x", 1, 1, orButton, "xOR"},  // three-character text at the end
      {"abcd", 1, 1, del, "acd"},    // the character after the caret
      {"abcd", 1, 3, del, "ad"},     // exactly the selection
      {"abcd", 4, 4, del, "abcd"},   // caret at the end: nothing
      {"", 0, 0, del, ""},           // empty text
      {"1", 1, 1, ExpressionDialog::kSeparatorButton, "1."},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(Run(c.text, c.start, c.end, press(c.button)), c.after) << c.text << " " << c.button;
  }
  platform::SetDecimalSeparator(',');
  EXPECT_EQ(Run("1", 1, 1, press(ExpressionDialog::kSeparatorButton)), "1,");
  for (int k = 0; k < ExpressionDialog::kInsertButtonCount; ++k) {
    const std::string text = ExpressionDialog::InsertText(k);
    EXPECT_FALSE(text.empty());
    EXPECT_LE(text.size(), 3u);
    EXPECT_EQ(Run("", 0, 0, press(ExpressionDialog::kFirstInsertButton + k)), text);
  }
}

TEST_F(ExpressionDialogTest, ListsInsertTheirSelectedEntry) {
  auto pick = [](int list, int index) {
    return [list, index](platform::Dialog& d) {
      d.ListSetSelection(list, index);
      d.PressButton(list);
    };
  };
  EXPECT_EQ(Run("(", 1, 1, pick(ExpressionDialog::kVariableList, 1)), "(Yield");
  EXPECT_EQ(Run("2*", 0, 1, pick(ExpressionDialog::kFunctionList, 0)), "ABS*");
  EXPECT_EQ(Run("2*", 2, 2, pick(ExpressionDialog::kVariableList, -1), false), "2*");
  EXPECT_EQ(Run("2*", 2, 2, pick(ExpressionDialog::kFunctionList, -1), false), "2*");
}

TEST_F(ExpressionDialogTest, SubmitHandsOverANonBlankTextAndStaysOpen) {
  for (const std::string text : {"", "   ", "Yield/Dose"}) {
    driver.messages.clear();
    const std::size_t before = host.expressions().size();
    bool open = false;
    driver.Then([&](platform::Dialog& d) {
      d.SetItemText(kEdit, text);
      d.PressButton(ExpressionDialog::kSubmitButton);
      open = d.isOpen();
      d.PressButton(platform::kIdOk);
    });
    EXPECT_EQ(StatmodsExpressionDialog(), 1);
    EXPECT_TRUE(open);
    const bool blank = text.find_first_not_of(' ') == std::string::npos;
    EXPECT_EQ(host.expressions().size(), before + (blank ? 0 : 1)) << "[" << text << "]";
    ASSERT_EQ(driver.messages.size(), blank ? 1u : 0u);
    if (blank) {
      EXPECT_EQ(driver.messages[0], "Enter an expression before submitting it.");
    } else {
      EXPECT_EQ(host.expressions().back(), text);
    }
  }
  EXPECT_EQ(platform::CurrentHelpTopic(), 0);
}

}  // namespace
