#include "modules/nested/nested_setup_dialog.h"

#include <vector>

#include "common/names.h"
#include "common/resource_strings.h"
#include "modules/nested/string_ids.h"
#include "platform/modal_driver.h"
#include "plugin/name_resolution.h"
#include "resources/string_ids.h"

NestedSetUpDialog::NestedSetUpDialog() : ConventionalDialog(kTemplateId, 0) {}

void NestedSetUpDialog::DoDataExchange(platform::DataExchange& exchange) {
  platform::ExchangeText(exchange, kResponseEdit, responseText);
  platform::ExchangeText(exchange, kFactorListEdit, factorListText);
  platform::ExchangeText(exchange, kRemarkEdit, remarkText);
  platform::ValidateMaxChars(exchange, remarkText, kMaxRemarkLength);
}

int CheckNestedSetUpTexts(const std::string& response, const std::string& factorList,
                          std::string& name) {
  name = NormaliseName(response);
  if (name.empty()) return string_ids::kResponseRequired;
  if (CheckVariableName(0, name, 0, 0) == 0) return string_ids::kNameNotWellFormed;
  std::vector<std::string> factors = SplitNameList(factorList);
  name.clear();
  if (factors.empty()) return string_ids::kFactorRequired;
  if (factors.size() > static_cast<std::size_t>(NestedSetUpDialog::kMaxFactors)) {
    return string_ids::kTooManyFactors;
  }
  std::vector<std::string> seen{NormaliseName(response)};
  for (const std::string& factor : factors) {
    name = factor;
    if (CheckVariableName(0, factor, 0, 0) == 0) return string_ids::kNameNotWellFormed;
    for (const std::string& earlier : seen) {
      if (SameName(earlier, factor)) return string_ids::kFactorRepeated;
    }
    seen.push_back(factor);
  }
  name.clear();
  return 0;
}

void NestedSetUpDialog::OnOK() {
  if (!UpdateData(true)) return;
  std::string name;
  int refusal = CheckNestedSetUpTexts(responseText, factorListText, name);
  if (refusal != 0) {
    // Only the refusals of one name quote it.
    const bool quotesName =
        refusal == string_ids::kNameNotWellFormed || refusal == string_ids::kFactorRepeated;
    platform::ShowMessageBox(
        quotesName ? FormatResString(refusal, name.c_str()) : LoadResString(refusal),
        platform::MessageKind::kInformation);
    bool aboutResponse =
        refusal == string_ids::kResponseRequired ||
        (refusal == string_ids::kNameNotWellFormed && SameName(name, responseText));
    RefuseControl(aboutResponse ? kResponseEdit : kFactorListEdit,
                  platform::Check::Rule(refusal, quotesName ? name : std::string()));
    return;
  }
  // The texts are kept in their normalised form, one factor name per line.
  responseText = NormaliseName(responseText);
  std::string list;
  for (const std::string& factor : SplitNameList(factorListText)) list += factor + "\n";
  factorListText = list;
  UpdateData(false);
  ConventionalDialog::OnOK();
}
