// The twenty-two distribution families as the distribution module and its dialogs see them, in
// the order of the family choice dialog (a FamilyChoice, 0..21): the library's family code, the
// name, each parameter's kind and range, the parameter dialog that edits the rows, its captions
// and the row a new instance starts with. The module and the three parameter dialogs both stand
// on this one table.
#pragma once

#include "stats/families.h"

using FamilyChoice = int;

constexpr int kFamilyChoiceCount = 22;
constexpr FamilyChoice kDefaultFamilyChoice = 16;  // normal
constexpr FamilyChoice kFamilyTriangularChoice = 19;
constexpr int kParameterRowCount = 5;
constexpr int kMaxFamilyParameters = 3;

enum class ParameterKind { kReal, kWhole };
enum class ParameterDialogKind { kOneParameter, kTwoParameter, kTriangular };

// What a parameter field accepts: a value from minimum to maximum; with afterPrevious the
// minimum is instead the row's previous value, and with strictlyAbove that value itself is
// refused too.
struct ParameterField {
  ParameterKind kind;
  double minimum;
  double maximum;
  bool afterPrevious;
  bool strictlyAbove;
};

struct FamilyChoiceEntry {
  FamilyChoice choice;
  DistributionFamily code;
  int nameStringId;
  int parameterCount;
  ParameterField parameters[kMaxFamilyParameters];
  ParameterDialogKind dialog;
  int captionStringId;      // 0: the template's own
  int firstLabelStringId;   // label 306
  int secondLabelStringId;  // label 689, two-parameter dialog only
  double defaultRow[kMaxFamilyParameters];
  bool counting;  // a distribution of whole numbers
};

// The entry of a choice, or nullptr for a number outside 0..21.
const FamilyChoiceEntry* FindFamilyChoice(FamilyChoice choice);
// The entry of a choice; a number outside 0..21 gives the default family's.
const FamilyChoiceEntry& FamilyChoiceOf(FamilyChoice choice);
// The resource string that labels parameter c (0..2) of the family's rows.
int ParameterLabelOf(const FamilyChoiceEntry& family, int c);
