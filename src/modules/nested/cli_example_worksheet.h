// The nested analysis's example worksheet, which statmod nested analyses when it is given no
// file.
#pragma once

#include <string>
#include <vector>

namespace nested_tool {

// The example's CSV text (column names on the first line).
const char* ExampleWorksheetCsv();
// The example's default response and factors, outermost first.
const char* ExampleResponseName();
std::vector<std::string> ExampleFactorNames();

}  // namespace nested_tool
