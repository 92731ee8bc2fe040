// The application object's services that the library uses: the wait cursor, the current
// context-help topic and the help file, the host's decimal separator and the clipboard. All are
// process-wide, as they are in the host application.
#pragma once

#include <string>

namespace platform {

// The wait cursor, nested: the first Begin shows it, the matching last End restores the cursor
// that was shown before.
void BeginWaitCursor();
void EndWaitCursor();
// Current nesting depth of the wait cursor (0 = normal cursor).
int WaitCursorDepth();
// Number of times the wait cursor was turned on since start-up.
int WaitCursorActivations();

void SetCurrentHelpTopic(int topic);
int CurrentHelpTopic();
// Opens a help topic in the application's help file (context command) through the installed
// modal driver. False when no help could be opened because no help file is known; the caller
// says so to the user.
bool OpenHelpTopic(int topic);
// The last topic opened, 0 when none.
int LastOpenedHelpTopic();
// The help file that topics are opened in, as the host names it; empty when none was given.
void SetHelpFile(const std::string& path);
const std::string& HelpFile();

// The decimal separator of the host's number format ('.' unless the host sets another).
char DecimalSeparator();
void SetDecimalSeparator(char separator);

// The clipboard's text: the system's clipboard on Windows, a text of the process elsewhere.
void SetClipboardText(const std::string& text);
std::string ClipboardText();

}  // namespace platform
