// The distribution module's parameter dialogs: ranges by mode, the row order of the checks,
// blank optional rows and the rows that describe no member.
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "common/missing_value.h"
#include "modules/distribution/family_choice_dialog.h"
#include "modules/distribution/parameter_dialogs.h"
#include "support/scripted_driver.h"

namespace {

using testing_support::PressOk;
using testing_support::ScriptedDriver;

// The texts typed into fields (control id -> text); true when the dialog accepted them.
using Typed = std::map<int, std::string>;

template <typename DialogT>
bool Confirm(DialogT& dialog, const Typed& typed, ScriptedDriver& driver) {
  driver.Then([&typed](platform::Dialog& d) {
    for (const auto& field : typed) d.SetItemText(field.first, field.second);
    PressOk(d);
  });
  return dialog.DoModal() == platform::kIdOk;
}

// Control of column c, row r.
int Field(int c, int r) {
  return kParameterControls[c][r];
}

TEST(DistributionDialogs, RangesByModeAndTheRowOrderOfTheChecks) {
  struct Case {
    const char* what;
    int mode;
    Typed typed;
    bool accepted;
  };
  const Case cases[] = {
      {"probability 1", 0, {{Field(0, 0), "1"}}, false},
      {"probability 0.5", 0, {{Field(0, 0), "0.5"}}, true},
      {"0 degrees of freedom", 7, {{Field(0, 0), "0"}}, false},
      {"3 degrees of freedom", 7, {{Field(0, 0), "3"}}, true},
      {"fractional degrees of freedom", 7, {{Field(0, 0), "2.5"}}, false},
      {"blank row 0", 9, {}, false},
      {"a positive row 1 of a one-parameter mode",
       9,
       {{Field(0, 0), "2"}, {Field(0, 1), "0"}},
       false},
      {"typed missing value", 9, {{Field(0, 0), "2"}, {Field(0, 1), "-32768"}}, false},
  };
  for (const Case& c : cases) {
    ScriptedDriver driver;
    OneParameterDialog dialog(platform::WindowHandle{});
    dialog.familyMode = c.mode;
    for (int r = 0; r < kParameterRowCount; ++r) {
      dialog.realValue[r] = kMissingValue;
      dialog.intValue[r] = kMissingInt;
    }
    EXPECT_EQ(Confirm(dialog, c.typed, driver), c.accepted) << c.what;
  }

  const Case twoCases[] = {
      {"lowest above highest", 2, {{Field(0, 0), "5"}, {Field(1, 0), "3"}}, false},
      {"lowest below highest", 2, {{Field(0, 0), "3"}, {Field(1, 0), "5"}}, true},
      {"equal ends of a discrete uniform", 2, {{Field(0, 0), "4"}, {Field(1, 0), "4"}}, true},
      {"row 1 reversed",
       2,
       {{Field(0, 0), "3"}, {Field(1, 0), "5"}, {Field(0, 1), "9"}, {Field(1, 1), "8"}},
       false},
      {"negative location", 10, {{Field(0, 0), "-4"}, {Field(1, 0), "2"}}, true},
      {"zero scale", 10, {{Field(0, 0), "-4"}, {Field(1, 0), "0"}}, false},
      {"row 1 half filled",
       16,
       {{Field(0, 0), "0"}, {Field(1, 0), "1"}, {Field(0, 1), "2"}},
       false},
      {"equal ends of a continuous uniform", 20, {{Field(0, 0), "1"}, {Field(1, 0), "1"}}, false},
      {"binomial trials beyond the library's bound",
       1,
       {{Field(0, 0), "0.5"}, {Field(1, 0), "2000000"}},
       false},
      {"binomial with 12 trials", 1, {{Field(0, 0), "0.5"}, {Field(1, 0), "12"}}, true},
  };
  for (const Case& c : twoCases) {
    ScriptedDriver driver;
    TwoParameterDialog dialog(platform::WindowHandle{});
    dialog.familyMode = c.mode;
    for (int r = 0; r < kParameterRowCount; ++r) {
      dialog.firstReal[r] = dialog.secondReal[r] = kMissingValue;
      dialog.firstInt[r] = dialog.secondInt[r] = kMissingInt;
    }
    EXPECT_EQ(Confirm(dialog, c.typed, driver), c.accepted) << c.what;
  }

  const Case triangularCases[] = {
      {"highest below mode",
       19,
       {{Field(0, 0), "0"}, {Field(1, 0), "5"}, {Field(2, 0), "4"}},
       false},
      {"ordered row", 19, {{Field(0, 0), "0"}, {Field(1, 0), "2"}, {Field(2, 0), "5"}}, true},
      {"mode below lowest",
       19,
       {{Field(0, 0), "3"}, {Field(1, 0), "2"}, {Field(2, 0), "5"}},
       false},
      {"one point", 19, {{Field(0, 0), "2"}, {Field(1, 0), "2"}, {Field(2, 0), "2"}}, false},
  };
  for (const Case& c : triangularCases) {
    ScriptedDriver driver;
    TriangularDialog dialog(platform::WindowHandle{});
    for (int r = 0; r < kParameterRowCount; ++r) {
      dialog.lowestValue[r] = dialog.modeValue[r] = dialog.highestValue[r] = kMissingValue;
    }
    EXPECT_EQ(Confirm(dialog, c.typed, driver), c.accepted) << c.what;
  }
}

TEST(DistributionDialogs, ARefusalNamesTheRowTheParameterAndItsRange) {
  struct Case {
    int mode;
    Typed typed;
    const char* message;
  };
  const Case cases[] = {
      {1,
       {{Field(0, 0), "12"}, {Field(1, 0), "0.3"}},
       "Row 1, Probability of success: enter a value from 1e-10 to 0.9999999999 (got 12)."},
      {1,
       {{Field(0, 0), "0.3"}, {Field(1, 0), "12"}, {Field(0, 1), "0.5"}, {Field(1, 1), "0"}},
       "Row 2, Number of trials: enter a whole number from 1 to 1000000 (got 0)."},
      {2,
       {{Field(0, 0), "5"}, {Field(1, 0), "3"}},
       "Row 1, Highest value: enter a whole number from 5 (Lowest value) to 99999999 (got 3)."},
      {2,
       {{Field(0, 0), "one"}, {Field(1, 0), "3"}},
       "Row 1, Lowest value: enter a whole number (got one)."},
      {20,
       {{Field(0, 0), "1"}, {Field(1, 0), " 1 "}},
       "Row 1, Highest value: enter a value above 1 (Lowest value), up to 99999999.99 (got 1)."},
      {12,
       {{Field(0, 0), "2"}, {Field(1, 0), "0"}},
       "Row 1, Rate: enter a value from 1e-10 to 99999999.99 (got 0)."},
      {21,
       {{Field(0, 0), "2"}, {Field(1, 0), "0"}},
       "Row 1, Scale: enter a value from 1e-10 to 99999999.99 (got 0)."},
      {16,
       {{Field(0, 0), "0"}, {Field(1, 0), "1"}, {Field(0, 2), "nan"}, {Field(1, 2), "1"}},
       "Row 3, Mean or location: enter a number (got nan)."},
      {16,
       {{Field(0, 0), "0"}, {Field(1, 0), "1"}, {Field(0, 1), "2"}},
       "Row 2: fill in every value of the row, or leave the whole row blank."},
      {16,
       {{Field(0, 0), "0"}, {Field(1, 0), "1"}, {Field(0, 1), "-32768"}, {Field(1, 1), "1"}},
       "Row 2, Mean or location: -32768 stands for a blank field and cannot be entered as a "
       "value."},
  };
  for (const Case& c : cases) {
    ScriptedDriver driver;
    TwoParameterDialog dialog(platform::WindowHandle{});
    dialog.familyMode = c.mode;
    for (int r = 0; r < kParameterRowCount; ++r) {
      dialog.firstReal[r] = dialog.secondReal[r] = kMissingValue;
      dialog.firstInt[r] = dialog.secondInt[r] = kMissingInt;
    }
    EXPECT_FALSE(Confirm(dialog, c.typed, driver)) << c.message;
    ASSERT_FALSE(driver.messages.empty()) << c.message;
    EXPECT_EQ(driver.messages.back(), c.message);
  }

  ScriptedDriver driver;
  TriangularDialog triangle(platform::WindowHandle{});
  for (int r = 0; r < kParameterRowCount; ++r) {
    triangle.lowestValue[r] = triangle.modeValue[r] = triangle.highestValue[r] = kMissingValue;
  }
  EXPECT_FALSE(
      Confirm(triangle, {{Field(0, 0), "2"}, {Field(1, 0), "2"}, {Field(2, 0), "2"}}, driver));
  EXPECT_EQ(driver.messages.back(), "Row 1: the highest value must be above the lowest value.");
}

TEST(DistributionDialogs, AWholeParameterWrittenWithADecimalPointIsTaken) {
  for (const char* text : {"6", "6.0", " 6.00 ", "6e0"}) {
    ScriptedDriver driver;
    OneParameterDialog dialog(platform::WindowHandle{});
    dialog.familyMode = 7;  // chi-square
    for (int r = 0; r < kParameterRowCount; ++r) dialog.intValue[r] = kMissingInt;
    ASSERT_TRUE(Confirm(dialog, {{Field(0, 0), text}}, driver)) << text;
    EXPECT_EQ(dialog.intValue[0], 6) << text;
  }
}

TEST(DistributionDialogs, BlankRowsOpenBlankAndComeBackMissing) {
  ScriptedDriver driver;
  TwoParameterDialog dialog(platform::WindowHandle{});
  dialog.familyMode = 2;
  dialog.firstInt[0] = 1;
  dialog.secondInt[0] = 6;
  for (int r = 1; r < kParameterRowCount; ++r) {
    dialog.firstInt[r] = dialog.secondInt[r] = kMissingInt;
  }
  std::vector<std::string> opened;
  driver.Then([&opened](platform::Dialog& d) {
    for (int c = 0; c < 2; ++c) opened.push_back(d.GetItemText(Field(c, 1)));
    opened.push_back(d.GetItemText(Field(1, 0)));
    d.SetItemText(Field(1, 0), "8");
    EXPECT_TRUE(PressOk(d));
  });
  ASSERT_EQ(dialog.DoModal(), platform::kIdOk);
  EXPECT_EQ(opened, (std::vector<std::string>{"", "", "6"}));
  EXPECT_EQ(dialog.firstInt[0], 1);
  EXPECT_EQ(dialog.secondInt[0], 8);
  EXPECT_EQ(dialog.firstInt[1], kMissingInt);
  EXPECT_EQ(dialog.secondInt[1], kMissingInt);
  EXPECT_EQ(dialog.caption(), "Discrete uniform distribution");
}

TEST(DistributionDialogs, TheFamilyChoiceIsTheCheckedButton) {
  ScriptedDriver driver;
  FamilyChoiceDialog dialog(platform::WindowHandle{});
  int checkedAtOpen = -1;
  driver.Then([&checkedAtOpen](platform::Dialog& d) {
    for (int i = 0; i < kFamilyChoiceCount; ++i) {
      if (d.IsButtonChecked(FamilyChoiceDialog::kFirstFamilyButton + i) != 0) checkedAtOpen = i;
      d.CheckButton(FamilyChoiceDialog::kFirstFamilyButton + i, i == 21 ? 1 : 0);
    }
    EXPECT_EQ(d.GetItemText(FamilyChoiceDialog::kFirstFamilyButton + 21), "Weibull");
    EXPECT_TRUE(PressOk(d));
  });
  ASSERT_EQ(dialog.DoModal(), platform::kIdOk);
  EXPECT_EQ(checkedAtOpen, kDefaultFamilyChoice);
  EXPECT_EQ(dialog.familyChoice, 21);
}

}  // namespace
