// Message boxes with resource strings.
#pragma once

// Shows resource string id in a message box with an OK button.
void ShowMessage(int id);
// Asks resource string id as a yes/no question; true for yes.
bool AskQuestion(int id);
