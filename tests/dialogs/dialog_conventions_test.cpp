// The conventions every dialog follows: optional numbers left blank, range checks, help topics.
#include "dialogs/dialog_conventions.h"

#include <gtest/gtest.h>

#include "common/missing_value.h"
#include "common/resource_strings.h"
#include "platform/application.h"
#include "support/scripted_driver.h"

namespace {

using testing_support::PressOk;
using testing_support::ScriptedDriver;

constexpr int kOptionalEdit = 10;
constexpr int kProbabilityEdit = 11;
constexpr int kCountEdit = 12;
constexpr int kOptionalCountEdit = 13;

class ConventionsDialog : public ConventionalDialog {
 public:
  ConventionsDialog() : ConventionalDialog(700, 13044) {}
  double optional = kMissingValue;
  double probability = 0.5;
  int count = 3;
  int optionalCount = kMissingInt;

 protected:
  void DoDataExchange(platform::DataExchange& exchange) override {
    // The optional number's range would refuse 0, so an empty field must skip the check.
    ExchangeOptionalReal(exchange, kOptionalEdit, optional, kPositiveQuantityRange.minimum,
                         kPositiveQuantityRange.maximum);
    ExchangeRequiredReal(exchange, kProbabilityEdit, probability, kProbabilityRange.minimum,
                         kProbabilityRange.maximum);
    ExchangeRequiredInt(exchange, kCountEdit, count, kPositiveCountRange.minimum,
                        kPositiveCountRange.maximum);
    ExchangeOptionalInt(exchange, kOptionalCountEdit, optionalCount, kCountOrZeroRange.minimum,
                        kCountOrZeroRange.maximum);
  }
};

TEST(DialogConventions, OptionalFieldsOpenBlankAndComeBackMissing) {
  ScriptedDriver driver;
  ConventionsDialog dialog;
  driver.Then([](platform::Dialog& d) {
    EXPECT_EQ(d.GetItemText(kOptionalEdit), "") << "a missing value opens blank";
    EXPECT_EQ(d.GetItemText(kOptionalCountEdit), "");
    EXPECT_EQ(d.GetItemText(kProbabilityEdit), "0.5");
    EXPECT_EQ(platform::CurrentHelpTopic(), 13044);
    EXPECT_TRUE(PressOk(d));
  });
  EXPECT_EQ(dialog.DoModal(), platform::kIdOk);
  EXPECT_EQ(dialog.optional, kMissingValue);
  EXPECT_EQ(dialog.optionalCount, kMissingInt);
  EXPECT_EQ(platform::CurrentHelpTopic(), 0) << "the help topic is reset on OK";
}

TEST(DialogConventions, RangeChecksRefuseValuesOutside) {
  struct Case {
    int control;
    const char* text;
    bool accepted;
  };
  const Case cases[] = {
      {kProbabilityEdit, "1.5", false}, {kProbabilityEdit, "-0.2", false},
      {kProbabilityEdit, "0", false},   {kProbabilityEdit, "0.9999999999", true},
      {kCountEdit, "0", false},         {kCountEdit, "1", true},
      {kOptionalEdit, "0", false},      {kOptionalEdit, "2.5", true},
      {kOptionalCountEdit, "0", true},  {kOptionalCountEdit, "-1", false},
  };
  for (const Case& c : cases) {
    ScriptedDriver driver;
    ConventionsDialog dialog;
    driver.Then([&](platform::Dialog& d) {
      d.SetItemText(c.control, c.text);
      EXPECT_EQ(PressOk(d), c.accepted) << c.control << " " << c.text;
      if (!c.accepted) {
        EXPECT_EQ(d.focusItem(), c.control);
        EXPECT_EQ(platform::CurrentHelpTopic(), 13044) << "a refused dialog stays open";
      }
    });
    dialog.DoModal();
    EXPECT_EQ(driver.messages.size(), c.accepted ? 0u : 1u) << c.text;
    EXPECT_EQ(platform::CurrentHelpTopic(), 0) << "cancel also resets the help topic";
  }
}

TEST(DialogConventions, HelpOpensTheTopicOrSaysThereIsNone) {
  ScriptedDriver driver;
  ConventionsDialog withTopic;
  driver.Then([](platform::Dialog& d) { d.PressButton(platform::kIdHelp); });
  withTopic.DoModal();
  ASSERT_EQ(driver.helpOpened.size(), 1u);
  EXPECT_EQ(driver.helpOpened[0], 13044);

  ConventionalDialog withoutTopic(701, 0);
  driver.Then([](platform::Dialog& d) { d.PressButton(platform::kIdHelp); });
  withoutTopic.DoModal();
  ASSERT_EQ(driver.messages.size(), 1u);
  EXPECT_EQ(driver.messages[0], LoadResString(1003));
}

}  // namespace
