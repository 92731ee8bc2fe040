// Every dialog of the library has a template number of its own: the modal drivers that answer
// dialogs from a table (the tool's, a host's without a screen) key their answers by it, so two
// dialogs of one number would be answered each with the other's texts.
#include <gtest/gtest.h>

#include <map>

#include "dialogs/expression_dialog.h"
#include "dialogs/level_dialog.h"
#include "dialogs/one_sample_dialog.h"
#include "dialogs/store_columns_dialog.h"
#include "dialogs/tolerance_dialog.h"
#include "dialogs/two_sample_dialog.h"
#include "dialogs/variable_selection_dialog.h"
#include "modules/distribution/family_choice_dialog.h"
#include "modules/distribution/option_values_dialogs.h"
#include "modules/distribution/parameter_dialogs.h"
#include "modules/nested/chart_factor_dialog.h"
#include "modules/nested/nested_setup_dialog.h"
#include "modules/samplesize/sample_size_options_dialog.h"
#include "modules/samplesize/sample_size_parameter_dialog.h"

namespace {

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
  };
  std::map<int, const char*> owners;
  for (const auto& dialog : dialogs) {
    auto [it, fresh] = owners.emplace(dialog.second, dialog.first);
    EXPECT_TRUE(fresh) << dialog.first << " and " << it->second << " share template "
                       << dialog.second;
  }
}

}  // namespace
