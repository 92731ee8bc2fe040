// The set-up dialog of a nested analysis instance: the response variable, the factor list
// (outermost first, one name per line) and a remark.
#pragma once

#include <string>

#include "dialogs/dialog_conventions.h"

class NestedSetUpDialog : public ConventionalDialog {
 public:
  static constexpr int kTemplateId = 720;
  static constexpr int kResponseEdit = 400;
  static constexpr int kFactorListEdit = 401;
  static constexpr int kRemarkEdit = 402;
  static constexpr std::size_t kMaxRemarkLength = 80;
  // Most factors a list may name: the record holds level codes and columns for 44.
  static constexpr int kMaxFactors = 44;

  NestedSetUpDialog();

  std::string responseText;
  std::string factorListText;  // names, each followed by a line break
  std::string remarkText;

 protected:
  void DoDataExchange(platform::DataExchange& exchange) override;
  void OnOK() override;
};

// The checks of the set-up texts, without a window: 0 when they are acceptable, otherwise the
// resource string that explains the refusal; name receives the name refused, if any.
int CheckNestedSetUpTexts(const std::string& response, const std::string& factorList,
                          std::string& name);
