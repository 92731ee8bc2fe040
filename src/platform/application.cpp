#include "platform/application.h"

#include "platform/modal_driver.h"

namespace platform {
namespace {

struct ApplicationState {
  int waitDepth = 0;
  int waitActivations = 0;
  int helpTopic = 0;
  int lastOpenedTopic = 0;
};

ApplicationState& State() {
  static ApplicationState state;
  return state;
}

}  // namespace

void BeginWaitCursor() {
  ++State().waitDepth;
  ++State().waitActivations;
}

void EndWaitCursor() {
  if (State().waitDepth > 0) --State().waitDepth;
}

int WaitCursorDepth() {
  return State().waitDepth;
}
int WaitCursorActivations() {
  return State().waitActivations;
}

void SetCurrentHelpTopic(int topic) {
  State().helpTopic = topic;
}
int CurrentHelpTopic() {
  return State().helpTopic;
}

void OpenHelpTopic(int topic) {
  State().lastOpenedTopic = topic;
  if (ModalDriver* driver = CurrentModalDriver()) driver->OpenHelp(topic);
}

int LastOpenedHelpTopic() {
  return State().lastOpenedTopic;
}

namespace {
char decimalSeparator = '.';
std::string clipboardText;
}  // namespace

void SetClipboardText(const std::string& text) {
  clipboardText = text;
}

std::string ClipboardText() {
  return clipboardText;
}

char DecimalSeparator() {
  return decimalSeparator;
}

void SetDecimalSeparator(char separator) {
  decimalSeparator = separator;
}

}  // namespace platform
