// The sample size module's resource strings: its name, its report, its power chart and its
// refusals.
#include "resources/string_table.h"

namespace {

// The numbers repeat the constants in string_ids.h by hand, so a change on one side must be made
// on the other. Many texts are fragments that the report joins without adding anything, so their
// leading and trailing spaces and commas are part of the wording: " of the mean " needs both
// spaces to stand between two numbers. A text with %d takes exactly one integer, and changing the
// placeholder means changing the call that fills it.
const ResourceString kEntries[] = {
    {9832, "two-sided"},
    {9833, "one-sided, alternative above"},
    {9834, "one-sided, alternative below"},
    {9840, "A power curve needs a sample size of at least 2."},
    {9841, "Power curve"},
    {9842, "Level "},
    {9843, ", standard deviation "},
    {9844, "Mean"},
    {9845, "Standard deviation"},
    {9846, "Proportion"},
    {9847, "Poisson mean"},
    {9848, "Power"},
    {9871,
     "The expected count of the rarer outcome is 5 or less: the normal approximation behind this "
     "size is doubtful."},
    {9872,
     "The goal needs more than 2147483647 observations, more than a sample size can count. Ask for "
     "a wider interval, a larger difference or a lower level."},
    {9873, "A half-width needs a sample size of at least 2 for the mean and at least 1 otherwise."},
    {9878, "Sample size"},
    {9879, "Sample size for an interval or a test of one parameter"},
    {9880, "Parameter: "},
    {9881, "mean of a normal population"},
    {9882, "standard deviation of a normal population"},
    {9883, "binomial proportion"},
    {9884, "Poisson mean"},
    {9885, "Half-width of the interval: "},
    {9886, " of the mean "},
    {9887, " for the standard deviation "},
    {9888, " for the proportion "},
    {9889, " for the Poisson mean "},
    {9890, "Power wanted (percent): "},
    {9891, "; stated mean "},
    {9892, "; stated standard deviation "},
    {9893, "; stated proportion "},
    {9894, "; stated Poisson mean "},
    {9895, ", alternative mean "},
    {9896, ", alternative standard deviation "},
    {9897, ", alternative proportion "},
    {9898, ", alternative Poisson mean "},
    {9899, "Sample size given: "},
    {9900, "Confidence level: "},
    {9901, "Test: "},
    {9902, "Significance level: "},
    {9903, "Standard deviation of one observation: "},
    {9904, "The sample size needed is %d."},
    {9905, "Half-width of the two-sided interval achieved: "},
    {9906, "Half-width of the lower one-sided interval achieved: "},
    {9907, "Half-width of the upper one-sided interval achieved: "},
    {9908, ", n = %d"},
};

}  // namespace

// The count is the size of the array divided by the size of one entry, so added entries are
// counted without further change: three entries of 16 bytes would give 48 / 16 = 3. This works
// only while kEntries is a true array; with a pointer the division would compile and give a wrong
// count.
STATMODS_MODULE_STRING_TABLE(SampleSize) = {kEntries, sizeof kEntries / sizeof kEntries[0]};
