// The nested analysis module's resource strings: its name, refusals, report, level table, charts,
// stored results and the explanations of its outputs.
#include "resources/string_table.h"

namespace {

const ResourceString kEntries[] = {
    {1042,
     "Fewer than two cases have a response and a value of every factor: "
     "there is nothing to analyse."},
    {1201, "The response must be a numeric column."},
    {1202, "A factor has more than 32767 levels, more than the analysis can number."},
    {1203, "At most 44 factors can be nested."},
    {1205, "Enter the name of the response variable."},
    {1206, "Enter at least one factor, outermost first."},
    {1208, "The remark can have at most 80 characters."},
    {1209, "The variable \"%s\" is named more than once."},
    {1211,
     "The sums of squares of the response exceed the range of numbers: "
     "divide the response by a power of ten and analyse it again."},
    {1212, "The factor \"%s\" has more than 32767 levels, more than the analysis can number."},
    {1300, "Level"},
    {1301, "Response"},
    {1531, "Residuals"},
    {1532, "Residual"},
    {1541, "Variance components"},
    {1542, "VarComp"},
    {3002, "Remark: "},
    {3004, "Response: "},
    {3015, "Factors, outermost first:"},
    {3505, "%d cases were used in the analysis."},
    // Nested analysis output explanations.
    {8413, "The chart shows each case's residual, grouped by the levels of %s."},
    {8415,
     "A level of %s whose residuals lie mostly on one side of zero, or spread much wider than "
     "the others', deserves a closer look."},
    {8416, "The chart plots the residuals of %s against the fitted values."},
    {8419, "A case's fitted value is the mean of %s in its innermost level."},
    {8420, "The residuals should scatter evenly about zero, with no pattern."},
    {8421,
     "A spread of the residuals that grows with the fitted values means that the variability of "
     "%s depends on its size: a transformation of %s may help before %s is analysed again."},
    {8422, "The chart plots the residuals in the order of the cases."},
    {8423,
     "A trend, or long runs on one side of zero, suggests that the order in which the cases "
     "were collected matters."},
    {8461,
     "The analysis of variance divides the variation of %s among %d nested factors and "
     "the residual."},
    {8462, "Each factor's mean square is compared with that of the factor nested within it."},
    {8463,
     "The variance components estimate how much each source adds to the variance of a single "
     "value."},
    {8464, "The largest source of variation is %s."},
    {8465, "It accounts for "},
    {8466, " percent of the variance of %s."},
    {8467,
     "The table gives, from %d cases, the count, mean and standard deviation of %s at each level "
     "of each factor."},
    {8468, "The chart shows the mean of %s at each level of %s."},
    {8469,
     "The chart shows the mean of %s at each level of %s, with the means of the levels of %s "
     "within each level of %s."},
    {8470,
     "Differences among the means of %s across the levels of %s reflect that factor's "
     "variance component."},
    {8471,
     "Means of %s that scatter widely within a level of %s show that the inner factor adds much "
     "of the variation."},
    {8472, "No variance component could be estimated, so no source can be named as the largest."},
    {8473, "the residual variation"},
    {8475, "Each residual is the case's value less the mean of its innermost level."},
    {8476,
     "Every residual is zero, or nearly so: the innermost levels hold single or equal values, "
     "and the residual charts tell nothing."},
    {9806, "Factor shown by the means chart"},
    {9807, "Factor shown by the residual charts"},
    {9926, "Nested analysis of variance"},
    {9927, "Analysis of variance of "},
    {9928, "Source                Sum of squares    df    Mean square    Component  Percent"},
    {9929, "Total               "},
    {9930, "Residual            "},
    {9931, "Level statistics"},
    {9932, "Level                  Count          Mean   Std. dev."},
    {9933, "All used cases        "},
    {9934, "Level means"},
    {9935, "Fitted value"},
    {9936, "Case number"},
    {9937, "Residuals"},
    {9938, "Residual"},
};

}  // namespace

STATMODS_MODULE_STRING_TABLE(Nested) = {kEntries, sizeof kEntries / sizeof kEntries[0]};
