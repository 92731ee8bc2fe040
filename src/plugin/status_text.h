// The text that a report shows for an instance's status code.
#pragma once

#include <string>

// 1, 2 and 3: resource strings 1005, 1004 and 1007; 1008: the library's last error text; any
// other code: the resource string of that number.
std::string StatusMessageText(int statusCode);
