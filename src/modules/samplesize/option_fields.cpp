/*
 * Defines the option tables and the copy of one dialog's fields between two sets of inputs. Each
 * row ties a name and a record offset to a pointer to member, so loops can reach a field without
 * naming it. The masks in a row are what FieldUsed tests against the chosen kind and goal.
 */
#include "modules/samplesize/option_fields.h"

#include "modules/samplesize/record_layout.h"

namespace layout = samplesize_layout;

namespace {

// One bit per kind, so that rows can join kinds with |: Kind(2) is 4, and FieldUsed shifts it
// right by 2 to find the bit set.
constexpr unsigned Kind(int kind) {
  return 1u << kind;
}
constexpr unsigned Goal(int goal) {
  return 1u << goal;
}

constexpr OptionGroup kParameters = OptionGroup::kParameters;
constexpr OptionGroup kGoalOptions = OptionGroup::kGoalOptions;

}  // namespace

// The row order is that of the option store, so moving a row changes more than this table. The
// standard deviation serves two kinds: as the planned sigma of the mean and as the stated value of
// its own kind.
const RealOptionField kRealOptionFields[9] = {
    {"mean", &SampleSizeInputs::mean, layout::kMean, kParameters, Kind(kKindMean), kEveryGoal},
    {"standardDeviation", &SampleSizeInputs::standardDeviation, layout::kStandardDeviation,
     kParameters, Kind(kKindMean) | Kind(kKindStandardDeviation), kEveryGoal},
    {"proportion", &SampleSizeInputs::proportion, layout::kProportion, kParameters,
     Kind(kKindProportion), kEveryGoal},
    {"poissonMean", &SampleSizeInputs::poissonMean, layout::kPoissonMean, kParameters,
     Kind(kKindPoissonMean), kEveryGoal},
    {"confidencePercent", &SampleSizeInputs::confidencePercent, layout::kConfidencePercent,
     kGoalOptions, kEveryKind, kEveryGoal},
    {"difference", &SampleSizeInputs::difference, layout::kDifference, kGoalOptions, kEveryKind,
     Goal(kGoalPower) | Goal(kGoalGivenSize)},
    {"absolutePrecision", &SampleSizeInputs::absolutePrecision, layout::kAbsolutePrecision,
     kGoalOptions, kEveryKind, Goal(kGoalAbsolutePrecision)},
    {"relativePrecisionPercent", &SampleSizeInputs::relativePrecisionPercent,
     layout::kRelativePrecisionPercent, kGoalOptions, kEveryKind, Goal(kGoalRelativePrecision)},
    {"powerPercent", &SampleSizeInputs::powerPercent, layout::kPowerPercent, kGoalOptions,
     kEveryKind, Goal(kGoalPower)},
};

const IntOptionField kIntOptionFields[4] = {
    {"parameterKind", &SampleSizeInputs::parameterKind, layout::kParameterKind, kParameters,
     kEveryKind, kEveryGoal},
    {"givenSize", &SampleSizeInputs::givenSize, layout::kGivenSize, kGoalOptions, kEveryKind,
     Goal(kGoalGivenSize)},
    {"sidedness", &SampleSizeInputs::sidedness, layout::kSidedness, kGoalOptions, kEveryKind,
     kEveryGoal},
    {"sizingGoal", &SampleSizeInputs::sizingGoal, layout::kSizingGoal, kGoalOptions, kEveryKind,
     kEveryGoal},
};

// Fields of the other group keep their values in the target. The group alone decides, so options
// that the current kind or goal does not use are copied too.
void CopyOptionGroup(SampleSizeInputs& to, const SampleSizeInputs& from, OptionGroup group) {
  for (const RealOptionField& field : kRealOptionFields) {
    if (field.group == group) to.*field.member = from.*field.member;
  }
  for (const IntOptionField& field : kIntOptionFields) {
    if (field.group == group) to.*field.member = from.*field.member;
  }
}
