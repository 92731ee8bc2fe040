// The distribution module's entries as a host drives them: the family choice of new and
// existing instances, the rows that every family starts with, the hand-over of rows to and from
// the parameter dialogs, Options and the outputs.
#include <gtest/gtest.h>

#include <string>

#include "common/missing_value.h"
#include "common/resource_strings.h"
#include "distribution_fixture.h"
#include "modules/distribution/distribution_module.h"
#include "modules/distribution/family_choice_dialog.h"
#include "modules/distribution/option_values_dialogs.h"
#include "modules/distribution/parameter_dialogs.h"
#include "modules/distribution/string_ids.h"
#include "resources/string_ids.h"

namespace {

using testing_support::PressOk;

TEST(DistributionEntries, ANewInstanceTakesTheFamilyOfTheLastConfirmedChoice) {
  DistributionFixture f;
  int openedOn = -1;
  f.ChooseFamily(21, true, &openedOn);
  ASSERT_TRUE(host::CreateInstance(f.host, f.module, 2).configured);
  EXPECT_EQ(openedOn, kDefaultFamilyChoice);
  DistributionRecordView record = f.record(2);
  EXPECT_EQ(record.familyChoice(), 21);
  EXPECT_EQ(record.optionCount4(), 100);
  EXPECT_EQ(record.typeCode(), 2650);
  EXPECT_EQ(record.resultTag(), 15);
  EXPECT_EQ(record.statusCode(), 0);
  EXPECT_NE(f.Render(2, 1).find("Weibull"), std::string::npos);

  // A new instance opens on the normal family again; an existing one on its own family. A
  // cancelled Configure leaves the last choice where it opened.
  openedOn = -1;
  f.ChooseFamily(5, false, &openedOn);
  EXPECT_EQ(f.module.configure(3, f.host.hostMain(), f.host.hostData(), f.host.hostFrame(), 0, 0),
            0);
  EXPECT_EQ(openedOn, kDefaultFamilyChoice);
  f.module.attach(3, f.host.record(3), nullptr, nullptr, 0, 0);
  EXPECT_EQ(f.record(3).familyChoice(), kDefaultFamilyChoice);
  openedOn = -1;
  f.ChooseFamily(5, false, &openedOn);
  EXPECT_EQ(f.module.configure(2, f.host.hostMain(), f.host.hostData(), f.host.hostFrame(), 1, 0),
            0);
  EXPECT_EQ(openedOn, 21);
  EXPECT_EQ(record.familyChoice(), 21);
  f.module.attach(4, f.host.record(4), nullptr, nullptr, 0, 0);
  EXPECT_EQ(f.record(4).familyChoice(), 21);

  // Configure of an existing instance changes its family and prepares its rows again.
  f.ChooseFamily(1);
  ASSERT_TRUE(host::ReconfigureInstance(f.host, f.module, 2));
  EXPECT_EQ(record.familyChoice(), 1);
  EXPECT_EQ(record.firstParameter(0), 0.5);
  EXPECT_EQ(record.secondParameter(0), 10.0);
  EXPECT_EQ(record.statusCode(), 0);
}

TEST(DistributionEntries, EveryFamilyStartsWithAdmissibleRows) {
  DistributionFixture f;
  for (int choice = 0; choice < kFamilyChoiceCount; ++choice) {
    ASSERT_TRUE(f.Create(1, choice).configured);
    DistributionRecordView record = f.record(1);
    const FamilyChoiceEntry& family = FamilyChoiceOf(choice);
    for (int c = 0; c < 3; ++c) {
      EXPECT_EQ(record.parameter(c, 0) != kMissingValue, c < family.parameterCount) << choice;
      for (int r = 1; r < 5; ++r) EXPECT_EQ(record.parameter(c, r), kMissingValue) << choice;
    }
    EXPECT_EQ(record.statusCode(), 0) << choice;
    for (int t : {2, 3, 4}) {
      const std::string text = f.Render(1, t);
      EXPECT_EQ(text.find("undefined"), std::string::npos) << choice << " output " << t << text;
    }
  }
}

TEST(DistributionEntries, WholeNumberParametersPassThroughTheDialogAsInts) {
  DistributionFixture f;
  ASSERT_TRUE(f.Create(0, 1).configured);  // binomial
  DistributionRecordView record = f.record(0);
  record.secondParameter(0) = 12.0;
  record.firstParameter(1) = 0.25;
  record.secondParameter(1) = 30.0;
  std::string shown;
  f.driver.Then([&shown](platform::Dialog& d) {
    shown = d.GetItemText(kParameterControls[1][0]);
    d.SetItemText(kParameterControls[0][1], "");
    d.SetItemText(kParameterControls[1][1], "");
    d.SetItemText(kParameterControls[0][2], "0.1");
    d.SetItemText(kParameterControls[1][2], "7");
    EXPECT_TRUE(PressOk(d));
  });
  EXPECT_EQ(f.Options(0, 1), 1);
  EXPECT_EQ(shown, "12");
  EXPECT_EQ(record.secondParameter(0), 12.0);
  EXPECT_EQ(record.firstParameter(1), kMissingValue);
  EXPECT_EQ(record.secondParameter(1), kMissingValue);
  EXPECT_EQ(record.secondParameter(2), 7.0);
  const std::string report = f.host.reportText(0, 1);
  EXPECT_NE(report.find("Row 3"), std::string::npos) << "Options redraws output 1:\n" << report;
  EXPECT_EQ(report.find("Row 2"), std::string::npos) << report;

  // A negative whole number rounds to itself (discrete uniform from -3 to 4).
  f.ChooseFamily(2);
  ASSERT_TRUE(host::ReconfigureInstance(f.host, f.module, 0));
  record.firstParameter(0) = -3.0;
  record.secondParameter(0) = 4.0;
  f.driver.Then([&shown](platform::Dialog& d) {
    shown = d.GetItemText(kParameterControls[0][0]);
    EXPECT_TRUE(PressOk(d));
  });
  EXPECT_EQ(f.Options(0, 1), 1);
  EXPECT_EQ(shown, "-3");
  EXPECT_EQ(record.firstParameter(0), -3.0);
}

TEST(DistributionEntries, OptionsOfEachOutput) {
  DistributionFixture f;
  ASSERT_TRUE(f.Create(0, 16).configured);
  // No options for a chart: message 1100, result 1.
  EXPECT_EQ(f.Options(0, 9), 1);
  ASSERT_FALSE(f.driver.messages.empty());
  EXPECT_EQ(f.driver.messages.back(), LoadResString(string_ids::kNoOptionsForOutput));

  // Output 2's values and output 3's percents, blanks left out; a cancelled dialog changes
  // nothing.
  f.driver.Then([](platform::Dialog& d) {
    d.SetItemText(FiveNumbersDialog::kNumberControls[0], "1.5");
    for (int i = 1; i < 5; ++i) d.SetItemText(FiveNumbersDialog::kNumberControls[i], "");
    EXPECT_TRUE(PressOk(d));
  });
  EXPECT_EQ(f.Options(0, 2), 1);
  EXPECT_EQ(f.record(0).optionValues2(0), 1.5);
  EXPECT_EQ(f.record(0).optionValues2(1), kMissingValue);
  EXPECT_NE(f.host.reportText(0, 2).find("0.12951759567"), std::string::npos)
      << f.host.reportText(0, 2);
  f.driver.Then([](platform::Dialog& d) {
    d.SetItemText(FiveNumbersDialog::kNumberControls[0], "100");  // no quantile at 100%
    EXPECT_FALSE(PressOk(d));
  });
  EXPECT_EQ(f.Options(0, 3), 0);
  EXPECT_EQ(f.record(0).optionValues3(0), 1.0);

  f.driver.Then([](platform::Dialog& d) {
    d.SetItemText(PointCountDialog::kCountControl, "100001");
    EXPECT_FALSE(PressOk(d));
    d.SetItemText(PointCountDialog::kCountControl, "3");
    EXPECT_TRUE(PressOk(d));
  });
  EXPECT_EQ(f.Options(0, 4), 1);
  EXPECT_EQ(f.record(0).optionCount4(), 3);
  EXPECT_NE(f.host.reportText(0, 4).find("Table of 3 points"), std::string::npos);

  // A record whose rows describe no member: a status, and only output 1 offers options.
  f.record(0).secondParameter(0) = -1.0;
  f.module.computeInstance(0, 0, 0);
  EXPECT_EQ(f.record(0).statusCode(), string_ids::kRowNotAMember);
  EXPECT_EQ(f.Options(0, 2), 0);
  EXPECT_NE(f.Render(0, 1).find(LoadResString(string_ids::kRowNotAMember)), std::string::npos);
  EXPECT_TRUE(testing_support::NoBlockLocked());
}

}  // namespace
