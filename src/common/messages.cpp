#include "common/messages.h"

#include "common/resource_strings.h"
#include "platform/modal_driver.h"

void ShowMessage(int id) {
  platform::ShowMessageBox(LoadResString(id), platform::MessageKind::kInformation);
}

bool AskQuestion(int id) {
  return platform::ShowMessageBox(LoadResString(id), platform::MessageKind::kQuestion) ==
         platform::kIdYes;
}
