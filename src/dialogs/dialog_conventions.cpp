#include "dialogs/dialog_conventions.h"

#include "common/messages.h"
#include "common/missing_value.h"
#include "common/resource_strings.h"
#include "platform/application.h"
#include "platform/modal_driver.h"
#include "resources/string_ids.h"

namespace {

void RefuseOutOfRange(platform::DataExchange& exchange, double minimum, double maximum,
                      const std::string& minimumText, const std::string& maximumText) {
  platform::ShowMessageBox(
      FormatResString(string_ids::kValueOutOfRange, minimumText.c_str(), maximumText.c_str()),
      platform::MessageKind::kInformation);
  exchange.Fail(exchange.lastControl(), platform::Check::Range(minimum, maximum));
}

}  // namespace

void CheckRealRange(platform::DataExchange& exchange, double value, double minimum,
                    double maximum) {
  if (exchange.failed() || !exchange.saving()) return;
  if (value >= minimum && value <= maximum) return;
  RefuseOutOfRange(exchange, minimum, maximum, platform::FormatExchangeReal(minimum),
                   platform::FormatExchangeReal(maximum));
}

void CheckIntRange(platform::DataExchange& exchange, int value, int minimum, int maximum) {
  if (exchange.failed() || !exchange.saving()) return;
  if (value >= minimum && value <= maximum) return;
  RefuseOutOfRange(exchange, minimum, maximum, std::to_string(minimum), std::to_string(maximum));
}

void ExchangeOptionalReal(platform::DataExchange& exchange, int controlId, double& value,
                          double minimum, double maximum) {
  if (exchange.failed()) return;
  if (!exchange.saving()) {
    if (value != kMissingValue) platform::ExchangeReal(exchange, controlId, value);
    return;
  }
  if (exchange.dialog().EditLineLength(controlId) < 1) {
    value = kMissingValue;
    return;
  }
  platform::ExchangeReal(exchange, controlId, value);
  CheckRealRange(exchange, value, minimum, maximum);
}

void ExchangeRequiredReal(platform::DataExchange& exchange, int controlId, double& value,
                          double minimum, double maximum) {
  platform::ExchangeReal(exchange, controlId, value);
  CheckRealRange(exchange, value, minimum, maximum);
}

void ExchangeOptionalInt(platform::DataExchange& exchange, int controlId, int& value, int minimum,
                         int maximum) {
  if (exchange.failed()) return;
  if (!exchange.saving()) {
    if (value != kMissingInt) platform::ExchangeInt(exchange, controlId, value);
    return;
  }
  if (exchange.dialog().EditLineLength(controlId) < 1) {
    value = kMissingInt;
    return;
  }
  platform::ExchangeInt(exchange, controlId, value);
  CheckIntRange(exchange, value, minimum, maximum);
}

void ExchangeRequiredInt(platform::DataExchange& exchange, int controlId, int& value, int minimum,
                         int maximum) {
  platform::ExchangeInt(exchange, controlId, value);
  CheckIntRange(exchange, value, minimum, maximum);
}

void EnableGroup(platform::Dialog& dialog, std::initializer_list<int> controlIds, bool enable) {
  for (int id : controlIds) dialog.EnableItem(id, enable);
}

ConventionalDialog::ConventionalDialog(int templateId, int helpTopic)
    : platform::Dialog(templateId), helpTopic_(helpTopic) {}

ConventionalDialog::ConventionalDialog(int templateId, int helpTopic, platform::WindowHandle parent)
    : platform::Dialog(templateId, parent), helpTopic_(helpTopic) {}

bool ConventionalDialog::OnInitDialog() {
  if (helpTopic_ != 0) platform::SetCurrentHelpTopic(helpTopic_);
  return platform::Dialog::OnInitDialog();
}

void ConventionalDialog::OnOK() {
  if (!UpdateData(true)) return;
  if (helpTopic_ != 0) platform::SetCurrentHelpTopic(0);
  EndDialog(platform::kIdOk);
}

void ConventionalDialog::OnCancel() {
  if (helpTopic_ != 0) platform::SetCurrentHelpTopic(0);
  EndDialog(platform::kIdCancel);
}

void ConventionalDialog::OnHelp() {
  if (helpTopic_ == 0) {
    ShowMessage(string_ids::kNoHelpTopic);
  } else if (!platform::OpenHelpTopic(helpTopic_)) {
    ShowMessage(string_ids::kNoHelpFile);
  }
}
