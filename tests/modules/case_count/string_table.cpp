// The case count module's resource strings: its name, the refusals of its set-up and its report.
#include "resources/string_table.h"

namespace {

const ResourceString kEntries[] = {
    {9990, "Case count"},
    {9991, "Enter the column whose cases are counted."},
    {9992, "The counted column must be numeric."},
    {9993, "%d of %d cases of %s hold a value."},
};

}  // namespace

STATMODS_MODULE_STRING_TABLE(CaseCount) = {kEntries, sizeof kEntries / sizeof kEntries[0]};
