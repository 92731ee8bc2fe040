// The example worksheet bundled with the host, used when the tool runs without a file.
#pragma once

#include <string>
#include <vector>

namespace host {

// The example's CSV text (column names on the first line).
const char* ExampleWorksheetCsv();
// The example's default response and factors, outermost first.
const char* ExampleResponseName();
std::vector<std::string> ExampleFactorNames();

}  // namespace host
