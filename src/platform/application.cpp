#include "platform/application.h"

#include "platform/application_backend.h"
#include "platform/modal_driver.h"

namespace platform {
namespace {

struct ApplicationState {
  int waitDepth = 0;
  int waitActivations = 0;
  int helpTopic = 0;
  int lastOpenedTopic = 0;
  std::string helpFile;
  char decimalSeparator = '.';
};

ApplicationState& State() {
  static ApplicationState state;
  return state;
}

}  // namespace

void BeginWaitCursor() {
  if (State().waitDepth++ == 0) ShowWaitCursorShape(true);
  ++State().waitActivations;
}

void EndWaitCursor() {
  if (State().waitDepth == 0) return;
  if (--State().waitDepth == 0) ShowWaitCursorShape(false);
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

bool OpenHelpTopic(int topic) {
  State().lastOpenedTopic = topic;
  return CurrentModalDriver()->OpenHelp(topic);
}

int LastOpenedHelpTopic() {
  return State().lastOpenedTopic;
}

void SetHelpFile(const std::string& path) {
  State().helpFile = path;
}

const std::string& HelpFile() {
  return State().helpFile;
}

void SetClipboardText(const std::string& text) {
  WriteClipboardText(text);
}

std::string ClipboardText() {
  return ReadClipboardText();
}

char DecimalSeparator() {
  return State().decimalSeparator;
}

void SetDecimalSeparator(char separator) {
  State().decimalSeparator = separator;
}

}  // namespace platform
