#include "resources/string_table.h"

// Texts are grouped by subject; ids ascend through the whole table.
const ResourceString kStringTable[] = {
    {902, "A column of that name is already in the worksheet. Replace its contents?"},
    {1001, "There is not enough memory to draw the chart."},
    {1003, "There is no help for this dialog."},
    {1004, "There was not enough memory for the computation."},
    {1005, "The computation failed."},
    {1007, "The computation could not be completed."},
    {1017,
     "A new column cannot bear this name. Use 1 to 10 letters, digits, '_' or '.', "
     "beginning with a letter."},
    {1018, "Two rows name the column \"%s\": give each row a column of its own."},
    {1019, "The column \"%s\" could not be added to the worksheet."},
    {1023, "A logarithmic axis needs a lower limit above zero."},
    {1024, "An axis can have at most 40 intervals."},
    {1025, "A variable name is not valid or names no column of the worksheet."},
    {1035, "Enter an expression before submitting it."},
    {1100, "This output has no options."},
    {1101, "No results: see the analysis of variance report for the reason."},
    {1204, "The column \"%s\" is not in the worksheet."},
    {1207,
     "\"%s\" is not a variable name: use 1 to 10 letters, digits, '_' or '.', "
     "beginning with a letter."},
    {1210, "Enter a value from %s to %s."},
    {1213, "Field %d needs a variable name: enter the name of a column."},
    {1214, "Help cannot be shown: the host application has not named its help file."},
    {1302, ")"},
    {1303, "An axis step must be above zero, with the upper limit at or above the lower limit."},
    {9760, "Difference of the two means"},
    {9761, "Ratio of the two standard deviations"},
    {9762, "Difference of the two proportions"},
    {9763, "Ratio of the two Poisson means"},
};

const std::size_t kStringTableSize = sizeof kStringTable / sizeof kStringTable[0];
