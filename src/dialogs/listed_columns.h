// The worksheet's column names as the host lists them for the dialogs that offer them.
#pragma once

#include <string>
#include <vector>

// Every name ListColumns gives, in the host's order and as the host writes it (to its first NUL
// within its 11 bytes; a column without a name is an empty text). At most 256: the buffer holds
// no more, whatever count the host answers.
std::vector<std::string> ListedColumnNames();
