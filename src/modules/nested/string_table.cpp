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
    {8460,
     "The analysis of variance divides the variation of %s between the factor and the "
     "residual."},
    {8461,
     "The analysis of variance divides the variation of %s among %d nested factors and "
     "the residual."},
    {8462,
     "Each factor's sum of squares measures how its levels differ within the levels of the "
     "factor outside it."},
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
    {8477, "The F tests ask, for each factor, whether its variance component could be 0."},
    {8478,
     "%s is tested against the mean square of %s, whose expectation is that of %s without its "
     "component."},
    {8479,
     "%s is tested against %s, the combination of the inner mean squares whose expectation is "
     "that of %s without its component, with Satterthwaite's degrees of freedom; a design with "
     "unequal group sizes has no single mean square of that expectation."},
    {8480, "%s cannot be tested: %s."},
    {8481, "At the 5 percent level the test rejects a component of 0 for %s (p %s)."},
    {8482, "At the 5 percent level the test does not reject a component of 0 for %s (p %s)."},
    {8483, "The intervals cover each variance component with %s percent confidence."},
    {8484, "The interval of %s is the exact chi-square interval of its mean square."},
    {8485,
     "The interval of %s is the modified large-sample interval of Ting, Burdick, Graybill, "
     "Jeyaratnam and Lu (1990), for an estimate that is one mean square less another."},
    {8486,
     "The interval of %s is the modified large-sample interval of Graybill and Wang (1980), for "
     "an estimate that is a sum of mean squares."},
    {8487,
     "The interval of %s is Satterthwaite's, from the approximate chi-square distribution of its "
     "estimate."},
    {8488, "%s has no interval: %s."},
    {8489, "A limit below 0 is set to 0, the least a variance can be."},
    {8490, "The moment estimate of %s is below 0; the analysis of variance reports it as 0."},
    {8491,
     "The REML estimates are the variance components that maximise the restricted likelihood of "
     "the random model; unlike the moment estimates they are never below 0, and with unequal "
     "group sizes they weigh each level by what it tells."},
    {8492, "The iteration converged in %d iterations."},
    {8493, "The iteration converged in 1 iteration."},
    {8494,
     "The iteration stopped after %d iterations without converging: the values are the last "
     "iterate's."},
    {8495, "The largest component is that of %s, %s percent of their sum."},
    {8496, "There are no REML estimates: %s."},
    {8497,
     "A component at 0 lies on the boundary of the parameter space, where the likelihood gives "
     "no standard error."},
    {8498, "Each level of %s holds one case, so its component is the residual variance."},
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
    // The F tests with the components' intervals (output 3).
    {9940, "F tests of the variance components (H0: the source's component is 0)"},
    {9941,
     "Each denominator is the combination of inner mean squares whose expectation is the "
     "source's"},
    {9942, "without its component; the df of a combination by Satterthwaite's formula."},
    {9943, "Source"},
    {9944, "F"},
    {9945, "df"},
    {9946, "p"},
    {9947, "Denominator"},
    {9948, "no test: %s"},
    {9949, "MS(%s)"},
    {9951, "Confidence intervals of the variance components (%s %%)"},
    {9952,
     "Each estimate is the moment estimator before a value below 0 is set to 0; a limit below 0"},
    {9953, "is set to 0."},
    {9954, "Estimate"},
    {9955, "Lower"},
    {9956, "Upper"},
    {9957, "Method"},
    {9958, "no interval: %s"},
    {9959, " (df %s)"},
    {9960, ", both limits set to 0"},
    {9961, ", lower limit set to 0"},
    {9962, "Note: the moment estimate of the %s component is %s; reported as 0."},
    {9963,
     "Note: the moment estimate of the %s component is %s; reported as 0, and 0 is what the "
     "components outside it use."},
    // The REML estimates (output 4).
    {9964, "REML estimates of the variance components"},
    {9965, "None: %s."},
    {9966, "Converged in %d iterations (relative tolerance %s); REML log-likelihood %s."},
    {9967, "Did not converge in %d iterations: the values are the last iterate's."},
    {9968, "Component"},
    {9969, "Std. error"},
    {9970, "Each level of %s holds one case: its component is the residual variance."},
    {9971,
     "A component at 0 lies on the boundary of the parameter space: it has no standard error."},
    {9972,
     "%s has no degrees of freedom (each level of %s holds one level of it): its component "
     "cannot be told apart from the next"},
    {9973, "Converged in 1 iteration (relative tolerance %s); REML log-likelihood %s."},
};

}  // namespace

STATMODS_MODULE_STRING_TABLE(Nested) = {kEntries, sizeof kEntries / sizeof kEntries[0]};
