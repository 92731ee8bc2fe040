#include "platform/dialog.h"

#include <gtest/gtest.h>

#include "platform/answering_driver.h"
#include "platform/application.h"
#include "support/scripted_driver.h"

namespace {

using platform::DataExchange;
using platform::Dialog;
using testing_support::ScriptedDriver;

constexpr int kNameEdit = 100;
constexpr int kCountEdit = 101;
constexpr int kRateEdit = 102;
constexpr int kCheck = 103;
constexpr int kRadioFirst = 110;
constexpr int kList = 120;

class SampleDialog : public Dialog {
 public:
  SampleDialog() : Dialog(700) { DefineRadioGroup(kRadioFirst, {110, 111, 112}); }
  std::string name = "alpha";
  int count = 3;
  double rate = 0.25;
  int ticked = 1;
  int choice = 2;
  int selected = 1;

 protected:
  bool OnInitDialog() override {
    ListAddString(kList, "first");
    ListAddString(kList, "second");
    return Dialog::OnInitDialog();
  }
  void DoDataExchange(DataExchange& exchange) override {
    platform::ExchangeText(exchange, kNameEdit, name);
    platform::ValidateMaxChars(exchange, name, 8);
    platform::ExchangeInt(exchange, kCountEdit, count);
    platform::ExchangeReal(exchange, kRateEdit, rate);
    platform::ExchangeCheck(exchange, kCheck, ticked);
    platform::ExchangeRadio(exchange, kRadioFirst, choice);
    platform::ExchangeListSelection(exchange, kList, selected);
  }
};

TEST(Dialog, LoadsMembersIntoControlsAndSavesThemBack) {
  ScriptedDriver driver;
  SampleDialog dialog;
  driver.Then([](Dialog& d) {
    EXPECT_EQ(d.GetItemText(kNameEdit), "alpha");
    EXPECT_EQ(d.GetItemText(kCountEdit), "3");
    EXPECT_EQ(d.GetItemText(kRateEdit), "0.25");
    EXPECT_EQ(d.IsButtonChecked(kCheck), 1);
    EXPECT_EQ(d.IsButtonChecked(112), 1);
    EXPECT_EQ(d.IsButtonChecked(110), 0);
    EXPECT_EQ(d.ListGetSelection(kList), 1);
    d.SetItemText(kNameEdit, "beta");
    d.SetItemText(kCountEdit, " 42 ");
    d.SetItemText(kRateEdit, "1e-3");
    d.CheckButton(kCheck, 0);
    d.CheckButton(112, 0);
    d.CheckButton(110, 1);
    d.ListSetSelection(kList, 0);
    EXPECT_TRUE(testing_support::PressOk(d));
  });
  EXPECT_EQ(dialog.DoModal(), platform::kIdOk);
  EXPECT_EQ(dialog.name, "beta");
  EXPECT_EQ(dialog.count, 42);
  EXPECT_DOUBLE_EQ(dialog.rate, 0.001);
  EXPECT_EQ(dialog.ticked, 0);
  EXPECT_EQ(dialog.choice, 0);
  EXPECT_EQ(dialog.selected, 0);
}

TEST(Dialog, ARefusedValueKeepsTheDialogOpenAndStopsTheExchangeAtItsControl) {
  // Every control gets a new value, then one gets a value it refuses. The exchange runs in the
  // order of DoDataExchange: the members before the refused control take their new values (a
  // text refused as too long is stored before its check), the refused member and those after it
  // keep their own. Correcting the value and pressing OK again saves every member.
  struct Case {
    int control;
    const char* text;
    const char* message;
    int exchangedBefore;  // members exchanged ahead of the refused control
    const char* correction;
    platform::CheckKind check;  // what the refusal says refused the value
  };
  using platform::CheckKind;
  const Case cases[] = {
      {kNameEdit, "too-long-name", "Please enter no more than 8 characters.", 0, "gamma",
       CheckKind::kLength},
      {kCountEdit, "4.5", "Please enter an integer.", 1, "7", CheckKind::kInteger},
      {kCountEdit, "", "Please enter an integer.", 1, "7", CheckKind::kInteger},
      {kCountEdit, "99999999999", "Please enter an integer.", 1, "7", CheckKind::kInteger},
      {kRateEdit, "abc", "Please enter a number.", 2, "0.5", CheckKind::kNumber},
      {kRateEdit, "nan", "Please enter a number.", 2, "0.5", CheckKind::kNumber},
      {kRateEdit, "inf", "Please enter a number.", 2, "0.5", CheckKind::kNumber},
      {kRateEdit, "0x10", "Please enter a number.", 2, "0.5", CheckKind::kNumber},
  };
  for (const Case& c : cases) {
    ScriptedDriver driver;
    SampleDialog dialog;
    driver.Then([&](Dialog& d) {
      d.SetItemText(kNameEdit, "gamma");
      d.SetItemText(kCountEdit, "7");
      d.SetItemText(kRateEdit, "0.5");
      d.CheckButton(kCheck, 0);
      d.CheckButton(112, 0);
      d.CheckButton(111, 1);
      d.ListSetSelection(kList, 0);
      d.SetItemText(c.control, c.text);
      EXPECT_FALSE(testing_support::PressOk(d)) << c.text;
      EXPECT_EQ(d.focusItem(), c.control) << c.text;
      EXPECT_EQ(d.refusal().controlId, c.control) << c.text;
      EXPECT_EQ(d.refusal().check.kind, c.check) << c.text;
      EXPECT_EQ(d.refusal().text, c.text);
      if (c.check == CheckKind::kLength) {
        EXPECT_EQ(d.refusal().check.longest, 8u);
      }
      EXPECT_EQ(dialog.name, c.exchangedBefore >= 1 ? "gamma" : c.text) << c.text;
      EXPECT_EQ(dialog.count, c.exchangedBefore >= 2 ? 7 : 3) << c.text;
      EXPECT_EQ(dialog.rate, 0.25) << c.text;
      EXPECT_EQ(dialog.ticked, 1) << c.text;
      EXPECT_EQ(dialog.choice, 2) << c.text;
      EXPECT_EQ(dialog.selected, 1) << c.text;
      d.SetItemText(c.control, c.correction);
      EXPECT_TRUE(testing_support::PressOk(d)) << c.text;
      EXPECT_FALSE(d.refusal().refused()) << c.text;
    });
    EXPECT_EQ(dialog.DoModal(), platform::kIdOk) << c.text;
    ASSERT_EQ(driver.messages.size(), 1u) << c.text;
    EXPECT_EQ(driver.messages[0], c.message) << c.text;
    EXPECT_EQ(dialog.name, "gamma") << c.text;
    EXPECT_EQ(dialog.count, 7) << c.text;
    EXPECT_EQ(dialog.rate, 0.5) << c.text;
    EXPECT_EQ(dialog.ticked, 0) << c.text;
    EXPECT_EQ(dialog.choice, 1) << c.text;
    EXPECT_EQ(dialog.selected, 0) << c.text;
  }
}

// A driver that answers a dialog without a person keeps its refusal as a value: the dialog, the
// control, the check, what the control held and the message shown.
TEST(Dialog, TheAnsweringDriverKeepsTheRefusal) {
  platform::AnsweringDriver driver(platform::kIdOk);
  platform::ScopedModalDriver install(&driver);
  driver.SetText(700, kCountEdit, "4.5");
  SampleDialog dialog;
  EXPECT_EQ(dialog.DoModal(), platform::kIdCancel);
  const platform::Refusal& refusal = driver.refusal();
  EXPECT_EQ(refusal.templateId, 700);
  EXPECT_EQ(refusal.controlId, kCountEdit);
  EXPECT_EQ(refusal.check.kind, platform::CheckKind::kInteger);
  EXPECT_EQ(refusal.text, "4.5");
  EXPECT_EQ(refusal.message, "Please enter an integer.");
  driver.Clear();
  EXPECT_FALSE(driver.refusal().refused());
}

TEST(Dialog, WithoutAnInstalledDriverEveryDialogIsCancelled) {
  SampleDialog dialog;
  EXPECT_EQ(dialog.DoModal(), platform::kIdCancel);
  EXPECT_EQ(platform::ShowMessageBox("question", platform::MessageKind::kQuestion),
            platform::kIdNo);
}

TEST(Dialog, QuestionsTakeQueuedAnswers) {
  ScriptedDriver driver;
  driver.AnswerNext(platform::kIdYes);
  EXPECT_EQ(platform::ShowMessageBox("q1", platform::MessageKind::kQuestion), platform::kIdYes);
  EXPECT_EQ(platform::ShowMessageBox("q2", platform::MessageKind::kQuestion), platform::kIdNo);
  EXPECT_EQ(driver.questions.size(), 2u);
}

}  // namespace
