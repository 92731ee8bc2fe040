// The parameter dialogs of the distribution module: five rows of a family's parameters, row 0
// required and rows 1 to 4 optional. One class serves every one-parameter family and one every
// two-parameter family; the mode (a FamilyChoice) selects the members exchanged, their ranges
// and the captions, as the family table says. A mode of another dialog exchanges nothing.
#pragma once

#include "dialogs/dialog_conventions.h"
#include "modules/distribution/distribution_families.h"

// Control ids of the rows' fields, by column and row.
constexpr int kParameterControls[kMaxFamilyParameters][kParameterRowCount] = {
    {141, 142, 143, 144, 145}, {707, 694, 695, 696, 697}, {708, 709, 710, 711, 712}};
constexpr int kFirstColumnLabel = 306;
constexpr int kSecondColumnLabel = 689;

class OneParameterDialog : public ConventionalDialog {
 public:
  static constexpr int kTemplateId = 703;
  static constexpr int kHelpTopic = 13012;

  explicit OneParameterDialog(platform::WindowHandle parent);

  int familyMode = 0;
  double realValue[kParameterRowCount] = {};
  int intValue[kParameterRowCount] = {};

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& exchange) override;
};

class TwoParameterDialog : public ConventionalDialog {
 public:
  static constexpr int kTemplateId = 705;

  explicit TwoParameterDialog(platform::WindowHandle parent);

  int familyMode = 1;
  double firstReal[kParameterRowCount] = {};
  double secondReal[kParameterRowCount] = {};
  int firstInt[kParameterRowCount] = {};
  int secondInt[kParameterRowCount] = {};

 protected:
  bool OnInitDialog() override;
  void DoDataExchange(platform::DataExchange& exchange) override;
};

class TriangularDialog : public ConventionalDialog {
 public:
  static constexpr int kTemplateId = 706;

  explicit TriangularDialog(platform::WindowHandle parent);

  double lowestValue[kParameterRowCount] = {};
  double modeValue[kParameterRowCount] = {};
  double highestValue[kParameterRowCount] = {};

 protected:
  void DoDataExchange(platform::DataExchange& exchange) override;
};
