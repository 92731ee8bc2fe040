#include "modules/distribution/parameter_dialogs.h"

#include <cmath>
#include <limits>

#include "common/messages.h"
#include "common/missing_value.h"
#include "common/resource_strings.h"
#include "modules/distribution/string_ids.h"

namespace {

// One member of a row: a double or an int, as the parameter's kind says.
struct RowMember {
  double* real = nullptr;
  int* whole = nullptr;
  bool Missing() const { return real != nullptr ? *real == kMissingValue : *whole == kMissingInt; }
  double Value() const { return real != nullptr ? *real : static_cast<double>(*whole); }
};

int ClampToInt(double value) {
  if (value <= static_cast<double>(std::numeric_limits<int>::min())) {
    return std::numeric_limits<int>::min();
  }
  if (value >= static_cast<double>(std::numeric_limits<int>::max())) {
    return std::numeric_limits<int>::max();
  }
  return static_cast<int>(std::ceil(value));
}

void Refuse(platform::DataExchange& exchange, int controlId, int messageId) {
  ShowMessage(messageId);
  exchange.Fail(controlId, platform::Check::Rule(messageId));
}

// Exchanges one field; the range's lower end is the row's previous member as it holds it (the
// missing value after a blank one) when the field says so.
void ExchangeField(platform::DataExchange& exchange, int controlId, const ParameterField& field,
                   RowMember member, const RowMember* previous, bool required) {
  if (exchange.failed()) return;
  const double low = field.afterPrevious && previous != nullptr ? previous->Value() : field.minimum;
  if (member.real != nullptr) {
    if (required) {
      ExchangeRequiredReal(exchange, controlId, *member.real, low, field.maximum);
    } else {
      ExchangeOptionalReal(exchange, controlId, *member.real, low, field.maximum);
    }
  } else {
    const int lowInt = ClampToInt(low);
    const int highInt = ClampToInt(field.maximum);
    if (required) {
      ExchangeRequiredInt(exchange, controlId, *member.whole, lowInt, highInt);
    } else {
      ExchangeOptionalInt(exchange, controlId, *member.whole, lowInt, highInt);
    }
  }
  if (exchange.failed() || !exchange.saving()) return;
  const bool blank = !required && exchange.dialog().EditLineLength(controlId) < 1;
  // The missing value typed as a number would come back as a blank field.
  if (!blank && member.Missing()) {
    Refuse(exchange, controlId, string_ids::kMissingValueTyped);
    return;
  }
  if (!blank && field.strictlyAbove && previous != nullptr && !previous->Missing() &&
      member.Value() <= previous->Value()) {
    Refuse(exchange, controlId, string_ids::kUpperEndNotAbove);
  }
}

// Exchanges the five rows, row by row and within a row in column order, so that a field checked
// against the row's previous value sees the value just read. An optional row is either filled
// in completely or left blank.
template <typename MemberOf>
void ExchangeRows(platform::DataExchange& exchange, const FamilyChoiceEntry& entry,
                  MemberOf memberOf) {
  for (int r = 0; r < kParameterRowCount; ++r) {
    int blanks = 0;
    int firstBlank = 0;
    for (int c = 0; c < entry.parameterCount; ++c) {
      const RowMember member = memberOf(c, r);
      const RowMember previous = c > 0 ? memberOf(c - 1, r) : RowMember();
      const int control = kParameterControls[c][r];
      ExchangeField(exchange, control, entry.parameters[c], member, c > 0 ? &previous : nullptr,
                    r == 0);
      if (exchange.failed()) return;
      if (member.Missing()) {
        if (blanks++ == 0) firstBlank = control;
      }
    }
    if (!exchange.saving()) continue;
    if (blanks > 0 && blanks < entry.parameterCount) {
      Refuse(exchange, firstBlank, string_ids::kRowIncomplete);
      return;
    }
  }
}

void SetCaptions(platform::Dialog& dialog, const FamilyChoiceEntry& entry, bool secondLabel) {
  if (entry.captionStringId != 0) dialog.SetCaption(LoadResString(entry.captionStringId));
  if (entry.firstLabelStringId != 0) {
    dialog.SetItemText(kFirstColumnLabel, LoadResString(entry.firstLabelStringId));
  }
  if (secondLabel && entry.secondLabelStringId != 0) {
    dialog.SetItemText(kSecondColumnLabel, LoadResString(entry.secondLabelStringId));
  }
}

// The entry of a mode that this kind of dialog serves, or nullptr.
const FamilyChoiceEntry* EntryFor(int mode, ParameterDialogKind kind) {
  const FamilyChoiceEntry* entry = FindFamilyChoice(mode);
  return entry != nullptr && entry->dialog == kind ? entry : nullptr;
}

RowMember Member(ParameterKind kind, double& real, int& whole) {
  RowMember member;
  if (kind == ParameterKind::kReal) {
    member.real = &real;
  } else {
    member.whole = &whole;
  }
  return member;
}

}  // namespace

OneParameterDialog::OneParameterDialog(platform::WindowHandle parent)
    : ConventionalDialog(kTemplateId, kHelpTopic, parent) {}

bool OneParameterDialog::OnInitDialog() {
  const bool result = ConventionalDialog::OnInitDialog();
  const FamilyChoiceEntry* entry = EntryFor(familyMode, ParameterDialogKind::kOneParameter);
  if (entry != nullptr) SetCaptions(*this, *entry, false);
  return result;
}

void OneParameterDialog::DoDataExchange(platform::DataExchange& exchange) {
  const FamilyChoiceEntry* entry = EntryFor(familyMode, ParameterDialogKind::kOneParameter);
  if (entry == nullptr) return;
  ExchangeRows(exchange, *entry, [this, entry](int c, int r) {
    return Member(entry->parameters[c].kind, realValue[r], intValue[r]);
  });
}

TwoParameterDialog::TwoParameterDialog(platform::WindowHandle parent)
    : ConventionalDialog(kTemplateId, 0, parent) {}

bool TwoParameterDialog::OnInitDialog() {
  const bool result = ConventionalDialog::OnInitDialog();
  const FamilyChoiceEntry* entry = EntryFor(familyMode, ParameterDialogKind::kTwoParameter);
  if (entry != nullptr) SetCaptions(*this, *entry, true);
  return result;
}

void TwoParameterDialog::DoDataExchange(platform::DataExchange& exchange) {
  const FamilyChoiceEntry* entry = EntryFor(familyMode, ParameterDialogKind::kTwoParameter);
  if (entry == nullptr) return;
  ExchangeRows(exchange, *entry, [this, entry](int c, int r) {
    return c == 0 ? Member(entry->parameters[0].kind, firstReal[r], firstInt[r])
                  : Member(entry->parameters[1].kind, secondReal[r], secondInt[r]);
  });
}

TriangularDialog::TriangularDialog(platform::WindowHandle parent)
    : ConventionalDialog(kTemplateId, 0, parent) {}

void TriangularDialog::DoDataExchange(platform::DataExchange& exchange) {
  const FamilyChoiceEntry& entry = FamilyChoiceOf(kFamilyTriangularChoice);
  ExchangeRows(exchange, entry, [this](int c, int r) {
    RowMember member;
    member.real = c == 0 ? &lowestValue[r] : c == 1 ? &modeValue[r] : &highestValue[r];
    return member;
  });
  if (exchange.failed() || !exchange.saving()) return;
  // A row whose three values are equal has no density.
  for (int r = 0; r < kParameterRowCount; ++r) {
    if (lowestValue[r] != kMissingValue && highestValue[r] <= lowestValue[r]) {
      Refuse(exchange, kParameterControls[2][r], string_ids::kUpperEndNotAbove);
      return;
    }
  }
}
