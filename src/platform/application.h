// The application object's services that the library uses: the wait cursor and the current
// context-help topic. Both are process-wide, as they are in the host application.
#pragma once

#include <string>

namespace platform {

void BeginWaitCursor();
void EndWaitCursor();
// Current nesting depth of the wait cursor (0 = normal cursor).
int WaitCursorDepth();
// Number of times the wait cursor was turned on since start-up.
int WaitCursorActivations();

void SetCurrentHelpTopic(int topic);
int CurrentHelpTopic();
// Opens a help topic in the application's help file (context command).
void OpenHelpTopic(int topic);
// The last topic opened, 0 when none.
int LastOpenedHelpTopic();

// The decimal separator of the host's number format ('.' unless the host sets another).
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// The clipboard's text.
void SetClipboardText(const std::string& text);
std::string ClipboardText();

}  // namespace platform
