#include "modules/distribution/member_text.h"

#include "common/number_format.h"
#include "common/resource_strings.h"
#include "resources/string_ids.h"

namespace {

constexpr int kNumberWidth = 16;

int LabelOf(const FamilyChoiceEntry& family, int c) {
  if (family.dialog == ParameterDialogKind::kTriangular) {
    static constexpr int kTriangularLabels[3] = {string_ids::kLabelLowest, string_ids::kLabelMode,
                                                 string_ids::kLabelHighest};
    return kTriangularLabels[c];
  }
  return c == 0 ? family.firstLabelStringId : family.secondLabelStringId;
}

}  // namespace

std::string ValueText(double value) {
  if (IsMarker(value)) return LoadResString(string_ids::kDistributionUndefined);
  return FormatReal(value, kNumberWidth);
}

std::string ValueField(double value, int width) {
  return PadLeft(IsMarker(value) ? LoadResString(string_ids::kDistributionUndefined)
                                 : FormatReal(value, width),
                 static_cast<std::size_t>(width));
}

std::string ParameterText(const FamilyChoiceEntry& family, const DistributionMember& member) {
  std::string text;
  for (int c = 0; c < family.parameterCount; ++c) {
    if (c > 0) text += ", ";
    text += LoadResString(LabelOf(family, c)) + " = " + ValueText(member.parameters[c]);
  }
  return text;
}

std::string FamilyNameText(const FamilyChoiceEntry& family) {
  return LoadResString(family.nameStringId);
}
