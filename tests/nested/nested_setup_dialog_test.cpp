// The nested analysis set-up dialog's checks of its three texts.
#include "modules/nested/nested_setup_dialog.h"

#include <gtest/gtest.h>

#include <string>

#include "support/scripted_driver.h"

namespace {

using testing_support::PressOk;
using testing_support::ScriptedDriver;

// Builds a list of distinct short names, one per line: FactorList(2) gives "F0\nF1\n". Only the
// number of names can then decide whether the dialog takes the list.
std::string FactorList(int count) {
  std::string list;
  for (int i = 0; i < count; ++i) list += "F" + std::to_string(i) + "\n";
  return list;
}

TEST(NestedSetUpDialog, AcceptsAndNormalisesTheTexts) {
  ScriptedDriver driver;
  NestedSetUpDialog dialog;
  driver.Then([](platform::Dialog& d) {
    d.SetItemText(NestedSetUpDialog::kResponseEdit, "  Yield ");
    // Covers a comma, a CR LF pair, an empty line and stray blanks at once. The result holds one
    // trimmed name per line, each ended by "\n", with no entry for the empty line.
    d.SetItemText(NestedSetUpDialog::kFactorListEdit, "Farm, Field\r\n\n Plot ");
    d.SetItemText(NestedSetUpDialog::kRemarkEdit, "trial");
    EXPECT_TRUE(PressOk(d));
  });
  ASSERT_EQ(dialog.DoModal(), platform::kIdOk);
  EXPECT_EQ(dialog.responseText, "Yield");
  EXPECT_EQ(dialog.factorListText, "Farm\nField\nPlot\n");
  EXPECT_EQ(dialog.remarkText, "trial");
}

TEST(NestedSetUpDialog, RefusesTextsThatCannotBeAnalysed) {
  // message is a fragment looked for inside the refusal, not its whole wording; what only labels a
  // failing case.
  struct Case {
    const char* what;
    std::string response;
    std::string factors;
    std::string remark;
    const char* message;
  };
  const Case cases[] = {
      {"no response", "", "A", "", "response"},
      {"bad response name", "1y", "A", "", "1y"},
      {"no factor", "Y", " \n", "", "at least one factor"},
      {"bad factor name", "Y", "A\nB-C", "", "B-C"},
      {"too long a name", "Y", "ABCDEFGHIJK", "", "ABCDEFGHIJK"},
      {"repeated factor", "Y", "A\na", "", "more than once"},
      {"response as factor", "Y", "y", "", "more than once"},
      {"45 factors", "Y", FactorList(45), "", "44"},
      {"long remark", "Y", "A", std::string(81, 'r'), "80"},
  };
  for (const Case& c : cases) {
    // A fresh driver per case keeps messages from adding up, so the count of one below belongs to
    // this case alone.
    ScriptedDriver driver;
    NestedSetUpDialog dialog;
    driver.Then([&](platform::Dialog& d) {
      d.SetItemText(NestedSetUpDialog::kResponseEdit, c.response);
      d.SetItemText(NestedSetUpDialog::kFactorListEdit, c.factors);
      d.SetItemText(NestedSetUpDialog::kRemarkEdit, c.remark);
      EXPECT_FALSE(PressOk(d)) << c.what;
    });
    EXPECT_EQ(dialog.DoModal(), platform::kIdCancel) << c.what;
    // Must stop the test when it fails, because the next line indexes messages[0].
    ASSERT_EQ(driver.messages.size(), 1u) << c.what;
    EXPECT_NE(driver.messages[0].find(c.message), std::string::npos)
        << c.what << ": " << driver.messages[0];
  }
  // The other side of the limit: 45 names are refused above, 44 must pass.
  ScriptedDriver driver;
  NestedSetUpDialog dialog;
  driver.Then([&](platform::Dialog& d) {
    d.SetItemText(NestedSetUpDialog::kResponseEdit, "Y");
    d.SetItemText(NestedSetUpDialog::kFactorListEdit, FactorList(44));
    EXPECT_TRUE(PressOk(d)) << "44 factors are the most a record holds";
  });
  EXPECT_EQ(dialog.DoModal(), platform::kIdOk);
}

}  // namespace
