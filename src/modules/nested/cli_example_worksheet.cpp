#include "modules/nested/cli_example_worksheet.h"

namespace nested_tool {

// Coffee prices in cents per pound at 76 stores in cities within states: an unbalanced two-level
// nested design (City within State; Store numbers the stores of a city). From Milliken and
// Johnson, Analysis of Messy Data, Volume 1, Example 30.3.
const char* ExampleWorksheetCsv() {
  return R"csv(State,City,Store,Price
1,1,1,158
1,1,2,146
1,1,3,158
1,2,1,140
1,2,2,142
1,2,3,144
1,2,4,140
1,2,5,152
1,3,1,156
1,3,2,162
1,3,3,148
1,3,4,156
1,3,5,150
1,3,6,164
2,1,1,162
2,1,2,162
2,1,3,166
2,1,4,162
2,1,5,166
2,1,6,170
2,2,1,166
2,2,2,156
2,2,3,168
2,2,4,162
2,2,5,162
2,2,6,168
3,1,1,142
3,1,2,150
3,1,3,154
3,1,4,156
3,2,1,128
3,2,2,132
3,2,3,132
3,2,4,134
3,2,5,126
3,2,6,132
3,3,1,164
3,3,2,164
3,3,3,146
3,3,4,164
3,3,5,162
3,4,1,140
3,4,2,146
3,4,3,142
3,4,4,138
3,4,5,146
3,4,6,142
4,1,1,148
4,1,2,138
4,1,3,144
4,1,4,154
4,1,5,150
4,1,6,146
4,2,1,140
4,2,2,138
4,2,3,150
4,2,4,136
4,2,5,148
5,1,1,156
5,1,2,152
5,1,3,144
5,1,4,148
5,1,5,152
5,2,1,124
5,2,2,148
5,2,3,140
5,2,4,136
5,3,1,134
5,3,2,148
5,3,3,144
5,3,4,144
5,3,5,142
5,4,1,148
5,4,2,148
5,4,3,148
5,4,4,158
)csv";
}

const char* ExampleResponseName() {
  return "Price";
}

std::vector<std::string> ExampleFactorNames() {
  return {"State", "City"};
}

}  // namespace nested_tool
