// The module's thirteen options as one table: each field's name (as JSON and the tool's
// messages give it), its member of SampleSizeInputs, its place in the record, the dialog that
// edits it and the kinds and goals that use it. Reading, writing and copying the options are
// loops over this table.
#pragma once

#include <cstdint>

#include "modules/samplesize/sample_size.h"

// The dialog that edits a field: the parameter dialog (kind and stated values) or the options
// dialog (goal, side, levels and the goal's values).
enum class OptionGroup { kParameters, kGoalOptions };

// Sets of kinds and of goals, one bit each (1 << kind, 1 << goal).
inline constexpr unsigned kEveryKind = 0xF;
inline constexpr unsigned kEveryGoal = 0xF;

struct RealOptionField {
  const char* name;
  double SampleSizeInputs::*member;
  std::uint32_t recordOffset;
  OptionGroup group;
  unsigned kinds;  // the kinds and the goals whose results depend on it
  unsigned goals;
};

struct IntOptionField {
  const char* name;
  std::int32_t SampleSizeInputs::*member;
  std::uint32_t recordOffset;
  OptionGroup group;
  unsigned kinds;
  unsigned goals;
};

// In the order of the option store.
extern const RealOptionField kRealOptionFields[9];
extern const IntOptionField kIntOptionFields[4];

// Whether the options' kind and goal use the field.
template <typename Field>
bool FieldUsed(const Field& field, const SampleSizeInputs& options) {
  if (options.parameterKind < kKindMean || options.parameterKind > kKindPoissonMean) return false;
  if (options.sizingGoal < kGoalAbsolutePrecision || options.sizingGoal > kGoalGivenSize) {
    return false;
  }
  return (field.kinds >> options.parameterKind & 1u) != 0 &&
         (field.goals >> options.sizingGoal & 1u) != 0;
}

// Copies the fields of one group from `from` into `to`.
void CopyOptionGroup(SampleSizeInputs& to, const SampleSizeInputs& from, OptionGroup group);
