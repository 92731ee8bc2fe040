// The resource script of a dialog template: the DIALOGEX resource that the Windows build
// compiles, written from the template's table.
#pragma once

#include <string>

#include "dialogs/dialog_template.h"

namespace dialog_template {

// The text of the script.
std::string ResourceScript(const Template& dialog);
// A short fingerprint of the script's text (64-bit FNV-1a, in hexadecimal): the pictures of the
// dialogs name the scripts they were taken from by it.
std::string ResourceScriptFingerprint(const Template& dialog);
// Where the script belongs: beside the table, NAME.rc for the table NAME_template.cpp.
std::string ResourceScriptPath(const Template& dialog);

}  // namespace dialog_template
